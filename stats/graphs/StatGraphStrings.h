#pragma once

// String-table ids of the statistics graphs. Never renumber: the string table is shared by
// every layer.
inline constexpr int kzIDS_STAT_GRAPH_STATUS = 20;
