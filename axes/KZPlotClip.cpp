/*
 * Cuts segments and polylines at a rectangular frame. A segment is a + t * d with t from 0 to 1,
 * and each coordinate in turn narrows the part of t that is inside.
 */
#include "axes/KZPlotClip.h"

#include "core/KZNumeric.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool Finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QPoint Rounded(const QPointF &p)
{
    return QPoint(RoundToInt(p.x()), RoundToInt(p.y()));
}

// Narrows [t0, t1] of the segment a + t * d to where low <= a + t * d <= high along one
// coordinate; false when nothing is left.
bool ClipAlong(double a, double d, KZPixelSpan span, double &t0, double &t1)
{
    // Without movement along this coordinate there is nothing to divide by: the segment is in or
    // out as a whole, edges included.
    if (d == 0)
        return span.low <= a && a <= span.high;
    // With a = -10, d = 40 and a span from 0 to 20, t runs from 0.25 to 0.75.
    double enter = (span.low - a) / d;
    double leave = (span.high - a) / d;
    // A segment running towards lower coordinates meets the high edge first.
    if (enter > leave)
        std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
}

} // namespace

bool SegmentMeetsFrame(const QPointF &a, const QPointF &b, KZPixelSpan x, KZPixelSpan y)
{
    const QPointF d = b - a;
    double t0 = 0;
    double t1 = 1;
    return ClipAlong(a.x(), d.x(), x, t0, t1) && ClipAlong(a.y(), d.y(), y, t0, t1);
}

std::vector<QPolygon> ClipPolyline(const std::vector<QPointF> &points, KZPixelSpan x, KZPixelSpan y)
{
    std::vector<QPolygon> pieces;
    QPolygon piece;
    const auto finish = [&] {
        if (piece.size() >= 2)
            pieces.push_back(piece);
        piece.clear();
    };
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i];
        if (!Finite(a) || !Finite(b)) {
            finish();
            continue;
        }
        const QPointF d = b - a;
        double t0 = 0;
        double t1 = 1;
        if (!ClipAlong(a.x(), d.x(), x, t0, t1) || !ClipAlong(a.y(), d.y(), y, t0, t1)) {
            finish();
            continue;
        }
        // Otherwise a is already the last point of the piece.
        if (t0 > 0 || piece.isEmpty()) {
            finish();
            piece << Rounded(a + t0 * d);
        }
        const QPoint end = Rounded(a + t1 * d);
        // Neighbours that round to one device point are merged; a piece left with a single point
        // is dropped by finish.
        if (piece.last() != end)
            piece << end;
        if (t1 < 1)
            finish();
    }
    finish();
    return pieces;
}
