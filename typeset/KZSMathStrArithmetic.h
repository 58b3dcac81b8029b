#pragma once

#include "core/KZMathStrArithmetic.h"

// The full maths-string arithmetic behind the core layer's seam, so that angle texts and the
// other users below the typesetting layer get exact, reduced results.
class KZSMathStrArithmetic : public KZMathStrArithmetic
{
public:
    // The sum as AddMathStr leaves it in a display; empty when either is no maths string.
    QString AddMathStr(const QString &first, const QString &second) const override;
    // The product as MultiplyMathStr leaves it in a display.
    QString MultiplyMathStr(const QString &text, int factor) const override;
};
