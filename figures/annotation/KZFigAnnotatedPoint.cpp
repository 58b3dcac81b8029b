/*
 * Draws a point mark with an optional text label that stands at a second control point. The point
 * count carries the state: 2 with a label, 1 after the label has been removed. Recalculate copies
 * the control points into the point shape and the line base, which hit testing and geometry rely
 * on. DrawFigure also measures the label, and GetBoundingRect uses that size until the next
 * drawing.
 */
#include "figures/annotation/KZFigAnnotatedPoint.h"

#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "core/KZTextBlock.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZFigCircleBase.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

KZ_IMPLEMENT_SERIAL(KZFigAnnotatedPoint, KZFigure, 1)

namespace {

constexpr int kPointStringId = 2;
// Half the side of the square a point without label is bounded by.
constexpr int kBareHalfSide = 5;
const QString kSection = QStringLiteral("AnnotatedPoint");

} // namespace

KZFigAnnotatedPoint::KZFigAnnotatedPoint()
    : KZFigLineBase(std::make_unique<KZEditDataAnnotatedPoint>())
{
    m_pointData = static_cast<KZEditDataAnnotatedPoint *>(&GetEditData());
    SetShape(&m_point);
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("Generic"));
    GetControlPoints().SetCount(2);
    SetPointCount(2);
    // With this setting off, the record keeps its own initial values and no preference is read.
    if (!ModelSettings().newFigureDefaults)
        return;
    ReadCurrentStyle(*m_pointData);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    m_pointData->centreMark = store.GetInt(kSection, QStringLiteral("Centre"));
    m_pointData->size = store.GetInt(kSection, QStringLiteral("Size"));
    m_pointData->font.Copy(store.GetFont(kSection, QStringLiteral("Font")));
}

void KZFigAnnotatedPoint::GiveLabel(const QString &label)
{
    m_labelled = true;
    m_pointData->label = label;
}

// The record already holds the new text, so the caller has to say whether there was a label
// before. Only a change between empty and not empty alters the point count; a new label starts at
// a fixed offset from the point.
void KZFigAnnotatedPoint::LabelEdited(bool hadLabel)
{
    const bool hasLabel = !m_pointData->label.isEmpty();
    if (hadLabel && !hasLabel) {
        SetPointCount(1);
    } else if (!hadLabel && hasLabel) {
        SetPointCount(2);
        KZControlPointArray &points = GetControlPoints();
        points.GetPointRef(1) =
            points.GetPoint(0) + KZVector(kNewLabelOffset, kNewLabelOffset);
    }
    Recalculate();
}

void KZFigAnnotatedPoint::DrawFigure(KZDC &dc, int)
{
    m_mark.SetPen(GetPen());
    m_mark.SetBrush(GetBrush());
    Recalculate();
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    // Sized on a copy, so the record keeps its unscaled font. Outside MM_TEXT a size of 20 at
    // scale 0.5 becomes 10.
    KZLogFont font;
    font.Copy(m_pointData->font);
    font.size = dc.GetMapMode() == MM_TEXT ? font.logFont.height
                                           : SaturateToInt(font.size * scale);
    m_mark.DrawPointMark(dc, points.GetScaledPoint(0), m_pointData->centreMark,
                         SaturateToInt(m_pointData->size * scale));
    if (GetPointCount() < 2)
        return;
    const QSize size =
        DrawTextCentredAt(dc, m_pointData->label, points.GetScaledPoint(1), TA_CENTER, font);
    m_labelWidth = size.width();
    m_labelHeight = size.height();
}

void KZFigAnnotatedPoint::CopyStyleFrom(const KZFigure &other)
{
    KZFigure::CopyStyleFrom(other);
    const auto *circle = dynamic_cast<const KZEditDataCircle *>(&other.GetEditData());
    // A circle hands over its centre mark, provided both its record and its type id say it is one.
    if (circle && KZFigCircleBase::IsCircleType(other.GetTypeId()))
        m_pointData->centreMark = circle->centreMark;
}

void KZFigAnnotatedPoint::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigAnnotatedPoint::CreateEditData() const
{
    auto data = std::make_unique<KZEditDataAnnotatedPoint>();
    data->CopyFrom(*m_pointData);
    return data;
}

// Returns a separate copy that belongs to the caller, so later moves of the figure do not reach
// it.
std::unique_ptr<GADBase> KZFigAnnotatedPoint::CreateGeometry() const
{
    auto point = std::make_unique<GADPoint>();
    point->CopyFrom(m_point);
    return point;
}

void KZFigAnnotatedPoint::DrawControlPoints(KZDC &dc)
{
    if (GetPointCount() == 2) {
        KZControlPointArray &points = GetControlPoints();
        // A helper line ties the label to its point. The previous pen goes back before the base
        // class draws the handles.
        const KZGdiPen previous =
            dc.SelectObject(KZGdiPen{PS_SOLID, 0, ModelSettings().workingLineColour});
        const KZPoint a = points.GetScaledPoint(0);
        const KZPoint b = points.GetScaledPoint(1);
        dc.MoveTo(SaturateToInt(a.x), SaturateToInt(a.y));
        dc.LineTo(SaturateToInt(b.x), SaturateToInt(b.y));
        dc.SelectObject(previous);
    }
    KZFigure::DrawControlPoints(dc);
}

KZRect KZFigAnnotatedPoint::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    if (GetPointCount() == 2) {
        // The scale is set to 1 for the calculation, so that scaled points come out in document
        // units, and has to be restored before returning.
        if (documentUnits)
            points.SetScale(1.0);
        const KZRect line = KZFigLineBase::GetBoundingRect(documentUnits);
        const KZPoint centre = points.GetScaledPoint(1);
        const int x = SaturateToInt(centre.x);
        const int y = SaturateToInt(centre.y);
        const int hw = m_labelWidth / 2;
        const int hh = m_labelHeight / 2;
        const KZRect label{x - hw, y - hh, x + hw, y + hh};
        if (documentUnits)
            points.SetScale(scale);
        return UnionRect(line, label);
    }
    const KZPoint &p = m_point.position;
    const KZRect square{SaturateToInt(p.x) - kBareHalfSide, SaturateToInt(p.y) - kBareHalfSide,
                        SaturateToInt(p.x) + kBareHalfSide, SaturateToInt(p.y) + kBareHalfSide};
    if (documentUnits)
        return square;
    // Scaled in thousandths: at scale 1.5 an edge at 100 becomes 150.
    const int thousandths = SaturateToInt(scale * 1000.0);
    return {MulDiv(square.left, thousandths, 1000), MulDiv(square.top, thousandths, 1000),
            MulDiv(square.right, thousandths, 1000), MulDiv(square.bottom, thousandths, 1000)};
}

bool KZFigAnnotatedPoint::HitTest(const KZPoint &p, double tolerance)
{
    // The line base never hits a line of no length: a point without label is hit at itself.
    if (m_point.IsNear(p, tolerance))
        return true;
    // With a label, the line between point and label can be hit as well.
    return GetPointCount() == 2 && KZFigLineBase::HitTest(p, tolerance);
}

void KZFigAnnotatedPoint::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                          const KZPoint &previous, bool link, bool force)
{
    KZControlPointArray &points = GetControlPoints();
    if (index < 0 || index >= points.GetCount() ||
        !CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    // Moving the point takes the label along by the same shift, so this has to run before point 0
    // is overwritten. From (100, 100) to (150, 100), a label at (300, 200) goes to (350, 200).
    if (index == 0)
        points.GetPointRef(1) = points.GetPoint(1) + (attracted.position - points.GetPoint(0));
    points.GetPointRef(index) = attracted.position;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

// Point shape and line ends are set together, so that neither is left at an old position.
void KZFigAnnotatedPoint::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    m_point.position = points.GetPoint(0);
    SetLineEnds(points.GetPoint(0), points.GetPoint(1));
}

KZPoint KZFigAnnotatedPoint::GetEndPoint(int)
{
    // Every index gets the same empty value, as the figure offers no line end.
    return KZPoint(kEmptyValue, kEmptyValue);
}

int KZFigAnnotatedPoint::OtherEnd(int) const
{
    return 0;
}

QString KZFigAnnotatedPoint::GetStatusText() const
{
    return KZString(kPointStringId);
}
