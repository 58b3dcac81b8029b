/*
 * Supplies what the graph kinds share: checked access to the stored options, pens and brushes per
 * series, the title, the legend and the bar thickness. Pens and brushes are all derived from the
 * brush set that GraphStyle selects. DrawTitle and DrawLegend shrink the caller's rectangle, so a
 * kind calls them before it lays out its plot in what remains.
 */
#include "stats/graphs/KZStatGraphBase.h"

#include "core/KZFont.h"
#include "stats/data/KZRegressionResult.h"

#include "stats/graphs/KZStatSeries.h"
#include <cmath>

namespace {

constexpr int kDefaultGraphStyle = 3;
constexpr int kSeriesPenStyle = 0x10006;
constexpr double kSeriesPenWidth = 17.63888775;
constexpr double kMarkSize = 35;

} // namespace

void KZStatGraphBase::Draw(KZDC &, const KZRect &) {}

int KZStatGraphBase::GraphStyle() const
{
    const int style = Options().GraphStyle;
    return style >= 0 && style < kzStatBrushSets ? style : kDefaultGraphStyle;
}

int KZStatGraphBase::SeriesColumn(int slot) const
{
    // Only the stored column is checked; the slot itself must be a valid index from the caller.
    const int column = Options().SeriesColumns[size_t(slot)];
    return IsStatColumnIndex(column) ? column : -1;
}

std::vector<int> KZStatGraphBase::UsedSeries() const
{
    return UsedSeriesColumns(Options());
}

int KZStatGraphBase::RegressionKind() const
{
    const int kind = Options().PaneRegType;
    return kind >= kzRegressionLinear && kind <= kzRegressionReciprocal ? kind : kzRegressionLinear;
}

int KZStatGraphBase::LabelColumn(int which) const
{
    const int column = which == 1 ? Options().LabelCol1 : Options().LabelCol2;
    return IsStatColumnIndex(column) ? column : -1;
}

KZGdiBrush KZStatGraphBase::SeriesBrush(int k) const
{
    // The entry wraps round at the number of slots, so a large k reuses earlier brushes instead of
    // reaching past the set.
    const KZStatBrush &entry =
        Options().BrushSets[size_t(GraphStyle())][size_t(k % kzStatSeriesSlots)];
    return KZGdiBrush{entry.style, entry.colour, entry.hatch};
}

void KZStatGraphBase::DrawTitle(KZDC &dc, KZRect &rect) const
{
    const QString &title = Options().Title;
    if (title.isEmpty())
        return;
    KZFont font(Options().TitleFont, Options().DrawScale);
    font.Select(dc, true);
    const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(rect.left + (rect.right - rect.left) / 2, rect.top, title);
    // Since y points up, moving below the title means subtracting: a top of 1000 and a height of
    // 40 give 960. The height is measured while the title font is still selected.
    rect.top -= dc.GetTextExtent(title).height();
    dc.SetTextAlign(align);
    font.Release(dc);
}

KZLogPen KZStatGraphBase::SeriesLogPen(int k) const
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSeriesPenStyle;
    pen.width = kSeriesPenWidth;
    pen.colour = GraphStyle() <= 1 ? 0 : SeriesBrush(k).colour;
    return pen;
}

KZLogBrush KZStatGraphBase::SeriesLogBrush(int k) const
{
    const KZGdiBrush fill = SeriesBrush(k);
    KZLogBrush brush;
    brush.kind = KZBK_RAW;
    brush.style = fill.style;
    brush.colour = fill.colour;
    brush.hatch = fill.hatch;
    return brush;
}

KZLogBrush KZStatGraphBase::MarkBrush(int k) const
{
    KZLogBrush brush = SeriesLogBrush(k);
    if (GraphStyle() == 0)
        brush.style = BS_SOLID;
    // Set 1 is blackened too but keeps its stored style and hatch, so its marks can still differ
    // by pattern.
    if (GraphStyle() <= 1)
        brush.colour = 0;
    return brush;
}

int KZStatGraphBase::MarkSize() const
{
    // The fraction is cut off: a scale of 1.5 gives 52, not 52.5.
    return int(Options().DrawScale * kMarkSize);
}

void KZStatGraphBase::DrawLegend(KZDC &dc, KZRect &rect) const
{
    DrawLegend(dc, rect, [&](int k, int, int v, int m, const QString &label) {
        // Each row lies m + 5 below the one before: with m = 20 the offsets are 0, 25 and 50, and
        // the square of side 22 leaves 3 units free.
        const int b = (m + 5) * k;
        dc.SelectObject(SeriesBrush(k));
        dc.Rectangle(v + m, rect.top - b, v + 2 * m + 2, rect.top - b - m - 2);
        ReleaseBrush(dc);
        dc.TextOut(v + 3 * m, rect.top - b, label);
    });
}

void KZStatGraphBase::DrawLegend(KZDC &dc, KZRect &rect, const LegendRow &drawRow) const
{
    KZFont font(Options().LabelFont, Options().DrawScale);
    font.Select(dc, true);
    const std::vector<int> series = UsedSeries();
    const auto titleOf = [&](int column) {
        const KZStatColumn &c = Data().Column(column);
        return c.Title().isEmpty() ? c.ShortTitle() : c.Title();
    };
    // Starting from the size of one letter keeps the row height usable when there are no series or
    // their titles are empty.
    QSize largest = dc.GetTextExtent(QStringLiteral("A"));
    for (int column : series)
        largest = largest.expandedTo(dc.GetTextExtent(titleOf(column)));
    const int e = largest.width();
    const int m = largest.height();
    // Room for the square, the gaps and the widest label: with right = 1000, e = 100 and m = 20, v
    // is 837 and labels run from 897 to 997.
    const int v = rect.right - e - 3 * m - 3;

    const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (size_t k = 0; k < series.size(); ++k)
        drawRow(int(k), series[k], v, m, titleOf(series[k]));
    dc.SetTextAlign(align);
    font.Release(dc);
    rect.right = v;
}

void KZStatGraphBase::ReleaseBrush(KZDC &dc)
{
    dc.SelectObject(StockBrush(NULL_BRUSH));
}

int KZStatGraphBase::CategoryBarThickness(int slotSize, int groupSize, bool deleteGap)
{
    // No used series means no bars, and the division below needs at least one.
    if (groupSize < 1)
        return 0;
    // A slot of 100 with three bars gives (100 - 25) / 3 = 25 each, or 33 without the gap; a slot
    // of 4 with four bars gives 0.
    const int t =
        deleteGap ? slotSize / groupSize : int((slotSize - std::ceil(slotSize * 0.25)) / groupSize);
    return t < 1 ? 0 : t;
}
