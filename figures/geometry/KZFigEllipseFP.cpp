/*
 * Derives an ellipse from two foci and a point on its outline, then hands centre, semi-axes and
 * axis direction to the base, which draws and measures it.
 */
#include "figures/geometry/KZFigEllipseFP.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigEllipseFP, KZFigEllipseBase, 1)

KZFigEllipseFP::KZFigEllipseFP()
{
    SetUpPoints(3, kTypeId);
}

void KZFigEllipseFP::Recalculate()
{
    if (!HasPointsInUse(3))
        return;
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    const KZPoint p2 = points.GetPoint(2);
    const KZVector h = (p1 - p0) * 0.5;
    const KZPoint centre = p0 + h;
    const double a = (PointDistance(p2, p0) + PointDistance(p2, p1)) / 2.0;
    KZVector g = h;
    g.SetLength(a);
    const KZVector d = p2 - centre;
    const double gg = g.dx * g.dx + g.dy * g.dy;
    // Rounding may take a point on the focal line a little past the ends.
    const double u = gg == 0.0 ? 0.0 : std::clamp((d.dx * g.dx + d.dy * g.dy) / gg, -1.0, 1.0);
    const double w = std::sqrt(1.0 - u * u);
    double b = 0.0;
    // On the focal line the division below would be by zero, so b follows from a and the focal
    // distance instead.
    if (w == 0.0) {
        const double focal = h.Length();
        b = std::sqrt(std::max(0.0, a * a - focal * focal));
    } else {
        KZVector across = g.Perpendicular();
        across.Normalize();
        // The distance across the axis is b times w: foci (0,0) and (6,0) with point (3,4) give a
        // 5, u 0, w 1 and b 4.
        b = std::fabs(d.dx * across.dx + d.dy * across.dy) / w;
    }
    SetEllipse(centre, a, b, g);
}

void KZFigEllipseFP::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    PlaceThreeClickPoint(attracted);
}
