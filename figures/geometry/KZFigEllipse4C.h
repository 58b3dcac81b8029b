#pragma once

#include "figures/geometry/KZFigEllipseBase.h"

// The ellipse in a box, points 0-3 the corners in order around it: point 0 where the drag
// started, point 1 along x, point 2 opposite, point 3 along y. Later moves keep a rectangle,
// turned or not; its side from point 0 to point 1 gives the axis.
class KZFigEllipse4C : public KZFigEllipseBase
{
    KZ_DECLARE_SERIAL(KZFigEllipse4C)

public:
    static constexpr int kTypeId = 32799;

    KZFigEllipse4C();

    void Recalculate() override;
    // The press puts every corner there; the drag moves the opposite corner, the box staying
    // axis-parallel.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // From the press straight to the drag's step, complete at the release.
    bool NextCreationStep() override;
    // The corner goes there, the opposite one stays and the others slide along the sides.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // The integer box around the turned box, then half the pen on every side.
    KZRect GetBoundingRect(bool documentUnits) override;
    // End 0 is point 3, end 1 point 2.
    KZPoint GetEndPoint(int end) override;
};
