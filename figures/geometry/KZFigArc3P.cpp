/*
 * Finds the circle through three control points and places those points while the arc is drawn or
 * given a new sweep. The control points are the source: mouse steps and the sweep change them, and
 * Recalculate derives centre, radius and ends from them into the base's arc. The creation steps
 * recalculate at once, while SetStartAndSweep leaves that to a later Recalculate.
 */
#include "figures/geometry/KZFigArc3P.h"

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigArc3P, KZFigArcBase, 1)

namespace {

constexpr int kPointCount = 3;
// The third point of collinear points moves this far for the centre's sake.
constexpr double kCollinearOffsetX = 200.0;
constexpr double kCollinearOffsetY = 220.0;
// The height of the equilateral triangle over its side.
constexpr double kApexHeight = 0.866025;
constexpr double kDegreesPerTwoRadians = 114.591559;
// Below this the sweep is none or a whole turn: no through point.
constexpr double kNoHalfAngle = 1e-8;

} // namespace

KZFigArc3P::KZFigArc3P()
{
    SetUp(kPointCount, kTypeId, kQuarterTurnStep);
}

void KZFigArc3P::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kPointCount)
        return;
    const KZPoint p0 = points.GetPoint(0);
    const KZPoint p1 = points.GetPoint(1);
    KZPoint p2 = points.GetPoint(2);
    if (p0 == p1) {
        ClearArc(p0);
        return;
    }
    // Each pair of points gives a line a * x + b * y = c of places equally far from both, and the
    // centre is where two such lines cross. Points (0,0), (100,0) and (0,100) give -200x = -10000
    // and -200y = -10000, so the centre is (50,50).
    const double a1 = 2.0 * (p0.x - p1.x);
    const double b1 = 2.0 * (p0.y - p1.y);
    const double c1 = (p0.x * p0.x + p0.y * p0.y) - (p1.x * p1.x + p1.y * p1.y);
    const auto second = [&](const KZPoint &q, double &a2, double &b2, double &c2) {
        a2 = 2.0 * (p0.x - q.x);
        b2 = 2.0 * (p0.y - q.y);
        c2 = (p0.x * p0.x + p0.y * p0.y) - (q.x * q.x + q.y * q.y);
        return b1 * a2 - a1 * b2;
    };
    double a2 = 0.0, b2 = 0.0, c2 = 0.0;
    double det = second(p2, a2, b2, c2);
    if (det == 0.0)
        det = second(KZPoint(p2.x + kCollinearOffsetX, p2.y + kCollinearOffsetY), a2, b2, c2);
    const double y = (c1 * a2 - a1 * c2) / det;
    // With p0 and p1 on one vertical a1 is 0, so the other equation gives x; a2 cannot be 0 then
    // unless det is.
    const double x = a1 != 0.0 ? (c1 - b1 * y) / a1 : (c2 - b2 * y) / a2;
    // A chord along the offset's own direction keeps det at 0 even after the move, and the
    // division then yields no finite centre.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ClearArc(p0);
        return;
    }
    const KZPoint centre(x, y);
    SetCircle(centre, (p1 - centre).Length());
    GADArc &arc = Arc();
    arc.startPoint = p0;
    arc.stopPoint = p1;
    arc.midPoint = p2;
    FinishArc();
    arc.GetAngleMeasures();
}

void KZFigArc3P::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    if (step > 2)
        return;
    PlaceCreationLink(attracted);
    KZControlPointArray &points = GetControlPoints();
    points.GetPointRef(step) = attracted.position;
    if (step == 0) {
        points.GetPointRef(1) = attracted.position;
        points.GetPointRef(2) = attracted.position;
    } else if (step == 1) {
        const KZPoint p0 = points.GetPoint(0);
        const KZVector chord = points.GetPoint(1) - p0;
        points.GetPointRef(2) = p0 + chord * 0.5 + chord.Perpendicular() * kApexHeight;
    }
    Recalculate();
}

bool KZFigArc3P::NextCreationStep()
{
    return NextThreeClickStep();
}

void KZFigArc3P::SetStartAndSweep(const KZPoint &startAndSweep)
{
    // Half the sweep in radians: 90 degrees give 0.7854, so a chord of 100 has radius 70.71 and
    // its arc rises 20.71 above the chord.
    const double a = startAndSweep.y / kDegreesPerTwoRadians;
    if (std::fabs(std::sin(a)) <= kNoHalfAngle)
        return;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZVector chordVector = points.GetPoint(1) - p0;
    const double chord = chordVector.Length();
    const double r = chord / (2.0 * std::sin(a));
    const double sagitta = r - r * std::cos(a);
    const KZPoint m = p0 + chordVector * 0.5;
    KZVector n = chordVector.Perpendicular();
    n.SetLength(sagitta);
    const KZPoint old = points.GetPoint(2);
    const KZPoint plus = m + n;
    const KZPoint minus = m - n;
    points.GetPointRef(2) = (plus - old).Length() < (minus - old).Length() ? plus : minus;
}
