#pragma once

#include "figures/annotation/KZEditDataUnitCircle.h"
#include "figures/geometry/KZFigLineBase.h"
#include "model/GADRectangle.h"

// The trigonometry teaching circle: centre at point 0, point 1 on the circle giving the
// radius and the angle. It draws its diameters as axes with a tenth-of-radius scale, the
// radius to the point, the sine, cosine, tangent and cotangent segments of the angle with a
// pen each, and an arc or a sector marking the angle. While it is selected the arrow and
// paging keys turn the radius; its variables give the angle and the four function values.
class KZFigUnitCircle : public KZFigLineBase
{
    KZ_DECLARE_SERIAL(KZFigUnitCircle)

public:
    static constexpr int kTypeId = 32998;

    // Two points and a record of the "Current" style and the "UnitCircle" keys.
    KZFigUnitCircle();

    // Axes and scale, the circle, the cotangent and tangent segments with their axes, the
    // angle mark, sine, cosine and the radius; also the box that hits and bounds use.
    void DrawFigure(KZDC &dc, int outputKind) override;
    bool WantsKeys() const override { return true; }
    // Up and Down turn the radius 1 degree, Page Up and Page Down 5 degrees, Home back to 0.
    // Each turn is one undo step of the view's drawing, which is marked changed; a locked
    // circle takes the key and stays.
    bool OnKeyDown(unsigned key, unsigned repeat, unsigned flags, KZP3View *view) override;

    // "$degrees", "$radians" (a whole number of degrees as an exact multiple of pi), "$sin",
    // "$cos", "$tan", "$cot".
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // The circle offers no points of its own.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) override;
    // The box of the last drawing or change; with documentUnits worked out at scale 1.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Inside the box of everything drawn.
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override;
    // Points 0 and 1 into the line of the base, and the boxes of the figure's extents.
    void Recalculate() override;

    KZEditDataUnitCircle &GetCircleData() { return *m_circleData; }
    const KZEditDataUnitCircle &GetCircleData() const { return *m_circleData; }

    // The anticlockwise angle of the radius from the positive x direction, in [0, 2 pi); a
    // radius within 0.01 radian below the x axis, or of no length, counts as 0.
    static double AngleOf(const KZVector &radius);

private:
    struct Layout;
    // The figure's geometry at the scale: centre, point, radius, tick size, angle and the
    // extents that the tangent and cotangent axes reach.
    Layout Measure(double scale) const;
    // The box around everything the layout draws, its corners times factor.
    static GADRectangle BoxOf(const Layout &layout, double factor);
    // The box in display units and in document units.
    void SetBoxes(const Layout &layout, double scale);
    void DrawAxes(KZDC &dc, const Layout &layout) const;
    // The tangent (its axis upright through x + r) or the cotangent (its axis across through
    // y + r) from the point, and that axis with its ticks.
    void DrawTangentLine(KZDC &dc, const Layout &layout, bool upright) const;
    void DrawAngleMark(KZDC &dc, const Layout &layout);

    KZEditDataUnitCircle *m_circleData; // the figure's record, typed
    GADRectangle m_box;                 // around everything drawn, display units
    GADRectangle m_hitBox;              // the same in document units
};
