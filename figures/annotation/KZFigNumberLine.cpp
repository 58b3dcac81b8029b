/*
 * Lays out one scaled axis across an unrotated box and draws sets of numbers on it.
 * UpdateAxesOptions carries the record's texts and flags into m_axes, LayOut turns those and the
 * corners into a KZAxis2, and DrawSet maps set bounds to display points through that axis.
 * DrawFigure keeps the axis, its direction and its label band in members, which Recalculate and
 * GetBoundingRect read, so both reflect the latest drawing. Position queries lay out a temporary
 * axis with FreshAxis instead.
 */
#include "figures/annotation/KZFigNumberLine.h"

#include "axes/KZAxesDrawing.h"
#include "core/KZArrowMark1.h"
#include "core/KZLengthValue.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "model/GADAttractedPoint.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigNumberLine, KZFigNoRotateRectBase, 1)

namespace {

const QString kSection = QStringLiteral("NumberLine");
constexpr int kStatusString = 26;
// Stands in both coordinates of the result when PointAtParameter has no position to give.
constexpr double kNoPoint = 1000000000001.2;
// Pen width of the end circles, whatever the width of the set's own pen.
constexpr double kHalfPoint = 17.63888775;

struct Extent
{
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
};

// The display box of corners 2 and 0, truncated.
Extent DisplayExtent(KZControlPointArray &points)
{
    const KZPoint a = points.GetScaledPoint(2);
    const KZPoint b = points.GetScaledPoint(0);
    // Truncation goes towards zero, so 10.9 becomes 10 and -10.9 becomes -10; saturation then
    // keeps huge coordinates within int.
    const int ax = SaturateToInt(std::trunc(a.x));
    const int bx = SaturateToInt(std::trunc(b.x));
    const int ay = SaturateToInt(std::trunc(a.y));
    const int by = SaturateToInt(std::trunc(b.y));
    return {std::min(ax, bx), std::max(ax, bx), std::min(ay, by), std::max(ay, by)};
}

bool IsLineHorizontal(const Extent &e)
{
    // The sides are subtracted as doubles because the difference of two extreme ints can overflow.
    // Equal sides count as vertical: a 100 by 100 box gives false.
    return double(e.maxY) - e.minY < double(e.maxX) - e.minX;
}

KZPoint ToPoint(const QPoint &p)
{
    return KZPoint(p.x(), p.y());
}

} // namespace

KZFigNumberLine::KZFigNumberLine()
{
    SetEditData(std::make_unique<KZEditDataNumberLine>());
    // A non-owning pointer into the record just handed over. It has to be set again if the record
    // object is ever replaced.
    m_lineData = static_cast<KZEditDataNumberLine *>(&GetEditData());
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);
    SetTypeText(QStringLiteral("NumberLine"));
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    m_axes.ReadFromPreferences(store, QStringLiteral("Graph Axes"));
    // The preferences are shared with full graphs, so the axis notations are blanked and the
    // automatic steps switched off after reading them. UpdateAxesOptions supplies the steps from
    // the record.
    m_axes.xNotate.SetValue(QString());
    m_axes.yNotate.SetValue(QString());
    for (KZOptionBool *automatic :
         {&m_axes.AutoxMajor, &m_axes.AutoxMinor, &m_axes.AutoyMajor, &m_axes.AutoyMinor})
        automatic->SetValue(false);
    m_arrowSize = store.GetInt(kSection, QStringLiteral("ArrowSize"));
    m_circleSize = store.GetInt(kSection, QStringLiteral("CircleSize"));
    // Without this flag the record keeps the values it was constructed with; the axes options and
    // mark sizes above are read either way.
    if (ModelSettings().newFigureDefaults) {
        KZEditDataNumberLine &data = *m_lineData;
        ReadCurrentStyle(data);
        const auto text = [&](const char *key) {
            return store.GetString(kSection, QString::fromLatin1(key));
        };
        const auto flag = [&](const char *key) {
            return store.GetBool(kSection, QString::fromLatin1(key));
        };
        data.max = text("Max");
        data.min = text("Min");
        data.minor = text("Minor");
        data.major = text("Major");
        data.showScale = flag("ShowScale");
        data.showTicks = flag("ShowTicks");
        data.showAxis = flag("ShowAxis");
        data.font.Copy(store.GetFont(kSection, QStringLiteral("Font")));
        data.fixed = flag("Fixed");
        data.scale = text("Scale");
        // Preference keys count from 1 while the array counts from 0: pens[0] comes from "Pen1".
        for (int i = 0; i < KZEditDataNumberLine::kSetCount; ++i)
            data.pens[size_t(i)].Copy(
                store.GetPen(kSection, QStringLiteral("Pen%1").arg(i + 1)));
    }
}

const KZFunctionDomain &KZFigNumberLine::GetSet(int index) const
{
    // m_sets is a mutable cache, so a const call may parse. The text kept in the set is compared
    // with the record's, which means edits need no explicit invalidation. An index out of range
    // throws from at().
    KZFunctionDomain &set = m_sets.at(size_t(index));
    const QString &text = m_lineData->sets.at(size_t(index));
    if (set.text != text)
        set.Parse(text);
    return set;
}

void KZFigNumberLine::UpdateAxesOptions()
{
    const KZEditDataNumberLine &data = *m_lineData;
    KZOptionAxes2 &o = m_axes;
    // Both directions get the same values, since the orientation is decided later from the corners
    // in LayOut.
    o.xMaxShowS.SetValue(data.max);
    o.yMaxShowS.SetValue(data.max);
    o.xMinShowS.SetValue(data.min);
    o.yMinShowS.SetValue(data.min);
    o.xMajorS.SetValue(data.major);
    o.yMajorS.SetValue(data.major);
    o.xMinorS.SetValue(data.minor);
    o.yMinorS.SetValue(data.minor);
    o.ShowxAxis.SetValue(data.showAxis);
    o.ShowyAxis.SetValue(data.showAxis);
    o.ShowxScale.SetValue(data.showScale);
    o.ShowyScale.SetValue(data.showScale);
    o.ShowxTicks.SetValue(data.showTicks);
    o.ShowyTicks.SetValue(data.showTicks);
    o.ScaleFont.SetValue(data.font);
    const KZLogPen pen = GetPen();
    o.xAxisPen.SetValue(pen);
    o.yAxisPen.SetValue(pen);
    o.ScaleRestriction.SetValue(data.fixed ? KZSR_FIXED_SCALE : KZSR_FREE);
    // The zoom is part of the options, so they go stale when it changes. DrawFigure and FreshAxis
    // therefore call this method before LayOut.
    o.SizeFactor = const_cast<KZControlPointArray &>(GetControlPoints()).GetScale();
}

int KZFigNumberLine::LayOut(KZAxis2 &axis, KZDC *dc) const
{
    auto &points = const_cast<KZControlPointArray &>(GetControlPoints());
    const Extent e = DisplayExtent(points);
    const bool horizontal = IsLineHorizontal(e);
    KZLayoutContext context(dc);
    const auto room = [&](int sx, int sy, int ex, int ey) {
        return axis.Layout(sx, sy, ex, ey, 0.0, 0.0, true, false, context.dc(), m_axes);
    };
    int space = 0;
    if (horizontal) {
        // The sum is taken in 64 bits because two large ints can overflow: 2000000000 and
        // 2100000000 give 2050000000.
        const int midY = int((int64_t(e.minY) + e.maxY) / 2);
        space = room(e.minX, midY, e.maxX, midY);
    } else {
        const int midX = int((int64_t(e.minX) + e.maxX) / 2);
        space = room(midX, e.minY, midX, e.maxY);
    }
    // A fixed scale is applied to an axis that is already laid out, so it has to follow Layout. A
    // length that is zero, negative or not finite leaves the free layout in place.
    if (m_lineData->fixed) {
        KZLengthValue length;
        length.defaultUnit = KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"),
                                                              QStringLiteral("Length"));
        length.ParseLength(m_lineData->scale);
        int shift = 0;
        if (std::isfinite(length.GetValue()) && length.GetValue() > 0)
            axis.FitToScale(length.GetValue(), false, shift, points.GetScale());
    }
    return space;
}

KZAxis2 KZFigNumberLine::FreshAxis() const
{
    // Refreshes m_axes even though the method is const, but leaves m_axis, m_band and m_horizontal
    // as the last drawing set them.
    const_cast<KZFigNumberLine *>(this)->UpdateAxesOptions();
    KZAxis2 axis;
    LayOut(axis, nullptr);
    return axis;
}

void KZFigNumberLine::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    UpdateAxesOptions();
    m_horizontal = IsLineHorizontal(DisplayExtent(points));
    const int space = LayOut(m_axis, &dc);
    // LayOut returns display units, so dividing by the zoom gives document units before the font
    // size is added. A space of 600 at zoom 2 with font size 300 gives 600 / 2 + 300 = 600.
    m_band = space / points.GetScale() + m_lineData->font.size;
    // Sets appear in normal drawing mode only, and before the axis, so that ticks and numbers are
    // painted over the thick lines.
    if (GetDrawMode() == kzDrawNormal)
        for (int i = 0; i < KZEditDataNumberLine::kSetCount; ++i)
            DrawSet(dc, i);
    m_axis.Draw(dc);
}

void KZFigNumberLine::DrawSet(KZDC &dc, int index) const
{
    if (m_lineData->sets[size_t(index)].isEmpty())
        return;
    const KZFunctionDomain &set = GetSet(index);
    // An unreadable set is not a set of numbers: it draws nothing.
    if (!set.bounds.valid)
        return;
    const double zoom = const_cast<KZControlPointArray &>(GetControlPoints()).GetScale();
    const KZLogPen &setPen = m_lineData->pens[size_t(index)];
    const auto at = [this](double v) { return ToPoint(m_axis.PointOnAxis(v)); };
    const KZDomainBounds &b = set.bounds;
    // m_axis must already be laid out for this drawing, since all the points below come from it.
    const KZPoint axisMin = at(m_axis.rangeMin);
    const KZPoint axisMax = at(m_axis.rangeMax);
    const KZPoint lower = at(b.lower);
    const KZPoint upper = at(b.upper);

    KZPen pen(setPen, zoom);
    pen.Select(dc);
    const auto line = [&dc](const KZPoint &from, const KZPoint &to) {
        dc.MoveTo(SaturateToInt(from.x), SaturateToInt(from.y));
        dc.LineTo(SaturateToInt(to.x), SaturateToInt(to.y));
    };
    KZArrowMark1 arrow;
    arrow.SetPen(setPen);
    const int arrowSize = SaturateToInt(zoom * m_arrowSize);
    KZArrowMark1 circle;
    KZLogPen circlePen;
    circlePen.kind = KZPK_GEOMETRIC;
    circlePen.style = kSolidPenStyle;
    circlePen.colour = setPen.colour;
    circlePen.width = kHalfPoint;
    circle.SetPen(circlePen);
    const int circleSize = SaturateToInt(zoom * m_circleSize);
    // The second point gives the direction: the mark sits at end, seen as coming from from.
    const auto head = [&](const KZPoint &end, const KZPoint &from) {
        arrow.DrawArrowMark(dc, end, from, KZEM_LINES, arrowSize, false);
    };
    // Other kinds get no circle, which is how an unbounded end stays bare.
    const auto ring = [&](const KZPoint &end, const KZPoint &from, int kind) {
        if (kind == KZDE_CLOSED || kind == KZDE_OPEN)
            circle.DrawArrowMark(dc, end, from, kind, circleSize, false);
    };

    // A set that leaves out one value covers the whole axis. On an axis from -5 to 5 without 2,
    // the line runs from -5 to 5 with a head at both ends and a circle at 2.
    if (set.excludedPoint) {
        line(axisMin, axisMax);
        head(axisMin, axisMax);
        head(axisMax, axisMin);
        ring(lower, upper, b.lowerKind);
    } else {
        // The default kind marks an end without a bound, and its line runs on to the end of the
        // axis. On an axis from -5 to 5, a set from 2 upwards gives a line from 2 to 5, a head at
        // 5 and a circle at 2.
        const bool lowerOpen = b.lowerKind == KZDE_DEFAULT;
        const bool upperOpen = b.upperKind == KZDE_DEFAULT;
        if (lowerOpen) {
            line(upper, axisMin);
            head(axisMin, upper);
        }
        if (upperOpen) {
            line(lower, axisMax);
            head(axisMax, lower);
        }
        if (!lowerOpen && !upperOpen)
            line(lower, upper);
        ring(lower, upper, b.lowerKind);
        ring(upper, lower, b.upperKind);
    }
    // Pairs with Select above. The early returns come before the pen is selected, so a new return
    // added after it would have to release the pen too.
    pen.Release(dc);
}

void KZFigNumberLine::Recalculate()
{
    KZFigNoRotateRectBase::Recalculate();
    const KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    std::array<KZPoint, kCorners> c;
    for (int i = 0; i < kCorners; ++i)
        c[size_t(i)] = points.GetPoint(i);
    // Corners 0 and 3 at the same height mean a flat box, so the far side moves by one unit; the
    // next test does the same for width. Only the local copies change, not the control points.
    if (c[0].y == c[3].y) {
        c[2].y += 1;
        c[3].y += 1;
    }
    if (c[0].x == c[1].x) {
        c[1].x += 1;
        c[2].x += 1;
    }
    GADRectangle box(c[0], c[1], c[2], c[3]);
    // Widens across the line alone. Before the first drawing m_band is 0 and nothing is inflated,
    // since no height is below 0.
    if (m_horizontal && box.GetBoundsHeight() < m_band)
        box.Inflate(0, m_band);
    else if (!m_horizontal && box.GetBoundsWidth() < m_band)
        box.Inflate(m_band, 0);
    SetBoxShape(box);
}

KZRect KZFigNumberLine::GetBoundingRect(bool documentUnits)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return KZRect();
    const double zoom = documentUnits ? 1.0 : points.GetScale();
    GADRectangle box = CornerRectangle(documentUnits);
    // A side thinner than the band gains half a band at both ends. With a band of 600 at zoom 2, a
    // box 400 high is below 1200 and grows by 600 above and below.
    const double band = zoom * m_band;
    const double across = box.GetBoundsHeight() < band ? band / 2 : 0.0;
    const double along = box.GetBoundsWidth() < band ? band / 2 : 0.0;
    // The circles at the ends and the pens reach a little past the corners.
    const double margin = HalfPenWidth() + zoom * m_circleSize;
    KZRect rect = box.GetBoundingRect();
    rect.left = SaturateToInt(rect.left - along - margin);
    rect.right = SaturateToInt(rect.right + along + margin);
    rect.top = SaturateToInt(rect.top - across - margin);
    rect.bottom = SaturateToInt(rect.bottom + across + margin);
    return rect;
}

KZPoint KZFigNumberLine::PointAtParameter(const KZParameter &parameter) const
{
    if (GetControlPoints().GetCount() < kCorners || !std::isfinite(parameter.t))
        return {kNoPoint, kNoPoint};
    const double zoom = const_cast<KZControlPointArray &>(GetControlPoints()).GetScale();
    // The stored axis may predate a change of zoom or range, so the value is placed on a fresh
    // one. The result is in display units and is divided by the zoom to return document units.
    const QPoint p = FreshAxis().PointOnAxis(parameter.t);
    return {p.x() / zoom, p.y() / zoom};
}

void KZFigNumberLine::AddPointOnFigure(GADAttractedPointArray &points, const KZPoint &position,
                                       int figureCount)
{
    const KZAttractOption &option = AttractOptions()[KZAK_POINT_ON_FIGURE];
    if (!option.IsOffered(figureCount) || GetControlPoints().GetCount() < kCorners)
        return;
    const double zoom = GetControlPoints().GetScale();
    const KZAxis2 axis = FreshAxis();
    // Only the coordinate along the line counts; the distance across it is ignored here.
    const double along = (axis.isHorizontal ? position.x : position.y) * zoom;
    const double v = axis.PixelToValue(SaturateToInt(along));
    // The value goes to the nearest multiple of the minor step, counted from 0 and not from the
    // axis minimum. With step 0.5, 1.3 gives floor(2.6 + 0.5) = 3 and so 1.5; halves round
    // upwards.
    const double step = ParseNumber(KZNumberFormat(), m_lineData->minor);
    // A step of 0 has no multiples but 0 itself.
    const double snapped = step == 0.0 ? 0.0 : std::floor(v / step + 0.5) * step;
    // Catches a step that is not a finite number, since the result is then not finite either.
    if (!std::isfinite(snapped))
        return;
    const QPoint p = axis.PointOnAxis(snapped);
    GADAttractedPoint point;
    point.position = KZPoint(p.x() / zoom, p.y() / zoom);
    point.name = option.name;
    point.strength = option.strength;
    point.attractionKind = KZAK_POINT_ON_FIGURE;
    point.firstFigure = this;
    point.link.kind = KZLL_ONFIGURE;
    point.link.firstId = GetId();
    // The link holds the value, not the position, so PointAtParameter can find the point again
    // after the range or the corners change.
    point.link.parameter = KZParameter(snapped, 0.0, 0);
    points.Add(point);
}

void KZFigNumberLine::FixOldTextSize()
{
    // The product is truncated, so 301 becomes 240. Each call shrinks the font again, so it must
    // run once per figure.
    m_lineData->font.size = int(m_lineData->font.size * 0.8);
}

int KZFigNumberLine::GetVariableCount(const KZParameter &) const
{
    return KZEditDataNumberLine::kSetCount;
}

QString KZFigNumberLine::GetVariableName(int index, const KZParameter &) const
{
    if (index < 0 || index >= KZEditDataNumberLine::kSetCount)
        return QString();
    // Names count from 1, so index 0 is "$f1". GetVariableValue builds the same names and must
    // change along with this.
    return QStringLiteral("$f%1").arg(index + 1);
}

QString KZFigNumberLine::GetVariableValue(const QString &name, const KZParameter &) const
{
    for (int i = 0; i < KZEditDataNumberLine::kSetCount; ++i)
        if (name == QStringLiteral("$f%1").arg(i + 1))
            return m_lineData->sets[size_t(i)];
    return GetUnitText(name);
}

void KZFigNumberLine::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
}

std::unique_ptr<KZEditData> KZFigNumberLine::CreateEditData() const
{
    // The snapshot is a separate record owned by the caller; later edits to the figure go to
    // m_lineData.
    auto snapshot = std::make_unique<KZEditDataNumberLine>();
    snapshot->CopyFrom(*m_lineData);
    return snapshot;
}

QString KZFigNumberLine::GetStatusText() const
{
    return KZString(kStatusString);
}
