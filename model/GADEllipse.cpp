#include "model/GADEllipse.h"

#include "model/KZParameter.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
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

double GADEllipse::DistanceExtended(const KZPoint &p) const
{
    const KZVector v = p - centre;
    return std::fabs(v.Length() - PolarRadius(v));
}

KZPoint GADEllipse::NearestPoint(const KZPoint &p, KZParameter &param, bool) const
{
    const KZVector v = p - centre;
    double t = (v.GetAngle() - axis.GetAngle()) / kTwoPi;
    while (t > 1.0)
        t -= 1.0;
    while (t < 0.0)
        t += 1.0;
    param.t = t;
    param.part = 0;
    const double l = v.Length();
    if (l == 0.0)
        return centre;
    return centre + v * (PolarRadius(v) / l);
}

std::unique_ptr<GADBase> GADEllipse::Clone() const
{
    auto clone = std::make_unique<GADEllipse>();
    clone->CopyFrom(*this);
    return clone;
}

bool GADEllipse::IsNull() const
{
    return centre.x == 0.0 && centre.y == 0.0 && axisRadius == 0.0 && crossRadius == 0.0 &&
           axis.IsZero();
}

void GADEllipse::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                          int figureCount) const
{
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
