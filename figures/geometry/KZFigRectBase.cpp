/*
 * Keeps a four-cornered box in which the control points are the master data and m_rectangle is a
 * shape derived from them. Recalculate copies the points into the shape, so a method that moves
 * points has to run it before the shape is read again; SpanBox and SpanSquare leave that to their
 * caller. Edge lines and bounds are taken straight from the control points, while the hit box and
 * the created geometry come from the shape. During creation, PlaceCreationPoint acts on the step
 * that NextCreationStep has set.
 */
#include "figures/geometry/KZFigRectBase.h"

#include "core/KZNumeric.h"
#include "figures/geometry/KZModifierKeys.h"
#include "model/GADRelationship.h"
#include "model/GADRelationshipArray.h"

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigRectBase, KZFigure, 1)

namespace {

constexpr double kRadiansPerDegree = 3.141592654 / 180.0;

} // namespace

KZFigRectBase::KZFigRectBase()
{
    // The figure gets the address of a member, so a derived kind with a shape of its own must call
    // SetShape again in its constructor.
    SetShape(&m_rectangle);
}

std::unique_ptr<GADBase> KZFigRectBase::CreateGeometry() const
{
    auto rectangle = std::make_unique<GADRectangle>();
    rectangle->CopyFrom(m_rectangle);
    return rectangle;
}

void KZFigRectBase::AddGeometryTo(GADRelationshipArray &shapes, int partIndex)
{
    const KZControlPointArray &points = GetControlPoints();
    if (IsNoAttraction() || points.GetCount() < kCorners)
        return;
    for (int edge = 1; edge <= kCorners; ++edge) {
        // Part -1 lets every edge through, any other value only the edge of that number.
        if (partIndex != -1 && partIndex != edge)
            continue;
        GADRelationship record;
        // The remainder closes the ring: edge 4 joins point 3 to point 4 % 4 = 0.
        record.shape =
            std::make_unique<GADLine>(points.GetPoint(edge - 1), points.GetPoint(edge % kCorners));
        record.firstFigure = this;
        record.firstId = GetId();
        record.partIndex = edge;
        shapes.Add(record);
    }
}

int KZFigRectBase::HalfPenWidth() const
{
    return SaturateToInt(m_halfPen.Of(GetEditData().lineThickness));
}

GADRectangle KZFigRectBase::CornerRectangle(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    // Reading the scale also puts an unset one right.
    const double scale = points.GetScale();
    // Points are held in document units, so only display positions need the factor. At a scale of
    // 0.5 the corner (200, 100) becomes (100, 50).
    const double factor = documentUnits ? 1.0 : scale;
    const auto corner = [&](int i) {
        const KZPoint p = points.GetPoint(i);
        return KZPoint(p.x * factor, p.y * factor);
    };
    return GADRectangle(corner(0), corner(1), corner(2), corner(3));
}

// The kept box holds the bare corners. Callers add the pen or mark margin to their own copy, so a
// change of pen needs no new box here.
KZRect KZFigRectBase::CornerBounds(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    // Reading the scale first: putting an unset one right changes the stamp.
    points.GetScale();
    const uint64_t stamp = points.Stamp();
    KeptBounds &kept = m_cornerBounds[documentUnits ? 1 : 0];
    // A fresh slot has stamp 0, which no array hands out, so the first call for each unit kind
    // fills its slot.
    if (kept.stamp != stamp) {
        kept.box = CornerRectangle(documentUnits).GetBoundingRect();
        kept.stamp = stamp;
    }
    return kept.box;
}

KZRect KZFigRectBase::GetBoundingRect(bool documentUnits)
{
    if (GetControlPoints().GetCount() < kCorners)
        return KZRect();
    KZRect rect = CornerBounds(documentUnits);
    const int halfPen = HalfPenWidth();
    rect.left -= halfPen;
    rect.top -= halfPen;
    rect.right += halfPen;
    rect.bottom += halfPen;
    return rect;
}

// Asks the shape set with SetShape, not m_rectangle, so a derived kind is measured by its own
// outline.
bool KZFigRectBase::HitTest(const KZPoint &p, double tolerance)
{
    return GetShape().IsNear(p, tolerance);
}

GADBounds KZFigRectBase::GetHitBox() const
{
    // The hit test measures from the corners themselves.
    GADBounds box;
    for (const KZPoint &corner : m_rectangle.corners)
        box.Include(corner);
    return box;
}

void KZFigRectBase::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                    const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    // Everything that can refuse the move is asked before the first point is written, so a refused
    // move leaves the box as it was.
    if (index < 0 || index >= kCorners || points.GetCount() < kCorners ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    GADRectangle box(points.At(0).GetStoredPoint(), points.At(1).GetStoredPoint(),
                     points.At(2).GetStoredPoint(), points.At(3).GetStoredPoint());
    if (IsShiftHeld())
        box.MoveCornerKeepAspect(index, attracted.position);
    else
        box.MoveCorner(index, attracted.position);
    // All four corners are written back because the neighbours move too. With corners (0,0),
    // (100,0), (100,50), (0,50), dragging corner 2 to (120,80) takes corner 1 to (120,0) and
    // corner 3 to (0,80).
    for (int i = 0; i < kCorners; ++i)
        points.GetPointRef(i) = box.corners[size_t(i)];
    Recalculate();
    // Linking comes last, when the points and the shape agree again.
    LinkControlPoint(index, attracted, previous, link, force);
}

void KZFigRectBase::TurnMiddleOnly(double degrees, const KZPoint &centre)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    const KZPoint c0 = points.At(0).GetStoredPoint();
    // Half the diagonal from corner 0 to corner 2 is the middle of any parallelogram, so a turned
    // box needs no special case.
    const KZPoint middle = c0 + (points.At(2).GetStoredPoint() - c0) * 0.5;
    const double a = degrees * kRadiansPerDegree;
    const KZVector d = middle - centre;
    const KZPoint turned = centre + KZVector(d.dx * std::cos(a) - d.dy * std::sin(a),
                                             d.dx * std::sin(a) + d.dy * std::cos(a));
    // Each corner gets the same shift, which is why size and direction stay. A middle at (100,0)
    // turned by 90 degrees about (0,0) lands at (0,100), so every corner moves by (-100,100).
    const KZVector shift = turned - middle;
    for (int i = 0; i < kCorners; ++i)
        points.GetPointRef(i) += shift;
    Recalculate();
}

// Corner 0 must already be placed. From (10,10) to p = (50,30), corner 1 becomes (50,10) and
// corner 3 (10,30).
void KZFigRectBase::SpanBox(const KZPoint &p)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    points.GetPointRef(1) = KZPoint(p.x, p0.y);
    points.GetPointRef(2) = p;
    points.GetPointRef(3) = KZPoint(p0.x, p.y);
}

void KZFigRectBase::SpanSquare(const KZPoint &p)
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint p0 = points.GetPoint(0);
    const double dx = p.x - p0.x;
    const double dy = p.y - p0.y;
    // The smaller extent gives the side and each axis keeps its own sign. From (0,0) towards
    // (-30,50) the side is 30 and corner 2 lands at (-30,30); if either extent is zero the square
    // shrinks to a point.
    const double side = std::fmin(std::fabs(dx), std::fabs(dy));
    const double sx = dx < 0.0 ? -side : side;
    const double sy = dy < 0.0 ? -side : side;
    points.GetPointRef(1) = KZPoint(p0.x + sx, p0.y);
    points.GetPointRef(2) = KZPoint(p0.x + sx, p0.y + sy);
    points.GetPointRef(3) = KZPoint(p0.x, p0.y + sy);
}

void KZFigRectBase::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    KZFigure::PlaceCreationPoint(attracted);
    // The press fixes corner 0, from which both span methods later measure. The other three start
    // on it, so the box has no size until the drag.
    if (GetCreationStep() == 0) {
        for (int i = 0; i < kCorners; ++i)
            points.GetPointRef(i) = attracted.position;
    } else if (GetCreationStep() == kDragStep) {
        if (IsShiftHeld())
            SpanSquare(attracted.position);
        else
            SpanBox(attracted.position);
    }
    Recalculate();
}

// Step 1 is skipped. The drag step moves on to 3 and reports completion, and a further call
// reports it again without changing the step.
bool KZFigRectBase::NextCreationStep()
{
    if (GetCreationStep() == 0) {
        SetCreationStep(kDragStep);
        return false;
    }
    if (GetCreationStep() == kDragStep)
        SetCreationStep(kDragStep + 1);
    return true;
}

void KZFigRectBase::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    // With too few points the shape keeps its last corners.
    if (points.GetCount() < kCorners)
        return;
    m_rectangle.SetCorners(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                           points.GetPoint(3));
}

int KZFigRectBase::CountParts() const
{
    return kCorners;
}
