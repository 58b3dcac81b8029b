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

bool &KZStatPlaneGraph::SkipsOutsideView()
{
    static bool skips = true;
    return skips;
}

std::optional<std::vector<QPolygon>> KZStatPlaneGraph::PiecesInView(const KZDC &dc,
                                                                    const QPolygon &points,
                                                                    bool closed)
{
    const qsizetype count = points.size();
    const int style = dc.GetCurrentPen().style & PS_STYLE_MASK;
    // Dashes would start again at each piece; recording devices keep every call as it came.
    if (!SkipsOutsideView() || count < 2 || (style != PS_SOLID && style != PS_INSIDEFRAME) ||
        dc.GetROP2() != R2_COPYPEN)
        return std::nullopt;
    const KZRect clip = NormalizedRect(dc.GetClipBox());
    if (dc.GetPixel((clip.left + clip.right) / 2, (clip.top + clip.bottom) / 2) == CLR_INVALID)
        return std::nullopt;
    // Joins and caps reach at most a pen width beyond a point, antialiasing a pixel beyond.
    const QSize pixels = dc.DPtoLP(QSize(4, 4));
    const qint64 reach = 2 * qint64(std::max(0, dc.GetCurrentPen().width)) +
                         std::max(std::abs(pixels.width()), std::abs(pixels.height()));
    const auto seen = [&](const QPoint &a, const QPoint &b) {
        return std::max(a.x(), b.x()) + reach >= clip.left &&
               std::min(a.x(), b.x()) - reach <= clip.right &&
               std::max(a.y(), b.y()) + reach >= clip.top &&
               std::min(a.y(), b.y()) - reach <= clip.bottom;
    };
    const qsizetype segments = closed ? count : count - 1;
    std::vector<bool> kept(static_cast<size_t>(segments));
    qsizetype unseen = -1;
    for (qsizetype i = 0; i < segments; ++i) {
        kept[size_t(i)] = seen(points[i], points[(i + 1) % count]);
        if (!kept[size_t(i)] && unseen < 0)
            unseen = i;
    }
    if (unseen < 0)
        return std::nullopt;
    // A closed outline is walked from just past a segment left out, so no piece wraps.
    const qsizetype first = closed ? unseen + 1 : 0;
    std::vector<QPolygon> pieces;
    QPolygon piece;
    for (qsizetype k = 0; k < segments; ++k) {
        const qsizetype i = (first + k) % segments;
        if (kept[size_t(i)]) {
            if (piece.isEmpty())
                piece << points[i];
            piece << points[(i + 1) % count];
        } else if (!piece.isEmpty()) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces.push_back(piece);
    return pieces;
}

void KZStatPlaneGraph::DrawPolylineInView(KZDC &dc, const QPolygon &points)
{
    const std::optional<std::vector<QPolygon>> pieces = PiecesInView(dc, points, false);
    if (!pieces) {
        dc.Polyline(points);
        return;
    }
    for (const QPolygon &piece : *pieces)
        dc.Polyline(piece);
}

void KZStatPlaneGraph::DrawPolygonInView(KZDC &dc, const QPolygon &points)
{
    const std::optional<std::vector<QPolygon>> pieces = PiecesInView(dc, points, true);
    if (!pieces) {
        dc.Polygon(points);
        return;
    }
    const KZGdiPen pen = dc.SelectObject(StockPen(NULL_PEN));
    dc.Polygon(points);
    dc.SelectObject(pen);
    for (const QPolygon &piece : *pieces)
        dc.Polyline(piece);
}
