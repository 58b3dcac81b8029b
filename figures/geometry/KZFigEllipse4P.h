#pragma once

#include "figures/geometry/KZFigEllipseBase.h"

// The ellipse from two pairs of points: points 0 and 1 give the axis direction and their
// distance the semi-axis a, points 2 and 3 by their distance b; the centre lies midway between
// the middles of the pairs. Made by program code and read from files: no tool draws it.
class KZFigEllipse4P : public KZFigEllipseBase
{
    KZ_DECLARE_SERIAL(KZFigEllipse4P)

public:
    static constexpr int kTypeId = 32802;

    KZFigEllipse4P();

    void Recalculate() override;
    // After the second point the other two lie either side of the first pair's middle.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
};
