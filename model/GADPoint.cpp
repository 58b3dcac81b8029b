/*
 * Lets a lone position take part wherever a shape is expected. Distance, nearest point and bounds
 * are read straight from the stored position, so nothing has to be recomputed after it changes.
 * For snapping it offers that position itself, and it yields a crossing when another shape reports
 * the position as lying on it.
 */
#include "model/GADPoint.h"

#include "model/GADAttractedPointArray.h"
#include "model/KZAOptionArray.h"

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

// The comparison is exact: (0, 0) counts as null, (0.001, 0) does not.
bool GADPoint::IsNull() const
{
    return position.x == 0.0 && position.y == 0.0;
}

void GADPoint::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    if (!IsOffered(KZAK_POINT, figureCount))
        return;
    GADAttractedPoint point = Candidate(KZAK_POINT, KZAK_POINT, KZLL_LOCKEDTOPOINT);
    point.position = position;
    points.Add(point);
}

void GADPoint::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                int figureCount) const
{
    // No box test: some shapes count as on them points beyond their boxes (a sector's
    // extended radius, a rounded rectangle's edge line within the selection tolerance).
    if (other && IsOffered(KZAK_INTERSECTION, figureCount) && other->IsOn(position))
        AddCrossing(points, position);
}

GADBounds GADPoint::GetBounds() const
{
    GADBounds bounds;
    bounds.Include(position);
    return bounds;
}
