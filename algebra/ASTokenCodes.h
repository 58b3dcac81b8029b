#pragma once

#include <QChar>

// Token codes: one numbering shared by the function compiler, the evaluator, the entered-text
// tokeniser and the algebra. Programs built from stored definitions rely on these numbers:
// never renumber.
enum : int {
    AS_END = 0, // a word no table knows; ends conversion and evaluation
    AS_X = 1,
    AS_Y = 2,
    AS_UNUSED = 3,
    AS_R = 4,
    AS_T = 5,
    AS_THETA = 6,
    AS_A = 7,
    AS_B = 8,
    AS_C = 9,
    AS_D = 10,
    AS_M = 11,
    AS_NUMBER = 12,
    AS_MULTIPLY = 13,
    AS_DIVIDE = 14,
    AS_ADD = 15,
    AS_SUBTRACT = 16,
    AS_POWER = 17,
    AS_SIN = 18,
    AS_COS = 19,
    AS_TAN = 20,
    AS_ASIN = 21,
    AS_ACOS = 22,
    AS_ATAN = 23,
    AS_ABS = 24,
    AS_GINT = 25,
    AS_OPEN = 26,
    AS_CLOSE = 27,
    AS_EXP = 28,
    AS_LN = 29,
    AS_LOG = 30,
    AS_SQRT = 31,
    AS_COSH = 32,
    AS_SINH = 33,
    AS_TANH = 34,
    AS_SEC = 35,
    AS_COSEC = 36,
    AS_COT = 37,
    AS_EQUAL = 38,
    AS_PI = 39,
    AS_E = 40,
    AS_F = 41,
    AS_NORMAL = 42,
    AS_GREATER = 43,
    AS_GREATER_EQUAL = 44,
    AS_LESS = 45,
    AS_LESS_EQUAL = 46,
    AS_SEPARATOR = 47,
    AS_OBJECT = 48,
    AS_PLACEHOLDER = 49,
    AS_OPEN_MARK = 50,
    AS_CLOSE_MARK = 51,
    AS_NOT_EQUAL = 52,
    AS_COMMA = 53,
    AS_PLUS_MINUS = 54,
    AS_SGN = 55,
};

// The 8-bit characters of the maths-text fonts that stand for single tokens.
inline constexpr QChar kCharLessEqual = QChar(163);
inline constexpr QChar kCharOpenMark = QChar(171);
inline constexpr QChar kCharPlusMinus = QChar(177);
inline constexpr QChar kCharGreaterEqual = QChar(179);
inline constexpr QChar kCharAcute = QChar(180); // an operator character of function texts
inline constexpr QChar kCharNotEqual = QChar(185);
inline constexpr QChar kCharCloseMark = QChar(187);
inline constexpr QChar kCharPi = QChar(205);

// The function codes, zero-terminated for IntInList; the algebra refuses programs with any.
inline constexpr int kFunctionCodes[] = {
    AS_SIN,  AS_COS, AS_TAN,   AS_ASIN, AS_ACOS,       AS_ATAN, AS_ABS,
    AS_GINT, AS_EXP, AS_LN,    AS_LOG,  AS_SQRT,       AS_COSH, AS_SINH,
    AS_TANH, AS_SEC, AS_COSEC, AS_COT,  AS_PLUS_MINUS, AS_SGN,  0};

// Relations of definitions: "=" and the four inequalities.
constexpr bool IsRelationCode(int code)
{
    return code == AS_EQUAL || (code >= AS_GREATER && code <= AS_LESS_EQUAL);
}

constexpr bool IsInequalityCode(int code)
{
    return code >= AS_GREATER && code <= AS_LESS_EQUAL;
}
