/*
 * Turns one or two data columns into class bars and paints them on a plane. Draw picks the form:
 * two filled series slots give a back-to-back chart with the classes on the y axis, anything else
 * the upright chart. Both forms reduce a column to a Classes value, size the plane's range with
 * Extent and paint with DrawBars, which scales by Divisor. Extent and Divisor must treat each
 * ShowFreq choice alike, or bars would no longer match the axis. A column is recalculated before
 * its results are read, and grouped before its value table is taken as classes.
 */
#include "stats/graphs/KZHistogram.h"

#include "core/KZNumberFormat.h"
#include "core/KZPen.h"

#include <algorithm>
#include <cmath>

namespace {

// Q before the first group class narrows it.
constexpr double kNoClassWidth = 1e17;

} // namespace

int KZHistogram::ShowFreq() const
{
    // A stored option outside the enum falls back to Frequency, so the switches below see known
    // values.
    const int value = Options().HistogramShowFreq;
    return value >= Frequency && value <= Density ? value : Frequency;
}

int KZHistogram::NumberGroups() const
{
    return std::max(1, Options().HistogramNumberGroups);
}

KZHistogram::Classes KZHistogram::GroupColumnClasses(const KZStatColumn &column)
{
    Classes classes;
    // If no class survives the checks, q keeps this large start value and p stays 0, which makes
    // the density extent 0.
    classes.q = kNoClassWidth;
    classes.n = double(column.Results().TotalFrequency);
    for (const KZStatCell &cell : column.Cells()) {
        const double upper = ReadBound(cell.text);
        if (!IsStatNumber(cell.value) || !IsStatNumber(upper) || !(upper > cell.value))
            continue;
        classes.q = std::min(classes.q, upper - cell.value);
        classes.bars.push_back({cell.value, upper, double(std::max(0, cell.frequency))});
    }
    // Heights scaled so that the narrowest class keeps its frequency.
    for (Bar &bar : classes.bars) {
        // This needs its own pass because q is final only after the last class. With 0 to 10
        // holding 6 and 10 to 30 holding 8, q is 10 and the heights become 6 and 8 * 10 / 20 = 4.
        // As densities they are 0.6 and 0.4, whose areas are again 6 and 8.
        bar.height *= classes.q / (bar.upper - bar.lower);
        classes.p = std::max(classes.p, bar.height);
    }
    return classes;
}

KZHistogram::Classes KZHistogram::GroupedClasses(const KZStatColumn &column, double width,
                                                 bool keepEmpty)
{
    Classes classes;
    // The width is taken from the caller, not measured from the bars. All classes share it, so
    // frequencies serve as heights without scaling.
    classes.q = width;
    classes.n = double(column.Results().TotalFrequency);
    for (const KZStatCell &entry : column.ValueTable()) {
        if (!IsStatNumber(entry.value) || (!keepEmpty && entry.frequency <= 0))
            continue;
        const double upper = ReadBound(entry.text);
        if (!IsStatNumber(upper))
            continue;
        classes.bars.push_back({entry.value, upper, double(std::max(0, entry.frequency))});
        classes.p = std::max(classes.p, double(entry.frequency));
    }
    return classes;
}

double KZHistogram::Extent(const Classes &classes) const
{
    // Each case equals p run through the matching case of Divisor. With p = 10 and n = 40,
    // Percentage gives 100 * 10 / 40 = 25, and Divisor gives 40 / 100 = 0.4, so the tallest bar is
    // 10 / 0.4 = 25 as well.
    switch (ShowFreq()) {
    case Percentage:
        return 100 * classes.R();
    case Relative:
        return classes.R();
    case Density:
        return classes.q > 0 ? classes.p / classes.q : 0;
    default:
        return classes.p;
    }
}

double KZHistogram::Divisor(const Classes &classes) const
{
    double divisor = 1;
    switch (ShowFreq()) {
    case Percentage:
        divisor = classes.n / 100;
        break;
    case Relative:
        divisor = classes.n;
        break;
    case Density:
        divisor = classes.q;
        break;
    default:
        break;
    }
    // A column without values has n = 0, and a class width can be 0 too; dividing by 1 then keeps
    // the bar coordinates finite.
    return divisor > 0 && std::isfinite(divisor) ? divisor : 1;
}

void KZHistogram::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    const int first = SeriesColumn(0);
    const int second = SeriesColumn(1);
    // A negative index passed to DrawOneColumn yields a plane with fallback ranges and no bars.
    if (first >= 0 && second >= 0)
        DrawTwoColumns(dc, rect, first, second);
    else
        DrawOneColumn(dc, rect, first);
}

void KZHistogram::DrawOneColumn(KZDC &dc, const KZRect &rect, int columnIndex)
{
    KZStatRanges ranges;
    Classes classes;
    bool hasData = false;
    if (columnIndex >= 0) {
        KZStatColumn &column = Data().Column(columnIndex);
        column.Recalculate();
        const KZStatResults &results = column.Results();
        hasData = results.TotalFrequency > 0;
        ranges.xMin = results.Minimum;
        ranges.xMax = results.Maximum;
        if (column.ColumnType() == kzColumnGroup) {
            classes = GroupColumnClasses(column);
        } else if (hasData) {
            // There are never more classes than non-empty cells, and at least one is requested.
            const int wanted = std::max(1, std::min(NumberGroups(), results.NonEmptyCount));
            if (column.GroupIntoClasses(wanted)) {
                const KZStatCell &firstClass = column.ValueTable()[0];
                const double width = ReadBound(firstClass.text) - firstClass.value;
                classes = GroupedClasses(column, std::isfinite(width) ? width : 0, false);
                // The range grows by one and a half class widths on each side: values from 12 to
                // 48 with width 10 give -3 to 63. A group column skips this and keeps its plain
                // minimum and maximum.
                ranges.xMin -= 1.5 * classes.q;
                ranges.xMax += 1.5 * classes.q;
            }
        }
        ranges.yMax = Extent(classes);
    }
    ApplyFallbackRanges(hasData, ranges);

    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    // The grid goes under the bars and the axes over them, so filled bars do not hide the axis
    // lines.
    plane.DrawGrid(dc);
    DrawBars(dc, plane, classes, 0, false, 1);
    ReleaseSeriesTools(dc);
    plane.DrawAxes(dc);
}

KZHistogram::Classes KZHistogram::CommonClasses(KZStatColumn &column, double width) const
{
    // A group column ignores the common width, so its q can differ from that of the other side.
    if (column.ColumnType() == kzColumnGroup)
        return GroupColumnClasses(column);
    // Without values or a successful grouping the side stays empty, but q is still set to the
    // common width so that Extent divides 0 by a positive number.
    if (column.Results().TotalFrequency <= 0 || !column.GroupIntoClassesOfWidth(width)) {
        Classes none;
        none.q = width;
        return none;
    }
    return GroupedClasses(column, width, true);
}

void KZHistogram::DrawTwoColumns(KZDC &dc, const KZRect &rect, int firstIndex, int secondIndex)
{
    KZStatColumn &first = Data().Column(firstIndex);
    KZStatColumn &second = Data().Column(secondIndex);
    first.Recalculate();
    second.Recalculate();
    bool hasData = false;
    double lo = 0;
    double hi = 0;
    for (const KZStatColumn *column : {&first, &second}) {
        const KZStatResults &r = column->Results();
        if (r.TotalFrequency <= 0)
            continue;
        // Until hasData is set, lo and hi hold placeholder zeros; the first column with values
        // replaces them instead of being compared with them.
        lo = hasData ? std::min(lo, r.Minimum) : r.Minimum;
        hi = hasData ? std::max(hi, r.Maximum) : r.Maximum;
        hasData = true;
    }
    double w = ChooseClassWidth(lo, hi, NumberGroups());
    // One value alone leaves no range to divide.
    if (!(w > 0) || !std::isfinite(w))
        w = 1;
    lo -= w;
    hi += w;
    const Classes left = CommonClasses(first, w);
    const Classes right = CommonClasses(second, w);
    // The upper end gets two widths in total, the lower end a second one only while it is still
    // positive. With 12 to 48 and w = 10, lo goes to 2 and then -8, and hi to 68; a lo of 5 stops
    // at -5.
    if (lo > 0)
        lo -= w;
    hi += w;

    KZStatRanges ranges;
    ranges.xMin = -Extent(left);
    ranges.xMax = Extent(right);
    // An empty side still gets one unit of length, so 0 stays inside the range. The test on xMin
    // also holds for the -0.0 that negating a zero extent gives.
    if (ranges.xMax == 0)
        ranges.xMax = 1;
    if (ranges.xMin == 0)
        ranges.xMin = -1;
    ranges.yMin = lo;
    ranges.yMax = hi;
    ApplyFallbackRanges(hasData, ranges);

    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    plane.DrawGrid(dc);
    DrawBars(dc, plane, left, 0, true, -1);
    DrawBars(dc, plane, right, 1, true, 1);
    ReleaseSeriesTools(dc);
    plane.DrawAxes(dc);
}

void KZHistogram::DrawBars(KZDC &dc, const KZPlane2 &plane, const Classes &classes, int position,
                           bool swap, int sign) const
{
    KZPen pen(SeriesLogPen(position), Options().DrawScale);
    pen.Select(dc);
    dc.SelectObject(SeriesBrush(position));
    const double divisor = Divisor(classes);
    for (const Bar &bar : classes.bars) {
        // A sign of -1 makes the left series grow towards negative x, matching the negated extent
        // in DrawTwoColumns.
        const double h = sign * bar.height / divisor;
        std::vector<KZPoint> corners;
        // The corners run from the baseline out along one class bound and back along the other;
        // Polygon closes the shape on the baseline.
        if (swap)
            corners = {{0, bar.lower}, {h, bar.lower}, {h, bar.upper}, {0, bar.upper}};
        else
            corners = {{bar.lower, 0}, {bar.lower, h}, {bar.upper, h}, {bar.upper, 0}};
        const QPolygon points = DevicePoints(plane, corners);
        // Fewer than three device points enclose no area, so such a bar is passed over.
        if (points.size() >= 3)
            dc.Polygon(points);
    }
    pen.Release(dc);
    ReleaseBrush(dc);
}
