#pragma once

#include "model/GADBase.h"

#include <array>

// The shape of an angle mark: four points placed by the mark's figure, attracting to the third.
class GADAngle : public GADBase
{
public:
    GADAngle();
    GADAngle(const GADAngle &other) = default;
    GADAngle &operator=(const GADAngle &other) = default;

    void CopyFrom(const GADAngle &other);

    // To the nearest of the four points.
    double DistanceExtended(const KZPoint &p) const override;
    // The third point, wherever p is; param untouched.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    // Null while all four points are the no-point.
    bool IsNull() const override;
    // The first three points.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;

    std::array<KZPoint, 4> points;
};
