#pragma once

#include "core/KZPointMark1.h"
#include "figures/geometry/KZHalfPen.h"
#include "model/GADCircle.h"
#include "model/KZEditDataCircle.h"
#include "model/KZFigure.h"

#include <array>

// The common part of the circle kinds: the circle as an attraction circle (centre and radius,
// which each kind's Recalculate writes from its control points), the circle record with its
// centre mark, and for every kind the drawing, the measurements, the status text, the bounds,
// the outline points, the attraction shape and the format painter. A kind adds its control
// points, its creation by clicks, its recalculation and its four drawing anchors.
class KZFigCircleBase : public KZFigure
{
    KZ_DECLARE_SERIAL(KZFigCircleBase)

public:
    // The circle kinds' stored type ids.
    static bool IsCircleType(int typeId);
    // A full copy of a circle record (common attributes, mark kind and size): the undo
    // snapshot of every kind that keeps such a record, ellipses and points too.
    static std::unique_ptr<KZEditData> CreateCircleEditData(const KZEditDataCircle &record);

    // A circle record with the "Current" style and the "Circle" centre mark, made for every
    // circle, also one the archive builds to read: the stored record then replaces it.
    KZFigCircleBase();

    // The common attributes; from another circle kind also the centre mark.
    void CopyStyleFrom(const KZFigure &other) override;
    // Device points of the circle from parameter from to to, the short way round in the
    // direction asked, at most kMaxOutlinePoints in all.
    void AppendOutlinePoints(std::vector<QPoint> &points, double from, double to,
                             int part) override;
    // "$centre", "$radius", "$diameter", "$circumference", "$area".
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    bool IsCircular() const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    // CreateCircleEditData of the figure's record.
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // Nothing while there is no circle.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // The square around the circle, grown by half the pen width.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near the circle line, whatever the fill.
    bool HitTest(const KZPoint &p, double tolerance) override;
    GADBounds GetHitBox() const override; // the circle's box
    // The common move: the point goes where it may, the circle follows, the point is linked.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    // "Circle - Centre (x,y)  Radius r" in the user's length unit.
    QString GetStatusText() const override;
    // The circle through the four anchors, then the centre mark.
    void DrawFigure(KZDC &dc, int outputKind) override;
    void DrawFill(KZDC &dc) override;

    const GADCircle &GetCircle() const { return m_circle; }
    // False while the points give no finite circle: nothing is drawn, hit or offered.
    bool HasCircle() const { return m_hasCircle; }
    KZEditDataCircle &GetCircleData() { return *m_circleData; }
    const KZEditDataCircle &GetCircleData() const { return *m_circleData; }

protected:
    // n control points, the point count and the type id: the kind's first construction step.
    void SetUpPoints(int count, int typeId);
    void SetCircle(const KZPoint &centre, double radius);
    // No finite circle: an empty one at the position, offering no attraction shape.
    void ClearCircle(const KZPoint &at);
    // Four points of the circle a quarter turn apart, in order around it, in document units;
    // the base takes them from the centre along the axes.
    virtual std::array<KZPoint, 4> GetAnchors() const;
    // The figure base's link step for the point of the current creation step; false, and
    // nothing done, once the steps are past the points.
    bool PlaceCreationLink(const GADAttractedPoint &attracted);
    // The point of the current creation step takes the position, the first also the second:
    // the creation of the two-point kinds.
    void PlaceTwoPoints(const KZPoint &position);
    // Complete after the second point.
    bool NextTwoPointStep();

private:
    void DrawOutline(KZDC &dc, bool fill);

    GADCircle m_circle;
    bool m_hasCircle = true;
    KZEditDataCircle *m_circleData; // the figure's record, typed
    KZHalfPen m_halfPen;
    KZPointMark1 m_centreMark;
};
