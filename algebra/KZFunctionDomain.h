#pragma once

#include "algebra/KZDomainBounds.h"
#include "algebra/KZFunctionConstantRange.h"

#include <QString>

// A domain that belongs to no function: a set of the number line, read from its own text.
// Besides the inequalities and intervals of function domains it reads x = a (one value) and
// x ≠ a (every value but one).
class KZFunctionDomain
{
public:
    KZFunctionDomain();

    // Stores the text and reads it; an unreadable text clears bounds.valid.
    void Parse(const QString &text);

    QString text;
    KZDomainBounds bounds;
    bool excludedPoint = false; // the domain is everything but bounds.lower
    // The constants whose current values the bound expressions read.
    KZFunctionConstantRanges constants;
};
