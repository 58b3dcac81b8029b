#include "stats/graphs/KZStatPlaneGraph.h"

#include "axes/KZAxisSteps.h"
#include "core/KZNumberFormat.h"

#include <cmath>

namespace {

constexpr int kSeriesPenStyle = 0x10006;
constexpr double kSeriesPenWidth = 17.63888775;
constexpr double kMarkSize = 35;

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

KZLogPen KZStatPlaneGraph::SeriesLogPen(int position) const
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSeriesPenStyle;
    pen.width = kSeriesPenWidth;
    pen.colour = GraphStyle() <= 1 ? 0 : SeriesBrush(position).colour;
    return pen;
}

int KZStatPlaneGraph::MarkSize() const
{
    return int(Options().DrawScale * kMarkSize);
}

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
