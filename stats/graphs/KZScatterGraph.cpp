/*
 * Draws up to five pairs of series columns as points on one plane, with optional regression curves
 * and residual lines. Draw collects the ranges of the columns first, because the plane laid out
 * from them converts every later position. It then runs at most one fit per pair and shares it
 * between DrawCurve and DrawPoints. The plane is painted first, then all curves, then the points,
 * so the marks end up on top.
 */
#include "stats/graphs/KZScatterGraph.h"

#include "core/KZPen.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"
#include "stats/data/KZStatTwoColumnData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kMaxPairs = 5;
constexpr int kDottedPenStyle = 0x10002;

} // namespace

// Draw keeps a fit only when this holds; with another status the pair's entry stays null and the
// pair is drawn as bare points.
bool KZScatterGraph::FitRan(int status, int kind)
{
    return status == kind || status == kzRegressionUnpairedRow;
}

KZStatRanges KZScatterGraph::CollectRanges(const std::vector<int> &columns, bool &hasData) const
{
    KZStatRanges r;
    hasData = false;
    // Without a complete pair no column is read, and hasData stays false for ApplyFallbackRanges.
    if (columns.size() < 2)
        return r;
    KZStatColumn &x = Data().Column(columns[0]);
    KZStatColumn &y = Data().Column(columns[1]);
    x.Recalculate();
    y.Recalculate();
    r = {x.Results().Minimum, x.Results().Maximum, y.Results().Minimum, y.Results().Maximum};
    // Row numbers paired with a column end at that column's last row: a LastRow of 9 gives a
    // maximum of 10.
    if (columns[0] == kzRowNumberColumn)
        r.xMax = y.Results().LastRow + 1;
    if (columns[1] == kzRowNumberColumn)
        r.yMax = x.Results().LastRow + 1;
    hasData = x.Results().TotalFrequency > 0 || y.Results().TotalFrequency > 0;
    // Later pairs can only widen the ranges the first pair set. A column without data is skipped
    // so that its minimum and maximum do not enter.
    for (size_t p = 1; 2 * p + 1 < columns.size() && p < kMaxPairs; ++p) {
        for (int axis = 0; axis < 2; ++axis) {
            KZStatColumn &c = Data().Column(columns[2 * p + size_t(axis)]);
            c.Recalculate();
            if (c.Results().TotalFrequency <= 0)
                continue;
            double &lo = axis == 0 ? r.xMin : r.yMin;
            double &hi = axis == 0 ? r.xMax : r.yMax;
            lo = std::min(lo, c.Results().Minimum);
            hi = std::max(hi, c.Results().Maximum);
        }
    }
    return r;
}

void KZScatterGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    const std::vector<int> columns = UsedSeries();
    bool hasData = false;
    KZStatRanges ranges = CollectRanges(columns, hasData);
    ApplyFallbackRanges(hasData, ranges);
    KZPlane2 plane;
    LayOutPlane(plane, dc, rect, ranges);
    plane.Draw(dc);

    // The integer division drops a last column without a partner: five columns give two pairs, and
    // one or none gives zero, which leaves the plane alone.
    const int pairs = std::min(kMaxPairs, int(columns.size() / 2));
    const int kind = RegressionKind();
    // One fit a pair serves its curve and its residuals; null where no fit ran.
    std::vector<std::unique_ptr<KZStatTwoColumnData>> fits(static_cast<size_t>(pairs));
    if (Options().ScatterLineOfReg || Options().ScatterResiduals) {
        for (int p = 0; p < pairs; ++p) {
            auto fit = std::make_unique<KZStatTwoColumnData>();
            fit->SetData(Data());
            const KZRegressionResult result =
                fit->PairAndRegress(columns[size_t(2 * p)], columns[size_t(2 * p + 1)], kind);
            if (FitRan(result.Status, kind))
                fits[size_t(p)] = std::move(fit);
        }
    }
    if (Options().ScatterLineOfReg) {
        for (int p = 0; p < pairs; ++p) {
            if (!fits[size_t(p)])
                continue;
            // Pair p uses entry 2p of the brush set, so pairs 0, 1 and 2 take entries 0, 2 and 4;
            // DrawPoints uses the same entry to match marks and curve.
            KZPen pen(SeriesLogPen(2 * p), Options().DrawScale);
            pen.Select(dc);
            DrawCurve(dc, plane, *fits[size_t(p)], kind);
            pen.Release(dc);
        }
    }
    // A fit may exist for the curve alone, so it is handed on only when residuals are wanted.
    for (int p = 0; p < pairs; ++p)
        DrawPoints(dc, plane, p, columns[size_t(2 * p)], columns[size_t(2 * p + 1)],
                   Options().ScatterResiduals ? fits[size_t(p)].get() : nullptr);
    ReleaseSeriesTools(dc);
}

void KZScatterGraph::DrawCurve(KZDC &dc, const KZPlane2 &plane, const KZStatTwoColumnData &fit,
                               int kind) const
{
    std::vector<KZCoarseSample> samples;
    plane.BuildCoarseXSamples(samples);
    // The curve is kept in world coordinates, with NaN marking a gap, until ClipToPlot turns it
    // into the pieces to draw.
    std::vector<KZPoint> curve;
    curve.reserve(samples.size());
    for (const KZCoarseSample &sample : samples) {
        KZStatCell x;
        x.value = sample.world.x;
        x.frequency = 1;
        const double y = fit.FittedValueAt(x, kind).value;
        // Where the fit has no value the curve breaks.
        curve.emplace_back(sample.world.x, IsStatNumber(y) ? y : std::nan(""));
    }
    for (const QPolygon &piece : plane.ClipToPlot(curve))
        DrawPolylineInView(dc, piece);
}

void KZScatterGraph::DrawPoints(KZDC &dc, const KZPlane2 &plane, int pair, int xColumn, int yColumn,
                                const KZStatTwoColumnData *residualFit) const
{
    KZLogPen solid = SeriesLogPen(2 * pair);
    // The dotted copy draws the residual lines and differs from the marks' pen in style only.
    KZLogPen dotted = solid;
    dotted.style = kDottedPenStyle;
    KZPointMark1 mark;
    mark.SetPen(solid);
    mark.SetBrush(MarkBrush(2 * pair));

    const int kind = RegressionKind();
    const int markKind = Options().ScatterPointTypes[size_t(pair)];
    KZPen pen(dotted, Options().DrawScale);
    pen.Select(dc);
    // On an image, residuals and marks that cannot reach it are left out.
    const std::optional<ReachedView> lineView = LineView(dc);
    const std::optional<ReachedView> markView = MarkView(dc, solid, MarkSize());
    const KZStatColumn &xs = Data().Column(xColumn);
    const KZStatColumn &ys = Data().Column(yColumn);
    for (int row = 0; row < kzStatRows; ++row) {
        const double x = xs.Cell(row).value;
        const double y = ys.Cell(row).value;
        if (!IsStatNumber(x) || !IsStatNumber(y))
            continue;
        const QPoint p = plane.WorldToPixel(x, y);
        // A point without a position on either axis gets neither mark nor residual.
        if (p.x() == kNoPosition || p.y() == kNoPosition)
            continue;
        if (residualFit) {
            const double fitted = residualFit->FittedValueAt(xs.Cell(row), kind).value;
            // If the fit has no value here, or the value has no position, only the residual is
            // dropped and the mark is still drawn.
            const int py = IsStatNumber(fitted) ? plane.yAxis.ValueToPixel(fitted) : kNoPosition;
            // A residual line outside the view is not drawn, but the current position still moves
            // to its end, just where LineTo would have left it.
            if (py != kNoPosition && lineView && !lineView->Meets(p, QPoint(p.x(), py))) {
                dc.MoveTo(p.x(), py);
            } else if (py != kNoPosition) {
                dc.MoveTo(p.x(), p.y());
                dc.LineTo(p.x(), py);
            }
        }
        if (!markView || markView->SideBeyond(p) == 0)
            mark.DrawPointMark(dc, KZPoint(p.x(), p.y()), markKind, MarkSize());
    }
    pen.Release(dc);
}
