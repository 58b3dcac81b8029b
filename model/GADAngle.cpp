/*
 * Handles an angle mark as four bare points, with no regard to lines between them. Clone goes
 * through CopyFrom, which carries the points and leaves the base fields as the constructor set
 * them.
 */
#include "model/GADAngle.h"

#include "model/GADAttractedPointArray.h"
#include "model/KZAOptionArray.h"

#include <algorithm>

GADAngle::GADAngle() : GADBase(GADSHAPE_ANGLE) {}

void GADAngle::CopyFrom(const GADAngle &other)
{
    points = other.points;
}

double GADAngle::DistanceExtended(const KZPoint &p) const
{
    double least = PointDistance(p, points[0]);
    for (const KZPoint &q : points)
        least = std::min(least, PointDistance(p, q));
    return least;
}

KZPoint GADAngle::NearestPoint(const KZPoint &, KZParameter &, bool) const
{
    return points[2];
}

std::unique_ptr<GADBase> GADAngle::Clone() const
{
    auto clone = std::make_unique<GADAngle>();
    clone->CopyFrom(*this);
    return clone;
}

bool GADAngle::IsNull() const
{
    return std::all_of(points.begin(), points.end(), IsNoPoint);
}

void GADAngle::AddSnapPoints(GADAttractedPointArray &candidates, int figureCount) const
{
    if (!IsOffered(KZAK_ANGLE_MARK, figureCount))
        return;
    // One candidate serves for the three points: its kind and lock stay, and position is
    // overwritten before each Add.
    GADAttractedPoint point = Candidate(KZAK_ANGLE_MARK, KZAK_ANGLE_MARK, KZLL_LOCKEDTOPOINT);
    for (size_t i = 0; i < 3; ++i) {
        point.position = points[i];
        candidates.Add(point);
    }
}
