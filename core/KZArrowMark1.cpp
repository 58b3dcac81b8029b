/*
 * Draws one line-end mark by converting its size to the context's units, selecting a pen and brush
 * made from the stored records and composing the mark from heads, bars, slashes and circles.
 * DrawArrowMark chooses the pieces and their places, and MarkPainter works out each piece's points
 * from the direction between its place and the other end of the line. Geometry stays in floating
 * point until the points are handed to the context. The pen and brush are selected before the
 * first piece and released after the last.
 */
#include "core/KZArrowMark1.h"

#include "core/KZBrush.h"
#include "core/KZMarkStyle.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPoint.h"

#include <algorithm>

namespace {

enum class HeadShape { Lines, Triangle, Chevron, Sector };

QPoint Truncated(const KZPoint &p)
{
    return {SaturateToInt(p.x), SaturateToInt(p.y)};
}

// The vector is taken by value, so the caller's own keeps its length.
KZVector Scaled(KZVector v, double length)
{
    v.SetLength(length);
    return v;
}

// Draws the pieces of one mark in the context's units; from is the other end of the line.
class MarkPainter
{
public:
    MarkPainter(KZDC &dc, const KZPoint &from) : m_dc(dc), m_from(from) {}

    // A head at h of size l; a negative size points it back along the line.
    void Head(HeadShape shape, const KZPoint &h, int l)
    {
        // The corners lie l behind the tip and l / 2 to either side. For a line from (0,0) to
        // (100,0) and l 10, a is (10,0) and the corners are (90,5) and (90,-5); with l -10 they
        // lie ahead of the tip, at x 110.
        const KZVector a = Scaled(h - m_from, l);
        const KZVector b = Scaled(a.Perpendicular(), l / 2);
        const KZPoint left = h - a + b;
        const KZPoint right = h - a - b;
        switch (shape) {
        case HeadShape::Lines:
            Line(left, h);
            Line(right, h);
            break;
        case HeadShape::Triangle: {
            const QPoint corners[] = {Truncated(left), Truncated(h), Truncated(right)};
            m_dc.Polygon(corners, 3);
            break;
        }
        // The fourth corner notches the base halfway to the tip, at (95,0) in the example above.
        case HeadShape::Chevron: {
            const QPoint corners[] = {Truncated(left), Truncated(h), Truncated(right),
                                      Truncated(h - a * 0.5)};
            m_dc.Polygon(corners, 4);
            break;
        }
        case HeadShape::Sector: {
            // A line of no length has no direction to open the sector along.
            if (h == m_from)
                break;
            // The sector opens back along the line whichever way the y axis runs.
            const bool yUp = IsMetric();
            const QPoint first = Truncated(yUp ? left : right);
            const QPoint second = Truncated(yUp ? right : left);
            // The box encloses the whole circle of radius l about h; the two corners only set the
            // directions of the sector's edges.
            m_dc.Pie(SaturateToInt(h.x - l), SaturateToInt(h.y - l), SaturateToInt(h.x + l),
                     SaturateToInt(h.y + l), first.x(), first.y(), second.x(), second.y());
            break;
        }
        }
    }

    void Bar(const KZPoint &h, int l)
    {
        // The length l goes to each side, so the bar is 2 * l long.
        const KZVector n = Scaled((h - m_from).Perpendicular(), l);
        Line(h + n, h - n);
    }

    void Slash(const KZPoint &h, int l)
    {
        // The slash runs l / 2 along the line and l across it to each side of h: for h (100,0) and
        // l 10 its ends are at x 95 and 105, and y 10 and -10. Dividing by 2.0 keeps the half of
        // an odd size.
        const KZVector a = Scaled(h - m_from, l / 2.0);
        KZVector n = Scaled(a.Perpendicular(), l);
        // In MM_TEXT y runs down and elsewhere it is taken to run up, so the flip keeps the slash
        // leaning the same way on the screen.
        if (m_dc.GetMapMode() != MM_TEXT)
            n = -n;
        Line(h - a + n, h + a - n);
    }

    // A circle of radius l about h, filled with the given brush or the selected one.
    void Circle(const KZPoint &h, int l, const KZGdiBrush *brush)
    {
        // A null brush leaves the selected one in use, which has the pen's colour. Another brush
        // is swapped in for this circle alone, so that the mark's own is back before Release.
        KZGdiBrush previous;
        if (brush)
            previous = m_dc.SelectObject(*brush);
        // With the right and bottom edges exclusive, the added 1 centres the circle: for h.x 100
        // and l 10 the box runs from 91 to 110 and covers 91 to 109.
        m_dc.Ellipse(SaturateToInt(h.x - l + 1), SaturateToInt(h.y - l + 1), SaturateToInt(h.x + l),
                     SaturateToInt(h.y + l));
        if (brush)
            m_dc.SelectObject(previous);
    }

private:
    bool IsMetric() const
    {
        return m_dc.GetMapMode() == MM_HIMETRIC || m_dc.GetMapMode() == MM_ANISOTROPIC;
    }
    void Line(const KZPoint &a, const KZPoint &b)
    {
        const QPoint p = Truncated(a);
        const QPoint q = Truncated(b);
        m_dc.MoveTo(p.x(), p.y());
        m_dc.LineTo(q.x(), q.y());
    }

    KZDC &m_dc;
    KZPoint m_from;
};

} // namespace

KZRect KZArrowMark1::DrawArrowMark(KZDC &dc, const KZPoint &end, const KZPoint &from, int kind,
                                   int size, bool beyond)
{
    const int mode = dc.GetMapMode();
    int s = size;
    // These two modes use size as it stands; in the others s counts pixels. With a pixel 26
    // hundredths wide, size 300 gives 300 / 26 = 11, and a size below 26 gives 0. The lower bound
    // of 1 also keeps the divisor from being zero.
    if (mode != MM_HIMETRIC && mode != MM_ANISOTROPIC) {
        // A device finer than a hundredth of a millimetre a pixel counts as one.
        const int pixel = std::max(dc.DPtoHIMETRIC(QSize(1, 1)).width(), 1);
        s = size / pixel;
    }
    // Half a mark size along the line is the step by which the pieces of compound marks are set
    // apart. The division is whole: s 11 gives 5.
    const KZVector v = Scaled(end - from, s / 2);
    const KZPoint m = beyond ? end + v : end;

    KZLogBrush logBrush = MarkBrush(m_brush);
    // The colour changes in the local record only; m_brush keeps its own.
    logBrush.colour = m_pen.colour;
    KZPen pen(MarkPen(m_pen), 1.0);
    KZBrush brush(logBrush);
    pen.Select(dc);
    brush.Select(dc);

    MarkPainter painter(dc, from);
    // With s 10 the step v is 5, so the first tip lies 15 before m with its corners 5 before it,
    // and the second tip lies 10 past m with its corners at m. The heads point apart with a gap of
    // 5 between them.
    const auto eachWay = [&](HeadShape shape) {
        painter.Head(shape, m - v * 3.0, -s);
        painter.Head(shape, m + v * 2.0, s);
    };
    switch (kind) {
    case KZEM_LINES:
        painter.Head(HeadShape::Lines, m, s);
        break;
    case KZEM_TRIANGLE:
        painter.Head(HeadShape::Triangle, m, s);
        break;
    case KZEM_CHEVRON:
        painter.Head(HeadShape::Chevron, m, s);
        break;
    case KZEM_SECTOR:
        painter.Head(HeadShape::Sector, m, s);
        break;
    case KZEM_BAR:
        painter.Bar(m, s);
        break;
    // Circles and slashes are placed at end, so beyond does not move them.
    case KZEM_FILLED_CIRCLE:
        painter.Circle(end, s, nullptr);
        break;
    case KZEM_WHITE_CIRCLE: {
        const KZGdiBrush white = StockBrush(WHITE_BRUSH);
        painter.Circle(end, s, &white);
        break;
    }
    case KZEM_OPEN_CIRCLE: {
        const KZGdiBrush none = StockBrush(NULL_BRUSH);
        painter.Circle(end, s, &none);
        break;
    }
    case KZEM_DOUBLE_LINES:
        painter.Head(HeadShape::Lines, m - v, s);
        painter.Head(HeadShape::Lines, m, s);
        break;
    case KZEM_SLASH:
        painter.Slash(end, s);
        break;
    case KZEM_DOUBLE_SLASH:
        painter.Slash(end - v, s);
        painter.Slash(end + v, s);
        break;
    // Two slashes straddle the end, but three run back from it, at 0, one and two steps.
    case KZEM_TRIPLE_SLASH:
        painter.Slash(end - v, s);
        painter.Slash(end, s);
        painter.Slash(end - v * 2.0, s);
        break;
    case KZEM_DOUBLE_TRIANGLE:
        painter.Head(HeadShape::Triangle, m - v, s);
        painter.Head(HeadShape::Triangle, m, s);
        break;
    case KZEM_DOUBLE_CHEVRON:
        painter.Head(HeadShape::Chevron, m - v, s);
        painter.Head(HeadShape::Chevron, m, s);
        break;
    case KZEM_EACH_WAY_LINES:
        eachWay(HeadShape::Lines);
        break;
    case KZEM_EACH_WAY_TRIANGLES:
        eachWay(HeadShape::Triangle);
        break;
    case KZEM_EACH_WAY_CHEVRONS:
        eachWay(HeadShape::Chevron);
        break;
    case KZEM_ARROW_AND_BAR:
        painter.Head(HeadShape::Lines, m, s);
        painter.Bar(m, s);
        break;
    default:
        break;
    }

    // Release puts the caller's brush back; left to its destructor, KZBrush would select the stock
    // null brush instead.
    brush.Release(dc);
    pen.Release(dc);
    const QPoint at = Truncated(m);
    // A mark at the edge of the coordinate range keeps its box inside it.
    const auto moved = [](int c, int by) { return SaturateToInt(double(c) + by); };
    // The sums are made in double because an int could overflow before SaturateToInt limits it.
    // Kinds that draw nothing return this box too.
    return {moved(at.x(), -s), moved(at.y(), -s), moved(at.x(), s), moved(at.y(), s)};
}
