#pragma once

#include "core/KZPointMark1.h"
#include "document/KZLabelledPointFigure.h"
#include "figures/annotation/KZEditDataAnnotatedPoint.h"
#include "figures/geometry/KZFigLineBase.h"
#include "model/GADPoint.h"

// A marked point with a label beside it: control point 0 is the point, control point 1 the
// centre of the label. Dragging the point carries the label along; the label moves alone.
// Without a label text it has one control point in use and is a plain marked point.
class KZFigAnnotatedPoint : public KZFigLineBase, public KZLabelledPointFigure
{
    KZ_DECLARE_SERIAL(KZFigAnnotatedPoint)

public:
    static constexpr int kTypeId = 33023;
    // Where a label typed for a point without one goes, from the point.
    static constexpr double kNewLabelOffset = 300.0;

    // Made for the tool (the document's new-figure defaults raised): the "Current" style and
    // the "AnnotatedPoint" mark, size and font; otherwise the record's construction values.
    KZFigAnnotatedPoint();

    KZEditDataAnnotatedPoint &GetPointData() { return *m_pointData; }
    const KZEditDataAnnotatedPoint &GetPointData() const { return *m_pointData; }
    const GADPoint &GetPoint() const { return m_point; }

    bool IsLabelled() const override { return m_labelled; }
    void GiveLabel(const QString &label) override;
    QString GetLabel() const override { return m_pointData->label; }
    // The label text changed in the dialog: an emptied label hides the label and its handle,
    // a label typed for a point without one puts it above and right of the point.
    void LabelEdited(bool hadLabel);

    void DrawFigure(KZDC &dc, int outputKind) override;
    // Also takes the centre mark of a circle.
    void CopyStyleFrom(const KZFigure &other) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    // A hairline from the point to the label's handle, then the handles.
    void DrawControlPoints(KZDC &dc) override;
    // The point and the label as last drawn; a point without label a small square round it.
    KZRect GetBoundingRect(bool documentUnits) override;
    // Near the point itself, or near the line to a shown label.
    bool HitTest(const KZPoint &p, double tolerance) override;
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    void Recalculate() override;
    // No end a line could attach to.
    KZPoint GetEndPoint(int index) override;
    int OtherEnd(int index) const override;
    // "Point".
    QString GetStatusText() const override;

private:
    KZEditDataAnnotatedPoint *m_pointData; // the figure's record, typed
    GADPoint m_point;
    KZPointMark1 m_mark;
    int m_labelWidth = 0;
    int m_labelHeight = 0;
    bool m_labelled = false; // not stored
};
