#pragma once

class KZSTokenFactory;
class KZSTokenRow;

// The structure a linear maths text leaves unwritten (x2, sin 2x, 3root8, 6.67E-11), made
// explicit in the flat root row as invisible brackets that the structure passes read like
// typed ones; and three rewritings of notations. Each runs at its place in the parse.

// number E [-]number becomes number * 10 ^ ([-]number); this row and, recursively, the child
// rows of its inner tokens.
void ExpandENotation(KZSTokenRow &row, KZSTokenFactory &factory);
// Brackets the exponent after every "^" and the subscript after every subscript mark; a typed
// bracket there is hidden.
void BracketScripts(KZSTokenRow &root, KZSTokenFactory &factory);
// A number right after a letter, Greek letter, unit, closing bracket or function becomes an
// exponent, or after log a subscript base.
void InsertImplicitPowers(KZSTokenRow &root, KZSTokenFactory &factory);
// Brackets the argument of every function, inverse function, square root and arc, and the
// whole application.
void BracketFunctionArguments(KZSTokenRow &root, KZSTokenFactory &factory);
// Brackets both operands of every root, long division, combination and permutation, and the
// whole construction.
void BracketKeywordOperands(KZSTokenRow &root, KZSTokenFactory &factory);
// Puts an invisible pair around every bracket group followed by a power.
void WrapBracketedPowers(KZSTokenRow &root, KZSTokenFactory &factory);
// A bracket group followed by the modifier "_" is drawn without brackets and with a bar.
void MarkUnderscoredGroups(KZSTokenRow &root);
// The two entries of a column that follows a bracket group become the group's limits;
// this row and the first rows of its tokens.
void AttachBracketLimits(KZSTokenRow &row);
