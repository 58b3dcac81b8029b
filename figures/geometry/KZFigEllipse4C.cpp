/*
 * Fits an ellipse into a rectangle held as four control points. The press gathers all corners in
 * one place, the drag spreads them into an axis-parallel box, and later moves go through
 * GADRectangle. Each of these paths ends in Recalculate, which reads the ellipse back from the
 * corners.
 */
#include "figures/geometry/KZFigEllipse4C.h"

#include "core/KZNumeric.h"
#include "model/GADRectangle.h"

KZ_IMPLEMENT_SERIAL(KZFigEllipse4C, KZFigEllipseBase, 1)

namespace {

constexpr int kCorners = 4;
// The creation step that follows the press.
constexpr int kDragStep = 2;

} // namespace

KZFigEllipse4C::KZFigEllipse4C()
{
    SetUpPoints(kCorners, kTypeId);
}

void KZFigEllipse4C::Recalculate()
{
    if (!HasPointsInUse(kCorners))
        return;
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const KZVector u = (points.GetPoint(1) - p0) * 0.5;
    // Point 2 is not read, as the two sides at point 0 fix the box. Corners (0,0), (10,0), (10,6),
    // (0,6) give u (5,0) and w (0,3): centre (5,3), semi-axes 5 and 3.
    const KZVector w = (points.GetPoint(3) - p0) * 0.5;
    SetEllipse(p0 + u + w, u.Length(), w.Length(), u);
}

void KZFigEllipse4C::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint &p = attracted.position;
    if (GetCreationStep() == 0) {
        for (int i = 0; i < kCorners; ++i)
            points.GetPointRef(i) = p;
    } else if (GetCreationStep() == kDragStep) {
        // Point 1 keeps the y and point 3 the x of the press: pressed at (1,1) and dragged to
        // (9,5), they stand at (9,1) and (1,5).
        points.GetPointRef(2) = p;
        points.GetPointRef(1).x = p.x;
        points.GetPointRef(3).y = p.y;
    }
    Recalculate();
}

bool KZFigEllipse4C::NextCreationStep()
{
    Recalculate();
    if (GetCreationStep() == 0) {
        SetCreationStep(kDragStep);
        return false;
    }
    // A further call leaves the step at 3 and again reports completion.
    if (GetCreationStep() == kDragStep)
        SetCreationStep(kDragStep + 1);
    return true;
}

void KZFigEllipse4C::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                     const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    if (index < 0 || index >= kCorners || points.GetCount() < kCorners ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    // The neighbours of the moved corner change too, so all four are written back before the
    // recalculation.
    GADRectangle box(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                     points.GetPoint(3));
    box.MoveCorner(index, attracted.position);
    for (int i = 0; i < kCorners; ++i)
        points.GetPointRef(i) = box.corners[size_t(i)];
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

KZRect KZFigEllipse4C::GetBoundingRect(bool documentUnits)
{
    const GADBounds bounds = TurnedBounds();
    const int halfPen = HalfPen();
    const KZRect rect{SaturateToInt(bounds.minX) - halfPen, SaturateToInt(bounds.minY) - halfPen,
                      SaturateToInt(bounds.maxX + 1) + halfPen,
                      SaturateToInt(bounds.maxY + 1) + halfPen};
    return Scaled(rect, documentUnits);
}

KZPoint KZFigEllipse4C::GetEndPoint(int end)
{
    if (GetControlPoints().GetCount() < kCorners)
        return NoPoint();
    return GetControlPoints().GetPoint(end == 0 ? 3 : 2);
}
