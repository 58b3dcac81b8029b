/*
 * Describes an ellipse by its centre, two radii and an axis direction, and finds its snap points
 * and its crossings with other shapes. Points and parameters are linked by the angle at the
 * centre, measured from the axis, with PolarRadius giving the distance to the curve at that angle.
 * Crossings are found by walking the ellipse as a ring of chords: each chord that meets the other
 * shape gives a first estimate, two passes along tangents sharpen it, and a last projection puts
 * it on the ellipse. The walks themselves check neither the options nor MayMeet; AddIntersections
 * does so before calling them.
 */
#include "model/GADEllipse.h"

#include "model/GADArc.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADBezierCurve.h"
#include "model/GADCircle.h"
#include "model/GADLine.h"
#include "model/KZAOptionArray.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
// Chords of the walks with lines, circles and paths, and with another ellipse. They are
// counted rather than stepped by repeated addition, whose rounding would drop the last chord.
constexpr int kChords = 100;
constexpr int kEllipseChords = 20;
// The step to the second point of a tangent chord.
constexpr double kTangentStep = 0.0001;
// How near the chord a path crossing must be.
constexpr double kChordNear = 0.1;
// Crossings lie within 0.1 of a chord; boxes farther apart than this meet nowhere.
constexpr double kChordSlack = 1.0;
} // namespace

GADEllipse::GADEllipse() : GADBase(GADSHAPE_ELLIPSE) {}

void GADEllipse::CopyFrom(const GADEllipse &other)
{
    centre = other.centre;
    axisRadius = other.axisRadius;
    crossRadius = other.crossRadius;
    axis = other.axis;
}

KZVector GADEllipse::AxisVector() const
{
    KZVector u1 = axis;
    u1.SetLength(axisRadius);
    return u1;
}

KZVector GADEllipse::CrossVector() const
{
    KZVector u2 = AxisVector().Perpendicular();
    u2.SetLength(crossRadius);
    return u2;
}

// The distance from the centre to the curve in the direction of v, from the cosine k between v and
// the axis. With radii 5 and 3, k = 1 gives the root of 225 / 9, which is 5, and k = 0 gives the
// root of 225 / 25, which is 3.
double GADEllipse::PolarRadius(const KZVector &v) const
{
    const double a2 = axisRadius * axisRadius;
    const double b2 = crossRadius * crossRadius;
    const double k = AxisVector().CosAngleWith(v);
    const double denominator = a2 - k * k * a2 + k * k * b2;
    // Only a flat ellipse has none: it has no radius to give.
    if (denominator <= 0.0)
        return 0.0;
    return std::sqrt(a2 * b2 / denominator);
}

// Measured along the ray from the centre through p, so off the axes it can exceed the shortest
// distance to the curve, but it is never less.
double GADEllipse::DistanceExtended(const KZPoint &p) const
{
    const KZVector v = p - centre;
    return std::fabs(v.Length() - PolarRadius(v));
}

KZPoint GADEllipse::NearestPoint(const KZPoint &p, KZParameter &param, bool) const
{
    const KZVector v = p - centre;
    // The parameter is the fraction of a turn from the axis, not from the horizontal as in a
    // circle. With the axis at 90 degrees and p at 45, the difference is -0.125 of a turn, which
    // wraps to 0.875.
    double t = (v.GetAngle() - axis.GetAngle()) / kTwoPi;
    while (t > 1.0)
        t -= 1.0;
    while (t < 0.0)
        t += 1.0;
    param.t = t;
    param.part = 0;
    // The parameter is already set by now, so callers get one even when p is at the centre.
    const double l = v.Length();
    if (l == 0.0)
        return centre;
    return centre + v * (PolarRadius(v) / l);
}

std::unique_ptr<GADBase> GADEllipse::Clone() const
{
    // Only the four fields of the shape reach the clone; base fields such as partIndex stay as the
    // constructor set them.
    auto clone = std::make_unique<GADEllipse>();
    clone->CopyFrom(*this);
    return clone;
}

bool GADEllipse::IsNull() const
{
    return centre.x == 0.0 && centre.y == 0.0 && axisRadius == 0.0 && crossRadius == 0.0 &&
           axis.IsZero();
}

void GADEllipse::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    const KZVector a = AxisVector();
    const KZVector b = CrossVector();
    if (IsOffered(KZAK_ELLIPSE_CENTRE, figureCount)) {
        GADAttractedPoint point =
            Candidate(KZAK_ELLIPSE_CENTRE, KZAK_ELLIPSE_CENTRE, KZLL_LOCKEDTOPOINT);
        point.position = centre;
        points.Add(point);
    }
    if (IsOffered(KZAK_END_OF_AXIS, figureCount)) {
        GADAttractedPoint point =
            Candidate(KZAK_END_OF_AXIS, KZAK_ELLIPSE_CENTRE, KZLL_LOCKEDTOPOINT);
        for (const KZPoint &end : {centre + b, centre - b, centre - a, centre + a}) {
            point.position = end;
            points.Add(point);
        }
    }
    if (IsOffered(KZAK_FOCUS, figureCount)) {
        // A circle-shaped ellipse has both foci at its centre.
        KZVector f = crossRadius < axisRadius ? a : b;
        // The foci lie on the longer axis: radii 5 and 3 put them 4 from the centre. The absolute
        // value keeps the root real when the cross radius is the larger one.
        f.SetLength(std::sqrt(std::fabs(axisRadius * axisRadius - crossRadius * crossRadius)));
        GADAttractedPoint point = Candidate(KZAK_FOCUS, KZAK_ELLIPSE_CENTRE, KZLL_LOCKEDTOPOINT);
        for (const KZPoint &focus : {centre + f, centre - f}) {
            point.position = focus;
            points.Add(point);
        }
    }
}

void GADEllipse::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const
{
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount) || !MayMeet(*other))
        return;
    switch (other->shapeKind) {
    case GADSHAPE_LINE:
        if (const auto *line = dynamic_cast<const GADLine *>(other))
            IntersectLine(*line, points);
        break;
    case GADSHAPE_CIRCLE:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other))
            IntersectCircle(*circle, points);
        break;
    case GADSHAPE_BEZIER:
        if (const auto *path = dynamic_cast<const GADBezierCurve *>(other))
            IntersectBezier(*path, points);
        break;
    case GADSHAPE_ELLIPSE:
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other))
            IntersectEllipse(*ellipse, points);
        break;
    case GADSHAPE_ARC:
        if (const auto *arc = dynamic_cast<const GADArc *>(other)) {
            // Crossings with the arc's full circle are gathered apart, so that those off the arc
            // never reach the caller's list.
            GADAttractedPointArray found;
            IntersectCircle(arc->GetCircle(), found);
            for (const GADAttractedPoint &x : found) {
                if (arc->IsWithinDistance(x.position, kGADOnShapeTolerance))
                    points.Add(x);
            }
        }
        break;
    default:
        break;
    }
}

void GADEllipse::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                          int figureCount) const
{
    // An ellipse is closed and has nothing to extend, so this gives the plain crossings.
    AddIntersections(other, points, figureCount);
}

KZPoint GADEllipse::PointAt(const KZParameter &param) const
{
    double theta = kTwoPi * param.t;
    // As repeated subtraction of full turns, in one step so a wild parameter cannot stall.
    if (theta > kPi)
        theta -= kTwoPi * std::ceil((theta - kPi) / kTwoPi);
    KZVector direction = AxisVector();
    direction.SetDirection(axis.GetAngle() + theta);
    direction.SetLength(PolarRadius(direction));
    return centre + direction;
}

KZPoint GADEllipse::EllipsePointAt(double t) const
{
    // The qualified call bypasses virtual dispatch, so the chord walks follow the whole ellipse
    // even in a class that overrides PointAt. EllipseNearestPoint does the same for NearestPoint.
    return GADEllipse::PointAt(KZParameter(t, 0.0, 0));
}

KZPoint GADEllipse::EllipseNearestPoint(const KZPoint &p, KZParameter &param) const
{
    return GADEllipse::NearestPoint(p, param, true);
}

GADLine GADEllipse::Chord(int i, int count) const
{
    // Neighbouring chords compute their shared corner from the same fraction, and t = 1 reduces to
    // angle 0, so the ring closes without a gap.
    return GADLine(EllipsePointAt(double(i) / count), EllipsePointAt(double(i + 1) / count));
}

GADBounds GADEllipse::GetBounds() const
{
    // A square on the larger radius holds the ellipse whichever way the axis points. It is looser
    // than the exact box, which costs some extra tests but loses no crossing.
    const double r = std::max(std::fabs(axisRadius), std::fabs(crossRadius));
    return {centre.x - r, centre.y - r, centre.x + r, centre.y + r};
}

// A chord runs inside the curve, so the first estimate lies a little inside too. Each pass
// projects it onto the ellipse, takes a very short chord there as the tangent and crosses that
// with the line, which brings the estimate close to the curve.
void GADEllipse::IntersectLine(const GADLine &line, GADAttractedPointArray &points) const
{
    const GADBounds lineBounds = line.GetBounds();
    for (int i = 0; i < kChords; ++i) {
        const GADLine chord = Chord(i, kChords);
        if (!chord.GetBounds().Meets(lineBounds, kChordSlack))
            continue;
        KZPoint x = chord.IntersectSegments(line);
        if (IsNoPoint(x))
            continue;
        KZParameter at;
        for (int pass = 0; pass < 2; ++pass) {
            const KZPoint n = EllipseNearestPoint(x, at);
            const GADLine tangent(n, EllipsePointAt(at.t + kTangentStep));
            // A tangent along the line leaves the estimate where it was.
            const KZPoint refined = tangent.IntersectLines(line);
            if (IsNoPoint(refined))
                break;
            x = refined;
        }
        AddCrossing(points, EllipseNearestPoint(x, at));
    }
}

// Also called by GADCircle for its own crossings and, for arcs, with the arc's full circle. Each
// chord yields at most one point, the crossing nearer its start; the chords are short enough that
// two crossings on one are rare.
void GADEllipse::IntersectCircle(const GADCircle &circle, GADAttractedPointArray &points) const
{
    const GADBounds circleBounds = circle.GetBounds();
    for (int i = 0; i < kChords; ++i) {
        const GADLine chord = Chord(i, kChords);
        if (!chord.GetBounds().Meets(circleBounds, kChordSlack))
            continue;
        KZPoint x = circle.LineCrossingNearestTo(chord, chord.p1);
        // A chord whose extension only touches the circle does not cross it.
        if (IsNoPoint(x) || !chord.IsOn(x))
            continue;
        KZParameter at;
        for (int pass = 0; pass < 2; ++pass) {
            const KZPoint n = EllipseNearestPoint(x, at);
            const GADLine tangent(n, EllipsePointAt(at.t + kTangentStep));
            // The tangent is moved to pass through n, and the crossing nearest n is taken, so that
            // the estimate does not jump to the circle's far side. If there is none, the last
            // estimate stands.
            const KZPoint refined = circle.LineCrossingNearestTo(tangent.ParallelThrough(n), n);
            if (IsNoPoint(refined))
                break;
            x = refined;
        }
        AddCrossing(points, EllipseNearestPoint(x, at));
    }
}

void GADEllipse::IntersectBezier(const GADBezierCurve &path, GADAttractedPointArray &points) const
{
    const GADBounds pathBounds = path.GetBounds();
    for (int i = 0; i < kChords; ++i) {
        const GADLine chord = Chord(i, kChords);
        if (!chord.GetBounds().Meets(pathBounds, kChordSlack))
            continue;
        // The chord's line may cross the path elsewhere first: the crossing that counts is
        // the one at the chord, and each refinement keeps to the crossing being refined.
        const KZPoint middle = chord.PointAt(0.5);
        KZPoint x = path.LineCrossingNearestTo(chord, middle, false);
        if (IsNoPoint(x) || !chord.IsNear(x, kChordNear))
            continue;
        KZParameter at;
        for (int pass = 0; pass < 2; ++pass) {
            const KZPoint n = EllipseNearestPoint(x, at);
            const GADLine tangent(n, EllipsePointAt(at.t + kTangentStep));
            // Nearness is measured from x, the crossing being refined, rather than from n, its
            // projection on the ellipse.
            const KZPoint refined = path.LineCrossingNearestTo(tangent.ParallelThrough(n), x, true);
            if (IsNoPoint(refined))
                break;
            x = refined;
        }
        AddCrossing(points, EllipseNearestPoint(x, at));
    }
}

void GADEllipse::IntersectEllipse(const GADEllipse &other, GADAttractedPointArray &points) const
{
    const GADBounds otherBounds = other.GetBounds();
    // The other ellipse's chords and their boxes are computed once, since each chord of this
    // ellipse may be compared with all 20 of them.
    std::array<GADLine, kEllipseChords> otherChords;
    std::array<GADBounds, kEllipseChords> otherChordBounds;
    for (int k = 0; k < kEllipseChords; ++k) {
        otherChords[size_t(k)] = other.Chord(k, kEllipseChords);
        otherChordBounds[size_t(k)] = otherChords[size_t(k)].GetBounds();
    }
    for (int i = 0; i < kEllipseChords; ++i) {
        const GADLine chordE = Chord(i, kEllipseChords);
        const GADBounds chordBounds = chordE.GetBounds();
        if (!chordBounds.Meets(otherBounds, kChordSlack))
            continue;
        for (int k = 0; k < kEllipseChords; ++k) {
            const GADLine &chordF = otherChords[size_t(k)];
            if (!chordBounds.Meets(otherChordBounds[size_t(k)], kChordSlack))
                continue;
            KZPoint x = chordE.IntersectSegments(chordF);
            if (IsNoPoint(x))
                continue;
            KZParameter u;
            KZParameter v;
            for (int pass = 0; pass < 2; ++pass) {
                const KZPoint n1 = EllipseNearestPoint(x, u);
                const GADLine t1(n1, EllipsePointAt(u.t + kTangentStep));
                // n2 is projected from n1 rather than from x, so both tangents are taken at
                // neighbouring points, and their crossing is the next estimate. Parallel tangents
                // have no crossing, and the estimate is then kept.
                const KZPoint n2 = other.EllipseNearestPoint(n1, v);
                const GADLine t2(n2, other.EllipsePointAt(v.t + kTangentStep));
                const KZPoint refined = t2.IntersectLines(t1);
                if (IsNoPoint(refined))
                    break;
                x = refined;
            }
            // The point added is on this ellipse exactly, and on the other only as closely as the
            // two passes brought it.
            AddCrossing(points, EllipseNearestPoint(x, u));
        }
    }
}
