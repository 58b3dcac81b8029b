#pragma once

class KZSOptions;
class KZSTokenRow;

// The passes that decide what single tokens mean: absolute-value bars, signed numbers,
// vectors, combination and permutation letters, arrows over what follows them and mixed
// numbers. They only look at neighbours inside a row, so any row is accepted.

// Pairs the TK_ABS bars of the row into opening and closing "|" brackets.
void PairAbsoluteBars(KZSTokenRow &root);
// "C" and "P" between numbers, brackets or lower-case letters (5C2, nCr) become combination
// and permutation tokens; recursive.
void MarkPermComb(KZSTokenRow &row);
// A minus after an operator, "=" or an opening bracket, or at the start, becomes the sign of
// the number after it; recursive.
void JoinNegativeNumbers(KZSTokenRow &row);
// Two capital letters standing alone (AB) become one vector token.
void MarkCapitalVectors(KZSTokenRow &root);
// Lower-case vector letters by the LowerCase option: none, a best guess from i, j and k, or
// the letters chosen in LettersA ... LettersZ; recursive.
void MarkLowerCaseVectors(KZSTokenRow &row, const KZSOptions &options);
// An arrow word takes the letter, number, Greek letter or bracket group after it; recursive.
void AttachArrows(KZSTokenRow &row);
// A whole number, a space and a numeric fraction (2 1/2) are shown as a mixed number;
// recursive.
void MarkMixedNumbers(KZSTokenRow &row, const KZSOptions &options);
