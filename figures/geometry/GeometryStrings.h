#pragma once

// String-table ids of the geometric figures. Never renumber: the string table is shared by
// every layer.
inline constexpr int kzIDS_CIRCLE_STATUS = 17;
inline constexpr int kzIDS_ELLIPSE_STATUS = 19;
inline constexpr int kzIDS_LINE_STATUS = 24;
inline constexpr int kzIDS_RECTANGLE_STATUS = 30;
inline constexpr int kzIDS_ROUNDRECT_STATUS = 31;
inline constexpr int kzIDS_DELETE_VERTEX = 27;
inline constexpr int kzIDS_POLYGON_PROPERTIES = 28;
inline constexpr int kzIDS_POLYGON_STATUS = 29;
inline constexpr int kzIDS_TRIANGLE_STATUS = 34;
