/*
 * Works out an arc as a range of eccentric angles on its ellipse. ComputeAngles turns the start,
 * mid and stop points into angles and sets runsBetween; distances, parameters and snap points are
 * then derived from these, so it must run again after the points, centre or axes change.
 * AngleOfPoint and PointAtAngle convert between page and angle, ParameterOfAngle and
 * AngleAtParameter between angle and the 0 to 1 parameter. ToBezier recomputes the angles itself,
 * so the crossing code calls it on a copy.
 */
#include "model/GADArc.h"

#include "core/KZNumeric.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADBezierCurve.h"
#include "model/GADCircle.h"
#include "model/GADLine.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kTwoPi = 6.283185307;
constexpr double kDegreesPerRadian = 57.29577951;
// Handle length of a cubic quarter ellipse, per semi-axis.
constexpr double kQuarterHandle = 0.5522847498;
// Parameter step of the outline points.
constexpr double kOutlineStep = 0.005;
// The angle-solving determinant of a flat ellipse.
constexpr double kFlatDeterminant = 1e-7;
// Most steps of each walk along the arc, and most anchor angles recorded.
constexpr int kMostWalkSteps = 500;
// From this angle step on, the end handles are fitted to the ellipse.
constexpr double kQuarterStep = 1.57;
// The angle step of the path through which the arc meets Bezier paths.
constexpr double kCrossingPathStep = 1.570796327;
// Most crossings taken from a Bezier path.
constexpr int kMostPathCrossings = 20;
// Crossings lie within 0.1 of a chord; boxes farther apart than this meet nowhere.
constexpr double kPathSlack = 1.0;

double RoundToHundredths(double value)
{
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

// The angle at the centre between two anchors, as a fraction of a quarter turn.
double QuarterFraction(const KZPoint &centre, const KZPoint &a, const KZPoint &b)
{
    // Rounding can carry the cosine of parallel vectors just past 1, where acos is undefined.
    // Anchors 60 degrees apart give two thirds.
    const double cosine = std::clamp((a - centre).CosAngleWith(b - centre), -1.0, 1.0);
    return 2.0 * std::acos(cosine) / kPi;
}
} // namespace

GADArc::GADArc()
{
    shapeKind = GADSHAPE_ARC;
    axis = KZVector(1.0, 0.0);
}

void GADArc::Assign(const GADArc &other)
{
    *this = other;
}

double GADArc::DistanceExtended(const KZPoint &p) const
{
    if (axisRadius == 0.0 || crossRadius == 0.0)
        return kGADFarDistance;
    const double theta = AngleOfPoint(p);
    // The range test and runsBetween agree when theta lies within the arc: an arc from 2 across pi
    // to -2 has runsBetween false, and 3 is outside the range, so 3 is on it. The strict range
    // test leaves out the ends of an arc that runs between them, hence the two tolerances.
    if (IsAngleInRange(theta) != runsBetween && std::fabs(theta - startAngle) > kPointTolerance &&
        std::fabs(theta - stopAngle) > kPointTolerance) {
        const KZPoint start = PointAtAngle(startAngle);
        const KZPoint stop = PointAtAngle(stopAngle);
        switch (closing) {
        case Open:
            return kGADOutsideArcDistance;
        case Sector:
            return std::min(GADLine(start, centre).DistanceExtended(p),
                            GADLine(stop, centre).DistanceExtended(p));
        case Segment:
            return GADLine(start, stop).DistanceExtended(p);
        default:
            return PointDistance(p, centre);
        }
    }
    const KZVector v = p - centre;
    return std::fabs(v.Length() - PolarRadius(v));
}

KZPoint GADArc::NearestPoint(const KZPoint &p, KZParameter &param, bool) const
{
    const double theta = AngleOfPoint(p);
    KZPoint onArc = NoPoint();
    // The far value tells callers that the arc has no nearest point.
    double arcT = kGADFarDistance;
    // Directions the arc covers are projected; at the very ends the parameter is pinned to exactly
    // 0 or 1. Elsewhere onArc stays the no-point.
    if (IsAngleInRange(theta) == runsBetween) {
        arcT = ParameterOfAngle(theta);
        onArc = ProjectRadially(p);
    } else if (std::fabs(theta - startAngle) <= kPointTolerance) {
        arcT = 0.0;
        onArc = PointAtAngle(AngleAtParameter(0.0));
    } else if (std::fabs(theta - stopAngle) <= kPointTolerance) {
        arcT = 1.0;
        onArc = PointAtAngle(AngleAtParameter(1.0));
    }

    KZParameter lineParam;
    KZPoint onLine = NoPoint();
    int linePart = -1;
    if (closing == Sector) {
        const double tolerance = ModelSettings().selectTolerance;
        const GADLine r1(PointAtAngle(startAngle), centre);
        const GADLine r2(PointAtAngle(stopAngle), centre);
        if (r1.IsNear(p, tolerance)) {
            onLine = r1.NearestPoint(p, lineParam, true);
            linePart = 1;
        } else if (r2.IsNear(p, tolerance)) {
            onLine = r2.NearestPoint(p, lineParam, true);
            linePart = 2;
        }
    } else if (closing == Segment) {
        const GADLine chord(PointAtAngle(startAngle), PointAtAngle(stopAngle));
        onLine = chord.NearestPoint(p, lineParam, true);
        linePart = 1;
    }

    if (linePart > 0 && PointDistance(onLine, p) < PointDistance(onArc, p)) {
        param.t = lineParam.t;
        param.part = linePart;
        return onLine;
    }
    param.t = arcT;
    param.part = 0;
    return onArc;
}

std::unique_ptr<GADBase> GADArc::Clone() const
{
    auto clone = std::make_unique<GADArc>();
    clone->Assign(*this);
    return clone;
}

KZPoint GADArc::PointAt(const KZParameter &param) const
{
    // The lines are built with their ends in the same order as in NearestPoint, so a parameter
    // stored there leads back to the same place. A part that the current closing lacks, such as 2
    // on a segment, yields the origin.
    switch (param.part) {
    case 0:
        return PointAtAngle(AngleAtParameter(param.t));
    case 1:
        if (closing == Segment)
            return GADLine(PointAtAngle(startAngle), PointAtAngle(stopAngle)).PointAt(param.t);
        if (closing == Sector)
            return GADLine(PointAtAngle(startAngle), centre).PointAt(param.t);
        break;
    case 2:
        if (closing == Sector)
            return GADLine(PointAtAngle(stopAngle), centre).PointAt(param.t);
        break;
    default:
        break;
    }
    return {0.0, 0.0};
}

KZPoint GADArc::ProjectRadially(const KZPoint &p) const
{
    const KZVector v = p - centre;
    // At the centre there is no direction to project along, and the division would be by zero.
    if (v.IsZero())
        return centre;
    return centre + v * (PolarRadius(v) / v.Length());
}

KZPoint GADArc::NearestPointOnEllipse(const KZPoint &p) const
{
    KZParameter unused;
    // The qualified call bypasses this class's override, whose angle range and closing lines must
    // not count here.
    return GADEllipse::NearestPoint(p, unused, true);
}

bool GADArc::IsWithinDistance(const KZPoint &p, double tolerance) const
{
    return std::fabs(DistanceExtended(p)) <= tolerance;
}

bool GADArc::IsDegenerate() const
{
    return std::fabs(midAngle - startAngle) <= kPointTolerance &&
           std::fabs(startAngle - stopAngle) <= kPointTolerance;
}

void GADArc::ComputeAngles()
{
    startAngle = AngleOfPoint(startPoint);
    midAngle = AngleOfPoint(midPoint);
    stopAngle = AngleOfPoint(stopPoint);
    // Must follow the start and stop angles, which the range test reads. With start 3, stop -3 and
    // mid 3.1 the test fails, so the arc is the short one across pi.
    runsBetween = IsAngleInRange(midAngle);
}

double GADArc::AngleOfPoint(const KZPoint &p) const
{
    // Finds e and g so that the projected point is centre + e * u1 + g * u2, by Cramer's rule;
    // they are the cosine and sine of the wanted angle.
    const KZVector v = ProjectRadially(p) - centre;
    const KZVector u1 = AxisVector();
    const KZVector u2 = CrossVector();
    double det = u2.dx * u1.dy - u2.dy * u1.dx;
    // With a zero semi-axis the equations have no unique solution; a tiny determinant avoids the
    // division by zero.
    if (det == 0.0)
        det = kFlatDeterminant;
    const double e = (u2.dx * v.dy - v.dx * u2.dy) / det;
    const double g = (v.dx * u1.dy - u1.dx * v.dy) / det;
    // Rounding can put e or g a hair beyond 1 or -1, where acos and asin give NaN, so values near
    // those limits get the exact angle.
    double h = std::acos(e);
    if (std::fabs(e + 1.0) <= kPointTolerance)
        h = kPi;
    else if (std::fabs(e - 1.0) <= kPointTolerance)
        h = 0.0;
    double i = std::asin(g);
    if (std::fabs(g + 1.0) <= kPointTolerance)
        i = -kHalfPi;
    else if (std::fabs(g - 1.0) <= kPointTolerance)
        i = kHalfPi;
    // The signs pick the quadrant: e = -0.6, g = -0.8 gives -acos(-0.6) = -2.214, while e = 0.6, g
    // = -0.8 gives asin(-0.8) = -0.927. With g at zero or above, acos alone covers 0 to pi.
    double angle = -h;
    if (g >= 0.0)
        angle = h;
    else if (e >= 0.0)
        angle = i;
    // An undefined cosine (a projection off the ellipse) gives no angle.
    if (!(angle >= -kPi && angle <= kPi))
        return 0.0;
    return angle;
}

KZPoint GADArc::PointAtAngle(double angle) const
{
    return centre + AxisVector() * std::cos(angle) + CrossVector() * std::sin(angle);
}

// Tells where the angle lies, not whether the arc covers it; for that, the result has to be
// compared with runsBetween.
bool GADArc::IsAngleInRange(double angle) const
{
    const double lo = std::min(startAngle, stopAngle);
    const double hi = std::max(startAngle, stopAngle);
    return (lo < angle && angle < hi) || (angle == startAngle && angle == stopAngle);
}

double GADArc::ParameterOfAngle(double angle) const
{
    if (std::fabs(angle - startAngle) <= kPointTolerance)
        return 0.0;
    if (std::fabs(angle - stopAngle) <= kPointTolerance)
        return 1.0;
    const double sweep = GetSweep();
    // An arc with no sweep has only its start.
    if (sweep == 0.0)
        return 0.0;
    const double g = std::fabs(angle - startAngle);
    // farSide marks angles that the arc reaches after crossing pi. From 2 to -2 the sweep is
    // 2.283: angle 3 gives 1 / 2.283 = 0.438, while -3 has g = 5 and gives (6.283 - 5) / 2.283 =
    // 0.562.
    const bool farSide = (startAngle > angle && stopAngle > angle && stopAngle < startAngle) ||
                         (startAngle < angle && stopAngle < angle && stopAngle > startAngle);
    if (!runsBetween && farSide)
        return (kTwoPi - g) / sweep;
    return g / sweep;
}

double GADArc::AngleAtParameter(double t) const
{
    const double e = t * GetSweep();
    // Growing angles lead from start to stop when the arc runs between them and stop is larger, or
    // crosses pi and stop is smaller. From 2 to -2 across pi, t = 0.75 gives 2 + 1.712 = 3.712,
    // wrapped to -2.571.
    const bool forward =
        (runsBetween && startAngle < stopAngle) || (!runsBetween && stopAngle < startAngle);
    double angle = forward ? startAngle + e : startAngle - e;
    if (angle > kPi)
        angle -= kTwoPi;
    return angle;
}

double GADArc::GetSweep() const
{
    // Ends at 2 and -2 give 4 when the arc runs between them and 2.283 when it crosses pi.
    // Coinciding ends give 0, or a full turn if runsBetween is false.
    const double span = std::fabs(stopAngle - startAngle);
    return runsBetween ? span : kTwoPi - span;
}

KZPoint GADArc::GetAngleMeasures()
{
    const double sweep = RoundToHundredths(GetSweep() * kDegreesPerRadian);
    const double start = RoundToHundredths(startAngle * kDegreesPerRadian);
    // The comparison uses the rounded degrees, so a half turn that came out as 179.999 counts as
    // 180; the start angle then decides.
    isLarge = sweep > 180.0 || (sweep == 180.0 && (start < -90.0 || start > 90.0));
    return {start, sweep};
}

KZVector GADArc::HandleVectorAt(double angle) const
{
    // (-sin, cos) scaled by (a, b) in the ellipse's frame, turned onto the page.
    return (AxisVector() * -std::sin(angle) + CrossVector() * std::cos(angle)) * kQuarterHandle;
}

void GADArc::AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                                 int maximum) const
{
    const auto room = [&] { return static_cast<int>(points.size()) < maximum; };
    const auto append = [&](double t) {
        const KZPoint q = PointAt(KZParameter(t, 0.0, 0));
        points.emplace_back(SaturateToInt(q.x), SaturateToInt(q.y));
    };
    const double step = from > to ? -kOutlineStep : kOutlineStep;
    for (double t = from; room() && (step > 0.0 ? t <= to : t >= to); t += step)
        append(t);
    // Repeated addition may miss the exact end, so it is appended on its own; this can repeat the
    // last point.
    if (room())
        append(to);
}

void GADArc::ToBezier(GADBezierCurve &path, double step)
{
    path.Reset();
    ComputeAngles();
    const double lo = std::min(startAngle, stopAngle);
    const double hi = std::max(startAngle, stopAngle);

    // Anchors past the path's limit are dropped, their angles still recorded.
    std::vector<double> angles;
    const auto anchorAt = [&](double a) {
        path.AddAnchor(PointAtAngle(a));
        if (static_cast<int>(angles.size()) < kMostWalkSteps)
            angles.push_back(a);
    };
    // Anchors go up from lo and end exactly on hi: -1 to 2 with step 1.571 gives -1, 0.571 and 2.
    // The tolerance keeps a second anchor from landing almost on hi, and the step count ends the
    // walk when step is tiny or zero.
    if (runsBetween) {
        double a = lo;
        for (int steps = 0; a < hi && std::fabs(hi - a) > kPointTolerance && steps < kMostWalkSteps;
             ++steps, a += step)
            anchorAt(a);
        anchorAt(hi);
    } else {
        double a = hi;
        for (int steps = 0; a < kPi && steps < kMostWalkSteps; ++steps, a += step)
            anchorAt(a);
        // Taking off a full turn keeps the spacing even across pi. From hi = 2 to lo = -2 with
        // step 1.571 the anchors are 2, -2.712 and -2.
        a -= kTwoPi;
        for (int steps = 0; a < lo && steps < kMostWalkSteps; ++steps, a += step)
            anchorAt(a);
        anchorAt(lo);
    }
    path.SmoothThroughAnchors(0, kQuarterHandle);

    auto &p = path.points;
    const int last = path.lastIndex;
    // A single cubic: both handles get the quarter handle shortened by the share of a quarter
    // turn. For radius 100 and 60 degrees that is 100 * 0.5523 * 2/3 = 36.8.
    if (step >= kQuarterStep && last == 3) {
        const double len =
            PointDistance(p[0], centre) * kQuarterHandle * QuarterFraction(centre, p[0], p[3]);
        KZVector out = (p[0] - centre).Perpendicular();
        out.SetLength(len);
        KZVector in = (p[3] - centre).Perpendicular();
        in.SetLength(len);
        p[1] = p[0] + out;
        p[2] = p[3] - in;
    } else if (step >= kQuarterStep && last > 3) {
        // Anchor n sits at index 3n with its handles either side, so angles[a / 3] belongs to
        // p[a], the start of the last cubic. That cubic may span less than a quarter, so its two
        // handles are scaled by f; the cubics before it are a full step long.
        const int a = last - 3;
        const double f = QuarterFraction(centre, p[a], p[last]);
        const KZVector handleA = HandleVectorAt(angles[a / 3]);
        p[1] = p[0] + HandleVectorAt(angles[0]);
        p[a - 1] = p[a] - handleA;
        p[a + 1] = p[a] + handleA * f;
        p[last - 1] = p[last] - HandleVectorAt(angles[last / 3]) * f;
    }

    // startDirection always belongs to the arc's start point.
    bezierReversed =
        !((runsBetween && stopAngle > startAngle) || (!runsBetween && stopAngle <= startAngle));
    if (last < 3)
        return;
    // Both vectors run from handle to anchor, so they point away from the curve.
    const KZVector first = p[0] - p[1];
    const KZVector tail = p[last] - p[last - 1];
    path.startDirection = bezierReversed ? tail : first;
    path.endDirection = bezierReversed ? first : tail;
}

GADCircle GADArc::GetCircle() const
{
    return GADCircle(centre, axisRadius);
}

GADBezierCurve GADArc::ToQuarterBezier() const
{
    GADArc copy;
    copy.Assign(*this);
    GADBezierCurve path;
    copy.ToBezier(path, kCrossingPathStep);
    return path;
}

GADBounds GADArc::GetPathBounds() const
{
    // Every handle of the path is shorter than the ellipse's diameter.
    const double diameter = 2.0 * std::max(std::fabs(axisRadius), std::fabs(crossRadius));
    return GetBounds().Inflated(diameter);
}

void GADArc::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    const auto add = [&](int family, const KZPoint &p) {
        GADAttractedPoint point = Candidate(family, KZAK_CENTRE_OF_CURVATURE, KZLL_LOCKEDTOPOINT);
        point.position = p;
        points.Add(point);
    };
    if (IsOffered(KZAK_CENTRE_OF_CURVATURE, figureCount))
        add(KZAK_CENTRE_OF_CURVATURE, centre);
    const KZPoint start = PointAtAngle(startAngle);
    const KZPoint stop = PointAtAngle(stopAngle);
    if (IsOffered(KZAK_END_OF_ARC, figureCount)) {
        add(KZAK_END_OF_ARC, start);
        add(KZAK_END_OF_ARC, stop);
    }
    if (IsOffered(KZAK_MID_POINT_OF_ARC, figureCount)) {
        // An arc across pi has its middle on the far side of the plain mean.
        const double m = (startAngle + stopAngle) / 2.0 + (runsBetween ? 0.0 : kPi);
        // From 2 to -2 across pi the plain mean is 0 and m becomes pi. A value past pi does not
        // matter, as PointAtAngle takes just its sine and cosine.
        add(KZAK_MID_POINT_OF_ARC, PointAtAngle(m));
    }
    if (closing == Segment && IsOffered(KZAK_MID_POINT_OF_CHORD, figureCount))
        add(KZAK_MID_POINT_OF_CHORD, start + (stop - start) * 0.5);
}

void GADArc::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                              int figureCount) const
{
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount))
        return;
    // The path may bulge past the ellipse: its own box decides.
    if (other->shapeKind == GADSHAPE_BEZIER) {
        const auto *path = dynamic_cast<const GADBezierCurve *>(other);
        if (path && GetPathBounds().Meets(path->GetBounds(), kPathSlack)) {
            std::array<KZPoint, kMostPathCrossings> found;
            const int n = path->IntersectBezier(ToQuarterBezier(), found);
            for (int i = 0; i < n; ++i)
                AddCrossing(points, found[size_t(i)]);
        }
        return;
    }
    if (!MayMeet(*other))
        return;
    const GADCircle circle = GetCircle();
    // The no-point can lie on a sector's extended radius; it is no crossing.
    const auto addOnArc = [&](const KZPoint &x) {
        if (!IsNoPoint(x) && IsWithinDistance(x, kGADOnShapeTolerance))
            AddCrossing(points, x);
    };
    switch (other->shapeKind) {
    case GADSHAPE_LINE:
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            // Only on the segment, as when the line asks: an extension that touches the
            // circle does not meet the arc.
            for (const KZPoint &x : {circle.LineCrossingNearP1(*line, false, false),
                                     circle.LineCrossingNearP2(*line, false, false)}) {
                if (line->IsOn(x))
                    addOnArc(x);
            }
        }
        break;
    case GADSHAPE_CIRCLE:
        if (const auto *otherCircle = dynamic_cast<const GADCircle *>(other)) {
            addOnArc(otherCircle->IntersectCircleAnticlockwise(circle, false));
            addOnArc(otherCircle->IntersectCircleClockwise(circle, false));
        }
        break;
    case GADSHAPE_ELLIPSE:
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other)) {
            GADAttractedPointArray found;
            ellipse->IntersectCircle(circle, found);
            for (const GADAttractedPoint &x : found)
                addOnArc(x.position);
        }
        break;
    case GADSHAPE_ARC:
        if (const auto *arc = dynamic_cast<const GADArc *>(other)) {
            for (const KZPoint &x : {circle.IntersectCircleAnticlockwise(arc->GetCircle(), false),
                                     circle.IntersectCircleClockwise(arc->GetCircle(), false)}) {
                // Two circles can cross where just one of the arcs runs, so the point is tested
                // against both arcs.
                if (arc->IsWithinDistance(x, kGADOnShapeTolerance))
                    addOnArc(x);
            }
        }
        break;
    default:
        break;
    }
}
