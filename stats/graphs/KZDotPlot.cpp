/*
 * Draws frequencies as stacks of marks. Draw goes over the slots twice: the first pass builds the
 * value tables and adds up how high each value's stack will get, which fixes the y range; the
 * second places the marks, using the same map as running heights. Both passes must filter entries
 * alike, or the stacks would no longer fit the range. SetUpMarks gives the legend and the plot the
 * same colours and fill, with different pen widths.
 */
#include "stats/graphs/KZDotPlot.h"

#include "core/KZPen.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kLegendPenWidth = 17.63888775;
constexpr double kPlotPenWidth = 35.2777755;

} // namespace

void KZDotPlot::SetUpMarks(KZPointMark1 &mark, int slot, double penWidth) const
{
    KZLogPen pen = SeriesLogPen(slot);
    pen.width = penWidth;
    mark.SetPen(pen);
    mark.SetBrush(MarkBrush(slot));
}

void KZDotPlot::DrawMarkLegend(KZDC &dc, KZRect &rect) const
{
    // The legend callback counts used series only, so this list leads from its row k back to the
    // slot that holds the colours and point type.
    std::vector<int> slots;
    for (int slot = 0; slot < kzStatSeriesSlots; ++slot)
        if (SeriesColumn(slot) >= 0)
            slots.push_back(slot);
    KZPointMark1 mark;
    // Kept from before DrawLegend gets the rectangle, so the rows count from a fixed height. With
    // h = 300, row 2 has its text 700 below it and its mark 780 below.
    const int top = rect.top;
    DrawLegend(dc, rect, [&](int k, int, int v, int h, const QString &label) {
        const int slot = slots[size_t(k)];
        SetUpMarks(mark, slot, kLegendPenWidth);
        mark.DrawPointMark(dc, KZPoint(v + 1.5 * h, top - ((h + 50) * k + 80)),
                           Options().DotPointTypes[size_t(slot)], MarkSize());
        dc.TextOut(v + 3 * h, top - (h + 50) * k, label);
    });
}

void KZDotPlot::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    if (Options().DotLegend)
        DrawMarkLegend(dc, rect);

    // Marks stacked so far at each value, over every series.
    std::map<double, int64_t> stacks;
    KZStatRanges ranges{kEmptyValue, -kEmptyValue, 0, 1};
    bool hasData = false;
    for (int slot = 0; slot < kzStatSeriesSlots; ++slot) {
        const int column = SeriesColumn(slot);
        if (column < 0)
            continue;
        KZStatColumn &c = Data().Column(column);
        c.Recalculate();
        if (c.Results().TotalFrequency <= 0)
            continue;
        hasData = true;
        ranges.xMin = std::min(ranges.xMin, c.Results().Minimum);
        ranges.xMax = std::max(ranges.xMax, c.Results().Maximum);
        c.BuildValueTable(0);
        // Equal values of different series share one entry, so the count is the height of the
        // whole stack; a negative frequency adds nothing.
        for (const KZStatCell &entry : c.ValueTable())
            if (IsStatNumber(entry.value))
                stacks[entry.value] += std::max(0, entry.frequency);
    }
    for (const auto &[value, count] : stacks)
        ranges.yMax = std::max(ranges.yMax, double(count));
    if (ranges.xMin == kEmptyValue)
        ranges.xMin = 0;
    if (ranges.xMax == -kEmptyValue)
        ranges.xMax = 1;
    ApplyFallbackRanges(hasData, ranges);
    // The totals have served the y range; from here the entries count the marks already placed.
    for (auto &[value, count] : stacks)
        count = 0;

    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    plane.Draw(dc);

    // Marks closer than one unit of the page fall on one another: a stack steps over the
    // heights that would land on the same place, so no frequency can make a paint endless.
    const double height = std::abs(plane.yAxis.ValueToPixel(plane.yAxis.rangeMax) -
                                   double(plane.yAxis.ValueToPixel(plane.yAxis.rangeMin)));
    const double span = plane.yAxis.rangeMax - plane.yAxis.rangeMin;
    // A range of 10000 on a height of 3000 gives a step of 3, so the first series marks 1, 4, 7
    // and so on. A range no larger than the height keeps the step at 1.
    const int64_t step =
        height >= 1 && span > height && std::isfinite(span) ? int64_t(span / height) : 1;

    KZPointMark1 mark;
    for (int slot = 0; slot < kzStatSeriesSlots; ++slot) {
        const int column = SeriesColumn(slot);
        if (column < 0)
            continue;
        const KZStatColumn &c = Data().Column(column);
        if (c.Results().TotalFrequency <= 0)
            continue;
        KZPen pen(SeriesLogPen(slot), Options().DrawScale);
        pen.Select(dc);
        SetUpMarks(mark, slot, kPlotPenWidth);
        const int kind = Options().DotPointTypes[size_t(slot)];
        for (const KZStatCell &entry : c.ValueTable()) {
            if (!IsStatNumber(entry.value) || entry.frequency <= 0)
                continue;
            int64_t &stacked = stacks[entry.value];
            const int x = plane.xAxis.ValueToPixel(entry.value);
            // If an earlier series put 3 marks at this value, a frequency of 2 fills heights 4 and
            // 5. A value without a place on the x axis draws nothing.
            for (int64_t j = stacked + 1; j <= stacked + entry.frequency && x != kNoPosition;
                 j += step) {
                const int y = plane.yAxis.ValueToPixel(double(j));
                if (y != kNoPosition)
                    mark.DrawPointMark(dc, KZPoint(x, y), kind, MarkSize());
            }
            // Advances by the full frequency, whatever the step skipped, so the next series starts
            // at its true height.
            stacked += entry.frequency;
        }
        pen.Release(dc);
        ReleaseSeriesTools(dc);
    }
}
