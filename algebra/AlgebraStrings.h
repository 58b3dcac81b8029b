#pragma once

// String-table ids of the function engine's messages; the texts are entered by
// RegisterAlgebraStrings().
enum : int {
    kzIDS_DIVISION_BY_ZERO = 37,
    kzIDS_INPUT_ERROR = 38, // the caption of every message of a definition
    kzIDS_MORE_THAN_ONE_PLUS_MINUS = 39,
    kzIDS_REARRANGE_POLAR = 40,
    kzIDS_NO_RELATION = 41,
    kzIDS_MULTIPLE_RELATIONS = 42,
    kzIDS_INVALID_VARIABLES = 43,
    kzIDS_CANNOT_INTERPRET = 44,
    kzIDS_INVALID_DOMAIN = 45,
    kzIDS_TOO_MANY_DOMAINS = 46,
};
