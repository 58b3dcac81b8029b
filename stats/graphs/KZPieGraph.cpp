/*
 * Draws one or two series columns as pies, with optional text on the slices and a legend beside
 * them. Draw places the titles and divides the area, Slices turns a column into angles, and
 * DrawPie measures the legend, fits the circle into the remaining space and paints. Vertical
 * coordinates grow upwards, so moving down the page means subtracting. Fills come first, and the
 * dividers and the outline go over them at the end.
 */
#include "stats/graphs/KZPieGraph.h"

#include "core/KZFont.h"
#include "core/KZNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 2 * 3.1415927;
constexpr double kTextRadius = 0.8;
constexpr int kValueDecimals = 8;
constexpr int kPercentDecimals = 2;
constexpr int kDividerPenWidth = 2;
constexpr double kWholeTolerance = 1e-9;

// Rounds with floor, not by cutting off the fraction, so points on both sides of the centre shift
// the same way: -0.5 becomes -1 where a plain cast would give 0.
QPoint OnCircle(double angle, double radius, int cx, int cy)
{
    return QPoint(int(std::floor(std::cos(angle) * radius)) + cx,
                  int(std::floor(std::sin(angle) * radius)) + cy);
}

} // namespace

// A stored type outside the known range counts as no text.
int KZPieGraph::Type() const
{
    const int type = Options().PieType;
    return type >= NoText && type <= Percentage ? type : NoText;
}

std::vector<KZPieGraph::Slice> KZPieGraph::Slices(const KZStatColumn &column, double &total)
{
    total = 0;
    for (const KZStatCell &cell : column.Cells())
        if (IsStatNumber(cell.value))
            total += cell.value;
    std::vector<Slice> slices;
    // Written as a negation so that a total that is not a number also gives no slices.
    if (!(total > 0))
        return slices;
    double angle = 0;
    for (int row = 0; row < kzStatRows; ++row) {
        const double v = column.Cell(row).value;
        if (!IsStatNumber(v) || v <= 0)
            continue;
        // Each slice starts where the previous one ended. Values 1 and 3 total 4, so the first
        // sweeps a quarter turn and the second the other three quarters.
        const double sweep = v / total * kTwoPi;
        // The row is kept because skipped rows make a slice's position differ from its row, and
        // both colour and legend text are looked up by row.
        slices.push_back({row, v, angle, angle + sweep});
        angle += sweep;
    }
    return slices;
}

void KZPieGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    const int first = SeriesColumn(0);
    const int second = SeriesColumn(1);
    if (first < 0)
        return;
    KZFont labelFont(Options().LabelFont, Options().DrawScale);
    labelFont.Select(dc, true);
    int l = dc.GetTextExtent(QStringLiteral("Hello")).height();
    const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
    const QString firstTitle = Data().Column(first).Title();
    if (second < 0) {
        int top = rect.top;
        if (!firstTitle.isEmpty()) {
            dc.TextOut(rect.left + (rect.right - rect.left) / 2, rect.top, firstTitle);
            // Moves the pie down by the title's height plus one line; without a title it keeps the
            // full area.
            top -= dc.GetTextExtent(firstTitle).height() + l;
        }
        dc.SetTextAlign(align);
        labelFont.Release(dc);
        DrawPie(dc, {rect.left, top, rect.right, rect.bottom}, first, LabelColumn(1));
        return;
    }
    const int m = (rect.left + rect.right) / 2;
    const QString secondTitle = Data().Column(second).Title();
    // Both pies are lowered by two lines if either has a title, so that they stay level and equal
    // in size. Only when both titles are blank is the space given back.
    if (firstTitle.isEmpty() && secondTitle.isEmpty())
        l = 0;
    if (!firstTitle.isEmpty())
        dc.TextOut(rect.left + (m - rect.left) / 2, rect.top, firstTitle);
    if (!secondTitle.isEmpty())
        dc.TextOut(m + (rect.right - m) / 2, rect.top, secondTitle);
    dc.SetTextAlign(align);
    // The label font is released before DrawPie, which selects fonts of its own on the same device
    // context.
    labelFont.Release(dc);
    DrawPie(dc, {rect.left, rect.top - 2 * l, m, rect.bottom}, first, LabelColumn(1));
    DrawPie(dc, {m, rect.top - 2 * l, rect.right, rect.bottom}, second, LabelColumn(2));
}

void KZPieGraph::DrawPie(KZDC &dc, const KZRect &area, int columnIndex, int labelColumn) const
{
    const KZStatColumn &column = Data().Column(columnIndex);
    int d = 0;
    int w = 0;
    if (labelColumn >= 0) {
        KZFont labelFont(Options().LabelFont, Options().DrawScale);
        labelFont.Select(dc, true);
        int widest = 0;
        for (const KZStatCell &cell : Data().Column(labelColumn).Cells()) {
            const QSize size = dc.GetTextExtent(cell.text);
            widest = std::max(widest, size.width());
            w = std::max(w, size.height());
        }
        labelFont.Release(dc);
        // The legend's width: a gap of w, a swatch of about w, another gap up to 3 * w, then the
        // widest label. The drawing below uses the same offsets from the circle's right side, so
        // change them together.
        d = widest + 3 * w;
    }
    KZFont font(Options().AncillaryFont, Options().DrawScale);
    font.Select(dc, true);
    const int hgWidth = dc.GetTextExtent(QStringLiteral("Hg")).width();
    const int cy = (area.top + area.bottom) / 2;
    const int right = area.right - d - 3;
    const int cx = (area.left + right) / 2;
    // The largest circle that fits both half the remaining width and half the height. A wide
    // legend can leave less than 1, and then nothing is drawn.
    const int r = std::min(right - cx, cy - area.bottom);
    if (r < 1) {
        font.Release(dc);
        return;
    }
    // The fills stay one unit inside the outline drawn at full radius at the end.
    const KZRect box{cx - r + 1, cy + r + 1, cx + r - 1, cy - r - 1};

    double total = 0;
    const std::vector<Slice> slices = Slices(column, total);
    const KZNumberFormat format;
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    std::vector<QPoint> ends;
    int legendRow = 0;
    for (const Slice &slice : slices) {
        const QPoint from = OnCircle(slice.start, r, cx, cy);
        const QPoint to = OnCircle(slice.end, r, cx, cy);
        ends.push_back(to);
        // Colours go by row and repeat once the series slots are used up.
        const KZGdiBrush brush = SeriesBrush(slice.row % kzStatSeriesSlots);
        dc.SelectObject(brush);
        // A slice of the whole total is the whole circle, as is one whose ends round to one
        // point while it takes most of it; a slice that rounds to no width is none.
        const double sweep = slice.end - slice.start;
        if (sweep >= kTwoPi - kWholeTolerance || (from == to && sweep > kTwoPi / 2))
            dc.Ellipse(box.left, box.top, box.right, box.bottom);
        else if (from != to)
            dc.Pie(box.left, box.top, box.right, box.bottom, from.x(), from.y(), to.x(), to.y());
        ReleaseBrush(dc);

        QString text;
        if (Type() == Value)
            text = FormatNumber(format, slice.value, kValueDecimals);
        else if (Type() == Percentage)
            text = FormatNumber(format, slice.value / total * 100, kPercentDecimals) +
                   QLatin1Char('%');
        if (!text.isEmpty()) {
            const double mid = (slice.start + slice.end) / 2;
            const QPoint at = OnCircle(mid, r * kTextRadius, cx, cy);
            const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
            dc.TextOut(at.x(), at.y() + hgWidth / 2, text);
            dc.SetTextAlign(align);
        }
        if (labelColumn >= 0) {
            // Counts drawn slices, not rows, so skipped rows leave no hole. Each row is w + 5
            // below the last and its swatch is w + 2 high, which leaves 3 between swatches.
            const int j = ++legendRow;
            const int y = box.top - (w + 5) * j;
            dc.SelectObject(brush);
            dc.Rectangle(box.right + w, y, box.right + 2 * w + 2, y - (w + 2));
            ReleaseBrush(dc);
            const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.TextOut(box.right + 3 * w, y, Data().Column(labelColumn).Cell(slice.row).text);
            dc.SetTextAlign(align);
        }
    }
    dc.SetBkMode(previousMode);

    const KZGdiPen previousPen = dc.SelectObject(KZGdiPen{PS_INSIDEFRAME, kDividerPenWidth, 0});
    if (!ends.empty()) {
        // The last slice ends back at 3 o'clock, where the separate line below already marks the
        // start of the first.
        ends.pop_back();
        dc.MoveTo(cx, cy);
        dc.LineTo(cx + r, cy);
        for (const QPoint &end : ends) {
            dc.MoveTo(cx, cy);
            dc.LineTo(end.x(), end.y());
        }
    }
    // With a filled brush this closing circle would paint over the slices.
    dc.SelectObject(StockBrush(NULL_BRUSH));
    dc.Ellipse(cx - r, cy + r, cx + r, cy - r);
    dc.SelectObject(previousPen);
    font.Release(dc);
}
