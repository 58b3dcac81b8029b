#include "stats/graphs/KZFreqPoly.h"

#include "core/KZPen.h"
#include "core/KZPoint.h"

#include <algorithm>

int KZFreqPoly::ShowFreq() const
{
    const int value = Options().PolygonShowFreq;
    return value >= 0 && value <= 2 ? value : 0;
}

std::vector<KZPoint> KZFreqPoly::PolygonPoints(const KZStatColumn &column, double gap) const
{
    const double divisor = FrequencyDivisor(ShowFreq(), double(column.Results().TotalFrequency));
    const bool group = column.ColumnType() == kzColumnGroup;
    const double h = gap / 2;
    std::vector<KZPoint> points;
    double firstLower = kEmptyValue;
    double lastUpper = kEmptyValue;
    for (const KZStatCell &entry : column.ValueTable()) {
        if (!IsStatNumber(entry.value))
            continue;
        double x = entry.value;
        double upper = entry.value;
        if (group) {
            // A class without a readable upper bound has no midpoint.
            upper = ReadBound(entry.text);
            if (!IsStatNumber(upper))
                continue;
            x = (entry.value + upper) / 2;
        }
        if (firstLower == kEmptyValue)
            firstLower = entry.value;
        lastUpper = upper;
        points.emplace_back(x, entry.frequency / divisor);
    }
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
        for (const KZStatCell &entry : column.ValueTable()) {
            if (!IsStatNumber(entry.value))
                continue;
            largest = std::max(largest, double(entry.frequency));
            largestRelative = std::max(largestRelative, entry.frequency / double(r.TotalFrequency));
        }
        ranges.xMin = std::min({ranges.xMin, r.Minimum, r.Minimum - 2 * gap});
        ranges.xMax = std::max({ranges.xMax, r.Maximum, r.Maximum + 2 * gap});
    }
    if (ranges.xMin == kEmptyValue)
        ranges.xMin = 0;
    if (ranges.xMax == -kEmptyValue)
        ranges.xMax = 1;
    const int showFreq = ShowFreq();
    ranges.yMax = showFreq == 2 ? largestRelative : showFreq == 1 ? 100 * largestRelative : largest;
    ApplyFallbackRanges(hasData, ranges);

    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    plane.DrawGrid(dc);
    for (size_t m = 0; m < series.size(); ++m) {
        const QPolygon points =
            DevicePoints(plane, PolygonPoints(Data().Column(series[m]), gaps[m]));
        KZPen pen(SeriesLogPen(int(m)), Options().DrawScale);
        pen.Select(dc);
        dc.SelectObject(SeriesBrush(int(m)));
        if (!points.isEmpty())
            dc.Polygon(points);
        pen.Release(dc);
        ReleaseBrush(dc);
    }
    ReleaseSeriesTools(dc);
    plane.DrawAxes(dc);
}
