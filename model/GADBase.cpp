#include "model/GADBase.h"

#include <cmath>

double GADBase::DistanceExtended(const KZPoint &) const
{
    return kGADFarDistance;
}

double GADBase::DistanceBounded(const KZPoint &p) const
{
    return DistanceExtended(p);
}

bool GADBase::IsNear(const KZPoint &p, double tolerance) const
{
    return DistanceExtended(p) <= tolerance;
}

bool GADBase::IsNearExtended(const KZPoint &p, double tolerance) const
{
    return DistanceExtended(p) <= tolerance;
}

KZPoint GADBase::NearestPoint(const KZPoint &p, KZParameter &, bool) const
{
    return p;
}

void GADBase::CopyBase(const GADBase &other)
{
    shapeKind = other.shapeKind;
}

std::unique_ptr<GADBase> GADBase::Clone() const
{
    auto clone = std::make_unique<GADBase>();
    clone->CopyBase(*this);
    return clone;
}

bool GADBase::IsNull() const
{
    return true;
}

bool GADBase::IsOn(const KZPoint &p) const
{
    return std::fabs(DistanceExtended(p)) <= kGADOnShapeTolerance;
}

bool GADBase::IsOnExtended(const KZPoint &p) const
{
    return std::fabs(DistanceExtended(p)) <= kGADOnShapeTolerance;
}

void GADBase::AddSnapPoints(GADAttractedPointArray &, int) const {}

void GADBase::AddIntersections(const GADBase *, GADAttractedPointArray &, int) const {}

void GADBase::AddExtendedIntersections(const GADBase *, GADAttractedPointArray &, int) const {}

void GADBase::AddPointsFromExternalPoint(KZPoint, GADAttractedPointArray &, int, int) const {}

void GADBase::AddRelationships(KZPoint, GADRelationshipArray &, const GADBase *, int) const {}

void GADBase::AddRelationshipsWith(const GADBase *, GADRelationshipArray &, int) const {}

GADBase *GADBase::GetEdge(int)
{
    return this;
}

KZPoint GADBase::PointAt(const KZParameter &) const
{
    return {0.0, 0.0};
}

void GADBase::Recalc() {}
