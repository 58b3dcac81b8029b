#pragma once

#include "figures/geometry/KZHalfPen.h"
#include "model/GADRectangle.h"
#include "model/KZFigure.h"

#include <array>
#include <cstdint>

// The base of every box with four draggable corners, points 0-3 in cyclic order (0 where the
// drag started, 2 where it ended, 1 on the horizontal through 0, 3 on its vertical), with
// edges 1-4 from corner 0 to 1 ... 3 back to 0. The box may be rotated; its shape is handled
// as a parallelogram. The kinds make the control points and the record.
class KZFigRectBase : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigRectBase)

public:
    static constexpr int kCorners = 4;

    KZFigRectBase();

    std::unique_ptr<GADBase> CreateGeometry() const override;
    // The four edges as line shapes numbered 1-4; part -1 gives all of them.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // The corners' box grown by half the pen width.
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override; // the box of the four sides
    // Moves the corner; the opposite corner stays and the sides keep their directions, and
    // with Shift their ratio too.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // Step 0 puts every corner at the press; step 2 spans the box to the mouse, a square of
    // the smaller extent with Shift.
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Steps 0, 2, then complete.
    bool NextCreationStep() override;
    // The corners into the shape.
    void Recalculate() override;
    int CountParts() const override;

    const GADRectangle &GetRectangle() const { return m_rectangle; }

protected:
    // The creation step that follows the drag's corner.
    static constexpr int kDragStep = 2;

    // Half the pen width in whole hundredths of a millimetre, from the thickness text read
    // in points.
    int HalfPenWidth() const;
    // The corners at display positions, or in document units.
    GADRectangle CornerRectangle(bool documentUnits);
    // That rectangle's bounding box, kept while the control points keep their stamp (which a
    // new scale or frame changes too): every box is asked for its bounds twice a repaint.
    KZRect CornerBounds(bool documentUnits);
    // A shape other than the corners' own (a box widened to what it draws).
    void SetRectangle(const GADRectangle &box) { m_rectangle.CopyFrom(box); }
    // Moves the box so that its middle follows the turn; its size and its sides stay.
    void TurnMiddleOnly(double degrees, const KZPoint &centre);
    // Corner 2 at p, 1 and 3 on the box from corner 0: the free drag.
    void SpanBox(const KZPoint &p);
    // The square of the smaller extent from corner 0 towards p.
    void SpanSquare(const KZPoint &p);

private:
    struct KeptBounds
    {
        uint64_t stamp = 0; // never a stamp handed out
        KZRect box;
    };

    GADRectangle m_rectangle;
    KZHalfPen m_halfPen;
    std::array<KeptBounds, 2> m_cornerBounds; // display positions, document units
};
