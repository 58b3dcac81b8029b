#pragma once

#include <QString>

// The kinds of typeset tokens. The numbers are stored in every token and read by each pass,
// by measuring, drawing and the function text: never renumber them.
enum KZSTokenKind : int {
    TK_ERROR = 0, // no kind; what a row answers outside its tokens
    TK_NUMBER = 1,
    TK_POWER = 2,
    TK_FUNCTION = 3,
    TK_ARCSINCOSTAN = 4,
    TK_SQRT = 5,
    TK_ROOT = 6,
    TK_ROOTBASE = 7,
    TK_CODEDRAW2 = 8,
    TK_SEPARATOR = 9,
    TK_UNIT = 10,
    TK_SYMBOL = 11,
    TK_SPACEDSYMBOL = 12,
    TK_GREEK = 13,
    TK_MODIFIER = 14,
    TK_ADD = 15,
    TK_SUBTRACT = 16,
    TK_DIVIDE = 17,
    TK_MULTIPLY = 18,
    TK_RAW = 19, // text not recognised (yet), and the results of text replacements
    TK_QUOTED = 20,
    TK_SPACE = 21,
    TK_NOSPACE = 22,
    TK_OPEN = 23,
    TK_CLOSE = 24,
    TK_OPENLOGICAL = 25,
    TK_CLOSELOGICAL = 26,
    TK_VARIABLE = 27,
    TK_SUBSCRIPT = 28,
    TK_ABVECTOR = 29,
    TK_EQUAL = 30,
    TK_LCVECTOR = 31,
    TK_BRACKETS = 32,
    TK_FRACTION = 33,
    TK_COLUMN = 34,
    TK_PARAMETER = 35,
    TK_IVRIGHT = 36,
    TK_IVLEFT = 37,
    TK_IVBOTH = 38,
    TK_GREATER = 39,
    TK_LESS = 40,
    TK_DEGREE = 41,
    TK_TAB = 42,
    TK_MATRIX = 43,
    TK_ABS = 44,
    TK_ARC = 45,
    TK_LONGDIV = 46,
    TK_PERMUTATION = 47,
    TK_COMBINATION = 48,
    TK_WHOLENUMBER = 49,
    TK_WDSYMBOL = 50,
    TK_DELTA = 51,
    TK_SMALLFRACTION = 52,
    TK_UNBOLDSYMBOL = 53,
};

constexpr int KZS_TOKEN_KIND_COUNT = 54;

// The enumeration name of a kind ("TK_POWER"); "TK_CONFUSED" for a number outside the kinds.
QString KZSTokenKindName(int kind);
