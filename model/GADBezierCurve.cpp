/*
 * Keeps a path of joined cubic Bezier segments in one array, with anchor i in slot 3i and its
 * handles in the slots beside it, and answers drawing, distance and crossing queries from it. A
 * path is built either by adding anchors and then smoothing through them, which computes the
 * handles, or by setting one whole segment; both mark it valid, and lengths, distances and
 * crossings need that mark. Queries turn a segment into polynomials and solve cubics for where it
 * passes above, beside or across something. Drawing goes through cached device points, which a
 * change of geometry must drop. Crossings with another path are found on chords of this one and
 * then refined.
 */
#include "model/GADBezierCurve.h"

#include "core/KZNumeric.h"
#include "model/GADArc.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADCircle.h"
#include "model/GADGeometry.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples per segment of the length and of the arc-length walk.
constexpr int kLengthSteps = 300;
constexpr int kWalkSteps = 30;
// Flattening: the coarsest step, and the chord length one step should cover.
constexpr double kMaxFlattenStep = 0.02501;
constexpr double kFlattenChord = 200.0;
constexpr double kReservedPoints = 65536.0;
// Device coordinates are kept inside these limits (the lower one for the legacy systems too).
constexpr double kDeviceLow = -300.0;
constexpr double kDeviceHigh = 300050.0;
constexpr double kLegacyDeviceHigh = 32000.0;
// Outline points are this far apart in t on paths of up to 3 segments.
constexpr double kOutlineStep = 0.01;
// Roots this close to the ends of a segment count as the ends.
constexpr double kRootSnap = 1e-8;
// Nearest-point refinement stops after this many passes or this close.
constexpr int kRefinePasses = 10;
constexpr double kRefineDone = 1e-8;
// Path crossings: the chords (counted, since stepping by repeated addition of 0.005 would
// drop the last one to rounding), the step to the tangent's second point, how near a chord a
// crossing must be, and the most crossings taken with a line or with another path.
constexpr int kChords = 200;
constexpr double kTangentStep = 0.0001;
constexpr double kChordNear = 0.1;
constexpr int kMostLineCrossings = 10;
constexpr int kMostPathCrossings = 20;
// Crossings lie within 0.1 of a chord; boxes farther apart than this meet nowhere.
constexpr double kChordSlack = 1.0;

// One segment as polynomials: X(u) = p0.x + cx u + bx u^2 + ax u^3, Y likewise.
struct Segment
{
    KZPoint p0, c1, c2, p3;
    double cx, bx, ax, cy, by, ay;

    Segment(const KZPoint &p0, const KZPoint &c1, const KZPoint &c2, const KZPoint &p3)
        : p0(p0), c1(c1), c2(c2), p3(p3)
    {
        // The Bernstein form is expanded into powers of u once, so that evaluation and root
        // finding share the coefficients. Evenly spaced x values 0, 1, 2, 3 give cx = 3, bx = 3 -
        // 3 = 0 and ax = 3 - 3 - 0 = 0, hence X(u) = 3u, which reaches p3 at u = 1.
        cx = 3.0 * (c1.x - p0.x);
        bx = 3.0 * (c2.x - c1.x) - cx;
        ax = p3.x - p0.x - cx - bx;
        cy = 3.0 * (c1.y - p0.y);
        by = 3.0 * (c2.y - c1.y) - cy;
        ay = p3.y - p0.y - cy - by;
    }

    double X(double u) const { return p0.x + cx * u + bx * u * u + ax * u * u * u; }
    double Y(double u) const { return p0.y + cy * u + by * u * u + ay * u * u * u; }
    KZPoint At(double u) const { return {X(u), Y(u)}; }
};

// The roots of a cubic in u that lie on the segment, with the ends snapped.
struct Roots
{
    int count = 0;
    std::array<double, 3> u{};
};

// Snapping comes before the range test, so a root that rounding pushed just outside is kept: -5e-9
// becomes 0 and 1 + 5e-9 becomes 1, while 1.001 is dropped. Callers can therefore rely on every
// returned u lying in [0, 1].
Roots RootsOnSegment(const GADCubic &cubic)
{
    std::array<double, 3> all{};
    const int n = SolveCubic(cubic, all);
    Roots roots;
    for (int i = 0; i < n; ++i) {
        double u = all[size_t(i)];
        if (std::fabs(u) <= kRootSnap)
            u = 0.0;
        else if (std::fabs(u - 1.0) <= kRootSnap)
            u = 1.0;
        else if (u < 0.0 || u > 1.0)
            continue;
        roots.u[size_t(roots.count++)] = u;
    }
    return roots;
}

// The points of a segment straight above or below p (x-crossings) and beside it
// (y-crossings), with the least distances to each set and their chord estimate: the distance
// from p to the line through two crossing points.
struct AxisCrossings
{
    Roots xRoots, yRoots;
    double dh = kGADInvalidPathDistance;
    double dv = kGADInvalidPathDistance;
    double chord = 0.0;
    KZPoint lastX, lastY;

    AxisCrossings(const Segment &s, const KZPoint &p)
    {
        // Setting X(u) equal to p.x finds the points straight above or below p, so dh is measured
        // along y; the y-roots give dv, measured along x.
        xRoots = RootsOnSegment({s.p0.x - p.x, s.cx, s.bx, s.ax});
        yRoots = RootsOnSegment({s.p0.y - p.y, s.cy, s.by, s.ay});
        for (int i = 0; i < xRoots.count; ++i) {
            lastX = s.At(xRoots.u[size_t(i)]);
            dh = std::min(dh, PointDistance(p, lastX));
        }
        for (int i = 0; i < yRoots.count; ++i) {
            lastY = s.At(yRoots.u[size_t(i)]);
            dv = std::min(dv, PointDistance(p, lastY));
        }
        // The two distances are the legs of a right triangle with its right angle at p, and the
        // distance to the chord is the height on its hypotenuse. Legs of 3 and 4 give 3 * 4 / 5 =
        // 2.4.
        const double hypotenuse = std::sqrt(dh * dh + dv * dv);
        // A crossing at p itself puts p on the chord.
        chord = hypotenuse == 0.0 ? 0.0 : dh * dv / hypotenuse;
    }

    bool HasChordLine() const { return xRoots.count > 0 && yRoots.count > 0; }

    // The foot of p on the chord from the last x-crossing point towards the last y-crossing
    // point.
    KZPoint ChordFoot() const
    {
        // Equal points leave the chord without a direction to walk along.
        if (lastX == lastY)
            return lastX;
        KZVector along = lastY - lastX;
        // Pythagoras gives the way from the x-crossing to the foot: with dh = 3 and a chord
        // distance of 2.4 it is sqrt(9 - 5.76) = 1.8. The lower bound of 0 keeps rounding from
        // putting a negative number under the root.
        along.SetLength(std::sqrt(std::max(0.0, dh * dh - chord * chord)));
        return lastX + along;
    }
};

int ClampToDevice(double value, double high)
{
    return SaturateToInt(std::clamp(value, kDeviceLow, high));
}

QPoint Truncated(const KZPoint &p)
{
    return QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
}

} // namespace

GADBezierCurve::GADBezierCurve() : GADBase(GADSHAPE_BEZIER) {}

GADBezierCurve::GADBezierCurve(const GADBezierCurve &other) : GADBase(GADSHAPE_BEZIER)
{
    CopyFrom(other);
}

GADBezierCurve &GADBezierCurve::operator=(const GADBezierCurve &other)
{
    GADBase::operator=(other);
    CopyFrom(other);
    return *this;
}

void GADBezierCurve::Reset()
{
    // One step of 3 below slot 0, so that the first AddAnchor lands on slot 0. A negative value
    // therefore means a path without anchors, which the queries test for.
    lastIndex = -3;
    anchorCount = 0;
    valid = false;
    deviceCached = false;
    devicePoints.clear();
    closed = false;
}

void GADBezierCurve::AddAnchor(const KZPoint &p)
{
    // Anchors are taken only before smoothing or SetSegment makes the path valid, and only up to
    // the limit; a further one is ignored without notice. Reset opens the path for anchors again.
    if (valid || anchorCount >= kMaxAnchors)
        return;
    lastIndex += 3;
    points[size_t(lastIndex)] = p;
    ++anchorCount;
}

// Computes the two handles of each anchor from its neighbours. Mode 1 first closes the path by
// repeating the first anchor at the end, and factor sets how far the handles reach in proportion
// to the neighbouring spans.
void GADBezierCurve::SmoothThroughAnchors(int mode, double factor)
{
    const bool closing = mode == 1;
    // Made even at kMaxAnchors, while the slots have room for the anchor and its out-handle
    // (a path closed once and smoothed closed again may not).
    if (closing && anchorCount > 0 && lastIndex + 4 < kPointSlots) {
        lastIndex += 3;
        points[size_t(lastIndex)] = points[0];
        ++anchorCount;
    }
    closed = closed || closing;
    const int count = anchorCount;
    const auto anchor = [this](int i) { return points[size_t(3 * i)]; };
    for (int i = 0; i < count; ++i) {
        const KZPoint a = anchor(i);
        KZVector in, out;
        if (closing) {
            // In a closed path the last anchor repeats the first, so the neighbours step over the
            // copy. Anchors A, B, C become A, B, C, A with count 4: the one before index 0 is
            // index 2 (C), and the one after index 3 is index 1 (B).
            const int previous = i == 0 ? count - 2 : i - 1;
            const int next = i == count - 1 ? 1 : i + 1;
            in = a - anchor(previous);
            out = anchor(next) - a;
        } else if (i == 0) {
            in = out = count > 1 ? anchor(1) - a : KZVector();
        } else if (i == count - 1) {
            in = out = a - anchor(i - 1);
        } else {
            in = a - anchor(i - 1);
            out = anchor(i + 1) - a;
        }
        // For an inner anchor the sum is the vector from the previous anchor to the next, so both
        // handles lie on one line and the path has no corner there. With in = (10, 0), out = (0,
        // 10) and factor 0.4, each projection is 7.07 and the handles lie (2, 2) before and after
        // the anchor.
        KZVector tangent = in + out;
        tangent.Normalize();
        const auto dot = [&tangent](const KZVector &v) {
            return tangent.dx * v.dx + tangent.dy * v.dy;
        };
        // The first anchor has no slot before it. The last one still gets an out-handle, one slot
        // past lastIndex, so the array needs room for it.
        if (i > 0)
            points[size_t(3 * i - 1)] = a - tangent * (dot(in) * factor);
        points[size_t(3 * i + 1)] = a + tangent * (dot(out) * factor);
    }
    valid = true;
    deviceCached = false;
    ComputeEndDirections();
}

// The arguments name both ends first and the handles after them, while the slots hold them in path
// order. Replaces whatever path was there, without a Reset or smoothing.
void GADBezierCurve::SetSegment(const KZPoint &p0, const KZPoint &p3, const KZPoint &c1,
                                const KZPoint &c2)
{
    points[0] = p0;
    points[1] = c1;
    points[2] = c2;
    points[3] = p3;
    lastIndex = 3;
    anchorCount = 2;
    valid = true;
    deviceCached = false;
    devicePoints.clear();
    closed = false;
    ComputeEndDirections();
}

// Both vectors point away from the path, from the neighbouring handle out through the end anchor.
// A single smoothed anchor has its out-handle in slot 1 and so gets a start direction, but no end
// direction.
void GADBezierCurve::ComputeEndDirections()
{
    startDirection = anchorCount > 0 ? points[0] - points[1] : KZVector();
    const int m = anchorCount - 1;
    endDirection = m > 0 ? points[size_t(3 * m)] - points[size_t(3 * m - 1)] : KZVector();
}

void GADBezierCurve::CopyFrom(const GADBezierCurve &other)
{
    lastIndex = other.lastIndex;
    anchorCount = other.anchorCount;
    valid = other.valid;
    startDirection = other.startDirection;
    endDirection = other.endDirection;
    travelDirection = other.travelDirection;
    points = other.points;
    // Device points are not shared between copies; the copy flattens itself at its first drawing.
    deviceCached = false;
    devicePoints.clear();
}

KZPoint GADBezierCurve::GetAnchor(int i) const
{
    if (i < 0 || i >= anchorCount)
        return {0.0, 0.0};
    return points[size_t(3 * i)];
}

int GADBezierCurve::GetEndIndex() const
{
    return valid ? lastIndex : 0;
}

KZPoint GADBezierCurve::PointAt(const KZParameter &param) const
{
    return PointAt(param.t);
}

// Every segment takes an equal share of t, whatever its length. With 2 segments, t = 0.75 gives
// position 1.5, which is the middle of segment 1.
KZPoint GADBezierCurve::PointAt(double t) const
{
    const int n = SegmentCount();
    if (lastIndex < 0)
        return {0.0, 0.0};
    const double position = t * n;
    // The end is returned exactly instead of being evaluated at u = 1, and a path of one anchor,
    // which has no segment, answers with that anchor.
    if (n == 0 || position == n)
        return points[size_t(lastIndex)];
    // Parameters outside [0, 1] extend the end segments rather than leave the path.
    const int s = std::clamp(SaturateToInt(std::floor(position)), 0, n - 1);
    const size_t k = size_t(3 * s);
    return Segment(points[k], points[k + 1], points[k + 2], points[k + 3]).At(position - s);
}

// Sums straight chords between samples, so the result approaches the true length from below.
double GADBezierCurve::GetLength() const
{
    if (!valid || lastIndex <= 0)
        return 0.0;
    double length = 0.0;
    for (int s = 0; s < SegmentCount(); ++s) {
        const size_t k = size_t(3 * s);
        const Segment seg(points[k], points[k + 1], points[k + 2], points[k + 3]);
        KZPoint previous = seg.p0;
        for (int step = 1; step <= kLengthSteps; ++step) {
            const KZPoint next = seg.At(double(step) / kLengthSteps);
            length += PointDistance(previous, next);
            previous = next;
        }
    }
    return length;
}

// Walks the path in coarser steps than GetLength and returns the first sample at which the walked
// length reaches the target. Nothing is interpolated, so the answer is one of the samples;
// travelDirection keeps the last step taken, which is why the method is not const.
KZPoint GADBezierCurve::PointAtDistanceFraction(double f)
{
    const double target = f * GetLength();
    if (!valid)
        return {0.0, 0.0};
    double running = 0.0;
    bool first = true;
    KZPoint previous;
    for (int s = 0; s < SegmentCount(); ++s) {
        const size_t k = size_t(3 * s);
        const Segment seg(points[k], points[k + 1], points[k + 2], points[k + 3]);
        for (int step = 0; step <= kWalkSteps; ++step) {
            const KZPoint sample = seg.At(double(step) / kWalkSteps);
            // The very first sample is its own predecessor and adds no length. Step 0 of a later
            // segment repeats the end of the one before, so the joint adds nothing either.
            if (first)
                previous = sample;
            first = false;
            running += PointDistance(previous, sample);
            if (running >= target) {
                travelDirection = sample - previous;
                return sample;
            }
            previous = sample;
        }
    }
    return {0.0, 0.0};
}

// Encloses anchors and handles alike, which is enough because a Bezier segment stays within the
// hull of its four points; the box can be larger than the curve. Right and bottom are exclusive:
// points (2, 3) and (7, 5) give 2, 3, 8, 6.
KZRect GADBezierCurve::GetBoundingRect() const
{
    if (lastIndex < 0)
        return {};
    KZRect box;
    for (int i = 0; i <= lastIndex; ++i) {
        const int x = SaturateToInt(points[size_t(i)].x);
        const int y = SaturateToInt(points[size_t(i)].y);
        if (i == 0) {
            box = {x, y, x + 1, y + 1};
            continue;
        }
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
    }
    return box;
}

// Appends the flattened path to out, running u from u0 to u1 within every segment. The maximum
// limits the whole of out, including points that were there before the call.
void GADBezierCurve::ToDevicePoints(double scale, double u0, double u1, std::vector<QPoint> &out,
                                    int maximum) const
{
    const int n = SegmentCount();
    if (n <= 0)
        return;
    const double high =
        ModelSettings().legacyWindows || scale == 1.0 ? kLegacyDeviceHigh : kDeviceHigh;
    const auto device = [&](const Segment &seg, double u) {
        return QPoint(ClampToDevice(scale * seg.X(u), high), ClampToDevice(scale * seg.Y(u), high));
    };
    const size_t first = out.size();
    const auto held = [&out] { return int(std::min<size_t>(out.size(), size_t(INT32_MAX))); };
    // A path of few segments can still reach far past any device: an arc through three points
    // nearly on a line has a radius of 1e75. Past the reserved points in all, steps grow.
    const double finest = double(n) / kReservedPoints;
    const auto stepOf = [&](const Segment &seg) {
        const double chord = PointDistance(seg.p3, seg.p0);
        double step = kMaxFlattenStep;
        // Long segments get finer steps: a span of 20000 gives 200 / 20000 = 0.01, while a span of
        // 1000 gives 0.2, which is cut to the coarsest step. The longer of chord and handle
        // distance counts, so that a segment bulging between near ends is not undersampled. When
        // both ends coincide the coarsest step stands.
        if (chord != 0.0)
            step = std::clamp(kFlattenChord / std::max(chord, PointDistance(seg.c2, seg.c1)),
                              std::min(finest, kMaxFlattenStep), kMaxFlattenStep);
        return u1 < u0 ? -step : step;
    };
    // Room for every point at once, as far as the maximum allows and within reason: past that
    // the vector grows as it will.
    double estimate = 1.0;
    for (int s = 0; s < n; ++s) {
        const size_t k = size_t(3 * s);
        estimate += std::ceil(std::fabs(u1 - u0) /
                              std::fabs(stepOf(Segment(points[k], points[k + 1], points[k + 2],
                                                       points[k + 3])))) +
                    1.0;
    }
    const double room = std::clamp(double(maximum) - double(held()), 0.0, kReservedPoints);
    // Written as a comparison so that an estimate that is not a number falls back to room, since
    // such a comparison is false.
    out.reserve(first + size_t(estimate < room ? estimate : room));
    for (int s = 0; s < n; ++s) {
        const size_t k = size_t(3 * s);
        const Segment seg(points[k], points[k + 1], points[k + 2], points[k + 3]);
        const double step = stepOf(seg);
        // The end of each segment is left to the next one's start. At the coarsest step u runs
        // through 40 points from 0 to about 0.975, and the next value, 1.0004, stops the loop. One
        // place below the maximum stays free for the final point.
        for (double u = u0; (step > 0.0 ? u < u1 : u > u1) && held() < maximum - 1; u += step)
            out.push_back(device(seg, u));
    }
    if (held() >= maximum)
        return;
    // Repeating the first point appended by this call makes the outline meet itself exactly, with
    // no rounding gap. An open path ends at u1 of its last segment instead.
    if (closed && out.size() > first) {
        out.push_back(out[first]);
    } else {
        const size_t k = size_t(3 * (n - 1));
        out.push_back(device(Segment(points[k], points[k + 1], points[k + 2], points[k + 3]), u1));
    }
}

// Fills the cache that the drawing methods share. Code that moves a point must clear deviceCached,
// or drawing goes on showing the old path.
void GADBezierCurve::FlattenOnce(double scale)
{
    if (!valid || deviceCached)
        return;
    devicePoints.clear();
    ToDevicePoints(scale, 0.0, 1.0, devicePoints, kMaxDevicePoints);
    deviceCached = true;
}

void GADBezierCurve::DrawPolyline(KZDC &dc, double scale)
{
    // Tested before flattening, so that a drawing without effect costs no flattening.
    if (dc.PaintsNothing(false))
        return;
    FlattenOnce(scale);
    dc.Polyline(devicePoints.data(), int(devicePoints.size()));
}

void GADBezierCurve::DrawPolygon(KZDC &dc, double scale)
{
    // A hollow shape drawn without a pen, as a figure's fill pass often is.
    if (dc.PaintsNothing(true))
        return;
    FlattenOnce(scale);
    dc.Polygon(devicePoints.data(), int(devicePoints.size()));
}

// Draws two lines, each halfWidth to one side of the path, by shifting every device point along
// the normal of the chord to its successor. The width is scaled because the device points already
// are.
void GADBezierCurve::DrawDoubleLine(KZDC &dc, int halfWidth, double scale)
{
    FlattenOnce(scale);
    const size_t count = devicePoints.size();
    if (count == 0)
        return;
    const double offset = scale * halfWidth;
    std::vector<QPoint> left(count), right(count);
    KZVector o;
    for (size_t i = 0; i < count; ++i) {
        const QPoint p = devicePoints[i];
        // The last point has no successor and keeps the normal of the point before it. A path of
        // one point keeps the zero vector, so both sides coincide.
        if (i + 1 < count) {
            const QPoint d = devicePoints[i + 1] - p;
            o = KZVector(d.x(), d.y()).Perpendicular();
            o.SetLength(offset);
        }
        left[i] = Truncated(KZPoint(p.x(), p.y()) + o);
        right[i] = Truncated(KZPoint(p.x(), p.y()) - o);
    }
    dc.Polyline(left.data(), int(count));
    dc.Polyline(right.data(), int(count));
}

void GADBezierCurve::AppendOutlinePoints(std::vector<QPoint> &out, double t0, double t1,
                                         int maximum) const
{
    const int n = SegmentCount();
    double step = kOutlineStep;
    // The division is between integers, so the step shrinks in jumps: 4 and 5 segments divide by 1
    // and keep 0.01, while 6 to 8 divide by 2 and use 0.005.
    if (n >= 4)
        step /= n / 3;
    if (t0 > t1)
        step = -step;
    // A negative maximum is raised to 0 first, since converted to size_t it would become a huge
    // limit. As in ToDevicePoints, the points already in out count.
    const auto room = [&] { return out.size() < size_t(std::max(maximum, 0)); };
    for (double t = t0; room() && (step > 0.0 ? t <= t1 : t >= t1); t += step)
        out.push_back(Truncated(PointAt(t)));
    // Repeated addition of the step may stop just short of t1, so the end is appended on its own.
    if (room())
        out.push_back(Truncated(PointAt(t1)));
}

// Takes the least of several estimates per segment: its start anchor, the points straight above,
// below and beside p, and the chord between those. The result approximates the distance and needs
// no search along the curve. The final anchor is added at the end because the loop measures only
// starts.
double GADBezierCurve::DistanceExtended(const KZPoint &p) const
{
    if (!valid || lastIndex < 0)
        return kGADInvalidPathDistance;
    double best = kGADInvalidPathDistance;
    for (int s = 0; s < SegmentCount(); ++s) {
        const size_t k = size_t(3 * s);
        const Segment seg(points[k], points[k + 1], points[k + 2], points[k + 3]);
        best = std::min(best, PointDistance(p, seg.p0));
        const AxisCrossings crossings(seg, p);
        best = std::min({best, crossings.dh, crossings.dv, crossings.chord});
    }
    return std::min(best, PointDistance(p, points[size_t(lastIndex)]));
}

bool GADBezierCurve::IsNear(const KZPoint &p, double tolerance) const
{
    // Strictly less, unlike the base class, so a point exactly at the tolerance is not near.
    return DistanceExtended(p) < tolerance;
}

bool GADBezierCurve::IsOn(const KZPoint &p) const
{
    return std::fabs(DistanceExtended(p)) <= kGADOnShapeTolerance;
}

// Finds the best candidate over all segments, then refines it within the segment that supplied it.
// The position goes into param.t in the scale that PointAt reads.
KZPoint GADBezierCurve::NearestPoint(const KZPoint &p, KZParameter &param, bool) const
{
    if (!valid || lastIndex < 0) {
        param.part = 0;
        return {0.0, 0.0};
    }
    const int n = SegmentCount();
    double best = kGADInvalidPathDistance;
    KZPoint result = p;
    int segment = -1;
    double u = 0.0;
    // Measures the candidates of one segment from q; positionOnly candidates keep u.
    const auto consider = [&](const KZPoint &candidate, double distance, int s, const double *at) {
        // Written in the negative so that a distance that is not a number is rejected as well.
        if (!(distance < best))
            return;
        best = distance;
        result = candidate;
        segment = s;
        if (at)
            u = *at;
    };
    const auto candidates = [&](const Segment &seg, const KZPoint &q, int s) {
        const AxisCrossings crossings(seg, q);
        for (int i = 0; i < crossings.xRoots.count; ++i) {
            const double r = crossings.xRoots.u[size_t(i)];
            const KZPoint at = seg.At(r);
            consider(at, PointDistance(q, at), s, &r);
        }
        for (int i = 0; i < crossings.yRoots.count; ++i) {
            const double r = crossings.yRoots.u[size_t(i)];
            const KZPoint at = seg.At(r);
            consider(at, PointDistance(q, at), s, &r);
        }
        // Without crossings of both kinds one end of the chord was never set. The foot lies on the
        // chord and not on the curve, so it has no u of its own; the old u stays until a crossing
        // in a later pass replaces it.
        if (crossings.HasChordLine())
            consider(crossings.ChordFoot(), crossings.chord, s, nullptr);
    };

    for (int s = 0; s < n; ++s) {
        const size_t k = size_t(3 * s);
        const Segment seg(points[k], points[k + 1], points[k + 2], points[k + 3]);
        const double start = 0.0;
        consider(seg.p0, PointDistance(p, seg.p0), s, &start);
        candidates(seg, p, s);
    }

    const KZPoint last = points[size_t(lastIndex)];
    if (PointDistance(p, last) < best) {
        param.t = 1.0;
        param.part = 0;
        return last;
    }
    // Reached when no candidate lies within the starting distance of 1000000; callers have to test
    // for the no-point.
    if (segment < 0)
        return NoPoint();

    const size_t k = size_t(3 * segment);
    const Segment seg(points[k], points[k + 1], points[k + 2], points[k + 3]);
    // Each pass measures from the current result instead of from p, which draws a chord foot onto
    // the curve. A result already on the curve finds itself at about distance 0 and ends the loop
    // after one pass.
    for (int pass = 0; pass < kRefinePasses && best > kRefineDone; ++pass) {
        const KZPoint q = result;
        consider(seg.p0, PointDistance(q, seg.p0), segment, nullptr);
        candidates(seg, q, segment);
        consider(seg.p3, PointDistance(q, seg.p3), segment, nullptr);
    }
    // The inverse of PointAt: segment 1 with u = 0.5 on a path of 2 segments gives 0.75.
    param.t = (segment + u) / n;
    param.part = 0;
    return result;
}

std::unique_ptr<GADBase> GADBezierCurve::Clone() const
{
    auto clone = std::make_unique<GADBezierCurve>();
    clone->CopyFrom(*this);
    return clone;
}

// Puts each segment's polynomials into the line's equation and solves the resulting cubic. With
// onSegment clear the line counts as unbounded. Crossings are written in segment order and those
// past the end of the buffer are dropped, so a small buffer gets the earliest segments' crossings.
int GADBezierCurve::IntersectLine(const GADLine &line, std::span<KZPoint> buffer,
                                  bool onSegment) const
{
    if (!valid || lastIndex <= 0)
        return 0;
    const size_t maximum = buffer.size();
    size_t written = 0;
    const auto write = [&](const KZPoint &q) {
        if (written < maximum)
            buffer[written++] = q;
    };
    const double m = line.Slope();
    const bool vertical = m == kGADVerticalSlope;
    const double c = vertical ? 0.0 : line.YIntercept();
    for (int s = 0; s < SegmentCount(); ++s) {
        const size_t k = size_t(3 * s);
        const Segment seg(points[k], points[k + 1], points[k + 2], points[k + 3]);
        // For a line y = mx + c the roots of c + m X(u) - Y(u) are the crossings. A vertical line
        // has no usable slope, so X(u) is compared with its x instead.
        const GADCubic cubic = vertical ? GADCubic{seg.p0.x - line.p1.x, seg.cx, seg.bx, seg.ax}
                                        : GADCubic{c + m * seg.p0.x - seg.p0.y, m * seg.cx - seg.cy,
                                                   m * seg.bx - seg.by, m * seg.ax - seg.ay};
        const Roots roots = RootsOnSegment(cubic);
        const size_t before = written;
        for (int i = 0; i < roots.count; ++i) {
            const KZPoint q = seg.At(roots.u[size_t(i)]);
            if (!onSegment || line.IsOn(q))
                write(q);
        }
        // The ends are compared only when the segment wrote nothing, which keeps a crossing found
        // by the cubic from being added again as a shared end.
        if (written != before)
            continue;
        if (seg.p0 == line.p1 || seg.p0 == line.p2)
            write(seg.p0);
        if (seg.p3 == line.p1 || seg.p3 == line.p2)
            write(seg.p3);
    }
    return int(written);
}

// Returns the no-point when nothing crosses. The index test makes the first crossing the starting
// value of the search.
KZPoint GADBezierCurve::LineCrossingNearestTo(const GADLine &line, const KZPoint &p,
                                              bool onSegment) const
{
    std::array<KZPoint, kPointSlots> found;
    const int n = IntersectLine(line, found, onSegment);
    KZPoint nearest = NoPoint();
    double best = 0.0;
    for (int i = 0; i < n; ++i) {
        const double d = PointDistance(found[size_t(i)], p);
        if (i == 0 || d < best) {
            best = d;
            nearest = found[size_t(i)];
        }
    }
    return nearest;
}

// Cuts this path into 200 chords, takes at most one crossing of the other path with each, and
// moves each estimate onto the true curves. Chord 50, for example, runs from t = 0.25 to 0.255.
int GADBezierCurve::IntersectBezier(const GADBezierCurve &other, std::span<KZPoint> buffer) const
{
    if (!valid)
        return 0;
    const GADBounds otherBounds = other.GetBounds();
    const size_t maximum = buffer.size();
    size_t count = 0;
    std::array<KZPoint, 1> crossing;
    for (int i = 0; i < kChords; ++i) {
        const GADLine chord(PointAt(double(i) / kChords), PointAt(double(i + 1) / kChords));
        // Skips the cubic solving for chords that lie clear of the other path, which matters
        // because each remaining chord is tested against all of its segments.
        if (!chord.GetBounds().Meets(otherBounds, kChordSlack))
            continue;
        if (other.IntersectLine(chord, crossing, true) == 0)
            continue;
        KZPoint x = crossing[0];
        if (IsNoPoint(x) || !chord.IsNear(x, kChordNear) || count >= maximum)
            continue;
        KZParameter at;
        for (int pass = 0; pass < 2; ++pass) {
            const KZPoint n = NearestPoint(x, at, true);
            // The second point lies slightly further on in t. At the end of the path PointAt
            // extends the last segment past 1, so the tangent has two distinct points there as
            // well.
            const GADLine tangent(n, PointAt(at.t + kTangentStep));
            // The tangent may cross the other path elsewhere too: the refinement keeps to the
            // crossing being refined, and a tangent that misses leaves the estimate as it was.
            const KZPoint refined =
                other.LineCrossingNearestTo(tangent.ParallelThrough(n), x, false);
            if (IsNoPoint(refined))
                break;
            x = refined;
        }
        // The refined point lies on a tangent of this path, so it is projected once more and the
        // reported crossing lies on this path.
        const KZPoint onPath = NearestPoint(x, at, true);
        if (!IsNoPoint(onPath))
            buffer[count++] = onPath;
    }
    return int(count);
}

void GADBezierCurve::AddSnapPoints(GADAttractedPointArray &candidates, int figureCount) const
{
    // A path without anchors has no ends to offer.
    if (lastIndex < 0 || !IsOffered(KZAK_END_OF_LINE, figureCount))
        return;
    // One candidate is placed twice, so both ends carry the same name, strength and link.
    GADAttractedPoint end = Candidate(KZAK_END_OF_LINE, KZAK_END_OF_LINE, KZLL_LOCKEDTOPOINT);
    end.position = points[0];
    candidates.Add(end);
    end.position = points[size_t(lastIndex)];
    candidates.Add(end);
}

// Chooses the method by the other shape's kind and hands it this path; a kind without a case adds
// nothing here. The casts check that the class matches the kind, and a mismatch also adds nothing.
void GADBezierCurve::AddIntersections(const GADBase *other, GADAttractedPointArray &candidates,
                                      int figureCount) const
{
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount))
        return;
    std::array<KZPoint, kMostPathCrossings> found;
    const auto addFound = [&](int n) {
        for (int i = 0; i < n; ++i)
            AddCrossing(candidates, found[size_t(i)]);
    };
    // An arc's path may bulge past its ellipse: its own box decides.
    if (other->shapeKind == GADSHAPE_ARC) {
        const auto *arc = dynamic_cast<const GADArc *>(other);
        if (arc && GetBounds().Meets(arc->GetPathBounds(), kChordSlack))
            addFound(IntersectBezier(arc->ToQuarterBezier(), found));
        return;
    }
    if (!MayMeet(*other))
        return;
    switch (other->shapeKind) {
    case GADSHAPE_LINE:
        if (const auto *line = dynamic_cast<const GADLine *>(other))
            addFound(IntersectLine(*line, std::span(found).first(kMostLineCrossings), true));
        break;
    case GADSHAPE_CIRCLE:
        // A circle is replaced by its path of four anchors, so the crossing of two paths serves
        // for it too.
        if (const auto *circle = dynamic_cast<const GADCircle *>(other))
            addFound(IntersectBezier(circle->FourAnchorPath(), found));
        break;
    case GADSHAPE_BEZIER:
        if (const auto *path = dynamic_cast<const GADBezierCurve *>(other))
            addFound(IntersectBezier(*path, found));
        break;
    case GADSHAPE_ELLIPSE:
        // The ellipse does the work and appends its crossings itself, so the found buffer and its
        // limit play no part here.
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other))
            ellipse->IntersectBezier(*this, candidates);
        break;
    default:
        break;
    }
}

// The box of anchors and handles holds the whole curve, so no crossing is lost when pairs are
// skipped by their boxes. A path that is not valid returns the empty box, which meets nothing.
GADBounds GADBezierCurve::GetBounds() const
{
    GADBounds bounds;
    if (!valid)
        return bounds;
    for (int i = 0; i <= lastIndex && i < kPointSlots; ++i)
        bounds.Include(points[size_t(i)]);
    return bounds;
}
