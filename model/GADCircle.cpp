/*
 * Works out circle geometry and turns it into the candidate points and guide lines that drawing
 * can lock on to. Crossings with circles and points of tangency share one method: a vector from
 * the centre is turned by an angle of known cosine and brought to the length of the radius.
 * Crossings with lines come from a quadratic instead. A result that does not exist travels as a
 * no-point, so code that collects points tests them against the shapes before adding them. The Add
 * methods first ask whether their kind of candidate is offered, then choose by the other shape's
 * kind, leaving paths and ellipses to those shapes' own routines.
 */
#include "model/GADCircle.h"

#include "model/GADArc.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADBezierCurve.h"
#include "model/GADLine.h"
#include "model/GADRelationshipArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <cmath>

namespace {
// Both values are rounded. NearestPoint and PointAt use the same pair, so one undoes the other; a
// sharper value in only one of them would make parameters drift on a round trip.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
// The radius of the other circle grows by this factor to part two touching circles.
constexpr double kEnlargeFactor = 1.001;
// A line crossing whose discriminant is this close to 0 touches the circle.
constexpr double kTouchingDiscriminant = 0.0001;
// The discriminant that parts a touching crossing into two points.
constexpr double kSplitDiscriminant = 100000.0;
// Most crossings taken from a Bezier path.
constexpr int kMostPathCrossings = 20;

// v turned by the angle with cosine c and sine s (s >= 0): anticlockwise, or clockwise.
KZVector Turned(const KZVector &v, double c, double s, bool anticlockwise)
{
    // The two branches differ only in the sign of s. The length of v is kept only while c * c + s
    // * s is 1, which the callers ensure by taking s as the root of 1 - c * c.
    if (anticlockwise)
        return {v.dx * c - v.dy * s, v.dx * s + v.dy * c};
    return {v.dx * c + v.dy * s, -v.dx * s + v.dy * c};
}

// The radius to a point of contact meets the tangent at a right angle, so the angle at the centre
// between p and that point has the cosine r / d. For radius 3 about the origin and p at (5, 0), c
// is 0.6 and the sine 0.8; (5, 0) turns anticlockwise to (3, 4), and at length 3 gives (1.8, 2.4).
KZPoint TangentPoint(const GADCircle &circle, const KZPoint &p, bool anticlockwise)
{
    const KZVector v = p - circle.centre;
    const double d = v.Length();
    const double r = circle.radius;
    // For p on the circle this is the true point of contact. For p inside it is not, and callers
    // that need a tangent must test that the result lies on the circle.
    if (std::fabs(d - r) <= kPointTolerance || d < r)
        return p;
    const double c = r / d;
    const double radicand = 1.0 - c * c;
    if (d == 0.0 || radicand < 0.0)
        return NoPoint();
    KZVector turned = Turned(v, c, std::sqrt(radicand), anticlockwise);
    turned.SetLength(r);
    return circle.centre + turned;
}

// The cosine rule in the triangle of the two centres and the crossing gives the angle at this
// centre. With radii 3 and 4 and centres 5 apart, h is (25 + 9 - 16) / 30 = 0.6, and the crossing
// lies 3 from this centre in that direction.
KZPoint CircleCrossing(const GADCircle &circle, const GADCircle &other, bool enlarge,
                       bool anticlockwise)
{
    const double r1 = circle.radius;
    const KZVector v = other.centre - circle.centre;
    const double d = v.Length();
    // Concentric circles and a circle of no size have no crossing to turn towards.
    if (d == 0.0 || r1 == 0.0)
        return NoPoint();
    const auto cosine = [&](double r2) { return (d * d + r1 * r1 - r2 * r2) / (2.0 * d * r1); };
    double h = cosine(other.radius);
    // h is 1 when the circles touch from outside, or when the other touches this one from within;
    // both turns would then give one point. With two radii of 1 and centres 2 apart, the growth
    // brings h to about 0.9995, which puts the points about 0.032 on either side of the line of
    // centres. A circle touching from around this one has h at -1 and is not enlarged.
    if (std::fabs(h - 1.0) <= kPointTolerance && enlarge)
        h = cosine(other.radius * kEnlargeFactor);
    // |h| beyond 1: the circles lie apart or one inside the other.
    if (std::fabs(h) > 1.0 + kPointTolerance)
        return NoPoint();
    // The tolerance above lets h pass slightly beyond 1, where 1 - h * h would be negative and its
    // root not a number.
    h = std::clamp(h, -1.0, 1.0);
    KZVector turned = Turned(v, h, std::sqrt(1.0 - h * h), anticlockwise);
    turned.SetLength(r1);
    return circle.centre + turned;
}

// Solves s * s + b * s + a * a - r * r = 0, where s is the distance from p2 towards p1. For p1
// (10, 0), p2 (0, 0) and radius 3 about (5, 0), b is -10 and the discriminant 36, so s is 8 near
// p1 and 2 near p2.
KZPoint LineCrossing(const GADCircle &circle, const GADLine &line, bool extended,
                     bool splitTouching, bool nearP1)
{
    const KZVector u = line.p1 - line.p2;
    const KZVector w0 = circle.centre - line.p2;
    const double a = w0.Length();
    const double r = circle.radius;
    const double ul = u.Length();
    const double b = -2.0 * a * u.CosAngleWith(w0);
    const auto along = [&](double s) { return ul == 0.0 ? line.p2 : line.p2 + u * (s / ul); };
    double disc = b * b - 4.0 * (a * a - r * r);
    // The touching point is returned before the tests at the end, so it may lie beyond the ends of
    // the segment. Callers that want only points of the segment must test line.IsOn themselves.
    if (std::fabs(disc) <= kTouchingDiscriminant) {
        if (!splitTouching)
            return along(-b / 2.0);
        // The root of this value is about 316, so the two points fall about 158 on either side of
        // the touching point. They must still pass the tests below.
        disc = kSplitDiscriminant;
    }
    if (disc < 0.0) {
        if (!extended)
            return NoPoint();
        // A zero discriminant makes both roots -b / 2, the foot of the perpendicular from the
        // centre: the point of the line nearest the circle.
        disc = 0.0;
    }
    // s grows from p2 towards p1, so the larger root is the crossing nearer p1.
    const double s = nearP1 ? (std::sqrt(disc) - b) / 2.0 : (-b - std::sqrt(disc)) / 2.0;
    const KZPoint x = along(s);
    if (line.IsOn(x))
        return x;
    if (extended && line.IsOnExtended(x))
        return x;
    return NoPoint();
}

// The radii to the two points of contact are parallel, pointing the same way for an outer tangent
// and opposite ways for an inner one. Their angle with the line of centres therefore has the
// difference or the sum of the radii over d as cosine: radii 3 and 1 with centres 10 apart give
// 0.2 outer and 0.4 inner.
KZPoint CommonTangentPoint(const GADCircle &circle, const GADCircle &other, bool inner,
                           bool anticlockwise)
{
    KZVector v = other.centre - circle.centre;
    const double d = v.Length();
    if (d == 0.0)
        return NoPoint();
    v.SetLength(circle.radius);
    const double c = (inner ? circle.radius + other.radius : circle.radius - other.radius) / d;
    // |c| beyond 1: one circle overlaps or holds the other, so no such tangent exists.
    const double radicand = 1.0 - c * c;
    if (radicand < 0.0)
        return NoPoint();
    return circle.centre + Turned(v, c, std::sqrt(radicand), anticlockwise);
}
} // namespace

GADCircle::GADCircle() : GADBase(GADSHAPE_CIRCLE) {}

GADCircle::GADCircle(const KZPoint &centre, double radius)
    : GADBase(GADSHAPE_CIRCLE), centre(centre), radius(radius)
{
}

// Copies the geometry alone. Clone relies on this, so base fields such as partIndex stay in the
// clone as the constructor set them.
void GADCircle::CopyFrom(const GADCircle &other)
{
    centre = other.centre;
    radius = other.radius;
}

double GADCircle::DistanceExtended(const KZPoint &p) const
{
    return std::fabs(PointDistance(p, centre) - radius);
}

KZPoint GADCircle::NearestPoint(const KZPoint &p, KZParameter &param, bool) const
{
    KZVector v = p - centre;
    v.Normalize();
    v = v * radius;
    // Maps the angle from -pi..pi to 0..1: a point straight to the right of the centre has angle 0
    // and gets 0.5, one straight above gets 0.75. PointAt(double) is the inverse.
    param.t = (v.GetAngle() + kPi) / kTwoPi;
    param.part = 0;
    return centre + v;
}

std::unique_ptr<GADBase> GADCircle::Clone() const
{
    auto clone = std::make_unique<GADCircle>();
    clone->CopyFrom(*this);
    return clone;
}

bool GADCircle::IsNull() const
{
    // Exact comparison: a circle of radius 0 anywhere but at the origin is not null.
    return centre.x == 0.0 && centre.y == 0.0 && radius == 0.0;
}

KZPoint GADCircle::PointAt(const KZParameter &param) const
{
    return PointAt(param.t);
}

KZPoint GADCircle::PointAt(double t) const
{
    KZVector v(radius, 0.0);
    v.SetDirection(kTwoPi * t - kPi);
    return centre + v;
}

bool GADCircle::IsWithinDistance(const KZPoint &p, double tolerance) const
{
    // Measures to the outline, not the disc, so the centre of a large circle is not within a small
    // tolerance.
    return std::fabs(DistanceExtended(p)) <= tolerance;
}

KZPoint GADCircle::TangentPointAnticlockwise(const KZPoint &p) const
{
    return TangentPoint(*this, p, true);
}

KZPoint GADCircle::TangentPointClockwise(const KZPoint &p) const
{
    return TangentPoint(*this, p, false);
}

KZPoint GADCircle::IntersectCircleAnticlockwise(const GADCircle &other, bool enlarge) const
{
    return CircleCrossing(*this, other, enlarge, true);
}

KZPoint GADCircle::IntersectCircleClockwise(const GADCircle &other, bool enlarge) const
{
    return CircleCrossing(*this, other, enlarge, false);
}

KZPoint GADCircle::LineCrossingNearP1(const GADLine &line, bool extended, bool splitTouching) const
{
    return LineCrossing(*this, line, extended, splitTouching, true);
}

KZPoint GADCircle::LineCrossingNearP2(const GADLine &line, bool extended, bool splitTouching) const
{
    return LineCrossing(*this, line, extended, splitTouching, false);
}

KZPoint GADCircle::LineCrossingNearestTo(const GADLine &line, const KZPoint &p) const
{
    const KZPoint a = LineCrossingNearP1(line, false, false);
    const KZPoint b = LineCrossingNearP2(line, false, false);
    return PointDistance(a, p) < PointDistance(b, p) ? a : b;
}

KZPoint GADCircle::OuterTangentPointA(const GADCircle &other) const
{
    return CommonTangentPoint(*this, other, false, true);
}

KZPoint GADCircle::OuterTangentPointB(const GADCircle &other) const
{
    return CommonTangentPoint(*this, other, false, false);
}

KZPoint GADCircle::InnerTangentPointA(const GADCircle &other) const
{
    return CommonTangentPoint(*this, other, true, true);
}

KZPoint GADCircle::InnerTangentPointB(const GADCircle &other) const
{
    return CommonTangentPoint(*this, other, true, false);
}

GADLine GADCircle::TangentLineThrough(const KZPoint &p) const
{
    if (!IsWithinDistance(p, kGADOnShapeTolerance))
        return GADLine();
    return GADLine(centre, p).PerpendicularThrough(p);
}

GADLine GADCircle::LineFromCentreThrough(const KZPoint &p) const
{
    return GADLine(centre, p);
}

GADBezierCurve GADCircle::FourAnchorPath() const
{
    // The anchors run anticlockwise from the rightmost point. Those at the top and left must stay
    // between the right and bottom ones, or the path would cross itself.
    GADBezierCurve path;
    path.AddAnchor(centre + KZVector(radius, 0.0));
    path.AddAnchor(centre + KZVector(0.0, radius));
    path.AddAnchor(centre - KZVector(radius, 0.0));
    path.AddAnchor(centre - KZVector(0.0, radius));
    path.SmoothThroughAnchors(1, kGADCircleHandleFactor);
    return path;
}

void GADCircle::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    if (!IsOffered(KZAK_CENTRE, figureCount))
        return;
    GADAttractedPoint point = Candidate(KZAK_CENTRE, KZAK_CENTRE, KZLL_LOCKEDTOPOINT);
    point.position = centre;
    points.Add(point);
}

void GADCircle::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                 int figureCount) const
{
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount) || !MayMeet(*other))
        return;
    switch (other->shapeKind) {
    case GADSHAPE_LINE:
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            // A crossing counts only on the segment, as when the line asks: a segment whose
            // extension touches the circle does not meet it.
            for (const KZPoint &x : {LineCrossingNearP1(*line, false, false),
                                     LineCrossingNearP2(*line, false, false)}) {
                if (!IsNoPoint(x) && line->IsOn(x))
                    AddCrossing(points, x);
            }
        }
        break;
    case GADSHAPE_CIRCLE:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            // Each result is on the other circle by construction, since it is set at that circle's
            // radius from its centre. The test below confirms that it is on this one too.
            for (const KZPoint &x : {circle->IntersectCircleAnticlockwise(*this, false),
                                     circle->IntersectCircleClockwise(*this, false)}) {
                if (IsWithinDistance(x, kGADOnShapeTolerance))
                    AddCrossing(points, x);
            }
        }
        break;
    case GADSHAPE_BEZIER:
        if (const auto *path = dynamic_cast<const GADBezierCurve *>(other)) {
            std::array<KZPoint, kMostPathCrossings> found;
            // The circle is replaced by its four-segment path, so these crossings are as exact as
            // that path's fit to the circle. The size of the array limits how many can be
            // returned.
            const int n = path->IntersectBezier(FourAnchorPath(), found);
            for (int i = 0; i < n; ++i)
                AddCrossing(points, found[size_t(i)]);
        }
        break;
    case GADSHAPE_ELLIPSE:
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other))
            ellipse->IntersectCircle(*this, points);
        break;
    case GADSHAPE_ARC:
        if (const auto *arc = dynamic_cast<const GADArc *>(other)) {
            // The arc is first taken as its full circle; its own distance test then drops
            // crossings outside the part that is drawn.
            const GADCircle arcCircle = arc->GetCircle();
            for (const KZPoint &x : {arcCircle.IntersectCircleAnticlockwise(*this, false),
                                     arcCircle.IntersectCircleClockwise(*this, false)}) {
                // The no-point can lie on a sector's extended radius; it is no crossing.
                if (!IsNoPoint(x) && arc->IsWithinDistance(x, kGADOnShapeTolerance))
                    AddCrossing(points, x);
            }
        }
        break;
    default:
        break;
    }
}

void GADCircle::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                         int figureCount) const
{
    // MayMeet is not asked here, because an extended line can reach the circle when the segment
    // comes nowhere near it. Paths and arcs still pass that test through AddIntersections, and an
    // ellipse adds nothing.
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount))
        return;
    switch (other->shapeKind) {
    case GADSHAPE_LINE:
        // Unfiltered: the link solver picks among them itself.
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            AddCrossing(points, LineCrossingNearP1(*line, true, false));
            AddCrossing(points, LineCrossingNearP2(*line, true, false));
        }
        break;
    case GADSHAPE_CIRCLE:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            // With enlarge set, circles that touch from outside yield two distinct points, so the
            // two turns remain separate choices.
            for (const KZPoint &x : {circle->IntersectCircleAnticlockwise(*this, true),
                                     circle->IntersectCircleClockwise(*this, true)}) {
                if (IsWithinDistance(x, kGADOnShapeTolerance))
                    AddCrossing(points, x);
            }
        }
        break;
    case GADSHAPE_BEZIER:
    case GADSHAPE_ARC:
        AddIntersections(other, points, figureCount);
        break;
    default:
        break;
    }
}

void GADCircle::AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points,
                                           int drawnKind, int figureCount) const
{
    if (!IsOffered(KZAK_TANGENT, figureCount) || drawnKind != GADSHAPE_LINE ||
        IsNear(source, ModelSettings().selectTolerance))
        return;
    GADAttractedPoint point = Candidate(KZAK_TANGENT, KZAK_TANGENT, KZLL_LOCKEDTOTANGENTPOINT);
    // The order fixes link.choice below: 1 is the anticlockwise point and 2 the clockwise one.
    // AddRelationships numbers its tangent guides alike, so the two orders must change together.
    const KZPoint touching[] = {TangentPointAnticlockwise(source), TangentPointClockwise(source)};
    for (int i = 0; i < 2; ++i) {
        if (!IsWithinDistance(touching[i], kGADOnShapeTolerance))
            continue;
        point.position = touching[i];
        point.link.choice = i + 1;
        points.Add(point);
    }
}

void GADCircle::AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                                 int figureCount) const
{
    if (IsOffered(KZAK_TANGENT, figureCount) && drawn && drawn->shapeKind == GADSHAPE_LINE) {
        if (IsWithinDistance(start, kGADOnShapeTolerance)) {
            // Choice 0 marks the tangent at start itself, as against 1 and 2 for the tangents that
            // reach the circle from an outside start.
            AddGuide(guides, std::make_unique<GADLine>(TangentLineThrough(start)), KZAK_TANGENT,
                     partIndex, 0);
        } else {
            // From inside there is no tangent point, and so no tangent.
            const KZPoint touching[] = {TangentPointAnticlockwise(start),
                                        TangentPointClockwise(start)};
            for (int i = 0; i < 2; ++i) {
                if (IsWithinDistance(touching[i], kGADOnShapeTolerance))
                    AddGuide(guides, std::make_unique<GADLine>(TangentLineThrough(touching[i])),
                             KZAK_TANGENT, partIndex, i + 1);
            }
        }
    }
    // At the centre itself there is no direction for a line to take, so that start is left out.
    if (IsOffered(KZAK_LINE_THROUGH_CENTRE, figureCount) &&
        !IsNear(start, ModelSettings().selectTolerance) && start != centre)
        AddGuide(guides, std::make_unique<GADLine>(LineFromCentreThrough(start)),
                 KZAK_LINE_THROUGH_CENTRE, partIndex, -1);
}

GADBounds GADCircle::GetBounds() const
{
    // The absolute value keeps the box's minimum below its maximum even for a negative radius.
    const double r = std::fabs(radius);
    return {centre.x - r, centre.y - r, centre.x + r, centre.y + r};
}
