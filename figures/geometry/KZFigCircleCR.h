#pragma once

#include "figures/geometry/KZFigCircleBase.h"

// The circle from its centre, point 0, and a point of its line, point 1.
class KZFigCircleCR : public KZFigCircleBase
{
    KZ_DECLARE_SERIAL(KZFigCircleCR)

public:
    static constexpr int kTypeId = 32733;

    KZFigCircleCR();

    void Recalculate() override;
    // The two-point creation: the press places both points, the drag the second.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    // End 0 is the point of the line, end 1 the centre.
    KZPoint GetEndPoint(int end) override;

protected:
    // Point 1 and the points a quarter turn on from it about the centre.
    std::array<KZPoint, 4> GetAnchors() const override;
};
