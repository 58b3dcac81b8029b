#pragma once

#include <QString>

#include <cstdint>

struct KZSubstitutionValues;

// What a text is as a maths string; callers compare these numbers.
enum KZMathStrKind : int {
    KZMS_NONE = 0,
    KZMS_DECIMAL = 1,
    KZMS_EXACT = 2, // [-][n][pi][e][a][b][c][d][m][/d]
};

// The factors an exact maths string carries besides its fraction.
struct KZMathStrFactors
{
    bool pi = false;
    bool e = false;
    bool a = false;
    bool b = false;
    bool c = false;
    bool d = false;
    bool m = false;

    bool operator==(const KZMathStrFactors &) const = default;
};

// A maths string (3pi/2, -2/3, 2e, 0.25) that the arithmetic below changes in place, shown
// as it stands or as a clock time of that many hours.
struct KZMathStrDisplay
{
    void SetText(const QString &newText) { text = newText; }
    // The text, or with showAsTime the clock time: "13:15", "1:15 pm", "00:00:45".
    QString GetText() const;

    QString text;
    bool showAsTime = false;
    bool twentyFourHour = false;
    bool withSeconds = false;
};

int ClassifyMathStr(const QString &text);
// The value of a text that is already lower case with "." as its point; without
// substitutions the letters a, b, c, d and m count as 1. A zero denominator gives kEmptyValue.
double EvaluateMathStr(const QString &text, const KZSubstitutionValues *substitutions);
// The entry for every caller that needs a number: any case, "," or "." as the point.
double MathStrToValue(const QString &text, const KZSubstitutionValues *substitutions = nullptr);
// A typed text read as a number: a maths string, not empty, whose value is finite; with
// substitutions, each of the constants a, b, c, d and m that it names must be one of theirs.
// False leaves value alone.
bool ReadMathStrNumber(const QString &text, const KZSubstitutionValues *substitutions,
                       double &value);

// Exact texts with the same factors (or a zero) add as reduced fractions; anything else that
// is a maths string adds as decimals with six places. False, and an empty text, when either
// text is no maths string.
bool AddMathStr(KZMathStrDisplay &display, const QString &operand);
bool SubtractMathStr(KZMathStrDisplay &display, const QString &operand);
bool MultiplyMathStr(KZMathStrDisplay &display, int factor);

// Cancels the primes below 1000 that both share, while a prime is at most the square root
// of either; a zero denominator is left as it is.
void ReduceFraction(int64_t &numerator, int64_t &denominator);
// The canonical exact text: '3pi/2', '-pi/4', '2e', '1a', '-1/3'; a zero numerator is "0".
QString BuildMathStr(int64_t numerator, int64_t denominator, const KZMathStrFactors &factors);
