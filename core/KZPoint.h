#pragma once

#include "platform/KZObject.h"

class KZArchive;

// Tolerance of point equality and of the zero tests of vectors, per coordinate.
inline constexpr double kPointTolerance = 1e-8;

// Direction of a vector too short to have one.
inline constexpr double kNoDirection = 1000.0;

// A sine of this value passed to KZVector::Rotate means "not given".
inline constexpr double kSineNotGiven = 100.0;

class KZVector : public KZObject
{
    KZ_DECLARE_SERIAL(KZVector)

public:
    KZVector() = default;
    KZVector(double dx, double dy) : dx(dx), dy(dy) {}

    KZVector operator*(double factor) const { return {dx * factor, dy * factor}; }
    KZVector operator-() const { return {-dx, -dy}; }
    KZVector operator+(const KZVector &other) const { return {dx + other.dx, dy + other.dy}; }

    double Length() const;
    void Normalize();
    void SetLength(double length);
    // atan2(dy, dx) in (-pi, pi]; kNoDirection for a zero vector.
    double GetAngle() const;
    // Anticlockwise from this direction to the other's, in (0, 2*pi].
    double AngleTo(const KZVector &other) const;
    KZVector Perpendicular() const { return {-dy, dx}; }
    double CosAngleWith(const KZVector &other) const;
    bool IsParallelTo(const KZVector &other) const;
    bool IsZero() const;
    // Anticlockwise by the angle with this cosine and sine; kSineNotGiven takes the
    // non-negative sine.
    void Rotate(double cosine, double sine);
    void SetDirection(double angle);

    // A vector stores nothing in archives.
    void Serialize(KZArchive &ar) override;

    double dx = 0.0;
    double dy = 0.0;
};

class KZPoint : public KZObject
{
    KZ_DECLARE_SERIAL(KZPoint)

public:
    KZPoint() = default;
    KZPoint(double x, double y) : x(x), y(y) {}

    // Equal within kPointTolerance per coordinate.
    bool operator==(const KZPoint &other) const;
    bool operator!=(const KZPoint &other) const { return !(*this == other); }

    KZPoint &operator+=(const KZVector &v);
    KZPoint operator+(const KZVector &v) const { return {x + v.dx, y + v.dy}; }
    KZPoint operator-(const KZVector &v) const { return {x - v.dx, y - v.dy}; }
    // The vector from the other point to this one.
    KZVector operator-(const KZPoint &other) const { return {x - other.x, y - other.y}; }

    void Serialize(KZArchive &ar) override;

    double x = 0.0;
    double y = 0.0;
};

class KZ3Point : public KZObject
{
    KZ_DECLARE_SERIAL(KZ3Point)

public:
    void Serialize(KZArchive &ar) override;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class KZ3Vector : public KZObject
{
    KZ_DECLARE_SERIAL(KZ3Vector)

public:
    // Stores nothing, like KZVector.
    void Serialize(KZArchive &ar) override;

    double dx = 0.0;
    double dy = 0.0;
    double dz = 0.0;
};

double PointDistance(const KZPoint &a, const KZPoint &b);

// Whether segment a-b meets segment c-d; a shared end point always counts.
bool SegmentsIntersect(const KZPoint &a, const KZPoint &b, const KZPoint &c, const KZPoint &d);

// Enters the four value classes into the archive's class registry.
void RegisterCorePointClasses();
