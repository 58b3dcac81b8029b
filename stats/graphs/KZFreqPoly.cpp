/*
 * Draws frequency polygons. Draw first rebuilds results and value tables and finds the common
 * ranges, then lays out the plane and fills one polygon per used column from PolygonPoints. PointX
 * decides for both steps where an entry stands and whether it counts, so the ranges cover just the
 * entries that are drawn. The grid goes beneath the polygons and the axes above them.
 */
#include "stats/graphs/KZFreqPoly.h"

#include "core/KZPen.h"
#include "core/KZPoint.h"

#include <algorithm>

int KZFreqPoly::ShowFreq() const
{
    const int value = Options().PolygonShowFreq;
    return value >= 0 && value <= 2 ? value : 0;
}

// A plain value stands at itself. A class stands at its middle, so 10 to 20 gives 15; without a
// readable upper bound it has no place and is left out.
double KZFreqPoly::PointX(const KZStatCell &entry, bool group)
{
    if (!IsStatNumber(entry.value) || !group)
        return entry.value;
    const double upper = ReadBound(entry.text);
    return IsStatNumber(upper) ? (entry.value + upper) / 2 : kEmptyValue;
}

std::vector<KZPoint> KZFreqPoly::PolygonPoints(const KZStatColumn &column, double gap) const
{
    // The divisor uses the column's whole frequency, the same base as largestRelative in Draw, so
    // heights and axis agree.
    const double divisor = FrequencyDivisor(ShowFreq(), double(column.Results().TotalFrequency));
    const bool group = column.ColumnType() == kzColumnGroup;
    const double h = gap / 2;
    std::vector<KZPoint> points;
    double firstLower = kEmptyValue;
    double lastUpper = kEmptyValue;
    for (const KZStatCell &entry : column.ValueTable()) {
        const double x = PointX(entry, group);
        if (!IsStatNumber(x))
            continue;
        const double upper = group ? ReadBound(entry.text) : entry.value;
        // For a class, entry.value is the lower bound; the end points are measured from the outer
        // bounds, not from the middles.
        if (firstLower == kEmptyValue)
            firstLower = entry.value;
        lastUpper = upper;
        points.emplace_back(x, entry.frequency / divisor);
    }
    // The ends drop to the axis half a gap outside the data. Classes 0 to 10 and 10 to 20 with a
    // gap of 10 have points at 5 and 15, and ends at -5 and 25.
    if (Options().PolygonShowEnds && !points.empty()) {
        points.insert(points.begin(), KZPoint(firstLower - h, 0));
        points.emplace_back(lastUpper + h, 0);
    }
    return points;
}

void KZFreqPoly::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    if (Options().PolygonLegend)
        DrawLegend(dc, rect);

    const std::vector<int> series = UsedSeries();
    std::vector<double> gaps;
    KZStatRanges ranges{kEmptyValue, -kEmptyValue, 0, 0};
    double largest = 0;
    double largestRelative = 0;
    bool hasData = false;
    for (int index : series) {
        KZStatColumn &column = Data().Column(index);
        column.Recalculate();
        column.BuildValueTable(0);
        double gap = SeriesGap(column.ValueTable());
        if (gap == kEmptyValue)
            gap = 0;
        gaps.push_back(gap);
        const KZStatResults &r = column.Results();
        if (r.TotalFrequency <= 0)
            continue;
        hasData = true;
        const bool group = column.ColumnType() == kzColumnGroup;
        for (const KZStatCell &entry : column.ValueTable()) {
            if (!IsStatNumber(PointX(entry, group)))
                continue;
            largest = std::max(largest, double(entry.frequency));
            largestRelative = std::max(largestRelative, entry.frequency / double(r.TotalFrequency));
        }
        // Two gaps of room on each side leave space for the end points.
        ranges.xMin = std::min({ranges.xMin, r.Minimum, r.Minimum - 2 * gap});
        ranges.xMax = std::max({ranges.xMax, r.Maximum, r.Maximum + 2 * gap});
    }
    if (ranges.xMin == kEmptyValue)
        ranges.xMin = 0;
    if (ranges.xMax == -kEmptyValue)
        ranges.xMax = 1;
    const int showFreq = ShowFreq();
    // The peaks are tracked separately because they can come from different series. A peak of 5
    // out of 10 and one of 20 out of 100 give 20 as a count, but 50 or 0.5 as a share.
    ranges.yMax = showFreq == 2 ? largestRelative : showFreq == 1 ? 100 * largestRelative : largest;
    ApplyFallbackRanges(hasData, ranges);

    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    plane.DrawGrid(dc);
    for (size_t m = 0; m < series.size(); ++m) {
        const QPolygon points =
            DevicePoints(plane, PolygonPoints(Data().Column(series[m]), gaps[m]));
        // Colours follow the position among the used series, not the slot number.
        KZPen pen(SeriesLogPen(int(m)), Options().DrawScale);
        pen.Select(dc);
        dc.SelectObject(SeriesBrush(int(m)));
        if (!points.isEmpty())
            DrawPolygonInView(dc, points);
        pen.Release(dc);
        ReleaseBrush(dc);
    }
    ReleaseSeriesTools(dc);
    plane.DrawAxes(dc);
}
