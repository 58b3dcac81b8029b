#include "model/GADPoint.h"

GADPoint::GADPoint() : GADBase(GADSHAPE_POINT) {}

GADPoint::GADPoint(const KZPoint &position) : GADBase(GADSHAPE_POINT), position(position) {}

void GADPoint::CopyFrom(const GADPoint &other)
{
    position = other.position;
}

double GADPoint::DistanceExtended(const KZPoint &p) const
{
    return PointDistance(p, position);
}

KZPoint GADPoint::NearestPoint(const KZPoint &, KZParameter &, bool) const
{
    return position;
}

std::unique_ptr<GADBase> GADPoint::Clone() const
{
    auto clone = std::make_unique<GADPoint>();
    clone->CopyFrom(*this);
    return clone;
}

bool GADPoint::IsNull() const
{
    return position.x == 0.0 && position.y == 0.0;
}
