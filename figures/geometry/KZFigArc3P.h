#pragma once

#include "figures/geometry/KZFigArcBase.h"

// The circular arc from a start point (point 0) to an end point (1) through a third point (2).
// While start and end coincide there is no finite circle and so no arc.
class KZFigArc3P : public KZFigArcBase
{
    KZ_DECLARE_SERIAL(KZFigArc3P)

public:
    static constexpr int kTypeId = 32805;

    KZFigArc3P();

    // The circle through the three points; collinear points take the third point offset.
    void Recalculate() override;
    // Start and end at the press; then the third point at the apex of the equilateral
    // triangle on the chord, to the left; then it follows the mouse.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    bool NextCreationStep() override;
    // The sweep only: the ends stay and the third point moves to the new arc's middle on the
    // side nearer its old place. A sweep of 0 or a whole turn has no such point and changes
    // nothing.
    void SetStartAndSweep(const KZPoint &startAndSweep) override;
    bool IsRotationFixed() const override { return true; }
};
