/*
 * Turns a rectangle into an area that attracts as a whole: NearestPoint stores a place inside the
 * box as one number and PointAt turns that number back into a point. The remaining overrides call
 * GADBase directly, which bypasses whatever GADRectangle would offer.
 */
#include "model/GADFilledRect.h"

#include "model/KZParameter.h"

#include <cmath>

double GADFilledRect::DistanceExtended(const KZPoint &p) const
{
    // The inside test has to come first, since the rectangle's distance is used for points outside
    // only.
    if (ContainsPoint(p))
        return 0.0;
    return GADRectangle::DistanceExtended(p);
}

KZPoint GADFilledRect::NearestPoint(const KZPoint &p, KZParameter &param, bool) const
{
    param = GetInteriorParameter(p);
    return p;
}

KZPoint GADFilledRect::PointAt(const KZParameter &param) const
{
    // The whole part counts thousandths of side1 and the fraction is the share of side2: t = 250.5
    // lands a quarter along side1 and halfway along side2. floor keeps the fraction in 0 to 1 for
    // negative t too.
    const double whole = std::floor(param.t);
    return corners[0] + side1 * (whole / 1000.0) + side2 * (param.t - whole);
}

std::unique_ptr<GADBase> GADFilledRect::Clone() const
{
    auto clone = std::make_unique<GADFilledRect>();
    clone->CopyFrom(*this);
    return clone;
}

void GADFilledRect::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    GADBase::AddSnapPoints(points, figureCount);
}

void GADFilledRect::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                     int figureCount) const
{
    GADBase::AddIntersections(other, points, figureCount);
}

void GADFilledRect::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                             int figureCount) const
{
    GADBase::AddExtendedIntersections(other, points, figureCount);
}

void GADFilledRect::AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points,
                                               int drawnKind, int figureCount) const
{
    GADBase::AddPointsFromExternalPoint(source, points, drawnKind, figureCount);
}

void GADFilledRect::AddRelationships(KZPoint start, GADRelationshipArray &guides,
                                     const GADBase *drawn, int figureCount) const
{
    GADBase::AddRelationships(start, guides, drawn, figureCount);
}
