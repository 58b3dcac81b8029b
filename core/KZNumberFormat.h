#pragma once

#include <QChar>
#include <QString>

// Marks an empty cell, an undefined result or an infinite distance throughout the system.
inline constexpr double kEmptyValue = 1000000000001.2;

// The constants ParseNumber multiplies by for a "p" (pi) or an "e" in the text.
inline constexpr double kParsePi = 3.141592654;
inline constexpr double kParseE = 2.718281828;

// How FormatNumber writes and ParseNumber reads a number.
struct KZNumberFormat
{
    bool forceSign = false;       // "+" before positive numbers
    bool stripZeros = true;       // cut trailing zeros, and then a trailing point
    bool replaceMinus = false;    // a leading "-" becomes minusChar
    QChar minusChar = QChar(150); // the en dash in the stored 8-bit form
    int decimals = 6;             // used when the caller passes -1
    bool emptyOnError = false;    // ParseNumber gives kEmptyValue for unreadable text
};

// The value with the given decimals (-1 or any negative: the record's), printf-rounded, with
// the user's decimal separator.
QString FormatNumber(const KZNumberFormat &format, double value, int decimals);
// FormatNumber written into the caller's text, which is also returned.
QString &FormatNumberText(const KZNumberFormat &format, QString &result, double value,
                          int decimals);

// Reads "[number][p|pi][e][/denominator]" leniently: a comma or the user's decimal separator
// is a decimal point, a small "e" is the constant e and a capital "E" an exponent, an empty
// numerator is 1 and a lone "-" is -1. Text that is not read to its end, or whose result is
// not finite, is unreadable: kEmptyValue when the record asks for it; otherwise the number
// read from its start, or 0 for a result that is not finite.
double ParseNumber(const KZNumberFormat &format, const QString &text);

// x rounded to n decimal places, halves upwards; a negative n rounds to tens, hundreds, ...
double RoundToPlaces(double x, int n);

// The digit character of x at the power of ten p (0 units, 1 tens, -1 tenths), nudged by 1e-9
// away from zero so that 0.29999999999 has the tenths digit 3.
QChar DigitAt(double x, int p);
