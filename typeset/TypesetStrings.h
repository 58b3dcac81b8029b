#pragma once

// String-table ids of the typesetting layer's texts.
inline constexpr int kzIDS_EQUATION_PREFERENCES = 4;
