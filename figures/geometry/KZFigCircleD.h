#pragma once

#include "figures/geometry/KZFigCircleBase.h"

// The circle on a diameter from point 0 to point 1.
class KZFigCircleD : public KZFigCircleBase
{
    KZ_DECLARE_SERIAL(KZFigCircleD)

public:
    static constexpr int kTypeId = 32735;

    KZFigCircleD();

    void Recalculate() override;
    // The two-point creation: the press places both ends, the drag the second.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    // End 0 is point 1, end 1 point 0.
    KZPoint GetEndPoint(int end) override;

protected:
    // Point 1 and the points a quarter turn on from it about the centre.
    std::array<KZPoint, 4> GetAnchors() const override;
};
