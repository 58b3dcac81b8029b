/*
 * Plots regression residuals against x for up to five pairs of series columns. Draw has BuildPairs
 * evaluate each pair's residuals into a work column and collect the axis ranges; the plane is laid
 * out from those ranges, so this must happen before a point can be converted to pixels. DrawPair
 * then reads x cells and stored residuals row by row. The axes are painted last, over the grid,
 * lines and marks.
 */
#include "stats/graphs/KZResidualsGraph.h"

#include "core/KZPen.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"
#include "stats/graphs/KZStatGraphFormulas.h"

#include <algorithm>

std::vector<KZResidualsGraph::Pair> KZResidualsGraph::BuildPairs(KZStatRanges &ranges,
                                                                 bool &hasData)
{
    std::vector<int> list = UsedSeries();
    for (int column : list)
        Data().Column(column).Recalculate();
    const bool rowNumbers = list.size() == 1;
    if (rowNumbers) {
        // The row numbers' statistics are a cache like any column's: bring it up to date
        // before its minimum and count are read.
        Data().Column(kzRowNumberColumn).Recalculate();
        list.insert(list.begin(), kzRowNumberColumn);
    }
    const int kind = RegressionKind();
    std::vector<Pair> pairs;
    // Both ranges start inverted so that min and max take over the first value; an end still
    // untouched after the loop becomes 0 or 1.
    ranges = {kEmptyValue, -kEmptyValue, kEmptyValue, -kEmptyValue};
    hasData = false;
    // Columns are taken two at a time: of five used series, the first four form two pairs and the
    // fifth, having no partner, is left out.
    for (size_t i = 0; i + 1 < list.size() && pairs.size() < kMaxPairs; i += 2) {
        Pair pair;
        pair.x = list[i];
        pair.y = list[i + 1];
        pair.residuals = std::make_unique<KZStatColumn>();
        const KZStatColumn &x = Data().Column(pair.x);
        const KZStatColumn &y = Data().Column(pair.y);
        // The last row with numbers in both cells ends the x range when x is the row numbers:
        // index 9 gives a maximum of 10, so the axis stops with the data.
        int last = -1;
        for (int row = 0; row < kzStatRows; ++row)
            if (IsStatNumber(x.Cell(row).value) && IsStatNumber(y.Cell(row).value))
                last = row;
        const QString formula = KZStatGraphFormulas::Residuals(
            rowNumbers ? QString() : x.ShortTitle(), y.ShortTitle(), kind);
        KZStatGraphFormulas::EvaluateInto(formula, Data(), *pair.residuals);
        pair.residuals->Recalculate();

        ranges.xMin = std::min(ranges.xMin, x.Results().Minimum);
        ranges.xMax = std::max(ranges.xMax, rowNumbers ? last + 1 : x.Results().Maximum);
        // A residual column without values must not touch the y range, which another pair may
        // still set.
        if (pair.residuals->Results().NonEmptyCount > 0) {
            ranges.yMin = std::min(ranges.yMin, pair.residuals->Results().Minimum);
            ranges.yMax = std::max(ranges.yMax, pair.residuals->Results().Maximum);
        }
        hasData = hasData || x.Results().TotalFrequency >= 1;
        pairs.push_back(std::move(pair));
    }
    for (double *end : {&ranges.xMin, &ranges.yMin})
        if (*end == kEmptyValue)
            *end = 0;
    for (double *end : {&ranges.xMax, &ranges.yMax})
        if (*end == -kEmptyValue)
            *end = 1;
    return pairs;
}

void KZResidualsGraph::DrawPair(KZDC &dc, const KZPlane2 &plane, const Pair &pair, int p) const
{
    const KZLogPen logPen = SeriesLogPen(p);
    KZPen pen(logPen, Options().DrawScale);
    pen.Select(dc);
    KZPointMark1 mark;
    mark.SetPen(logPen);
    mark.SetBrush(SeriesLogBrush(p));

    const KZStatColumn &x = Data().Column(pair.x);
    // Rows lacking a number in x or in the residual stay as empty entries and are not dropped, so
    // ForEachRun can still tell where the gaps are.
    std::vector<std::optional<QPoint>> rows(kzStatRows);
    for (int row = 0; row < kzStatRows; ++row) {
        const double vx = x.Cell(row).value;
        const double vy = pair.residuals->Cell(row).value;
        if (IsStatNumber(vx) && IsStatNumber(vy))
            rows[size_t(row)] = QPoint(plane.xAxis.ValueToPixel(vx), plane.yAxis.ValueToPixel(vy));
    }
    const int markKind = Options().ResidualsPointTypes[size_t(p)];
    ForEachRun(rows, Options().ResidualsFillGaps, [&](const QPolygon &run) {
        // The line goes first so that the marks lie on top of it; a run of one point gets its mark
        // alone.
        if (Options().ResidualsJoinPoints && run.size() > 1)
            DrawRunLine(dc, run);
        for (const QPoint &point : run)
            mark.DrawPointMark(dc, KZPoint(point.x(), point.y()), markKind, MarkSize());
    });
    pen.Release(dc);
    ReleaseSeriesTools(dc);
}

void KZResidualsGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    KZStatRanges ranges;
    bool hasData = false;
    const std::vector<Pair> pairs = BuildPairs(ranges, hasData);
    ApplyFallbackRanges(hasData, ranges);
    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    plane.DrawGrid(dc);
    for (size_t p = 0; p < pairs.size(); ++p)
        DrawPair(dc, plane, pairs[p], int(p));
    plane.DrawAxes(dc);
}
