#include "stats/graphs/KZStatPlaneGraph.h"

#include "axes/KZAxisSteps.h"
#include "core/KZNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// A shown bound read in place of an unset end, unless it is not a finite number.
void ReadShown(bool automatic, const QString &shown, double &end)
{
    if (automatic)
        return;
    const double value = ParseNumber(KZNumberFormat(), shown);
    if (std::isfinite(value))
        end = value;
}

} // namespace

void KZStatPlaneGraph::ApplyFallbackRanges(bool hasData, KZStatRanges &r) const
{
    if (!hasData) {
        const KZOptionAxes2 &a = Options().AxesOptions;
        ReadShown(a.AutoMaxx.GetValue(), a.xMaxShowS.GetValue(), r.xMax);
        ReadShown(a.AutoMaxy.GetValue(), a.yMaxShowS.GetValue(), r.yMax);
        ReadShown(a.AutoMinx.GetValue(), a.xMinShowS.GetValue(), r.xMin);
        ReadShown(a.AutoMiny.GetValue(), a.yMinShowS.GetValue(), r.yMin);
    }
    for (double *end : {&r.xMin, &r.yMin})
        if (!std::isfinite(*end))
            *end = 0;
    for (double *end : {&r.xMax, &r.yMax})
        if (!std::isfinite(*end))
            *end = 1;
}

void KZStatPlaneGraph::LayOutPlane(KZPlane2 &plane, KZDC &dc, const KZRect &rect,
                                   const KZStatRanges &r) const
{
    plane.Layout(rect.left, rect.top, rect.right, rect.bottom, r.xMin, r.xMax, r.yMin, r.yMax,
                 Options().AxesOptions, &dc);
}

QPolygon KZStatPlaneGraph::DevicePoints(const KZPlane2 &plane, const std::vector<KZPoint> &world)
{
    QPolygon points;
    for (const KZPoint &p : world) {
        const QPoint device = plane.WorldToPixel(p.x, p.y);
        if (device.x() != kNoPosition && device.y() != kNoPosition)
            points << device;
    }
    return points;
}

void KZStatPlaneGraph::ReleaseSeriesTools(KZDC &dc)
{
    dc.SelectObject(StockPen(BLACK_PEN));
    dc.SelectObject(StockBrush(BLACK_BRUSH));
}

double KZStatPlaneGraph::SeriesGap(const KZStatCellTable &table)
{
    double gap = kEmptyValue;
    double previous = kEmptyValue;
    for (const KZStatCell &entry : table) {
        if (!IsStatNumber(entry.value))
            continue;
        if (previous != kEmptyValue)
            gap = std::min(gap, entry.value - previous);
        previous = entry.value;
    }
    return gap;
}

double KZStatPlaneGraph::ReadBound(const QString &text)
{
    KZNumberFormat format;
    format.emptyOnError = true;
    return ParseNumber(format, text);
}

double KZStatPlaneGraph::FrequencyDivisor(int showFreq, double n)
{
    const double divisor = showFreq == 1 ? n / 100 : showFreq == 2 ? n : 1;
    return divisor != 0 && std::isfinite(divisor) ? divisor : 1;
}

void KZStatPlaneGraph::ForEachRun(const std::vector<std::optional<QPoint>> &rows, bool fillGaps,
                                  const std::function<void(const QPolygon &run)> &finish)
{
    QPolygon run;
    for (const std::optional<QPoint> &row : rows) {
        if (!row) {
            if (fillGaps)
                continue;
            if (!run.isEmpty())
                finish(run);
            run.clear();
        } else if (row->x() != kNoPosition && row->y() != kNoPosition) {
            run << *row;
        }
    }
    if (!run.isEmpty())
        finish(run);
}

void KZStatPlaneGraph::DrawRunLine(KZDC &dc, const QPolygon &run)
{
    for (qsizetype i = 0; i + 1 < run.size(); ++i) {
        dc.MoveTo(run[i].x(), run[i].y());
        dc.LineTo(run[i + 1].x(), run[i + 1].y());
    }
}
