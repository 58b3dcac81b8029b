#pragma once

// String-table ids of the geometric figures. Never renumber: the string table is shared by
// every layer.
inline constexpr int kzIDS_CIRCLE_STATUS = 17;
inline constexpr int kzIDS_LINE_STATUS = 24;
inline constexpr int kzIDS_RECTANGLE_STATUS = 30;
inline constexpr int kzIDS_ROUNDRECT_STATUS = 31;
