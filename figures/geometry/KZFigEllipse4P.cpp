/*
 * Derives an ellipse from two pairs of points and fills in the points not yet placed while it is
 * created. Each placement writes the point of the current step, adds provisional ones where needed
 * and recalculates.
 */
#include "figures/geometry/KZFigEllipse4P.h"

KZ_IMPLEMENT_SERIAL(KZFigEllipse4P, KZFigEllipseBase, 1)

namespace {

constexpr int kPoints = 4;

} // namespace

KZFigEllipse4P::KZFigEllipse4P()
{
    SetUpPoints(kPoints, kTypeId);
}

void KZFigEllipse4P::Recalculate()
{
    if (!HasPointsInUse(kPoints))
        return;
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    const KZPoint p2 = points.GetPoint(2);
    const KZPoint p3 = points.GetPoint(3);
    const KZPoint firstMiddle = p0 + (p1 - p0) * 0.5;
    const KZPoint secondMiddle = p2 + (p3 - p2) * 0.5;
    // The full distances serve as semi-axes: (0,0), (4,0) and (2,3), (2,-3) give a 4, b 6 and
    // centre (2,0).
    SetEllipse(firstMiddle + (secondMiddle - firstMiddle) * 0.5, PointDistance(p0, p1),
               PointDistance(p2, p3), p1 - p0);
}

void KZFigEllipse4P::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint &p = attracted.position;
    const int step = GetCreationStep();
    points.GetPointRef(step) = p;
    switch (step) {
    case 0:
        for (int i = 1; i < kPoints; ++i)
            points.GetPointRef(i) = p;
        break;
    case 1:
        // The two provisional points lie 0.4 of the first pair's distance apart, so b starts as
        // 0.4 of a.
        points.GetPointRef(2) = Provisional(1);
        points.GetPointRef(3) = Provisional(-1);
        break;
    case 2:
        points.GetPointRef(3) = Provisional(-1);
        break;
    default:
        // Only step 3 arrives here, since the link step refuses later ones.
        if (p == points.GetPoint(1))
            points.GetPointRef(3) = Provisional(1);
        break;
    }
    Recalculate();
}
