#pragma once

#include <QString>

struct KZSToken;
class KZSTokenRow;

// The linear text that the function compiler reads, written back from a parsed token tree:
// implicit products as "*", inferred brackets written out, keywords in the compiler's words,
// powers of trigonometric functions moved onto the function's value, logarithms to a base
// as quotients. The tree is not changed.

// The whole text of an equation's root row; with expandMinus every "-" becomes "-1*".
QString EquationFunctionText(const KZSTokenRow &root, bool expandMinus);
// One row: "*" between neighbours that multiply (2x, x(y), x y).
QString ToFunctionText(const KZSTokenRow &row, bool topLevel);
// One token and its rows.
QString ToFunctionText(const KZSToken &token, bool topLevel);

// The position of the ")" that matches the "(" at i, or -1 when none; i itself when the
// character there is no "("; -1 when i is outside the text.
int FindClosingParenthesis(const QString &text, int i);

// The character that stands for pi in a function text.
inline constexpr QChar kFunctionTextPi(205);
