/*
 * Implements the straight segment from p1 to p2, which many methods also treat as an endless line.
 * Slope and YIntercept feed IntersectLines, and IntersectSegments narrows its result to points on
 * both segments; bisectors and crossing candidates are built on these two. Vertical lines carry
 * kGADVerticalSlope as their slope, so code that uses slopes has to branch on it. The Add methods
 * first ask IsOffered for most kinds of candidate and then append snap points, crossings or guides
 * for a line being drawn.
 */
#include "model/GADLine.h"

#include "model/GADArc.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADBezierCurve.h"
#include "model/GADCircle.h"
#include "model/GADRelationshipArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Lines with an end this far out are never crossed as segments.
constexpr double kSegmentCoordinateLimit = 300000.0;
// Half the span of the bisector lines.
constexpr double kBisectorReach = 60000.0;
// Side of the square that 16-bit device coordinates can address.
constexpr double kDeviceLimit = 32000.0;
// Length of the direction vectors averaged into a bisector.
constexpr double kBisectorUnit = 100.0;
// Half the span of the perpendicular and parallel construction lines.
constexpr double kGuideReach = 60000.0;
// Most crossings taken from a Bezier path.
constexpr int kMostPathCrossings = 100;

GADLine LongLineThrough(const KZPoint &x, const KZVector &d)
{
    // x becomes the middle of the result. With slope 0.5 the ends lie 60000 away in x and 30000 in
    // y. Steeper slopes push the y of the ends further out without limit.
    const double m = GADLine(x, x + d).Slope();
    if (d.dx == 0.0 || m == kGADVerticalSlope)
        return GADLine({x.x, x.y - kBisectorReach}, {x.x, x.y + kBisectorReach});
    return GADLine({x.x - kBisectorReach, x.y - kBisectorReach * m},
                   {x.x + kBisectorReach, x.y + kBisectorReach * m});
}
} // namespace

GADLine::GADLine() : GADBase(GADSHAPE_LINE) {}

GADLine::GADLine(const KZPoint &p1, const KZPoint &p2) : GADBase(GADSHAPE_LINE), p1(p1), p2(p2) {}

void GADLine::Set(const KZPoint &a, const KZPoint &b)
{
    // length keeps its old value until Recalc is called, which is why the construction lines below
    // call it after Set. The distance tests here measure the ends afresh instead.
    p1 = a;
    p2 = b;
    shapeKind = GADSHAPE_LINE;
}

void GADLine::CopyFrom(const GADLine &other)
{
    p1 = other.p1;
    p2 = other.p2;
    // The kind comes from the other line, whereas Set forces GADSHAPE_LINE. AddIntersections
    // switches on this value, so it decides how the copy is crossed.
    shapeKind = other.shapeKind;
}

void GADLine::Recalc()
{
    length = PointDistance(p1, p2);
}

double GADLine::DistanceExtended(const KZPoint &p) const
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double l = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to measure from, so it counts as far from every
    // point.
    if (l <= 0.0)
        return kGADFarDistance;
    // The cross product over the length: from (0, 0)-(10, 0) to (3, 4) it is 40 / 10 = 4.
    return std::fabs((p1.y - p.y) * dx + (p.x - p1.x) * dy) / l;
}

double GADLine::DistanceBounded(const KZPoint &p) const
{
    const double d = DistanceExtended(p);
    const double l = PointDistance(p1, p2);
    // Points beside the segment always pass, and the overhang allowed past an end grows with d.
    // For (0, 0)-(10, 0), the point (10.5, 2) is 10.7 from p1, within 12, and gives 2; (12, 1) is
    // 12.04 away, beyond 11, and counts as far.
    if (PointDistance(p, p1) <= l + d && PointDistance(p, p2) <= l + d)
        return d;
    return kGADFarDistance;
}

bool GADLine::IsNear(const KZPoint &p, double tolerance) const
{
    // The same end test as DistanceBounded, but with a fixed allowance, so a point may overshoot
    // an end by about the tolerance and no more.
    const double l = PointDistance(p1, p2);
    return IsNearExtended(p, tolerance) && PointDistance(p, p1) <= l + tolerance &&
           PointDistance(p, p2) <= l + tolerance;
}

KZPoint GADLine::NearestPoint(const KZPoint &p, KZParameter &param, bool) const
{
    const KZVector u = p2 - p1;
    const double l2 = u.dx * u.dx + u.dy * u.dy;
    param.part = 0;
    if (l2 <= 0.0) {
        // A line of zero length is its one point.
        param.t = 0.0;
        return p1;
    }
    // The projection form of the foot: stable for nearly vertical lines too.
    const KZVector w = p - p1;
    const double s = (w.dx * u.dx + w.dy * u.dy) / l2;
    const KZPoint foot = u.dx == 0.0 ? KZPoint(p1.x, p.y) : p1 + u * s;
    const KZVector f = foot - p1;
    // Only the parameter is clamped; the returned foot may lie past an end. For (0, 0)-(10, 0) and
    // p = (15, 3) the foot is (15, 0) while t is 1, which PointAt turns into (10, 0). Callers that
    // need a foot on the segment must test it with IsOn.
    param.t = std::clamp((f.dx * u.dx + f.dy * u.dy) / l2, 0.0, 1.0);
    return foot;
}

std::unique_ptr<GADBase> GADLine::Clone() const
{
    auto clone = std::make_unique<GADLine>();
    clone->CopyFrom(*this);
    return clone;
}

bool GADLine::IsNull() const
{
    // Ends at the origin stand for no line. AddRelationshipsWith relies on this to drop absent
    // bisectors; a line of zero length elsewhere is not null.
    return p1.x == 0.0 && p1.y == 0.0 && p2.x == 0.0 && p2.y == 0.0;
}

bool GADLine::IsOn(const KZPoint &p) const
{
    return IsNear(p, kGADOnSegmentTolerance);
}

bool GADLine::IsOnExtended(const KZPoint &p) const
{
    return IsNearExtended(p, kGADOnLineTolerance);
}

KZPoint GADLine::PointAt(const KZParameter &param) const
{
    return PointAt(param.t);
}

KZPoint GADLine::PointAt(double t) const
{
    // t is not limited: 0 gives p1, 1 gives p2, and values outside that range run on along the
    // line.
    return p1 + (p2 - p1) * t;
}

bool GADLine::IsCollinearWith(const GADLine &other) const
{
    return std::fabs(other.Slope() - Slope()) <= kPointTolerance && IsOnExtended(other.p1);
}

double GADLine::Slope() const
{
    const double dx = p2.x - p1.x;
    // Swapping the ends does not change the slope. A line of zero length also lands here and reads
    // as vertical.
    if (dx == 0.0)
        return kGADVerticalSlope;
    return (p2.y - p1.y) / dx;
}

double GADLine::YIntercept() const
{
    const double m = Slope();
    // A vertical line has no crossing with the y axis to give, so IntersectLines must not
    // calculate with this value.
    if (p2.x - p1.x == 0.0 || m == kGADVerticalSlope)
        return kGADFarDistance;
    return p1.y - p1.x * m;
}

KZPoint GADLine::IntersectLines(const GADLine &other) const
{
    // Identical segments share every point, so no single crossing is named.
    if (p1 == other.p1 && p2 == other.p2)
        return NoPoint();
    const double m1 = Slope();
    const double m2 = other.Slope();
    const double c1 = YIntercept();
    const double c2 = other.YIntercept();
    if (std::fabs(m1 - m2) > kPointTolerance) {
        // For a vertical line x is known, and y comes from the other line alone; its own slope and
        // intercept are only markers and must stay out of the sum.
        if (m1 == kGADVerticalSlope) {
            const double x = p1.x;
            return {x, c2 + x * m2};
        }
        if (m2 == kGADVerticalSlope) {
            const double x = other.p1.x;
            return {x, c1 + x * m1};
        }
        // For y = x and y = 4 - x this is -(0 - 4) / (1 + 1) = 2, and so y = 2.
        const double x = -(c1 - c2) / (m1 - m2);
        return {x, c1 + x * m1};
    }
    // Parallel lines cross only where they share an end. The ends are compared directly, as the
    // formula above would divide by a slope difference near zero.
    if (p1 == other.p1 || p1 == other.p2)
        return p1;
    if (p2 == other.p1 || p2 == other.p2)
        return p2;
    return NoPoint();
}

KZPoint GADLine::IntersectSegments(const GADLine &other) const
{
    const auto inside = [](double v) {
        return v > -kSegmentCoordinateLimit && v < kSegmentCoordinateLimit;
    };
    // Only the ends of this line are range-tested, not those of other, so it matters which of the
    // two the method is called on.
    if (!(inside(p1.x) && inside(p1.y) && inside(p2.x) && inside(p2.y)))
        return NoPoint();
    const KZPoint x = IntersectLines(other);
    // The crossing is worked out for endless lines, so it must lie on both segments, within the
    // tolerance of IsOn, to count.
    if (IsOn(x) && other.IsOn(x))
        return x;
    return NoPoint();
}

GADLine GADLine::BisectorWith(const GADLine &other, bool extended) const
{
    KZVector w1 = GetDirection();
    KZVector w2 = other.GetDirection();
    // Equal lengths make the sum point midway between the directions; otherwise it would lean
    // towards the longer line. Horizontal and vertical directions become (100, 0) and (0, 100),
    // whose half sum (50, 50) has slope 1.
    w1.SetLength(kBisectorUnit);
    w2.SetLength(kBisectorUnit);
    const KZPoint x = extended ? IntersectLines(other) : IntersectSegments(other);
    if (IsNoPoint(x))
        return GADLine();
    GADLine bisector = LongLineThrough(x, (w1 + w2) * 0.5);
    // The ends of a very steep bisector lie so far out that rounding can carry the line off the
    // crossing; such a line is given up.
    if (!bisector.IsNear(x, kGADOnSegmentTolerance))
        return GADLine();
    bisector.ClipToDeviceLimit();
    return bisector;
}

GADLine GADLine::CrossBisectorWith(const GADLine &other, bool extended) const
{
    KZVector w1 = GetDirection();
    KZVector w2 = other.GetDirection();
    w1.SetLength(kBisectorUnit);
    w2.SetLength(kBisectorUnit);
    const KZPoint x = extended ? IntersectLines(other) : IntersectSegments(other);
    if (IsNoPoint(x))
        return GADLine();
    // Subtracting instead of adding gives the other bisector, at right angles to the first: (100,
    // 0) and (0, 100) now give (50, -50), slope -1. Reversing the ends of one line swaps the roles
    // of the two methods.
    GADLine bisector = LongLineThrough(x, (w1 + -w2) * 0.5);
    bisector.ClipToDeviceLimit();
    return bisector;
}

void GADLine::ClipToDeviceLimit()
{
    // On other systems the long line stays as built, and this call changes nothing.
    if (!ModelSettings().legacyWindows)
        return;
    const std::array<GADLine, 4> sides = {
        GADLine({0.0, 0.0}, {kDeviceLimit, 0.0}),
        GADLine({0.0, kDeviceLimit}, {kDeviceLimit, kDeviceLimit}),
        GADLine({0.0, 0.0}, {0.0, kDeviceLimit}),
        GADLine({kDeviceLimit, 0.0}, {kDeviceLimit, kDeviceLimit}),
    };
    std::array<KZPoint, 2> crossings;
    int found = 0;
    for (const GADLine &side : sides) {
        // The side makes the call because IntersectSegments range-tests its own ends only. Called
        // on the bisector, it would refuse a steep one: with slope 10 the ends already lie 600000
        // away in y.
        const KZPoint x = side.IntersectSegments(*this);
        if (!IsNoPoint(x) && found < 2)
            crossings[found++] = x;
    }
    // With fewer than two crossings there is nothing to clip to.
    if (found < 2)
        return;
    // The ends follow the order of the sides, not the line's former direction: y = x + 1000
    // becomes (31000, 32000) to (0, 1000). length is not updated.
    p1 = crossings[0];
    p2 = crossings[1];
}

GADLine GADLine::PerpendicularThrough(const KZPoint &p) const
{
    const double s = Slope();
    // A horizontal line would divide by zero, so m is only a filler there and the branch below
    // builds a vertical line. A slope of 2 gives m = -0.5 and ends 60000 away in x and 30000 in y.
    const double m = s == 0.0 ? 0.0 : -1.0 / s;
    GADLine result;
    // A slope so small that its perpendicular overflows is as good as horizontal.
    if (s == 0.0 || !std::isfinite(kGuideReach * m))
        result.Set({p.x, p.y - kGuideReach}, {p.x, p.y + kGuideReach});
    else
        result.Set({p.x - kGuideReach, p.y - kGuideReach * m},
                   {p.x + kGuideReach, p.y + kGuideReach * m});
    result.Recalc();
    return result;
}

GADLine GADLine::ParallelThrough(const KZPoint &p) const
{
    const double dx = p2.x - p1.x;
    GADLine result;
    if (dx == 0.0) {
        result.Set({p.x, p.y - kGuideReach}, {p.x, p.y + kGuideReach});
    } else {
        const double s = (p2.y - p1.y) / dx;
        // Stepping along the longer direction keeps both offsets within the reach: slope 4 gives
        // ends 15000 away in x and 60000 in y, where stepping in x would give 240000 in y.
        if (std::fabs(s) <= 1.0)
            result.Set({p.x - kGuideReach, p.y - kGuideReach * s},
                       {p.x + kGuideReach, p.y + kGuideReach * s});
        else
            result.Set({p.x - kGuideReach / s, p.y - kGuideReach},
                       {p.x + kGuideReach / s, p.y + kGuideReach});
    }
    result.Recalc();
    return result;
}

void GADLine::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    const KZVector d = p2 - p1;
    if (IsOffered(KZAK_END_OF_LINE, figureCount)) {
        for (const KZPoint *end : {&p1, &p2})
            AddCandidate(points, KZAK_END_OF_LINE, KZAK_END_OF_LINE, KZLL_LOCKEDTOPOINT).position =
                *end;
    }
    if (IsOffered(KZAK_MID_POINT, figureCount))
        AddCandidate(points, KZAK_MID_POINT, KZAK_END_OF_LINE, KZLL_LOCKEDTOPOINT).position =
            p1 + d * 0.5;
    // Thirds and quarters stay on the line where it moves, not at a fixed point.
    const auto addFractions = [&](int family, double first, double second) {
        if (!IsOffered(family, figureCount))
            return;
        for (const double t : {first, second}) {
            GADAttractedPoint &point = AddCandidate(points, family, KZAK_END_OF_LINE, KZLL_ONFIGURE);
            point.position = p1 + d * t;
            point.link.parameter.t = t;
        }
    };
    // On (0, 0)-(12, 0) the thirds fall at x = 4 and 8 and the quarters at 3 and 9. The middle
    // quarter is left to the mid point, which has its own switch.
    addFractions(KZAK_THIRD, 1.0 / 3.0, 2.0 / 3.0);
    addFractions(KZAK_QUARTER, 0.25, 0.75);
}

void GADLine::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                               int figureCount) const
{
    // MayMeet is asked before any crossing is worked out, and a no ends the call with nothing
    // added.
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount) || !MayMeet(*other))
        return;
    switch (other->shapeKind) {
    case GADSHAPE_LINE:
        // The kind picks the case and the cast confirms the class, so an object whose kind and
        // class disagree adds nothing.
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            const KZPoint x = IntersectSegments(*line);
            if (x != NoPoint())
                AddCrossing(points, x);
        }
        break;
    case GADSHAPE_CIRCLE:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            for (const KZPoint &x : {circle->LineCrossingNearP1(*this, false, false),
                                     circle->LineCrossingNearP2(*this, false, false)}) {
                // The circle is asked for both crossings, and this test keeps those that lie on
                // the segment.
                if (IsOn(x))
                    AddCrossing(points, x);
            }
        }
        break;
    case GADSHAPE_BEZIER:
        if (const auto *path = dynamic_cast<const GADBezierCurve *>(other)) {
            std::array<KZPoint, kMostPathCrossings> found;
            const int n = path->IntersectLine(*this, found, true);
            for (int i = 0; i < n; ++i)
                AddCrossing(points, found[size_t(i)]);
        }
        break;
    case GADSHAPE_ELLIPSE:
        // The ellipse appends its crossings to points itself, so they are not tested here.
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other))
            ellipse->IntersectLine(*this, points);
        break;
    case GADSHAPE_ARC:
        if (const auto *arc = dynamic_cast<const GADArc *>(other)) {
            const GADCircle circle = arc->GetCircle();
            for (const KZPoint &x : {circle.LineCrossingNearP1(*this, false, false),
                                     circle.LineCrossingNearP2(*this, false, false)}) {
                // A crossing of the full circle counts only if it lies on the segment and on the
                // drawn part of the arc.
                if (IsOn(x) && arc->IsWithinDistance(x, kGADOnShapeTolerance))
                    AddCrossing(points, x);
            }
        }
        break;
    default:
        break;
    }
}

void GADLine::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                       int figureCount) const
{
    // Unlike AddIntersections, this does not ask MayMeet, since an extended line can cross shapes
    // that the segment itself stays clear of.
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount))
        return;
    // The link solver picks among these itself, so they go in unfiltered.
    switch (other->shapeKind) {
    case GADSHAPE_LINE:
        // For parallel lines without a shared end, NoPoint() is handed on as well.
        if (const auto *line = dynamic_cast<const GADLine *>(other))
            AddCrossing(points, IntersectLines(*line));
        break;
    case GADSHAPE_CIRCLE:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            AddCrossing(points, circle->LineCrossingNearP1(*this, true, false));
            AddCrossing(points, circle->LineCrossingNearP2(*this, true, false));
        }
        break;
    case GADSHAPE_ARC:
        if (const auto *arc = dynamic_cast<const GADArc *>(other)) {
            const GADCircle circle = arc->GetCircle();
            AddCrossing(points, circle.LineCrossingNearP1(*this, false, false));
            AddCrossing(points, circle.LineCrossingNearP2(*this, false, false));
        }
        break;
    default:
        // Bezier paths and ellipses are met as drawn.
        AddIntersections(other, points, figureCount);
        break;
    }
}

void GADLine::AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points,
                                         int drawnKind, int figureCount) const
{
    // A perpendicular foot makes sense only for a line being drawn from somewhere off this one; a
    // start already near the segment would be its own foot.
    if (!IsOffered(KZAK_PERPENDICULAR, figureCount) || drawnKind != GADSHAPE_LINE ||
        IsNear(source, ModelSettings().selectTolerance))
        return;
    KZParameter parameter;
    const KZPoint nearest = NearestPoint(source, parameter, true);
    // NearestPoint may answer past an end, so a foot beyond the segment is dropped here.
    if (!IsOn(nearest))
        return;
    GADAttractedPoint foot = Candidate(KZAK_PERPENDICULAR, KZAK_PERPENDICULAR, KZLL_FREE);
    foot.position = nearest;
    foot.link.parameter = parameter;
    points.Add(foot);
}

void GADLine::AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *,
                               int figureCount) const
{
    if (IsOffered(KZAK_PERPENDICULAR, figureCount))
        AddGuide(guides, std::make_unique<GADLine>(PerpendicularThrough(start)), KZAK_PERPENDICULAR,
                 partIndex, -1);
    if (IsOffered(KZAK_PARALLEL, figureCount))
        AddGuide(guides, std::make_unique<GADLine>(ParallelThrough(start)), KZAK_PARALLEL,
                 partIndex, -1);
    if (HasEndPoint(start)) {
        GADRelationship equal;
        // A line drawn from start matches this one in length when its far end lies on this circle.
        // That is why the guide appears only if start is an end of this line, and it does not
        // depend on an IsOffered setting.
        equal.shape = std::make_unique<GADCircle>(start, PointDistance(p1, p2));
        equal.partIndex = partIndex;
        equal.strength = kzEqualLengthStrength;
        equal.name = EqualLengthName();
        equal.attractionKind = KZAK_EQUAL_LENGTH;
        guides.Add(std::move(equal));
    }
}

void GADLine::AddRelationshipsWith(const GADBase *other, GADRelationshipArray &guides,
                                   int figureCount) const
{
    if (!other || other->shapeKind != GADSHAPE_LINE || !IsOffered(KZAK_ANGLE_BISECTOR, figureCount))
        return;
    const auto *line = dynamic_cast<const GADLine *>(other);
    if (!line)
        return;
    // With false the crossing must lie on both segments. If they do not meet, both calls return a
    // null line and no guide is added; otherwise up to two guides at right angles go in.
    for (const GADLine &bisector : {BisectorWith(*line, false), CrossBisectorWith(*line, false)}) {
        if (!bisector.IsNull())
            AddGuide(guides, std::make_unique<GADLine>(bisector), KZAK_ANGLE_BISECTOR, partIndex,
                     -1);
    }
}

GADBounds GADLine::GetBounds() const
{
    GADBounds bounds;
    bounds.Include(p1);
    bounds.Include(p2);
    return bounds;
}
