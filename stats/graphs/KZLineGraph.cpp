/*
 * Draws each series as a line over row numbers, with optional point marks and a dotted smoothing
 * line. Draw gathers the ranges, lays out either the numeric plane or the label plane, then
 * handles the series slot by slot. The data line goes through DevicePoints and DrawRuns in whole
 * pixels. The smoothing line goes through ExactRuns in fractional pixels, so that it can be
 * clipped to the plot before rounding. Both paths turn a row into x as row + 1 and must stay in
 * step, or the smoothing would shift against its data.
 */
#include "stats/graphs/KZLineGraph.h"

#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"
#include "stats/graphs/KZLabelPlaneH3.h"
#include "stats/graphs/KZStatGraphFormulas.h"

#include <algorithm>
#include <cmath>

std::vector<std::optional<QPoint>> KZLineGraph::DevicePoints(const KZStatColumn &column,
                                                             const KZPlane2 &plane,
                                                             const KZLabelPlaneH3 &labels) const
{
    const bool useLabels = Options().LineUseLabels;
    std::vector<std::optional<QPoint>> rows(kzStatRows);
    for (int row = 0; row < kzStatRows; ++row) {
        const double v = column.Cell(row).value;
        // The entry stays empty, which marks a gap for ForEachRun; a number without a label slot
        // gets kNoPosition instead.
        if (!IsStatNumber(v))
            continue;
        // Indexing the label slots by row works because Draw forces every row up to the last value
        // to be a category.
        rows[size_t(row)] = useLabels ? QPoint(labels.IsLaidOut() && row < labels.LabelCount()
                                                   ? labels.SlotCentre(row + 1)
                                                   : kNoPosition,
                                               labels.ValueToPixel(v))
                                      : plane.WorldToPixel(row + 1, v);
    }
    return rows;
}

void KZLineGraph::DrawRuns(KZDC &dc, KZPointMark1 &mark,
                           const std::vector<std::optional<QPoint>> &rows, int markKind) const
{
    const bool marks = Options().LineDataPoints;
    ForEachRun(rows, Options().LineFillGaps, [&](const QPolygon &run) {
        // A value standing alone between gaps has no line to draw, but still gets its mark below.
        if (run.size() > 1)
            DrawRunLine(dc, run);
        if (marks)
            for (const QPoint &p : run)
                mark.DrawPointMark(dc, KZPoint(p.x(), p.y()), markKind, MarkSize());
    });
}

std::vector<std::vector<QPointF>> KZLineGraph::ExactRuns(const KZStatColumn &smoothed, int firstRow,
                                                         int lastRow, const KZPlane2 &plane,
                                                         const KZLabelPlaneH3 &labels) const
{
    const bool useLabels = Options().LineUseLabels;
    // Starting with one empty run keeps back() valid from the first row on.
    std::vector<std::vector<QPointF>> runs(1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const double v = smoothed.Cell(row).value;
        if (!IsStatNumber(v)) {
            // A new run opens only when the current one has points, so cells 1, gap, gap, 2 give
            // two runs and not three. With gaps filled, the run simply continues across them.
            if (!Options().LineFillGaps && !runs.back().empty())
                runs.emplace_back();
            continue;
        }
        const QPointF p =
            useLabels ? QPointF(row < labels.LabelCount() ? double(labels.SlotCentre(row + 1))
                                                          : std::nan(""),
                                labels.ValueAxis().ExactPixel(v))
                      : QPointF(plane.xAxis.ExactPixel(row + 1), plane.yAxis.ExactPixel(v));
        // Unlike an empty cell, a point without a finite position is dropped without ending the
        // run.
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            runs.back().push_back(p);
    }
    return runs;
}

void KZLineGraph::DrawSmoothing(KZDC &dc, KZPointMark1 &mark, int slot, int column, int position,
                                const KZPlane2 &plane, const KZLabelPlaneH3 &labels)
{
    const QString formula = KZStatGraphFormulas::Smoothing(
        Options().LineSM[size_t(slot)], Data().Column(column).ShortTitle(), Options().LineCycleLen,
        RegressionKind());
    const KZStatColumn &data = Data().Column(column);
    // LastRow counts from 1, so a column without values gives -1 here and returns below.
    const int lastRow = data.Results().LastRow - 1;
    const bool useLabels = Options().LineUseLabels;
    if (formula.isEmpty() || lastRow < 0 || (useLabels && !labels.IsLaidOut()))
        return;
    int firstRow = 0;
    // The scan has no bound of its own: it relies on the lastRow check above, which ensures that a
    // value exists to stop it.
    while (!IsStatNumber(data.Cell(firstRow).value))
        ++firstRow;
    KZStatColumn smoothed;
    KZStatGraphFormulas::EvaluateInto(formula, Data(), smoothed);
    KZLogPen dotted;
    dotted.kind = KZPK_RAW;
    dotted.style = PS_DOT;
    dotted.width = 1;
    // Only the colour follows the series; the dotted style and the width of 1 are the same for all
    // smoothing lines.
    dotted.colour = SeriesLogPen(position).colour;
    KZPen pen(dotted);
    pen.Select(dc);
    KZPixelSpan xSpan = plane.xAxis.Span();
    KZPixelSpan ySpan = plane.yAxis.Span();
    // With labels the plot runs from the first slot centre to the last, not across the numeric x
    // axis, so both spans are replaced.
    if (useLabels) {
        const int firstSlot = labels.SlotCentre(1);
        const int lastSlot = labels.SlotCentre(labels.LabelCount());
        xSpan = {double(std::min(firstSlot, lastSlot)), double(std::max(firstSlot, lastSlot))};
        ySpan = labels.ValueAxis().Span();
    }
    const auto inside = [](const KZPixelSpan &span, double v) {
        return span.low <= v && v <= span.high;
    };
    // A run that leaves the plot and returns comes back as several pieces, each drawn as its own
    // line.
    for (const std::vector<QPointF> &run : ExactRuns(smoothed, firstRow, lastRow, plane, labels)) {
        for (const QPolygon &piece : ClipPolyline(run, xSpan, ySpan))
            DrawRunLine(dc, piece);
        if (!Options().LineDataPoints)
            continue;
        // Marks follow the smoothed points and not the clipped pieces, so the places where the
        // line is cut at the border get none.
        for (const QPointF &p : run)
            if (inside(xSpan, p.x()) && inside(ySpan, p.y()))
                mark.DrawPointMark(dc, KZPoint(RoundToInt(p.x()), RoundToInt(p.y())), KZPT_DOT,
                                   MarkSize());
    }
    pen.Release(dc);
}

void KZLineGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    if (Options().LineLegend)
        DrawLegend(dc, rect);

    // The kEmptyValue entries are sentinels that the first series with values replaces. Those
    // still untouched after the loop become 0 or 1 below, giving 0 to 1 on both axes when nothing
    // holds data.
    KZStatRanges ranges{0, -kEmptyValue, kEmptyValue, -kEmptyValue};
    bool hasData = false;
    for (int index : UsedSeries()) {
        KZStatColumn &column = Data().Column(index);
        column.Recalculate();
        const KZStatResults &r = column.Results();
        if (r.NonEmptyCount < 1)
            continue;
        hasData = true;
        // The x range ends at the last row number, so the longest series sets it for all.
        ranges.xMax = std::max(ranges.xMax, double(r.LastRow));
        ranges.yMin = std::min(ranges.yMin, r.Minimum);
        ranges.yMax = std::max(ranges.yMax, r.Maximum);
    }
    if (ranges.yMin == kEmptyValue)
        ranges.yMin = 0;
    if (ranges.xMax == -kEmptyValue)
        ranges.xMax = 1;
    if (ranges.yMax == -kEmptyValue)
        ranges.yMax = 1;
    ApplyFallbackRanges(hasData, ranges);

    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    const bool useLabels = Options().LineUseLabels;
    KZLabelPlaneH3 labels;
    if (useLabels) {
        // Every row up to the last one holding a value is a category, empty or not.
        const int rows = int(std::clamp(ranges.xMax, 0.0, double(kzStatRows)));
        labels.Setup(rect.left, rect.top, rect.right, rect.bottom, rows, Data(), dc);
        labels.Draw(dc);
    } else {
        plane.DrawGrid(dc);
    }

    KZPointMark1 mark;
    // The position advances only for slots that name a column. With slots 0 and 2 in use, slot 2
    // draws with the pen and brush of position 1 but with its own point type and smoothing option.
    int position = 0;
    for (int slot = 0; slot < kzStatSeriesSlots; ++slot) {
        const int column = SeriesColumn(slot);
        if (column < 0)
            continue;
        const KZLogPen logPen = SeriesLogPen(position);
        KZPen pen(logPen, Options().DrawScale);
        pen.Select(dc);
        dc.SelectObject(SeriesBrush(position));
        mark.SetPen(logPen);
        mark.SetBrush(SeriesLogBrush(position));
        DrawRuns(dc, mark, DevicePoints(Data().Column(column), plane, labels),
                 Options().LinePointTypes[size_t(slot)]);
        DrawSmoothing(dc, mark, slot, column, position, plane, labels);
        // DrawSmoothing has released its own pen by now, so the pens are let go in the reverse
        // order of their selection.
        pen.Release(dc);
        ReleaseBrush(dc);
        ++position;
    }
    ReleaseSeriesTools(dc);
    // The label plane drew its axes before the series; the numeric axes go on top of them.
    if (!useLabels)
        plane.DrawAxes(dc);
}
