/*
 * Derives the circle from the two ends of a diameter: placing a point passes the base's link step,
 * moves the ends, then recalculates.
 */
#include "figures/geometry/KZFigCircleD.h"

KZ_IMPLEMENT_SERIAL(KZFigCircleD, KZFigCircleBase, 1)

KZFigCircleD::KZFigCircleD()
{
    SetUpPoints(2, kTypeId);
}

void KZFigCircleD::Recalculate()
{
    const KZPoint p0 = GetControlPoints().GetPoint(0);
    // Half the diameter serves as both the way to the centre and the radius: ends (0,0) and (6,8)
    // give half (3,4), so centre (3,4) and radius 5.
    const KZVector half = (GetControlPoints().GetPoint(1) - p0) * 0.5;
    SetCircle(p0 + half, half.Length());
}

void KZFigCircleD::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    PlaceTwoPoints(attracted.position);
    Recalculate();
}

bool KZFigCircleD::NextCreationStep()
{
    return NextTwoPointStep();
}

KZPoint KZFigCircleD::GetEndPoint(int end)
{
    return GetControlPoints().At(end == 0 ? 1 : 0).GetStoredPoint();
}

std::array<KZPoint, 4> KZFigCircleD::GetAnchors() const
{
    const KZPoint c = GetCircle().centre;
    const KZVector v = (GetControlPoints().GetPoint(1) - GetControlPoints().GetPoint(0)) * 0.5;
    const KZVector n = v.Perpendicular();
    return {c + v, c + n, c - v, c - n};
}
