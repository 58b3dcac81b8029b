#pragma once

#include "figures/geometry/KZFigCircleBase.h"

// The circle in a bounding square: points 0-3 are the square's corners in order around it,
// point 0 where the drag started and point 2 opposite; later edits keep the square.
class KZFigCircle : public KZFigCircleBase
{
    KZ_DECLARE_SERIAL(KZFigCircle)

public:
    static constexpr int kTypeId = 32703;

    KZFigCircle();

    // The centre of the square; the radius half its side along points 0 to 3.
    void Recalculate() override;
    // Step 0 puts all corners at the press; step 2 makes the square of the smaller extent
    // towards the mouse.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Steps 0, 2, then complete.
    bool NextCreationStep() override;
    // The opposite corner stays and the square stays a square.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The corners' box grown by half the pen width.
    KZRect GetBoundingRect(bool documentUnits) override;
    // End 0 is corner 3, end 1 corner 2.
    KZPoint GetEndPoint(int end) override;

protected:
    // The middles of the four sides.
    std::array<KZPoint, 4> GetAnchors() const override;
};
