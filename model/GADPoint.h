#pragma once

#include "model/GADBase.h"

// The shape of point figures and labelled points.
class GADPoint : public GADBase
{
public:
    GADPoint();
    explicit GADPoint(const KZPoint &position);
    GADPoint(const GADPoint &other) = default;
    GADPoint &operator=(const GADPoint &other) = default;

    void CopyFrom(const GADPoint &other);

    double DistanceExtended(const KZPoint &p) const override;
    // The position itself; param untouched.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    bool IsNull() const override;

    // The position.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    // The position, when it lies on the other shape of any kind.
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    GADBounds GetBounds() const override;

    KZPoint position;
};
