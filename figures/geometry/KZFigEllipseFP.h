#pragma once

#include "figures/geometry/KZFigEllipseBase.h"

// The ellipse with foci at points 0 and 1 through point 2; three clicks.
class KZFigEllipseFP : public KZFigEllipseBase
{
    KZ_DECLARE_SERIAL(KZFigEllipseFP)

public:
    static constexpr int kTypeId = 32801;

    KZFigEllipseFP();

    // a is half the sum of the distances of point 2 to the foci.
    void Recalculate() override;
    // As for the ellipse from an axis.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
};
