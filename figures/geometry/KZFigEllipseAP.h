#pragma once

#include "figures/geometry/KZFigEllipseBase.h"

// The ellipse with the ends of an axis, points 0 and 1, through point 2; three clicks.
class KZFigEllipseAP : public KZFigEllipseBase
{
    KZ_DECLARE_SERIAL(KZFigEllipseAP)

public:
    static constexpr int kTypeId = 32800;
    // A point on the axis's line counts as this close to an end: the ellipse stays finite.
    static constexpr double kMaxCosine = 0.99;

    KZFigEllipseAP();

    // b is the distance of point 2 across the axis over the sine of its eccentric angle.
    void Recalculate() override;
    // Each click places its point; after the second a provisional third point beside the
    // axis shows an ellipse, also when the third click falls on point 1.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
};
