/*
 * Keeps a circle inscribed in a square whose four corners are the control points. Creation and
 * editing rewrite the corners, and Recalculate then derives centre and radius from them. The
 * bounding box and the drawing anchors are also taken from the corners, so all four must be
 * updated together. Creation runs through steps 0, 2 and 3.
 */
#include "figures/geometry/KZFigCircle.h"

#include "core/KZLengthValue.h"
#include "core/KZNumeric.h"
#include "model/GADRectangle.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigCircle, KZFigCircleBase, 1)

namespace {

constexpr int kCorners = 4;
// The creation step that follows the drag's corner.
constexpr int kDragStep = 2;

} // namespace

KZFigCircle::KZFigCircle()
{
    SetUpPoints(kCorners, kTypeId);
}

void KZFigCircle::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    // Half of each side leaving corner 0, added to that corner, gives the centre even when the
    // square is rotated. Corners (0,0), (100,0), (100,100), (0,100) give centre (50,50) and radius
    // 50.
    const KZVector u = (points.GetPoint(1) - p0) * 0.5;
    const KZVector w = (points.GetPoint(3) - p0) * 0.5;
    SetCircle(p0 + u + w, w.Length());
}

void KZFigCircle::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    if (!PlaceCreationLink(attracted))
        return;
    KZControlPointArray &points = GetControlPoints();
    const KZPoint &p = attracted.position;
    if (GetCreationStep() == 0) {
        // With all corners on one point the radius is zero until the drag begins.
        for (int i = 0; i < kCorners; ++i)
            points.GetPointRef(i) = p;
    } else if (GetCreationStep() == kDragStep) {
        const KZPoint p0 = points.GetPoint(0);
        const double dx = p.x - p0.x;
        const double dy = p.y - p0.y;
        // The smaller extent sets the side and each axis keeps its own sign. From (100,100) to
        // (180,70) the side is 30, so corner 2 is (130,70), corner 1 (130,100) and corner 3
        // (100,70).
        const double side = std::fabs(dx) < std::fabs(dy) ? std::fabs(dx) : std::fabs(dy);
        const double sx = dx < 0.0 ? -side : side;
        const double sy = dy < 0.0 ? -side : side;
        points.GetPointRef(2) = KZPoint(p0.x + sx, p0.y + sy);
        points.GetPointRef(1).x = p0.x + sx;
        points.GetPointRef(3).y = p0.y + sy;
    }
    Recalculate();
}

bool KZFigCircle::NextCreationStep()
{
    Recalculate();
    if (GetCreationStep() == 0) {
        // Step 1 is skipped because the second click fixes corner 2, and corners 1 and 3 follow
        // from it.
        SetCreationStep(kDragStep);
        return false;
    }
    if (GetCreationStep() == kDragStep)
        SetCreationStep(kDragStep + 1);
    return true;
}

void KZFigCircle::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                  const KZPoint &previous, bool link, bool force)
{
    if (index < 0 || index >= kCorners ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    KZControlPointArray &points = GetControlPoints();
    GADRectangle square(points.At(0).GetStoredPoint(), points.At(1).GetStoredPoint(),
                        points.At(2).GetStoredPoint(), points.At(3).GetStoredPoint());
    // Moving one corner also moves its neighbours, so the whole square is computed first and all
    // four corners are written back.
    square.MoveCornerKeepAspect(index, attracted.position);
    for (int i = 0; i < kCorners; ++i)
        points.GetPointRef(i) = square.corners[size_t(i)];
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

KZRect KZFigCircle::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    const double factor = documentUnits ? 1.0 : scale;
    double minX = points.GetPoint(0).x;
    double maxX = minX;
    double minY = points.GetPoint(0).y;
    double maxY = minY;
    // Every corner is compared, since a drag up or left, or a rotated square, can put any of them
    // at an extreme.
    for (int i = 1; i < kCorners; ++i) {
        const KZPoint p = points.GetPoint(i);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    KZLengthValue thickness;
    thickness.unit = kzLengthPoint;
    thickness.defaultUnit = kzLengthPoint;
    const int halfPen = SaturateToInt(thickness.LengthFromText(GetEditData().lineThickness) / 2.0);
    return {SaturateToInt(minX * factor) - halfPen, SaturateToInt(minY * factor) - halfPen,
            SaturateToInt(maxX * factor + 1) + halfPen, SaturateToInt(maxY * factor + 1) + halfPen};
}

KZPoint KZFigCircle::GetEndPoint(int end)
{
    return GetControlPoints().At(end == 0 ? 3 : 2).GetStoredPoint();
}

std::array<KZPoint, 4> KZFigCircle::GetAnchors() const
{
    const KZControlPointArray &points = GetControlPoints();
    std::array<KZPoint, 4> anchors;
    for (int i = 0; i < kCorners; ++i) {
        const KZPoint a = points.GetPoint(i);
        // The modulo closes the ring, so the last anchor lies between corners 3 and 0. In a square
        // these middles are where the circle touches the sides.
        anchors[size_t(i)] = a + (points.GetPoint((i + 1) % kCorners) - a) * 0.5;
    }
    return anchors;
}
