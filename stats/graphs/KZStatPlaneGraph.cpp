#include "stats/graphs/KZStatPlaneGraph.h"

#include "axes/KZAxisSteps.h"
#include "axes/KZPlotClip.h"
#include "core/KZMarkStyle.h"
#include "core/KZNumberFormat.h"
#include "core/KZPen.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

bool KZStatPlaneGraph::ReachedView::Meets(const QPoint &a, const QPoint &b) const
{
    return SegmentMeetsFrame(a, b, {double(left), double(right)}, {double(top), double(bottom)});
}

QPoint KZStatPlaneGraph::ReachedView::CornerBeyond(int side, const QPoint &a, const QPoint &b)
{
    if (side <= 2) {
        const int x = side == 1 ? std::max(a.x(), b.x()) : std::min(a.x(), b.x());
        return x == a.x() ? QPoint(a.x(), b.y()) : QPoint(b.x(), a.y());
    }
    const int y = side == 3 ? std::max(a.y(), b.y()) : std::min(a.y(), b.y());
    return y == a.y() ? QPoint(b.x(), a.y()) : QPoint(a.x(), b.y());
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
    const std::optional<ReachedView> view = ViewOfImage(dc, true);
    if (view && run.size() > 2 && DrawsSmoothHairline(dc)) {
        dc.Polyline(run);
        dc.MoveTo(run.last().x(), run.last().y());
        return;
    }
    for (qsizetype i = 0; i + 1 < run.size(); ++i) {
        // A slanting segment whose box meets the image may still pass it by.
        if (view && !view->Meets(run[i], run[i + 1])) {
            dc.MoveTo(run[i + 1].x(), run[i + 1].y());
            continue;
        }
        dc.MoveTo(run[i].x(), run[i].y());
        dc.LineTo(run[i + 1].x(), run[i + 1].y());
    }
}

bool KZStatPlaneGraph::DrawsSmoothHairline(const KZDC &dc)
{
    const int style = dc.GetCurrentPen().style & PS_STYLE_MASK;
    return (style == PS_SOLID || style == PS_INSIDEFRAME) && dc.DevicePenWidth() <= 1.0 &&
           dc.GetAntialiasing();
}

bool &KZStatPlaneGraph::TakesShortcuts()
{
    static bool takes = true;
    return takes;
}

std::optional<KZStatPlaneGraph::ReachedView> KZStatPlaneGraph::ViewOfImage(const KZDC &dc,
                                                                           bool anyDashes)
{
    const int style = dc.GetCurrentPen().style & PS_STYLE_MASK;
    // Dashes would move along; recording devices keep every point as it came.
    const bool solid = style == PS_SOLID || style == PS_INSIDEFRAME || style == PS_NULL;
    if (!TakesShortcuts() || !(solid || anyDashes) || dc.GetROP2() != R2_COPYPEN)
        return std::nullopt;
    const KZRect clip = NormalizedRect(dc.GetClipBox());
    // Only image devices answer GetPixel, and only inside the clip, which need not hold the
    // middle of its box; their clip box is in the image's own units.
    const QSize pixel = dc.DPtoLP(QSize(1, 1));
    const int inX = std::max(1, std::abs(pixel.width()));
    const int inY = std::max(1, std::abs(pixel.height()));
    const QPoint probes[] = {{(clip.left + clip.right) / 2, (clip.top + clip.bottom) / 2},
                             {clip.left + inX, clip.top + inY},
                             {clip.right - inX, clip.top + inY},
                             {clip.left + inX, clip.bottom - inY},
                             {clip.right - inX, clip.bottom - inY}};
    if (std::none_of(std::begin(probes), std::end(probes),
                     [&](const QPoint &p) { return dc.GetPixel(p.x(), p.y()) != CLR_INVALID; }))
        return std::nullopt;
    // Joins and caps reach at most a pen width beyond a point, antialiasing a pixel beyond.
    const QSize pixels = dc.DPtoLP(QSize(4, 4));
    const qint64 reach = 2 * qint64(std::max(0, dc.GetCurrentPen().width)) +
                         std::max(std::abs(pixels.width()), std::abs(pixels.height()));
    return ReachedView{clip.left - reach, clip.top - reach, clip.right + reach,
                       clip.bottom + reach};
}

std::optional<KZStatPlaneGraph::ReachedView>
KZStatPlaneGraph::MarkView(KZDC &dc, const KZLogPen &markPen, int size)
{
    // The pen the mark draws with.
    KZPen pen(MarkPen(markPen), 1.0);
    pen.Select(dc);
    std::optional<ReachedView> view = ViewOfImage(dc);
    pen.Release(dc);
    if (!view)
        return view;
    // A mark reaches three and a half of its size from its point, one unit more for a square.
    // The size is snapped to no less than a third of a pixel measured in hundredths of a
    // millimetre; a device in pixels takes it as it measures in its pixels.
    const QSize pixel = dc.DPtoLP(QSize(1, 1));
    const QSize pixelMetric = dc.DPtoHIMETRIC(QSize(1, 1));
    const QSize device = dc.HIMETRICtoDP(QSize(size, size));
    const qint64 unit =
        std::max({std::abs(qint64(size)), std::abs(qint64(device.width())),
                  std::abs(qint64(device.height())), std::abs(qint64(pixel.width())),
                  std::abs(qint64(pixel.height())), std::abs(qint64(pixelMetric.width())),
                  std::abs(qint64(pixelMetric.height()))});
    const qint64 reach = 4 * unit + 1;
    return ReachedView{view->left - reach, view->top - reach, view->right + reach,
                       view->bottom + reach};
}

QPolygon KZStatPlaneGraph::PointsInView(const ReachedView &view, const QPolygon &points)
{
    QPolygon kept;
    const qsizetype count = points.size();
    for (qsizetype first = 0; first < count;) {
        const int side = view.SideBeyond(points[first]);
        qsizetype last = first;
        while (side != 0 && last + 1 < count && view.SideBeyond(points[last + 1]) == side)
            ++last;
        kept << points[first];
        // A run of points beyond one side goes round one corner beyond it instead, along
        // edges that Qt walks fast where a slanting one would cost a step a scanline. What
        // the pen draws of them lies beyond the side too: the scanlines in view cross the
        // same edges of the outline as before, and what it leaves beyond the left side adds
        // up to the same cover along them.
        if (last - first >= 2) {
            const QPoint corner = view.CornerBeyond(side, points[first], points[last]);
            if (corner != points[first] && corner != points[last])
                kept << corner;
        }
        if (last > first)
            kept << points[last];
        first = last + 1;
    }
    return kept;
}

void KZStatPlaneGraph::DrawPolylineInView(KZDC &dc, const QPolygon &points)
{
    const std::optional<ReachedView> view = ViewOfImage(dc);
    dc.Polyline(view ? PointsInView(*view, points) : points);
}

void KZStatPlaneGraph::DrawPolygonInView(KZDC &dc, const QPolygon &points)
{
    const std::optional<ReachedView> view = ViewOfImage(dc);
    dc.Polygon(view ? PointsInView(*view, points) : points);
}
