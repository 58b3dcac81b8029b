/*
 * Finds the circle through three control points by intersecting the perpendicular bisectors of two
 * point pairs. Each creation step writes a point and recalculates, with a provisional third point
 * filling in until the real one is placed. Positions that give no finite centre clear the circle
 * instead of storing unusable numbers.
 */
#include "figures/geometry/KZFigCircle3C.h"

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigCircle3C, KZFigCircleBase, 1)

namespace {

constexpr int kPoints = 3;
// The provisional third point makes a near-equilateral triangle left of points 0 to 1.
constexpr double kApexHeight = 0.866025;

bool IsFinite(const KZPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The centre of the circle through the three points, by the construction's own formulas;
// not finite where they give none.
KZPoint CentreThrough(const KZPoint &p1, const KZPoint &p2, const KZPoint &p3)
{
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    double x3 = p3.x, y3 = p3.y;
    // The centre (x, y) satisfies o*x + h*y = m for points 1 and 2, and l*x + q*y = f for points 1
    // and 3. For (0,0), (4,0), (0,4) this gives (2,2).
    const double o = 2 * x1 - 2 * x2;
    const double h = 2 * y1 - 2 * y2;
    double l = 2 * x1 - 2 * x3;
    const double q = 2 * y1 - 2 * y3;
    const double m = x1 * x1 + y1 * y1 - x2 * x2 - y2 * y2;
    double f = x1 * x1 + y1 * y1 - x3 * x3 - y3 * y3;
    const double d = h * l - o * q;
    // d is zero when the points lie on one line, and o is zero when the first two share an x,
    // which would make the division for x impossible.
    if (d != 0.0 && o != 0.0) {
        const double y = (m * l - o * f) / d;
        return {(m - h * y) / o, y};
    }
    if (l == 0.0 || d == 0.0) {
        x3 += KZFigCircle3C::kAsideX;
        y3 += KZFigCircle3C::kAsideY;
    }
    l = 2 * x1 - 2 * x3;
    const double r = 2 * y1 - 2 * y3;
    f = x1 * x1 + y1 * y1 - x3 * x3 - y3 * y3;
    // The same two equations, but x now comes from the second one, so a zero o does no harm. For
    // (0,0), (100,0), (200,0) the third point becomes (400,220) and the centre about (50,382.7).
    const double y = (o * f - l * m) / (o * r - h * l);
    return {(f - r * y) / l, y};
}

} // namespace

KZFigCircle3C::KZFigCircle3C()
{
    SetUpPoints(kPoints, kTypeId);
}

void KZFigCircle3C::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    // Two coinciding points leave the circle undetermined, and so do the rare positions
    // where the formulas divide by zero.
    const KZPoint centre = p0 == p1 ? NoPoint() : CentreThrough(p0, p1, points.GetPoint(2));
    const double radius = PointDistance(p1, centre);
    if (!IsFinite(centre) || IsNoPoint(centre) || !std::isfinite(radius))
        ClearCircle(p0);
    else
        SetCircle(centre, radius);
}

void KZFigCircle3C::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    KZControlPointArray &points = GetControlPoints();
    const int step = GetCreationStep();
    points.GetPointRef(step) = attracted.position;
    if (step == 0) {
        // Equal first points make Recalculate clear the circle, so nothing is drawn until the
        // second point moves away.
        points.GetPointRef(1) = attracted.position;
    } else if (step == 1) {
        const KZPoint p0 = points.GetPoint(0);
        const KZVector d = points.GetPoint(1) - p0;
        points.GetPointRef(2) = p0 + d * 0.5 + d.Perpendicular() * kApexHeight;
    }
    Recalculate();
}

bool KZFigCircle3C::NextCreationStep()
{
    const int step = GetCreationStep() + 1;
    SetCreationStep(step);
    if (step != kPoints)
        return false;
    Recalculate();
    return true;
}

KZPoint KZFigCircle3C::GetEndPoint(int)
{
    return NoPoint();
}

std::array<KZPoint, 4> KZFigCircle3C::GetAnchors() const
{
    const KZPoint c = GetCircle().centre;
    // Reads the centre as last calculated, so Recalculate must come first, as the base's drawing
    // methods ensure.
    const KZVector v = GetControlPoints().GetPoint(0) - c;
    const KZVector n = v.Perpendicular();
    return {c + v, c + n, c - v, c - n};
}
