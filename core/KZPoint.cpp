/*
 * Arithmetic on plane points and vectors, with one small tolerance deciding when coordinates are
 * equal or a vector is zero. Subtracting points gives a vector, whose length, angle and direction
 * methods build on each other: SetDirection goes through Rotate, and IsParallelTo through
 * CosAngleWith. Degenerate input yields fixed answers, such as kNoDirection or a cosine of 0,
 * instead of a division by zero. The archive code at the end of each class must read coordinates
 * in the order it writes them.
 */
#include "core/KZPoint.h"

#include "platform/KZArchive.h"

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZVector, KZObject, 1)
KZ_IMPLEMENT_SERIAL(KZPoint, KZObject, 1)
KZ_IMPLEMENT_SERIAL(KZ3Point, KZObject, 1)
KZ_IMPLEMENT_SERIAL(KZ3Vector, KZObject, 1)

namespace {

// The full turn AngleTo has always used; results depend on these digits.
constexpr double kAngleToFullTurn = 6.283185307;

bool IsNearZero(double value)
{
    return std::fabs(value) <= kPointTolerance;
}

// Positive when v points anticlockwise from u, negative when clockwise, 0 when they are collinear:
// (1, 0) and (0, 1) give 1.
double Cross(const KZVector &u, const KZVector &v)
{
    return u.dx * v.dy - u.dy * v.dx;
}

} // namespace

double KZVector::Length() const
{
    return std::sqrt(dx * dx + dy * dy);
}

void KZVector::Normalize()
{
    SetLength(1.0);
}

void KZVector::SetLength(double length)
{
    const double current = Length();
    // Compares with exact zero, not the tolerance, so a vector of length 1e-9 is still scaled
    // although IsZero calls it zero.
    if (current == 0.0) {
        dx = 0.0;
        dy = 0.0;
        return;
    }
    dx = length * dx / current;
    dy = length * dy / current;
}

double KZVector::GetAngle() const
{
    if (IsZero())
        return kNoDirection;
    return std::atan2(dy, dx);
}

// Equal directions give the full turn, not 0, because only a strictly larger angle takes the first
// branch. From pi/2 to 0 the result is 0 + 6.283 - 1.571 = 4.712. The range is assured only if
// both vectors have a direction, since kNoDirection would enter the subtraction as a number.
double KZVector::AngleTo(const KZVector &other) const
{
    const double a = GetAngle();
    const double b = other.GetAngle();
    if (b > a)
        return b - a;
    return b + kAngleToFullTurn - a;
}

double KZVector::CosAngleWith(const KZVector &other) const
{
    const double lengths = Length() * other.Length();
    // A zero vector gets cosine 0, which also makes IsParallelTo answer false for it.
    if (lengths == 0.0)
        return 0.0;
    return (dx * other.dx + dy * other.dy) / lengths;
}

bool KZVector::IsParallelTo(const KZVector &other) const
{
    const double cosine = CosAngleWith(other);
    // The tolerance applies to the cosine, not the angle. Near 0 the cosine falls by half the
    // squared angle, so directions up to about 0.00014 radians apart count as parallel; opposite
    // directions do too.
    return IsNearZero(cosine - 1.0) || IsNearZero(cosine + 1.0);
}

bool KZVector::IsZero() const
{
    return IsNearZero(dx) && IsNearZero(dy);
}

void KZVector::Rotate(double cosine, double sine)
{
    if (sine == kSineNotGiven)
        sine = std::sqrt(1.0 - cosine * cosine);
    // Both results are computed before either is stored, as each needs the old dx and dy.
    const double newDx = cosine * dx - sine * dy;
    const double newDy = cosine * dy + sine * dx;
    dx = newDx;
    dy = newDy;
}

void KZVector::SetDirection(double angle)
{
    const double length = Length();
    dx = length;
    dy = 0.0;
    Rotate(std::cos(angle), std::sin(angle));
}

void KZVector::Serialize(KZArchive &) {}

bool KZPoint::operator==(const KZPoint &other) const
{
    return IsNearZero(x - other.x) && IsNearZero(y - other.y);
}

KZPoint &KZPoint::operator+=(const KZVector &v)
{
    x += v.dx;
    y += v.dy;
    return *this;
}

void KZPoint::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        ar << x << y;
    else
        ar >> x >> y;
}

void KZ3Point::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        ar << x << y << z;
    else
        ar >> x >> y >> z;
}

void KZ3Vector::Serialize(KZArchive &) {}

double PointDistance(const KZPoint &a, const KZPoint &b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The segments cross when each one's ends lie on different sides of the other's line. For
// (0,0)-(2,2) and (0,2)-(2,0) the first two products are 4 and -4, the other two -4 and 4, so both
// tests differ and the answer is true.
bool SegmentsIntersect(const KZPoint &a, const KZPoint &b, const KZPoint &c, const KZPoint &d)
{
    if (a == c || a == d || b == c || b == d)
        return true;
    const KZVector u = b - a;
    const KZVector w = d - c;
    const bool cSide1 = Cross(u, c - a) < 0.0;
    const bool dSide1 = Cross(u, d - a) < 0.0;
    const bool aSide2 = Cross(w, a - c) < 0.0;
    const bool bSide2 = Cross(w, b - c) < 0.0;
    return cSide1 != dSide1 && aSide2 != bSide2;
}

void RegisterCorePointClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZPoint));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZVector));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZ3Point));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZ3Vector));
}
