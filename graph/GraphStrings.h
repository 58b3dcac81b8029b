#pragma once

// String-table ids of the graph's English label texts; the texts are entered by
// RegisterGraphStrings().
enum : int {
    kzIDS_GRAPH_STATUS = 20,
    kzIDS_MSG_Y_AXIS = 47,
    kzIDS_MSG_AREA = 48,
    kzIDS_MSG_DERIV1 = 49,
    kzIDS_MSG_DERIV2 = 50,
    kzIDS_MSG_RIGHT_CLICK = 51,
    kzIDS_MSG_NEGATIVE_ARM = 52,
    kzIDS_MSG_POSITIVE_ARM = 53,
    kzIDS_X_AXIS = 54,
    kzIDS_Y_AXIS = 55,
    // The twelve point-of-interest labels, in the order of their option kinds.
    kzIDS_POI_FIRST = 56,
    kzIDS_POI_LAST = 67,
};
