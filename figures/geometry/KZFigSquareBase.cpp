/*
 * Keeps a box square while a corner is dragged and while the box is being created. Corner drags
 * rebuild the other corners from the one opposite; creation drags span a square or, once freed, a
 * plain box.
 */
#include "figures/geometry/KZFigSquareBase.h"

#include "figures/geometry/KZModifierKeys.h"

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigSquareBase, KZFigRectBase, 1)

namespace {

// A zero sign counts as positive.
double SignedAs(double size, double sign)
{
    return sign < 0.0 ? -size : size;
}

} // namespace

void KZFigSquareBase::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                      const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    if (index < 0 || index >= kCorners || points.GetCount() < kCorners ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    // The side from corner 0 to corner 1 gives the square's direction; a collapsed square
    // takes the x axis.
    KZVector u = points.At(1).GetStoredPoint() - points.At(0).GetStoredPoint();
    u.Normalize();
    if (u.IsZero())
        u = KZVector(1.0, 0.0);
    const KZVector n = u.Perpendicular();

    const int opposite = (index + 2) % kCorners;
    const KZPoint e = points.At(opposite).GetStoredPoint();
    const KZVector v = attracted.position - e;
    const double a = v.dx * u.dx + v.dy * u.dy;
    const double b = v.dx * n.dx + v.dy * n.dy;
    // Taking the smaller extent keeps the square within the drag. With the opposite corner at (0,
    // 0) and an upright square, a drag to (30, -20) gives a side of 20 and puts the corner at (20,
    // -20).
    const double side = std::fmin(std::fabs(a), std::fabs(b));
    const KZVector along = u * SignedAs(side, a);
    const KZVector across = n * SignedAs(side, b);
    const bool evenCorner = index % 2 == 0;
    points.GetPointRef(evenCorner ? 1 : 0) = e + along;
    points.GetPointRef(evenCorner ? 3 : 2) = e + across;
    points.GetPointRef(index) = e + along + across;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigSquareBase::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    // Steps other than the drag, or too few points, are left to the rectangle.
    if (GetCreationStep() != kDragStep || GetControlPoints().GetCount() < kCorners) {
        KZFigRectBase::PlaceCreationPoint(attracted);
        return;
    }
    // Calls the figure's version directly, passing over the rectangle's own placing, which would
    // compete with the spans below.
    KZFigure::PlaceCreationPoint(attracted);
    if (!m_square || IsShiftHeld()) {
        SpanBox(attracted.position);
        // Releasing Shift later in the drag does not bring the square back.
        m_square = false;
    } else {
        SpanSquare(attracted.position);
    }
    Recalculate();
}
