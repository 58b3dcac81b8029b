#pragma once

#include "figures/geometry/KZFigLine.h"

// A line given by its midpoint (point 0) and one end (point 1): it reaches as far again to the
// other side. The start 2M - E is derived and never stored; the shape runs from it to the end
// and, once refreshed, holds half the drawn length.
class KZFigLineMid : public KZFigLine
{
    KZ_DECLARE_SERIAL(KZFigLineMid)

public:
    KZFigLineMid() = default;

    // The shape's length becomes half of the drawn line's.
    int RefreshGeometry(int depth) override;
    // The whole drawn length.
    double GetShownLength() const override;
    // Mirrors the midpoint and the end: the drawn line becomes its mirror image.
    void Reflect(const GADLine &mirror) override;

protected:
    Ends DrawnEnds(const LinePoints &points) const override;
    bool HasSegmentLabel() const override { return false; }
};
