#pragma once

#include "algebra/KZDomainBounds.h"

#include <QString>

class ASExecArray;
class KZFunctionConstantRanges;
class KZFunctionPlane;

// Reads the infix program of a domain text into bounds: an inequality chain in one variable
// (x > 0, -2 < x <= 5) or an interval ([0, 5), <0, 10>). Bound expressions are evaluated with
// the plane's angle unit and the constants' current values.
class KZDomainParser
{
public:
    KZDomainParser(KZFunctionPlane *plane, const KZFunctionConstantRanges &constants);

    // One or two relations around the variable. The number line also reads "=" (a single
    // value) and the not-equal sign (all but one value, which sets excludedPoint).
    void ReadInequality(const ASExecArray &program, int variable, bool numberLine,
                        KZDomainBounds &bounds, bool &excludedPoint) const;
    // A bracketed pair; a program of another shape leaves the bounds as they are. The end
    // marks come from the brackets of the text as typed.
    void ReadInterval(const ASExecArray &program, const QString &text,
                      KZDomainBounds &bounds) const;
    // The two values of a bracketed pair, (1, 2) or <3, 4>, either kUndefinedValue when it has
    // none; false for a program of another shape.
    bool ReadPair(const ASExecArray &program, double &first, double &second) const;

private:
    // The value of tokens first to last, or kUndefinedValue when there is none.
    double BoundValue(const ASExecArray &program, int first, int last) const;
    // The value of one side of a relation when the other side is the variable alone.
    bool SideValue(const ASExecArray &program, int first, int last, double &value) const;

    KZFunctionPlane *m_plane;
    const KZFunctionConstantRanges &m_constants;
};
