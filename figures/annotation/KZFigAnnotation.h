#pragma once

#include "core/KZPoint.h"
#include "document/KZAnnotationFigure.h"
#include "figures/annotation/KZEditDataAnnotation.h"
#include "model/GADFilledRect.h"
#include "model/KZFigure.h"
#include "model/KZParameter.h"

// A text box joined by a leader to a point on another figure (control point 0, the anchor).
// Its lines come from a template whose "$" variables the anchored figure expands again each
// time it changes; the box (corners 1-4, corner 1 fixed) always takes the size of its text.
class KZFigAnnotation : public KZFigure, public KZAnnotationFigure
{
    KZ_DECLARE_SERIAL(KZFigAnnotation)

public:
    static constexpr int kTypeId = 32970;
    // The link kind of an anchor dragged by hand: the solver leaves it where it is.
    static constexpr int kAnchorLinkKind = 16;

    // Its box style, font, leader and gaps from section "Annotation".
    KZFigAnnotation();

    KZEditDataAnnotation &GetAnnotationData() { return *m_annotationData; }
    const KZEditDataAnnotation &GetAnnotationData() const { return *m_annotationData; }
    // The anchor's place along the anchored figure.
    KZParameter GetAnchorParameter() const;
    // The box in display units: left, top (the larger y), right, bottom, as last drawn.
    const KZRect &GetBox() const { return m_box; }
    // Where the leader leaves the box for the anchor, display units.
    KZPoint FindAttachPoint() const;
    // The template, as the dialog gives it back: the lines are made again from it.
    void SetTemplate(const QString &text);

    void TakeTip(const KZTipInfo &tip, int figureId) override;
    // The text pass of the drawing on the context, then the box fitted; no context, nothing.
    void FitToText(KZDC *dc) override;

    void DrawFill(KZDC &dc) override;
    void DrawFigure(KZDC &dc, int outputKind) override;
    // Expands the template at the parameter with the figure (null: the anchored one).
    void AnchorMoved(const KZParameter &parameter, KZFigure *figure) override;
    void RemapReferences(const KZIdMap &idMap) override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    std::unique_ptr<GADBase> CreateGeometry() const override;
    void Rotate(double degrees, const KZPoint &centre) override;
    // The box only: the anchor stays on its figure.
    void Offset(const KZVector &v) override;
    void DrawControlPoints(KZDC &dc) override;
    // The box grown by the line thickness, with the anchor: the leader is painted too.
    KZRect GetBoundingRect(bool documentUnits) override;
    bool HitTest(const KZPoint &p, double tolerance) override;
    // Only the anchor moves by itself.
    void SetControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &previous,
                         bool link, bool force) override;
    bool CanMoveControlPoint(int index, const GADAttractedPoint &attracted,
                             const KZPoint &position, bool link, bool force) override;
    void LinkControlPoint(int index, const GADAttractedPoint &attracted, const KZPoint &position,
                          bool link, bool force) override;
    void PlaceCreationPoint(const GADAttractedPoint &attracted) override;
    // Steps 0, 1, 3; complete after the third.
    bool NextCreationStep() override;
    void Recalculate() override;
    KZPoint GetEndPoint(int index) override;
    // "Annotation".
    QString GetStatusText() const override;

private:
    // Draws (when draw is set) and measures the lines in the text area of the box; returns the
    // widest line and the total height, display units.
    QSize DrawText(KZDC &dc, bool draw);
    // The box from the measured text: corner 1 stays, the sides take the text's size.
    void FitBox(QSize text);
    void UpdateBoxRect();
    void DrawLeader(KZDC &dc);
    int MeasureLine(KZDC &dc, int index, int &height);

    GADFilledRect m_shape;
    KZRect m_box;
    QPoint m_anchor;
    KZPoint m_attach;
    KZEditDataAnnotation *m_annotationData;
};
