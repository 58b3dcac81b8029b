/*
 * Draws cumulative frequency curves. Draw first rebuilds each used column's results and value
 * table and widens one common range, then lays out the plane and strokes a curve per column.
 * KeptTotal and CurvePoints both filter entries through PointX, so the total used for scaling is
 * the one the curve climbs to. The axes are drawn after the curves and therefore lie on top of
 * them.
 */
#include "stats/graphs/KZCFGraph.h"

#include "core/KZPen.h"
#include "core/KZPoint.h"

#include <algorithm>

int KZCFGraph::ShowFreq() const
{
    const int value = Options().CumulativeShowFreq;
    return value >= 0 && value <= 2 ? value : 0;
}

double KZCFGraph::PointX(const KZStatCell &entry, bool group)
{
    if (!IsStatNumber(entry.value))
        return kEmptyValue;
    if (!entry.text.isEmpty())
        return ReadBound(entry.text);
    return group ? kEmptyValue : entry.value;
}

double KZCFGraph::KeptTotal(const KZStatColumn &column)
{
    const bool group = column.ColumnType() == kzColumnGroup;
    double total = 0;
    for (const KZStatCell &entry : column.ValueTable())
        if (IsStatNumber(PointX(entry, group)))
            total += entry.frequency;
    return total;
}

std::vector<KZPoint> KZCFGraph::CurvePoints(const KZStatColumn &column, double gap,
                                            double xMax) const
{
    // Dividing by the kept total, not by all frequencies, makes a relative curve finish at the top
    // of its axis even when classes are left out.
    const double divisor = FrequencyDivisor(ShowFreq(), KeptTotal(column));
    const bool group = column.ColumnType() == kzColumnGroup;
    std::vector<KZPoint> points;
    double total = 0;
    for (const KZStatCell &entry : column.ValueTable()) {
        const double x = PointX(entry, group);
        if (!IsStatNumber(x))
            continue;
        // The curve starts on the axis: one gap before a plain value, or at the lower bound of a
        // class. Values 1, 2, 4 with frequencies 2, 3, 5 and a gap of 1 give, as plain counts, (0,
        // 0), (1, 2), (2, 5), (4, 10) and a level run to xMax.
        if (points.empty())
            points.emplace_back(entry.text.isEmpty() ? entry.value - gap : entry.value, 0);
        total += entry.frequency;
        points.emplace_back(x, total / divisor);
    }
    if (!points.empty())
        points.emplace_back(xMax, total / divisor);
    return points;
}

void KZCFGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    if (Options().CumulativeLegend)
        DrawLegend(dc, rect);

    const std::vector<int> series = UsedSeries();
    std::vector<double> gaps;
    // The empty value and its negative are the starting bounds; finding them again after the loop
    // means that no series had values.
    KZStatRanges ranges{kEmptyValue, -kEmptyValue, 0, 0};
    double largestTotal = 0;
    bool hasData = false;
    for (int index : series) {
        KZStatColumn &column = Data().Column(index);
        column.Recalculate();
        column.BuildValueTable(0);
        double gap = SeriesGap(column.ValueTable());
        if (gap == kEmptyValue)
            gap = 0;
        // Stored before the test for an empty series, so that gaps[m] keeps belonging to
        // series[m].
        gaps.push_back(gap);
        const KZStatResults &r = column.Results();
        if (r.TotalFrequency <= 0)
            continue;
        hasData = true;
        largestTotal = std::max(largestTotal, KeptTotal(column));
        ranges.xMax = std::max(ranges.xMax, r.Maximum);
        ranges.xMin = std::min(ranges.xMin, r.Minimum);
        // Room on the left is added only while the minimum exceeds the gap: with a gap of 1, a
        // minimum of 5 moves to 3, but 1 stays.
        if (ranges.xMin > gap)
            ranges.xMin = std::min(ranges.xMin, r.Minimum - 2 * gap);
        // On the right the larger allowance wins: a maximum of 80 with a gap of 1 gives 85, since
        // 80 / 16 exceeds 2.
        ranges.xMax = std::max(ranges.xMax, r.Maximum + std::max(ranges.xMax / 16, 2 * gap));
    }
    if (ranges.xMin == kEmptyValue)
        ranges.xMin = 0;
    if (ranges.xMax == -kEmptyValue)
        ranges.xMax = 1;
    const int showFreq = ShowFreq();
    ranges.yMax = showFreq == 1 ? 100 : showFreq == 2 ? 1 : largestTotal;
    // Read before ApplyFallbackRanges receives the ranges, so the curves end where the data put
    // the maximum.
    const double curveEnd = ranges.xMax;
    ApplyFallbackRanges(hasData, ranges);

    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    plane.DrawGrid(dc);
    for (size_t m = 0; m < series.size(); ++m) {
        const KZStatColumn &column = Data().Column(series[m]);
        // A series without values has no curve, not a line along the axis.
        if (column.Results().TotalFrequency <= 0)
            continue;
        const QPolygon points = DevicePoints(plane, CurvePoints(column, gaps[m], curveEnd));
        KZPen pen(SeriesLogPen(int(m)), Options().DrawScale);
        pen.Select(dc);
        if (!points.isEmpty()) {
            DrawPolylineInView(dc, points);
            // The last stretch is level, so two strokes back to the left form a head pointing
            // right.
            const QPoint tip = points.last();
            dc.MoveTo(tip.x(), tip.y());
            dc.LineTo(tip.x() - kArrowLength, tip.y() - kArrowSpread);
            dc.MoveTo(tip.x(), tip.y());
            dc.LineTo(tip.x() - kArrowLength, tip.y() + kArrowSpread);
        }
        pen.Release(dc);
    }
    ReleaseSeriesTools(dc);
    plane.DrawAxes(dc);
}
