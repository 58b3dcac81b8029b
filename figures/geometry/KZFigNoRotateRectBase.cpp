/*
 * Holds the box as two shapes, the inherited edges and a filled rectangle, and presents the filled
 * one as its geometry. Recalculate refreshes both from the four corners and has to run after a
 * corner changes, or the filled shape keeps the old box. SetBoxShape sets both from another box
 * instead.
 */
#include "figures/geometry/KZFigNoRotateRectBase.h"

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigNoRotateRectBase, KZFigRectBase, 1)

namespace {

// Its own creation and moves snap to the grid only.
constexpr int kGridOnly = 1;

} // namespace

KZFigNoRotateRectBase::KZFigNoRotateRectBase()
{
    // This runs after the base constructor, so the filled shape is the one that stands.
    SetShape(&m_filled);
    SetLinksAllowed(false);
    SetAttractionLevelCap(kGridOnly);
}

std::unique_ptr<GADBase> KZFigNoRotateRectBase::CreateGeometry() const
{
    auto filled = std::make_unique<GADFilledRect>();
    filled->CopyFrom(m_filled);
    return filled;
}

void KZFigNoRotateRectBase::Rotate(double degrees, const KZPoint &centre)
{
    TurnMiddleOnly(degrees, centre);
}

KZRect KZFigNoRotateRectBase::GetBoundingRect(bool documentUnits)
{
    if (GetControlPoints().GetCount() < kCorners)
        return KZRect();
    GADRectangle box = CornerRectangle(documentUnits);
    const double halfPen = HalfPenWidth();
    box.Inflate(halfPen, halfPen);
    return box.GetBoundingRect();
}

void KZFigNoRotateRectBase::Recalculate()
{
    // The edges give the hit box the drawing's search asks first.
    KZFigRectBase::Recalculate();
    const KZControlPointArray &points = GetControlPoints();
    // With fewer than four corners the filled shape keeps its previous value.
    if (points.GetCount() < kCorners)
        return;
    m_filled.SetCorners(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                        points.GetPoint(3));
}

void KZFigNoRotateRectBase::SetBoxShape(const GADRectangle &box)
{
    SetRectangle(box);
    m_filled.CopyFrom(box);
}

KZPoint KZFigNoRotateRectBase::GetEndPoint(int end)
{
    return GetControlPoints().At(end == 0 ? 3 : 2).GetStoredPoint();
}
