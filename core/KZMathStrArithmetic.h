#pragma once

#include <QString>

// The sum of two maths strings, which the typesetting layer computes with its full maths-string
// arithmetic and installs at start-up. Angle texts use it to bring n*pi/1440 to lowest terms.
class KZMathStrArithmetic
{
public:
    virtual ~KZMathStrArithmetic() = default;

    // Exact forms with the same factors add as fractions in lowest terms; anything else adds
    // as decimals.
    virtual QString AddMathStr(const QString &first, const QString &second) const = 0;
    // The text times a whole number, exact where the text is.
    virtual QString MultiplyMathStr(const QString &text, int factor) const = 0;

    // The installed arithmetic, or the built-in one when none is installed.
    static const KZMathStrArithmetic &Instance();
    // Not owned; null goes back to the built-in arithmetic.
    static void SetInstance(const KZMathStrArithmetic *arithmetic);
    static void ResetForTesting();
};

// Serves until the typesetting layer is installed, and in the tests of the layers below it.
// Its exact forms are the rational multiples of pi and the rationals, written "[-][n]pi[/d]"
// and "[-]n[/d]"; zero adds to either. Other texts are read with ParseNumber and their sum is
// written with six significant digits.
class KZDefaultMathStrArithmetic : public KZMathStrArithmetic
{
public:
    QString AddMathStr(const QString &first, const QString &second) const override;
    QString MultiplyMathStr(const QString &text, int factor) const override;
};
