/*
 * Computes the ellipse that has points 0 and 1 as axis ends and passes through point 2; creation
 * is left to the base's three-click placement.
 */
#include "figures/geometry/KZFigEllipseAP.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigEllipseAP, KZFigEllipseBase, 1)

KZFigEllipseAP::KZFigEllipseAP()
{
    SetUpPoints(3, kTypeId);
}

void KZFigEllipseAP::Recalculate()
{
    if (!HasPointsInUse(3))
        return;
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    KZVector h = points.GetPoint(1) - p0;
    const double a = h.Length() / 2.0;
    h.SetLength(a);
    const KZPoint centre = p0 + h;
    const KZVector d = points.GetPoint(2) - centre;
    const double hh = h.dx * h.dx + h.dy * h.dy;
    // Cosine of the eccentric angle. Ends (0,0), (10,0) and point (8,4) give u 0.6, sine 0.8 and b
    // 4 / 0.8 = 5. Coinciding ends would divide by zero, hence the test.
    const double u =
        hh == 0.0 ? 0.0 : std::clamp((d.dx * h.dx + d.dy * h.dy) / hh, -kMaxCosine, kMaxCosine);
    KZVector across = h.Perpendicular();
    across.Normalize();
    // The same in every direction of the axis, upright ones included.
    const double b = std::fabs(d.dx * across.dx + d.dy * across.dy) / std::sqrt(1.0 - u * u);
    SetEllipse(centre, a, b, h);
}

void KZFigEllipseAP::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    PlaceThreeClickPoint(attracted);
}
