/*
 * Draws a box of text lines and a leader from it to an anchor point on another figure. Control
 * point 0 is the anchor and points 1 to 4 are the box corners; m_box and m_anchor are display
 * copies that UpdateBoxRect renews, and it must run before the text or leader code reads them.
 * AnchorMoved turns the template into lines, DrawText measures or paints them, and FitBox writes
 * the size back into corners 2 to 4. Drawing therefore changes the geometry, and the leader is
 * placed after that. Recalculate passes the corners on to the shape and has to follow a change to
 * them.
 */
#include "figures/annotation/KZFigAnnotation.h"

#include "core/KZArrowMark1.h"
#include "core/KZFont.h"
#include "core/KZLengthValue.h"
#include "core/KZLogPen.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPointMark1.h"
#include "core/KZPreferenceStore.h"
#include "model/GADFactory.h"
#include "model/KZIdMap.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "typeset/KZSEquation.h"

#include <QPolygon>

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigAnnotation, KZFigure, 1)

namespace {

// Counts the anchor at index 0 as well as the four box corners, so loops over the box alone start
// at 1.
constexpr int kCornerCount = 5;
constexpr int kArrowKind = 2;
constexpr int kCircleMark = 3;
constexpr double kPenUnitsPerPointText = 35.2777755;
const QString kSection = QStringLiteral("Annotation");

// A pen width as the thickness text of quarter points.
QString ThicknessText(double width)
{
    // Adding 0.5 before the floor rounds to the nearest quarter point: a width of 18 is 2.04
    // quarters and gives "0.5pt", while a width of 4 is 0.45 quarters and gives "0pt".
    const double quarters = std::floor(width * 4.0 / kPenUnitsPerPointText + 0.5);
    return QString::number(quarters * 0.25) + QStringLiteral("pt");
}

// Has to agree with the choice of x in DrawText, which uses the same values: 1 centres, 2 goes
// right and anything else goes left.
unsigned Alignment(int justify)
{
    switch (justify) {
    case 1:
        return TA_CENTER;
    case 2:
        return TA_RIGHT;
    default:
        return TA_LEFT;
    }
}

// A side scaled to the length; a side of no length stays so.
KZVector Resized(const KZVector &side, double length)
{
    // Only the length changes, not the direction: (30, 40) resized to 100 becomes (60, 80).
    const double now = std::hypot(side.dx, side.dy);
    return now > 0.0 ? side * (length / now) : side;
}

} // namespace

// The base class owns the record; m_annotationData is a typed pointer into it and would dangle if
// the record were replaced without setting it again.
KZFigAnnotation::KZFigAnnotation() : KZFigure(std::make_unique<KZEditDataAnnotation>())
{
    m_annotationData = static_cast<KZEditDataAnnotation *>(&GetEditData());
    SetShape(&m_shape);
    GetControlPoints().SetCount(kCornerCount);
    SetPointCount(kCornerCount);
    SetTypeId(kTypeId);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    KZEditDataAnnotation &data = *m_annotationData;
    const KZLogPen pen = store.GetPen(kSection, QStringLiteral("RectPen"));
    data.lineStyle = pen.GetLineStyle();
    data.lineColour = pen.colour;
    data.lineThickness = ThicknessText(pen.width);
    const KZLogBrush brush = store.GetBrush(kSection, QStringLiteral("RectBrush"));
    data.fillStyle = brush.style;
    data.fillColour = brush.colour;
    data.font.Copy(store.GetFont(kSection, QStringLiteral("Font")));
    data.anchorPenColour = store.GetColour(kSection, QStringLiteral("AnchorPenColor"));
    data.anchorPenStyle = store.GetInt(kSection, QStringLiteral("AnchorPenStyle"));
    data.anchorPenWidth = store.GetString(kSection, QStringLiteral("AnchorPenWidth"));
    data.justify = store.GetInt(kSection, QStringLiteral("Justify"));
    data.anchorGap = store.GetInt(kSection, QStringLiteral("AnchorGap"));
    data.rectCornerOffset = store.GetInt(kSection, QStringLiteral("RectCornerOffset"));
    data.borderGap = store.GetInt(kSection, QStringLiteral("BorderGap"));
    data.arrowSize = store.GetInt(kSection, QStringLiteral("ArrowSize"));
    data.pointSize = store.GetInt(kSection, QStringLiteral("PointSize"));
    // Type 1 is the leader with an arrow head, see DrawLeader. It is set here and not read from
    // the preferences.
    data.anchorType = 1;
}

KZParameter KZFigAnnotation::GetAnchorParameter() const
{
    return GetControlPoints().At(0).GetLink().parameter;
}

void KZFigAnnotation::SetTemplate(const QString &text)
{
    KZTipInfo &tip = m_annotationData->text;
    // Starting from a fresh tip drops the old lines; only the rectangle, tag and value are carried
    // over. The text is read before the tip is overwritten, so AnchorMoved can pass in the tip's
    // own template.
    KZTipInfo fresh;
    const KZRect &rect = tip.GetRect();
    fresh.SetRect(rect.left, rect.top, rect.right, rect.bottom);
    fresh.SetTag(tip.GetTag());
    fresh.SetValue(tip.GetValue());
    fresh.SetTemplate(text);
    tip = fresh;
}

// Neither expands the template nor resizes the box; AnchorMoved and FitToText do that.
void KZFigAnnotation::TakeTip(const KZTipInfo &tip, int figureId)
{
    m_annotationData->text = tip;
    m_annotationData->tipSource = tip.GetTemplate();
    m_annotationData->anchoredId = figureId;
}

void KZFigAnnotation::FitToText(KZDC *dc)
{
    if (!dc)
        return;
    // DrawText works out its positions from m_box even when it only measures, so the box is
    // renewed first.
    UpdateBoxRect();
    const QSize text = DrawText(*dc, false);
    FitBox(QSize(text.width() + 2 * m_annotationData->borderGap,
                 text.height() + 2 * m_annotationData->borderGap));
}

void KZFigAnnotation::UpdateBoxRect()
{
    KZControlPointArray &points = GetControlPoints();
    const KZPoint a = points.GetScaledPoint(1);
    const KZPoint c = points.GetScaledPoint(3);
    // Corners 1 and 3 are diagonal, and min and max put them in order whichever way the box was
    // dragged: (100, 50) and (40, 90) give left 40, top 90, right 100, bottom 50.
    m_box = {SaturateToInt(std::min(a.x, c.x)), SaturateToInt(std::max(a.y, c.y)),
             SaturateToInt(std::max(a.x, c.x)), SaturateToInt(std::min(a.y, c.y))};
    const KZPoint anchor = points.GetScaledPoint(0);
    m_anchor = QPoint(SaturateToInt(anchor.x), SaturateToInt(anchor.y));
}

// Returns the width and gives the height through the reference. A plain line is measured with the
// font selected in the context, so DrawText selects it before calling; a math line brings its font
// in its options. Other line styles count as 0 by 0 and take no room.
int KZFigAnnotation::MeasureLine(KZDC &dc, int index, int &height)
{
    const KZTipInfo &tip = m_annotationData->text;
    const QString line = tip.GetLine(index);
    height = 0;
    switch (tip.GetLineStyle(index)) {
    case kzTipPlainLine: {
        const QSize size = dc.GetTextExtent(line);
        height = size.height();
        return size.width();
    }
    case kzTipMathLine: {
        KZSOptions options;
        options.CopyFrom(m_annotationData->options);
        options.Font.SetValue(m_annotationData->font);
        options.SizeFactor = GetControlPoints().GetScale();
        KZSEquation equation;
        equation.SetText(line, options);
        const KZSMetrics metrics = equation.Measure(dc, options);
        height = metrics.height;
        return metrics.width;
    }
    default:
        return 0;
    }
}

QSize KZFigAnnotation::DrawText(KZDC &dc, bool draw)
{
    KZEditDataAnnotation &data = *m_annotationData;
    const double scale = GetControlPoints().GetScale();
    const double gap = data.borderGap * scale;
    const double left = m_box.left + gap;
    const double right = m_box.right - gap;
    const int top = SaturateToInt(m_box.top - gap);
    const int x = SaturateToInt(data.justify == 1 ? (left + right) / 2
                                : data.justify == 2 ? right
                                                    : left);
    const unsigned alignment = Alignment(data.justify);

    KZLogFont logFont;
    logFont.Copy(data.font);
    // The scale is already worked into the size here, which is why KZFont gets 1.0; passing the
    // scale there too would apply it twice.
    logFont.size =
        dc.GetMapMode() == MM_TEXT ? logFont.logFont.height : SaturateToInt(logFont.size * scale);
    KZFont font(logFont, 1.0);
    font.Select(dc, true);
    if (draw)
        dc.SetBkMode(TRANSPARENT);
    int width = 0;
    int height = 0;
    const KZTipInfo &tip = data.text;
    for (int i = 0; i < tip.GetLineCount(); ++i) {
        int lineHeight = 0;
        const int lineWidth = MeasureLine(dc, i, lineHeight);
        // A measured height may be negative, and without the absolute value the next line would
        // move up over this one.
        lineHeight = std::abs(lineHeight);
        if (draw && tip.GetLineStyle(i) == kzTipPlainLine) {
            dc.SetTextAlign(alignment);
            dc.TextOut(x, top - height, tip.GetLine(i));
        } else if (draw && tip.GetLineStyle(i) == kzTipMathLine) {
            // A math line is placed by its bottom edge, hence lineHeight is subtracted as well; a
            // plain line hangs from its top.
            dc.SetTextAlign(alignment | TA_BOTTOM);
            KZSOptions options;
            options.CopyFrom(data.options);
            options.Font.SetValue(data.font);
            options.SizeFactor = scale;
            KZSEquation equation;
            equation.SetText(tip.GetLine(i), options);
            equation.Draw(dc, x, top - height - lineHeight, options);
        }
        width = std::max(width, lineWidth);
        height += lineHeight;
    }
    font.Release(dc);
    return {width, height};
}

// Takes a size in display units and turns it into control point units, then sets the length of the
// sides 1-2 (width) and 1-4 (height).
void KZFigAnnotation::FitBox(QSize text)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    double w = text.width();
    double h = text.height();
    // Points inside a frame are measured in thousandths of its extent: a width of 50 in a frame
    // 200 wide becomes 250.
    const GADRectangle &frame = points.GetFrame();
    if (!frame.IsNull()) {
        // A group of no extent must not divide by zero.
        const double frameWidth = frame.GetBoundsWidth();
        const double frameHeight = frame.GetBoundsHeight();
        w = w / (frameWidth != 0.0 ? frameWidth : 1.0) * 1000.0;
        h = h / (frameHeight != 0.0 ? frameHeight : 1.0) * 1000.0;
    }
    // The sides keep their directions, so the box grows the way it was dragged. If corners 1 and 2
    // or 1 and 4 coincide there is no direction, and that side stays at zero length.
    const KZPoint corner = points.GetPointRef(1);
    const KZVector first = Resized(points.GetPointRef(2) - corner, w / scale);
    const KZVector second = Resized(points.GetPointRef(4) - corner, h / scale);
    points.GetPointRef(2) = corner + first;
    points.GetPointRef(3) = corner + first + second;
    points.GetPointRef(4) = corner + second;
    // The corners have moved, so both the shape and the display copy must be renewed before the
    // leader or a hit test uses them.
    Recalculate();
    UpdateBoxRect();
}

void KZFigAnnotation::DrawFill(KZDC &dc)
{
    dc.Polygon(GetControlPoints().GetScaledPolygon(1, kCornerCount - 1));
}

// In normal mode the text is painted in the box as it stood and the box takes the measured size
// afterwards, so a changed text reaches the corners through this call.
void KZFigAnnotation::DrawFigure(KZDC &dc, int)
{
    UpdateBoxRect();
    QSize text(0, 0);
    if (GetDrawMode() == kzDrawNormal) {
        text = DrawText(dc, true);
    } else if (GetDrawMode() == kzDrawOutline) {
        dc.Polygon(GetControlPoints().GetScaledPolygon(0, 4));
    }
    const int gap = m_annotationData->borderGap;
    FitBox(QSize(text.width() + 2 * gap, text.height() + 2 * gap));
    // Comes last because the attach point is worked out from the box that FitBox has just set.
    DrawLeader(dc);
}

// The anchor types are 1 for an arrow head, 2 for a round mark and 3 for the bare line; any other
// value draws no leader.
void KZFigAnnotation::DrawLeader(KZDC &dc)
{
    const KZEditDataAnnotation &data = *m_annotationData;
    if (data.anchorType < 1 || data.anchorType > 3)
        return;
    m_attach = FindAttachPoint();
    const double scale = GetControlPoints().GetScale();
    const KZLogPen logPen =
        KZLogPen::FromWidthText(data.anchorPenStyle, data.anchorPenColour, data.anchorPenWidth);
    KZPen pen(logPen, scale);
    pen.Select(dc);
    dc.MoveTo(SaturateToInt(m_attach.x), SaturateToInt(m_attach.y));
    dc.LineTo(m_anchor.x(), m_anchor.y());
    pen.Release(dc);

    // The head is filled in the pen's colour so that it matches the line.
    KZLogBrush fill;
    fill.kind = KZBK_CODE;
    fill.style = KZFS_SOLID;
    fill.colour = data.anchorPenColour;
    const KZPoint anchor(m_anchor.x(), m_anchor.y());
    if (data.anchorType == 1) {
        KZArrowMark1 arrow;
        arrow.SetPen(logPen);
        arrow.SetBrush(fill);
        arrow.DrawArrowMark(dc, anchor, m_attach, kArrowKind,
                            SaturateToInt(data.arrowSize * scale), false);
    } else if (data.anchorType == 2) {
        KZPointMark1 mark;
        mark.SetPen(logPen);
        mark.SetBrush(fill);
        mark.DrawPointMark(dc, anchor, kCircleMark, SaturateToInt(data.pointSize * scale));
    }
}

// Takes the box corner nearest the anchor and mirrors the problem into the frame of the top-left
// corner, so one set of cases serves all four. The result is mirrored back at the end.
KZPoint KZFigAnnotation::FindAttachPoint() const
{
    const double x = m_anchor.x();
    const double y = m_anchor.y();
    const double gap = m_annotationData->anchorGap;
    const double off = m_annotationData->rectCornerOffset;
    struct Corner
    {
        double x, y;
        double xs, ys; // +1 for the left and top corners, -1 for the right and bottom ones
    };
    const Corner corners[] = {{double(m_box.left), double(m_box.top), 1, 1},
                              {double(m_box.left), double(m_box.bottom), 1, -1},
                              {double(m_box.right), double(m_box.top), -1, 1},
                              {double(m_box.right), double(m_box.bottom), -1, -1}};
    // The comparison below is strict, so on equal distances the earlier corner in the list wins,
    // the top-left one first.
    const Corner *nearest = &corners[0];
    double best = std::pow(x - corners[0].x, 2) + std::pow(y - corners[0].y, 2);
    for (const Corner &c : corners) {
        const double d = std::pow(x - c.x, 2) + std::pow(y - c.y, 2);
        if (d < best) {
            best = d;
            nearest = &c;
        }
    }
    // In the frame of the top-left corner: px <= 0 is outside to its side, py > 0 beyond it.
    const Corner &c = *nearest;
    const double px = c.xs * (x - c.x);
    const double py = c.ys * (y - c.y);
    double lx = px;
    double ly = py;
    // Well down the side: the leader leaves anchorGap outside the box, at a fixed rectCornerOffset
    // from the corner.
    if (px <= 0 && py <= -off) {
        lx = -gap;
        ly = -off;
    } else if (px <= 0 && py <= 0) {
        // Level with the stretch next to the corner: ly stays at the anchor's height and the
        // leader runs horizontally. With a corner at (100, 500), gap 10, offset 30 and the anchor
        // at (40, 480), it leaves from (90, 480).
        lx = -gap;
    } else if (px <= 0) {
        // Diagonally off the corner: the point lies gap away from it towards the anchor. For the
        // same corner and an anchor at (70, 540), the distance is 50, the step (-6, 8) and the
        // point (94, 508).
        double d = std::hypot(px, py);
        if (d == 0.0)
            d = 1.0;
        lx = std::trunc(gap * px / d);
        ly = std::trunc(gap * py / d);
    } else if (px <= off) {
        // Between the corner and the offset, lx stays at the anchor's own x, so the leader is
        // vertical.
        ly = gap;
    }
    // Further along the top edge, the leader leaves at the offset. An anchor inside the box and
    // beyond the offset matches none of the cases and is itself the attach point, so its leader
    // has no length.
    if (px >= off && py >= 0) {
        lx = off;
        ly = gap;
    }
    return {c.x + c.xs * lx, c.y + c.ys * ly};
}

// Without a figure to expand the variables, both the link and the lines stay as they were. The box
// is not resized here; that waits for the next fit or drawing.
void KZFigAnnotation::AnchorMoved(const KZParameter &parameter, KZFigure *figure)
{
    if (!figure && GetTable())
        figure = GetTable()->GetFigure(m_annotationData->anchoredId);
    if (!figure)
        return;
    KZPointLink link = GetControlPoints().At(0).GetLink();
    link.parameter = parameter;
    GetControlPoints().SetLink(0, link);
    // Expansion works on a copy, so the template keeps its variables for the next move.
    QString text = m_annotationData->text.GetTemplate();
    figure->ExpandVariables(text, parameter);
    // Must come before SetText, because SetTemplate replaces the whole tip and would throw the new
    // lines away.
    SetTemplate(m_annotationData->text.GetTemplate());
    m_annotationData->text.SetText(text);
}

void KZFigAnnotation::RemapReferences(const KZIdMap &idMap)
{
    KZFigure::RemapReferences(idMap);
    // The record holds its own id of the anchored figure besides the link of control point 0. An
    // id without a match becomes kNoId, so it can't point at an unrelated figure.
    m_annotationData->anchoredId = idMap.Find(m_annotationData->anchoredId).value_or(kNoId);
}

void KZFigAnnotation::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigAnnotation::CreateEditData() const
{
    auto data = std::make_unique<KZEditDataAnnotation>();
    data->CopyFrom(*m_annotationData);
    return data;
}

std::unique_ptr<GADBase> KZFigAnnotation::CreateGeometry() const
{
    return m_shape.Clone();
}

// Does nothing: DrawText lays its lines out in an upright rectangle, so the box has no angle to
// turn to.
void KZFigAnnotation::Rotate(double, const KZPoint &) {}

void KZFigAnnotation::Offset(const KZVector &v)
{
    if (IsLocked())
        return;
    KZControlPointArray &points = GetControlPoints();
    // Starts at 1 to leave the anchor in place.
    for (int i = 1; i < kCornerCount; ++i)
        points.GetPointRef(i) = points.GetPointRef(i) + v;
    Recalculate();
    UpdateDependents(0);
}

// Shows the box and leader as thin working lines, and also the handles of the anchored figure.
void KZFigAnnotation::DrawControlPoints(KZDC &dc)
{
    UpdateBoxRect();
    const KZGdiPen previous =
        dc.SelectObject(KZGdiPen{PS_SOLID, 0, ModelSettings().workingLineColour});
    QPolygon outline = GetControlPoints().GetScaledPolygon(1, 4);
    // Repeats the first corner because a polyline does not close itself.
    outline << outline.first();
    dc.Polyline(outline);
    m_attach = FindAttachPoint();
    dc.MoveTo(SaturateToInt(m_attach.x), SaturateToInt(m_attach.y));
    dc.LineTo(m_anchor.x(), m_anchor.y());
    dc.SelectObject(previous);
    KZFigure::DrawControlPoints(dc);
    const int anchoredId = GetControlPoints().At(0).GetLink().firstId;
    KZFigure *anchored = GetTable() ? GetTable()->GetFigure(anchoredId) : nullptr;
    // The test against this keeps an annotation linked to itself from calling itself without end.
    if (anchored && anchored != this && anchored->CountForAttraction() > 0)
        anchored->DrawControlPoints(dc);
}

KZRect KZFigAnnotation::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    const double scale = points.GetScale();
    // The scale is changed on the figure's own points and put back below, so a return in between
    // would leave the figure at scale 1.
    if (documentUnits)
        points.SetScale(1.0);
    KZLengthValue thickness;
    thickness.defaultUnit = kzLengthPoint;
    thickness.ParseLength(m_annotationData->lineThickness);
    const double grow = thickness.GetValue();
    // The anchor starts the rectangle without growth; only the box corners are widened by the line
    // thickness.
    double left = points.GetScaledPoint(0).x;
    double right = left;
    double bottom = points.GetScaledPoint(0).y;
    double top = bottom;
    for (int i = 1; i < kCornerCount; ++i) {
        const KZPoint p = points.GetScaledPoint(i);
        left = std::min(left, p.x - grow);
        right = std::max(right, p.x + grow);
        bottom = std::min(bottom, p.y - grow);
        top = std::max(top, p.y + grow);
    }
    if (documentUnits)
        points.SetScale(scale);
    // The smaller y goes second here, the reverse of m_box, where top is the larger y. The added 1
    // keeps the rectangle from being empty when all points coincide.
    return {SaturateToInt(left), SaturateToInt(bottom), SaturateToInt(right) + 1,
            SaturateToInt(top) + 1};
}

bool KZFigAnnotation::HitTest(const KZPoint &p, double tolerance)
{
    const KZControlPointArray &points = GetControlPoints();
    // Type 0 paints no leader, so there is none to hit.
    if (m_annotationData->anchorType != 0) {
        const GADLine leader(points.GetPoint(0), points.GetPoint(1));
        if (leader.IsNear(p, tolerance))
            return true;
    }
    return m_shape.IsNear(p, tolerance);
}

void KZFigAnnotation::SetControlPoint(int index, const GADAttractedPoint &attracted,
                                      const KZPoint &previous, bool link, bool force)
{
    if (!CanMoveControlPoint(index, attracted, previous, link, force))
        return;
    // For another index nothing moves, and LinkControlPoint ignores it as well.
    if (index == 0)
        GetControlPoints().GetPointRef(0) = attracted.position;
    Recalculate();
    LinkControlPoint(index, attracted, previous, link, force);
}

bool KZFigAnnotation::CanMoveControlPoint(int, const GADAttractedPoint &, const KZPoint &, bool,
                                          bool force)
{
    // A forced move goes through even when the figure is locked.
    return force || !IsLocked();
}

void KZFigAnnotation::LinkControlPoint(int index, const GADAttractedPoint &, const KZPoint &,
                                       bool link, bool)
{
    if (index != 0 || !link)
        return;
    // Only the kind changes; working on a copy of the link keeps its parameter and ids.
    KZPointLink anchor = GetControlPoints().At(0).GetLink();
    anchor.kind = kAnchorLinkKind;
    GetControlPoints().SetLink(0, anchor);
}

void KZFigAnnotation::PlaceCreationPoint(const GADAttractedPoint &attracted)
{
    KZFigure::PlaceCreationPoint(attracted);
    KZControlPointArray &points = GetControlPoints();
    const KZPoint &p = attracted.position;
    switch (GetCreationStep()) {
    case 0:
        points.GetPointRef(0) = p;
        break;
    case 1:
        // All corners start at one point, so the box has no extent until step 3 gives its sides a
        // direction.
        for (int i = 1; i < kCornerCount; ++i)
            points.GetPointRef(i) = p;
        break;
    case 3:
        // The pointer drags corner 3 while corner 1 stays; 2 and 4 follow in one coordinate each,
        // which keeps the box upright. From (0, 0) to (80, -50), corner 2 is (80, 0) and corner 4
        // is (0, -50).
        points.GetPointRef(3) = p;
        points.GetPointRef(2) = KZPoint(p.x, points.GetPointRef(2).y);
        points.GetPointRef(4) = KZPoint(points.GetPointRef(4).x, p.y);
        break;
    default:
        break;
    }
    Recalculate();
}

// Steps run 0, 1, 3 and then 4, with no step 2; PlaceCreationPoint switches on the same numbers,
// so the two must change together.
bool KZFigAnnotation::NextCreationStep()
{
    Recalculate();
    switch (GetCreationStep()) {
    case 0:
        SetCreationStep(1);
        return false;
    case 1:
        SetCreationStep(3);
        return false;
    default:
        SetCreationStep(4);
        return true;
    }
}

void KZFigAnnotation::Recalculate()
{
    const KZControlPointArray &points = GetControlPoints();
    m_shape.SetCorners(points.GetPoint(1), points.GetPoint(2), points.GetPoint(3),
                       points.GetPoint(4));
}

KZPoint KZFigAnnotation::GetEndPoint(int index)
{
    // Counts the corners backwards: index 0 is corner 4 and index 3 is corner 1. Any other index
    // also gives corner 4, so the anchor is never returned.
    const int corner = 4 - index;
    if (corner < 1 || corner > 4)
        return GetControlPoints().GetPoint(4);
    return GetControlPoints().GetPoint(corner);
}

QString KZFigAnnotation::GetStatusText() const
{
    return QStringLiteral("Annotation");
}
