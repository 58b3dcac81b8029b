#pragma once

#include "figures/geometry/KZFigCircleBase.h"

// The circle through three points of its line, points 0-2. Three points on one line give a
// large circle through the first two and a third point moved aside; while the first two
// points coincide there is no circle at all.
class KZFigCircle3C : public KZFigCircleBase
{
    KZ_DECLARE_SERIAL(KZFigCircle3C)

public:
    static constexpr int kTypeId = 32734;
    // How far the third point is taken aside when the three points give no circle.
    static constexpr double kAsideX = 200.0;
    static constexpr double kAsideY = 220.0;

    KZFigCircle3C();

    void Recalculate() override;
    // Each click places its point; after the second a provisional third point shows the
    // circle while the third is sought.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Complete at the third click.
    bool NextCreationStep() override;
    // The circle has no ends: the no-point for every end.
    KZPoint GetEndPoint(int end) override;

protected:
    // Point 0 and the points a quarter turn on from it about the centre.
    std::array<KZPoint, 4> GetAnchors() const override;
};
