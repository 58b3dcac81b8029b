/*
 * Draws, bounds and hit-tests a half disc on a base strip, all from two control points: the centre
 * and a rim point, whose difference v gives both radius and base direction. Sizes are fractions of
 * v, so the picture turns and grows with it. Drawing and bounds build their arcs afresh from the
 * points, while hit tests read the arc and centre line that Recalculate stored in document units.
 * Recalculate must therefore run after a control point moves and before the next hit test.
 */
#include "figures/geometry/KZFigProtractor.h"

#include "core/KZNumeric.h"
#include "figures/geometry/KZProtractorScale.h"
#include "model/GADBezierCurve.h"
#include "model/KZParameter.h"
#include "platform/KZDC.h"

#include <cmath>
#include <vector>

KZ_IMPLEMENT_SERIAL(KZFigProtractor, KZFigLineMid, 1)

namespace {

// Fractions of the radius.
constexpr double kStrip = 0.06;
constexpr double kInnerArc = 0.18;
constexpr double kMiddleArc = 0.64;
constexpr double kInnerNumbers = 0.66;
constexpr double kCentreTick = 0.72;
constexpr double kOuterBand = 0.76;
constexpr double kGapArc = 0.78;
constexpr double kOuterNumbers = 0.8;
constexpr double kRightAngleTick = 0.84;
// Ticks start at the rim, 1.0, and run inward, so the smaller fraction is the longer tick: at
// radius 200 this one is 18 long, the degree tick 10.
constexpr double kTenTick = 0.91;
constexpr double kDegreeTick = 0.95;
constexpr double kRightAngleNumber = 0.1;
// Points each flattened curve may take.
constexpr int kCurvePoints = 1000;
constexpr int kBoxSteps = 20;

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

// The offset from the base diameter to the strip's far edge. The minus sign puts it on the side
// away from the arc; a radius of 200 gives a depth of 12.
KZVector Strip(const KZVector &v)
{
    KZVector t = -v.Perpendicular();
    t.SetLength(kStrip * v.Length());
    return t;
}

// The arc round the centre through three of its points, as a polyline of its Bezier form.
void DrawArc(KZDC &dc, const KZPoint &centre, const KZPoint &start, const KZPoint &middle,
             const KZPoint &stop)
{
    GADArc arc;
    arc.centre = centre;
    arc.axisRadius = arc.crossRadius = (start - centre).Length();
    arc.axis = KZVector(1.0, 0.0);
    arc.startPoint = start;
    arc.midPoint = middle;
    arc.stopPoint = stop;
    GADBezierCurve path;
    arc.ToBezier(path, 1.570796327);
    std::vector<QPoint> points;
    path.AppendOutlinePoints(points, 0.0, 1.0, kCurvePoints);
    dc.Polyline(points.data(), int(points.size()));
}

} // namespace

KZFigProtractor::KZFigProtractor()
{
    SetTypeId(kTypeId);
}

// Works in the units of its arguments: Recalculate passes document points, DrawFigure scaled ones.
// The middle point selects which of the two half circles is meant.
GADArc KZFigProtractor::OuterArc(const KZPoint &p0, const KZVector &v)
{
    GADArc arc;
    arc.centre = p0;
    arc.axisRadius = arc.crossRadius = v.Length();
    arc.axis = KZVector(1.0, 0.0);
    arc.startPoint = p0 - v;
    arc.stopPoint = p0 + v;
    arc.midPoint = p0 + v.Perpendicular();
    arc.ComputeAngles();
    return arc;
}

GADRectangle KZFigProtractor::BodyBox(const KZPoint &p0, const KZVector &v)
{
    const KZVector t = Strip(v);
    GADRectangle box(p0 - v + t, p0 - v, p0 + v, p0 + v + t);
    const GADArc arc = OuterArc(p0, v);
    // Step 0 would be p0 - v, already a corner of the box, so the loop starts at 1.
    for (int i = 1; i <= kBoxSteps; ++i)
        box.IncludePoint(arc.PointAt(KZParameter(double(i) / kBoxSteps, 0.0, 0)));
    return box;
}

void KZFigProtractor::Recalculate()
{
    KZFigLineMid::Recalculate();
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZVector v = points.GetPoint(1) - p0;
    m_outerArc = OuterArc(p0, v);
    m_centreLine.Set(p0, p0 + v.Perpendicular());
}

void KZFigProtractor::DrawFigure(KZDC &dc, int)
{
    Recalculate();
    KZControlPointArray &points = GetControlPoints();
    const KZPoint c = points.GetScaledPoint(0);
    const KZVector v = points.GetScaledPoint(1) - c;
    const KZVector n = v.Perpendicular();
    const KZVector t = Strip(v);

    std::vector<QPoint> body = {Truncated(c - v + t), Truncated(c - v)};
    OuterArc(c, v).AppendOutlinePoints(body, 0.0, 1.0, kCurvePoints);
    body.push_back(Truncated(c + v));
    body.push_back(Truncated(c + v + t));
    dc.Polygon(body.data(), int(body.size()));

    KZProtractorScale scale(dc, c, v, false);
    for (double f : {kInnerArc, kMiddleArc})
        DrawArc(dc, c, c - v * f, c + n * f, c + v * f);
    // The two gap arcs stop at 95 and 85 degrees, leaving ten degrees open round the upright.
    // Their middle points only have to lie between the ends, not halfway.
    DrawArc(dc, c, c - v * kGapArc, c + KZProtractorScale::Turned(v, 100.0) * kGapArc,
            c + KZProtractorScale::Turned(v, 95.0) * kGapArc);
    DrawArc(dc, c, c + v * kGapArc, c + KZProtractorScale::Turned(v, 80.0) * kGapArc,
            c + KZProtractorScale::Turned(v, 85.0) * kGapArc);
    // The scale keeps its own direction, so NextDegree must run once per pass to stay level with
    // d. Both 0 and 180 are included, as they are opposite ends of the base.
    for (int d = 0; d <= 180; ++d, scale.NextDegree()) {
        // Both rings would read 90 here, so one number serves for them.
        if (d == 90) {
            scale.Line(1.0, kRightAngleTick);
            scale.Line(0.0, kCentreTick);
            scale.Number(kCentreTick, QStringLiteral("90"), kRightAngleNumber);
        } else if (d % 10 == 0) {
            scale.Line(1.0, kTenTick);
            scale.Line(d == 0 || d == 180 ? 0.0 : kInnerArc, kInnerNumbers);
            scale.Line(kOuterBand, kOuterNumbers);
            // The rings add up to 180: at d = 30 the inner one shows 30 and the outer one 150.
            scale.Number(kInnerNumbers, QString::number(d));
            scale.Number(kOuterNumbers, QString::number(180 - d));
        } else {
            scale.Line(1.0, d % 5 == 0 ? kTenTick : kDegreeTick);
        }
    }
}

KZRect KZFigProtractor::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = documentUnits ? points.GetPoint(0) : points.GetScaledPoint(0);
    const KZPoint p1 = documentUnits ? points.GetPoint(1) : points.GetScaledPoint(1);
    return BodyBox(p0, p1 - p0).GetBoundingRect();
}

bool KZFigProtractor::HitTest(const KZPoint &p, double tolerance)
{
    return GetLine().IsNear(p, tolerance) || m_centreLine.IsNear(p, tolerance) ||
           m_outerArc.IsNear(p, tolerance);
}

GADBounds KZFigProtractor::GetHitBox() const
{
    return m_outerArc.GetBounds();
}

void KZFigProtractor::AddSnapPoints(GADAttractedPointArray &, int) {}
