/*
 * Keeps a third control point on the line through the first two and draws from the first to the
 * third. Moves and creation clicks write the points, restore that alignment and then recalculate.
 * FootOnRay projects the third point when it is placed itself; otherwise it is derived from the
 * other two.
 */
#include "figures/geometry/KZFigLineRay.h"

#include "core/KZNumeric.h"

KZ_IMPLEMENT_SERIAL(KZFigLineRay, KZFigLine, 1)

namespace {

constexpr int kStart = 0;
constexpr int kThrough = 1;
constexpr int kEnd = 2;

} // namespace

KZFigLineRay::KZFigLineRay()
{
    GetControlPoints().SetCount(3);
    SetPointCount(3);
    SetTypeId(kTypeId);
}

KZColorRef KZFigLineRay::GetControlPointColour(int index) const
{
    return index == kEnd ? kEndHandleColour : KZFigLine::GetControlPointColour(index);
}

KZPoint KZFigLineRay::FootOnRay(const KZPoint &p) const
{
    const KZPoint start = GetControlPoints().GetPoint(kStart);
    const KZVector direction = GetControlPoints().GetPoint(kThrough) - start;
    const double squared = direction.dx * direction.dx + direction.dy * direction.dy;
    if (squared == 0.0)
        return start;
    const KZVector along = p - start;
    // The factor is not clamped, so the foot may lie behind the start or past the through point.
    // With start (0, 0), through point (4, 0) and p (6, 3) it is 24 / 16 = 1.5, giving (6, 0).
    return start + direction * ((along.dx * direction.dx + along.dy * direction.dy) / squared);
}

void KZFigLineRay::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                   const KZPoint &previous, bool link, bool force)
{
    if (index < kStart || index > kEnd || GetControlPoints().GetCount() <= kEnd ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    KZControlPointArray &points = GetControlPoints();
    if (index == kEnd) {
        points.GetPointRef(kEnd) = FootOnRay(attracted.position);
    } else {
        // The old end and its distance from the start must be read before the moved point is
        // overwritten, because the new end is built from both.
        const KZPoint oldEnd = points.GetPoint(kEnd);
        const double reach = PointDistance(points.GetPoint(kStart), oldEnd);
        points.GetPointRef(index) = attracted.position;
        const KZPoint start = points.GetPoint(kStart);
        KZVector u = points.GetPoint(kThrough) - start;
        u.SetLength(reach);
        const KZPoint ahead = start + u;
        const KZPoint behind = start - u;
        // Of the two places at the old distance, the one nearer the old end is taken. With start
        // (0, 0), end (-5, 0) and the through point moved to (4, 3), the choice is between (4, 3)
        // and (-4, -3), and the second wins.
        points.GetPointRef(kEnd) =
            PointDistance(behind, oldEnd) < PointDistance(ahead, oldEnd) ? behind : ahead;
    }
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigLineRay::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    const int step = GetCreationStep();
    if (step > kEnd || GetControlPoints().GetCount() <= kEnd)
        return;
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    if (step == kEnd) {
        points.GetPointRef(kEnd) = FootOnRay(attracted.position);
    } else {
        for (int i = step; i <= kEnd; ++i)
            points.GetPointRef(i) = attracted.position;
    }
    Recalculate();
}

bool KZFigLineRay::NextCreationStep()
{
    const int step = GetCreationStep() + 1;
    SetCreationStep(step);
    if (step != kEnd + 1)
        return false;
    Recalculate();
    return true;
}

KZPoint KZFigLineRay::GetEndPoint(int end)
{
    return GetControlPoints().GetPoint(end == 1 || end == 2 ? kStart : kThrough);
}

void KZFigLineRay::Reflect(const GADLine &mirror)
{
    KZFigLineBase::Reflect(mirror);
    Recalculate();
}

KZFigLine::Ends KZFigLineRay::DrawnEnds(const LinePoints &points) const
{
    return {points.at(kStart), points.at(kEnd)};
}
