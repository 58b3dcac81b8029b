#include "model/GADLine.h"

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

GADLine LongLineThrough(const KZPoint &x, const KZVector &d)
{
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
    p1 = a;
    p2 = b;
    shapeKind = GADSHAPE_LINE;
}

void GADLine::CopyFrom(const GADLine &other)
{
    p1 = other.p1;
    p2 = other.p2;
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
    if (l <= 0.0)
        return kGADFarDistance;
    return std::fabs((p1.y - p.y) * dx + (p.x - p1.x) * dy) / l;
}

double GADLine::DistanceBounded(const KZPoint &p) const
{
    const double d = DistanceExtended(p);
    const double l = PointDistance(p1, p2);
    if (PointDistance(p, p1) <= l + d && PointDistance(p, p2) <= l + d)
        return d;
    return kGADFarDistance;
}

bool GADLine::IsNear(const KZPoint &p, double tolerance) const
{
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
    return p1 + (p2 - p1) * t;
}

bool GADLine::IsCollinearWith(const GADLine &other) const
{
    return std::fabs(other.Slope() - Slope()) <= kPointTolerance && IsOnExtended(other.p1);
}

double GADLine::Slope() const
{
    const double dx = p2.x - p1.x;
    if (dx == 0.0)
        return kGADVerticalSlope;
    return (p2.y - p1.y) / dx;
}

double GADLine::YIntercept() const
{
    const double m = Slope();
    if (p2.x - p1.x == 0.0 || m == kGADVerticalSlope)
        return kGADFarDistance;
    return p1.y - p1.x * m;
}

KZPoint GADLine::IntersectLines(const GADLine &other) const
{
    if (p1 == other.p1 && p2 == other.p2)
        return NoPoint();
    const double m1 = Slope();
    const double m2 = other.Slope();
    const double c1 = YIntercept();
    const double c2 = other.YIntercept();
    if (std::fabs(m1 - m2) > kPointTolerance) {
        if (m1 == kGADVerticalSlope) {
            const double x = p1.x;
            return {x, c2 + x * m2};
        }
        if (m2 == kGADVerticalSlope) {
            const double x = other.p1.x;
            return {x, c1 + x * m1};
        }
        const double x = -(c1 - c2) / (m1 - m2);
        return {x, c1 + x * m1};
    }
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
    if (!(inside(p1.x) && inside(p1.y) && inside(p2.x) && inside(p2.y)))
        return NoPoint();
    const KZPoint x = IntersectLines(other);
    if (IsOn(x) && other.IsOn(x))
        return x;
    return NoPoint();
}

GADLine GADLine::BisectorWith(const GADLine &other, bool extended) const
{
    KZVector w1 = GetDirection();
    KZVector w2 = other.GetDirection();
    w1.SetLength(kBisectorUnit);
    w2.SetLength(kBisectorUnit);
    const KZPoint x = extended ? IntersectLines(other) : IntersectSegments(other);
    if (IsNoPoint(x))
        return GADLine();
    GADLine bisector = LongLineThrough(x, (w1 + w2) * 0.5);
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
    GADLine bisector = LongLineThrough(x, (w1 + -w2) * 0.5);
    bisector.ClipToDeviceLimit();
    return bisector;
}

void GADLine::ClipToDeviceLimit()
{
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
        const KZPoint x = side.IntersectSegments(*this);
        if (!IsNoPoint(x) && found < 2)
            crossings[found++] = x;
    }
    // With fewer than two crossings there is nothing to clip to.
    if (found < 2)
        return;
    p1 = crossings[0];
    p2 = crossings[1];
}
