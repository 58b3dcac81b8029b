/*
 * Draws point marks by scaling fixed reaches around a centre with a unit that MarkUnits derives
 * from the mark size and the device. DrawPointMark draws one mark of whichever kind.
 * DrawPointMarks sends round marks through a shared ellipse drawer with the pen and brush selected
 * once, and hands other kinds to DrawPointMark. Both must choose the same shape and reach for a
 * kind. The pixel size measured on the first draw is kept in the object for later draws.
 */
#include "core/KZPointMark1.h"

#include "core/KZBrush.h"
#include "core/KZMarkStyle.h"
#include "core/KZNumeric.h"
#include "core/KZPen.h"
#include "core/KZPoint.h"
#include "platform/KZDC.h"
#include "platform/KZEllipseFills.h"

#include <algorithm>
#include <cmath>

namespace {

// Reaches of the marks in units of the mark size.
constexpr double kPlusReach = 3.5;
// A reach runs from the centre to the edge, so a dot is four units across and a circle six.
constexpr double kDotReach = 2.0;
constexpr double kCircleReach = 3.0;
constexpr double kCrossReach = 2.0;
constexpr double kSquareReach = 2.0;
constexpr double kDiamondReach = 3.0;

// In these modes a logical unit is taken as a hundredth of a millimetre, so MarkUnits uses the
// size without converting it.
bool IsMetric(const KZDC &dc)
{
    return dc.GetMapMode() == MM_HIMETRIC || dc.GetMapMode() == MM_ANISOTROPIC;
}

void Line(KZDC &dc, double x1, double y1, double x2, double y2)
{
    dc.MoveTo(SaturateToInt(x1), SaturateToInt(y1));
    dc.LineTo(SaturateToInt(x2), SaturateToInt(y2));
}

} // namespace

// Rounds down to whole thirds but keeps at least one, so a small mark does not vanish. With a
// pixel 26 units wide a third is 8.67; size 20 holds two of them, 17.33, and gives 17.
int KZPointMark1::SnapToPixelThirds(double size) const
{
    // A device finer than three units a pixel has nothing to snap to.
    if (m_pixelUnit <= 0.0)
        return SaturateToInt(size);
    return SaturateToInt(m_pixelUnit * std::max(1.0, std::floor(size / m_pixelUnit)));
}

QSizeF KZPointMark1::MarkUnits(const KZDC &dc, int size)
{
    // Measured once, from the first device drawn on, and reused for later ones. A result of 0 is
    // kept as well and turns snapping off.
    if (m_pixelUnit < 0.0)
        m_pixelUnit = dc.DPtoHIMETRIC(QSize(1, 1)).width() / 3.0;
    if (IsMetric(dc))
        return QSizeF(SnapToPixelThirds(size), SnapToPixelThirds(size));
    return QSizeF(dc.HIMETRICtoDP(QSize(size, size)));
}

void KZPointMark1::DrawPointMarks(KZDC &dc, const QList<QPoint> &positions, int kind, int size)
{
    // Lists the kinds that are not round, so that unnamed kinds count as dots, as in
    // DrawPointMark's default case. A new shape with its own case there must be excluded here too,
    // or lists of it would be drawn as dots.
    const bool round = kind != KZPT_NONE && kind != KZPT_PLUS && kind != KZPT_CROSS &&
                       kind != KZPT_SQUARE && kind != KZPT_DIAMOND && kind != KZPT_ASTERISK;
    if (!round || positions.isEmpty()) {
        for (const QPoint &p : positions)
            DrawPointMark(dc, KZPoint(p.x(), p.y()), kind, size);
        return;
    }
    const QSizeF unit = MarkUnits(dc, size);
    const double reach = kind == KZPT_CIRCLE ? kCircleReach : kDotReach;
    KZPen pen(MarkPen(m_pen), 1.0);
    KZBrush brush(MarkBrush(m_brush));
    pen.Select(dc);
    brush.Select(dc);
    {
        // This scope ends the ellipse drawer's life while the pen and brush are still selected;
        // work left to its destructor would otherwise run without them.
        KZEllipseFills ellipses(dc);
        for (const QPoint &p : positions) {
            const double x = p.x();
            const double y = p.y();
            ellipses.Ellipse(SaturateToInt(x - reach * unit.width()),
                             SaturateToInt(y - reach * unit.height()),
                             SaturateToInt(x + reach * unit.width()),
                             SaturateToInt(y + reach * unit.height()));
        }
    }
    brush.Release(dc);
    pen.Release(dc);
}

void KZPointMark1::DrawPointMark(KZDC &dc, const KZPoint &position, int kind, int size)
{
    const QSizeF unit = MarkUnits(dc, size);
    const double ux = unit.width();
    const double uy = unit.height();

    KZPen pen(MarkPen(m_pen), 1.0);
    KZBrush brush(MarkBrush(m_brush));
    pen.Select(dc);
    brush.Select(dc);

    // The centre is made whole before the reaches are added, so the strokes of a plus, cross or
    // asterisk share one centre.
    const double x = SaturateToInt(position.x);
    const double y = SaturateToInt(position.y);
    const auto plus = [&] {
        Line(dc, x - kPlusReach * ux, y, x + kPlusReach * ux, y);
        Line(dc, x, y - kPlusReach * uy, x, y + kPlusReach * uy);
    };
    const auto cross = [&] {
        Line(dc, x - kCrossReach * ux, y - kCrossReach * uy, x + kCrossReach * ux,
             y + kCrossReach * uy);
        Line(dc, x + kCrossReach * ux, y - kCrossReach * uy, x - kCrossReach * ux,
             y + kCrossReach * uy);
    };
    const auto ellipse = [&](double reach) {
        dc.Ellipse(SaturateToInt(x - reach * ux), SaturateToInt(y - reach * uy),
                   SaturateToInt(x + reach * ux), SaturateToInt(y + reach * uy));
    };

    switch (kind) {
    case KZPT_NONE:
        break;
    case KZPT_PLUS:
        plus();
        break;
    case KZPT_CIRCLE:
        ellipse(kCircleReach);
        break;
    case KZPT_CROSS:
        cross();
        break;
    case KZPT_SQUARE:
        // The extra 1 makes up for the right and bottom edges, which GDI's Rectangle leaves out.
        // At x = 10 with a unit of 2 it runs from 6 to 15 and covers 6 to 14, even on both sides.
        dc.Rectangle(SaturateToInt(x - kSquareReach * ux), SaturateToInt(y - kSquareReach * uy),
                     SaturateToInt(x + kSquareReach * ux + 1),
                     SaturateToInt(y + kSquareReach * uy + 1));
        break;
    case KZPT_DIAMOND: {
        const QPoint corners[] = {{SaturateToInt(x - kDiamondReach * ux), SaturateToInt(y)},
                                  {SaturateToInt(x), SaturateToInt(y - kDiamondReach * uy)},
                                  {SaturateToInt(x + kDiamondReach * ux), SaturateToInt(y)},
                                  {SaturateToInt(x), SaturateToInt(y + kDiamondReach * uy)}};
        dc.Polygon(corners, 4);
        break;
    }
    case KZPT_ASTERISK:
        // The plus arms reach 3.5 units and the diagonals about 2.8, so the upright strokes stand
        // out.
        plus();
        cross();
        break;
    // KZPT_DOT has no case of its own and arrives here with the unnamed kinds.
    default:
        ellipse(kDotReach);
        break;
    }

    brush.Release(dc);
    pen.Release(dc);
}
