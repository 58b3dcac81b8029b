/*
 * Gives a shape its default behaviour, which is to lie far from every point, cross nothing and
 * offer nothing, and holds the helpers with which derived shapes build what they do offer. A
 * candidate, guide or crossing takes its name and strength from the AttractOptions entry that its
 * family indexes, so the family must be a valid index there. IsOffered asks the same table whether
 * a family takes part at a figure count; the building helpers do not ask, so their caller tests it
 * first. The near and on tests rest on DistanceExtended, so overriding that changes them too.
 */
#include "model/GADBase.h"

#include "model/GADAttractedPointArray.h"
#include "model/GADRelationshipArray.h"
#include "model/KZAOptionArray.h"

#include <algorithm>
#include <cmath>

namespace {
// Crossings lie within 0.1 of a segment and a little off a curve; boxes farther apart than
// this meet nowhere.
constexpr double kCrossingSlack = 1.0;
} // namespace

bool GADBase::IsOffered(int family, int figureCount)
{
    return AttractOptions()[family].IsOffered(figureCount);
}

namespace {

// Family and attraction kind are separate because they can differ: AddCrossing reads the
// intersection option but records kind 0. The position is left as the point's constructor set it,
// for the caller to fill in.
void MakeCandidate(GADAttractedPoint &point, int family, int attractionKind, int linkKind)
{
    const KZAttractOption &option = AttractOptions()[family];
    point.name = option.name;
    point.strength = option.strength;
    point.attractionKind = attractionKind;
    point.link.kind = linkKind;
}

} // namespace

GADAttractedPoint GADBase::Candidate(int family, int attractionKind, int linkKind)
{
    GADAttractedPoint point;
    MakeCandidate(point, family, attractionKind, linkKind);
    return point;
}

GADAttractedPoint &GADBase::AddCandidate(GADAttractedPointArray &points, int family,
                                         int attractionKind, int linkKind)
{
    GADAttractedPoint &point = points.AddNew();
    MakeCandidate(point, family, attractionKind, linkKind);
    return point;
}

// The guide takes ownership of the shape and passes it on to the list, so the pointer the caller
// moved in is null afterwards.
void GADBase::AddGuide(GADRelationshipArray &guides, std::unique_ptr<GADBase> shape, int family,
                       int partIndex, int choice)
{
    const KZAttractOption &option = AttractOptions()[family];
    GADRelationship guide;
    guide.shape = std::move(shape);
    guide.partIndex = partIndex;
    guide.strength = option.strength;
    guide.name = option.name;
    guide.attractionKind = family;
    guide.link.choice = choice;
    guides.Add(std::move(guide));
}

void GADBase::AddCrossing(GADAttractedPointArray &points, const KZPoint &p)
{
    GADAttractedPoint point = Candidate(KZAK_INTERSECTION, 0, KZLL_FREE);
    point.position = p;
    points.Add(point);
}

bool GADBase::MayMeet(const GADBase &other) const
{
    // Both boxes grow by the slack, so a gap of up to 2 still counts as meeting: a box ending at x
    // = 10 and one starting at x = 12 pass, since 10 + 1 reaches 12 - 1. An empty box on either
    // side gives false.
    return GetBounds().Meets(other.GetBounds(), kCrossingSlack);
}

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

GADBounds GADBase::GetBounds() const
{
    return {};
}

GADBase *GADBase::GetEdge(int)
{
    return this;
}

KZPoint GADBase::PointAt(const KZParameter &) const
{
    return {0.0, 0.0};
}

void GADBase::Recalc() {}
