/*
 * Draws one box with whiskers for each series column in use, all against a single value axis. Draw
 * makes two passes: the first recalculates the columns and gathers their common range, the second
 * splits the area left beside the axis into equal bands and fills them. For each band Measure
 * turns the column's results into values, and DrawBox maps these through Position to the page.
 * Measure reads stored results, so the recalculating pass has to come first. Page heights grow
 * upward here, so a rectangle's top is greater than its bottom.
 */
#include "stats/graphs/KZBoxGraph.h"

#include "core/KZFont.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kMargin = 100;
constexpr double kFenceFactor = 1.5;
constexpr double kMarkSize = 35;

} // namespace

// Any stored number other than ValuesAlongY falls back to the horizontal axis, so the callers only
// have to tell two cases apart.
int KZBoxGraph::Orientate() const
{
    return Options().BoxOrientate == ValuesAlongY ? ValuesAlongY : ValuesAlongX;
}

// An unknown stored number counts as Quartiles, in the same way.
int KZBoxGraph::Type() const
{
    return Options().BoxStatType == MeanAndSD ? MeanAndSD : Quartiles;
}

KZBoxGraph::BoxValues KZBoxGraph::Measure(const KZStatColumn &column, int statType,
                                          bool showOutliers)
{
    const KZStatResults &r = column.Results();
    BoxValues box;
    if (statType == MeanAndSD) {
        box.centre = r.Mean;
        box.lower = r.Mean - r.PopulationSD;
        box.upper = r.Mean + r.PopulationSD;
    } else {
        box.centre = r.Median;
        box.lower = r.Q1;
        box.upper = r.Q3;
    }
    box.lowEnd = r.Minimum;
    box.highEnd = r.Maximum;
    if (!showOutliers)
        return box;

    // The fences come from the quartiles even when the box itself shows mean and deviation. With
    // Q1 = 10, Q3 = 20 and an IQR of 10 they lie at -5 and 35; of the values 12, 30 and 50 the
    // upper whisker then stops at 30, and 50 becomes an outlier.
    const double highFence = r.Q3 + kFenceFactor * r.IQR;
    const double lowFence = r.Q1 - kFenceFactor * r.IQR;
    // Starting from the infinities lets the first weighted cell inside a fence replace them.
    double high = -std::numeric_limits<double>::infinity();
    double low = std::numeric_limits<double>::infinity();
    for (const KZStatCell &cell : column.Cells()) {
        // Cells without a positive weight move no whisker, and the outlier loop below leaves them
        // out too.
        if (StatWeight(cell) <= 0)
            continue;
        if (cell.value <= highFence)
            high = std::max(high, cell.value);
        if (cell.value >= lowFence)
            low = std::min(low, cell.value);
    }
    box.highEnd = std::min(high, r.Maximum);
    box.lowEnd = std::max(low, r.Minimum);
    for (const KZStatCell &cell : column.Cells())
        if (StatWeight(cell) > 0 && (cell.value > box.highEnd || cell.value < box.lowEnd))
            box.outliers.push_back(cell.value);
    return box;
}

int KZBoxGraph::Position(const KZAxis2 &axis, double value) const
{
    const int p = axis.ValueToPixel(value);
    if (p != kNoPosition)
        return p;
    return axis.isHorizontal ? axis.axisStart.x() : axis.axisStart.y();
}

void KZBoxGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    std::vector<std::pair<int, int>> series; // slot, column
    for (int slot = 0; slot < kzStatSeriesSlots; ++slot)
        if (const int column = SeriesColumn(slot); column >= 0)
            series.emplace_back(slot, column);
    const int n = int(series.size());
    if (n == 0)
        return;

    // Columns without values add nothing to the range; if none has values, lo and hi both stay 0.
    bool any = false;
    double lo = 0;
    double hi = 0;
    for (const auto &[slot, index] : series) {
        KZStatColumn &column = Data().Column(index);
        column.Recalculate();
        const KZStatResults &r = column.Results();
        if (r.TotalFrequency <= 0)
            continue;
        lo = any ? std::min(lo, r.Minimum) : r.Minimum;
        hi = any ? std::max(hi, r.Maximum) : r.Maximum;
        any = true;
    }

    const KZOptionAxes2 &axes = Options().AxesOptions;
    KZAxis2 axis;
    const bool alongY = Orientate() == ValuesAlongY;
    int g = 0;
    if (alongY) {
        g = KZAxis2::MeasureVerticalLabelSpace(lo, hi, dc, axes);
        const int x = rect.left + kMargin + g;
        axis.Layout(x, rect.bottom + kMargin, x, rect.top - kMargin, lo, hi, true,
                    axes.yLogScale.GetValue(), dc, axes);
        axis.SetGridExtent(x, rect.right - kMargin);
    } else {
        g = KZAxis2::MeasureHorizontalLabelSpace(lo, hi, dc, axes);
        const int y = rect.bottom + g;
        axis.Layout(rect.left + 2 * kMargin, y, rect.right - kMargin, y, lo, hi, true,
                    axes.xLogScale.GetValue(), dc, axes);
        axis.SetGridExtent(y, rect.top - kMargin);
    }
    axis.DrawGridLines(dc);
    axis.Draw(dc);
    // The axis was laid out from the full rectangle; only now is the space for its labels and
    // margins taken off, so that the boxes share what remains.
    if (alongY) {
        rect.left += g + 250;
        rect.right -= kMargin;
    } else {
        rect.bottom += 2 * g;
    }
    rect.top -= kMargin;

    KZFont labelFont(Options().LabelFont, Options().DrawScale);
    for (int k = 0; k < n; ++k) {
        KZRect box;
        // Each band gives up a tenth at either side. Three columns on a width of 3000 get bands of
        // 1000, and the second box runs from 1100 to 1900 past the left edge.
        if (alongY) {
            const int w = (rect.right - rect.left) / n;
            box = {rect.left + k * w + w / 10, rect.top, rect.left + k * w + w - w / 10,
                   rect.bottom};
        } else {
            // Bands count downward from the top, so the first series is the uppermost.
            const int h = (rect.top - rect.bottom) / n;
            box = {rect.left, rect.top - k * h - h / 10, rect.right,
                   rect.top - k * h - (h - h / 10)};
        }
        const auto [slot, index] = series[size_t(k)];
        const KZStatColumn &column = Data().Column(index);
        const QString title = column.Title();
        if (!title.isEmpty()) {
            labelFont.Select(dc, true);
            const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
            const int left = box.left + (alongY ? g : 0);
            dc.TextOut(left + (box.right - left) / 2, box.top, title);
            // The title takes its own height and a margin from the top of the band, which keeps
            // the box below it.
            box.top -= dc.GetTextExtent(title).height() + kMargin;
            dc.SetTextAlign(align);
            labelFont.Release(dc);
        }
        // A column without values keeps its band and title but gets no box, because Measure needs
        // at least one value.
        if (column.Results().TotalFrequency > 0)
            DrawBox(dc, axis, box, slot, column);
    }
}

void KZBoxGraph::DrawBox(KZDC &dc, const KZAxis2 &axis, const KZRect &box, int slot,
                         const KZStatColumn &column) const
{
    const BoxValues v = Measure(column, Type(), Options().BoxShowOutliers);
    const auto p = [&](double value) { return Position(axis, value); };
    const KZGdiBrush brush = SeriesBrush(slot);
    dc.SelectObject(brush);
    const auto segment = [&](int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    std::vector<KZPoint> marks;
    if (Orientate() == ValuesAlongX) {
        const int y1 = box.top, y2 = box.bottom;
        // The differences are negative because y2 lies below y1, and the sums still hold: from 900
        // to 600, ym is 750, t is -100, and the end caps run from 800 to 700, the middle third.
        const int ym = y1 + (y2 - y1) / 2, t = (y2 - y1) / 3;
        dc.Rectangle(p(v.lower), y1, p(v.upper) + 1, y2 + 1);
        for (double end : {v.lowEnd, v.highEnd})
            segment(p(end), y1 + t, p(end), y2 - t);
        segment(p(v.centre), y1, p(v.centre), y2);
        // Each whisker joins its end to the nearer box edge. With mean and deviation that edge can
        // lie beyond the end: 0, 0, 0, 10 have mean 2.5 and deviation 4.33, so the box starts at
        // -1.83 while the lower end is 0.
        segment(p(v.lowEnd), ym, p(v.lower), ym);
        segment(p(v.highEnd), ym, p(v.upper), ym);
        for (double outlier : v.outliers)
            marks.emplace_back(p(outlier), ym);
    } else {
        const int x1 = box.left, x2 = box.right;
        const int xm = x1 + (x2 - x1) / 2, t = (x2 - x1) / 3;
        dc.Rectangle(x1, p(v.lower), x2 + 1, p(v.upper) + 1);
        for (double end : {v.lowEnd, v.highEnd})
            segment(x1 + t, p(end), x2 - t, p(end));
        segment(x1, p(v.centre), x2, p(v.centre));
        segment(xm, p(v.lowEnd), xm, p(v.lower));
        segment(xm, p(v.highEnd), xm, p(v.upper));
        for (double outlier : v.outliers)
            marks.emplace_back(xm, p(outlier));
    }
    if (!marks.empty()) {
        KZPointMark1 mark;
        KZLogPen pen;
        pen.kind = KZPK_RAW;
        pen.style = PS_SOLID;
        mark.SetPen(pen);
        KZLogBrush markBrush;
        markBrush.kind = KZBK_RAW;
        // The marks repeat the fill of the box, so an outlier can be matched to its series.
        markBrush.style = brush.style;
        markBrush.colour = brush.colour;
        markBrush.hatch = brush.hatch;
        mark.SetBrush(markBrush);
        // Outliers of every series share the point type stored for the first scatter slot.
        const int kind = Options().ScatterPointTypes[0];
        for (const KZPoint &at : marks)
            mark.DrawPointMark(dc, at, kind, int(kMarkSize * Options().DrawScale));
    }
    ReleaseBrush(dc);
}
