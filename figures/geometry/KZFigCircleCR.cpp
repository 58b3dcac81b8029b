/*
 * Derives the circle from two control points: placing a point passes the base's link step, moves
 * the points, then recalculates.
 */
#include "figures/geometry/KZFigCircleCR.h"

KZ_IMPLEMENT_SERIAL(KZFigCircleCR, KZFigCircleBase, 1)

KZFigCircleCR::KZFigCircleCR()
{
    SetUpPoints(2, kTypeId);
}

void KZFigCircleCR::Recalculate()
{
    const KZPoint centre = GetControlPoints().GetPoint(0);
    SetCircle(centre, PointDistance(GetControlPoints().GetPoint(1), centre));
}

void KZFigCircleCR::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    PlaceTwoPoints(attracted.position);
    Recalculate();
}

bool KZFigCircleCR::NextCreationStep()
{
    return NextTwoPointStep();
}

KZPoint KZFigCircleCR::GetEndPoint(int end)
{
    return GetControlPoints().At(end == 0 ? 1 : 0).GetStoredPoint();
}

std::array<KZPoint, 4> KZFigCircleCR::GetAnchors() const
{
    // The anchors come from the control points, not from the stored circle. With the centre at
    // (0,0) and point 1 at (3,4), the first is (3,4) and the third (-3,-4).
    const KZPoint p0 = GetControlPoints().GetPoint(0);
    const KZVector v = GetControlPoints().GetPoint(1) - p0;
    const KZVector n = v.Perpendicular();
    return {p0 + v, p0 + n, p0 - v, p0 - n};
}
