/*
 * Draws the signs, arcs and marks of typeset maths as lines, polygons and short texts. The y
 * coordinate grows upward here: y is the bottom of a box and y + height its top. The drawing
 * functions turn fractions of a height or font metrics into points, and DrawLongDivisionBracket
 * and DrawOverMark share DrawEllipseArc for their curves. Sizes are read from the font selected in
 * the context, so it has to be selected before the call.
 */
#include "typeset/KZSShapes.h"

#include "core/KZNumeric.h"
#include "platform/KZDC.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSTextMeasure.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class Head { None, Right, Left, Both };

void Line(KZDC &dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// A head with its tip at (px, py), pointing right or left; style 1 draws the two sides only.
void ArrowHead(KZDC &dc, int px, int py, bool right, int size, bool filled)
{
    // The two sides end one size behind the tip and half a size above and below it. Size 10 with
    // the tip at (100, 50), pointing right, gives (90, 55), (100, 50), (90, 45).
    const int back = right ? px - size : px + size;
    const QPoint points[] = {{back, py + size / 2}, {px, py}, {back, py - size / 2}};
    if (filled)
        dc.Polygon(points, 3);
    else
        dc.Polyline(points, 3);
}

void ArrowLine(KZDC &dc, int x, int ly, int width, Head head, int size, bool filled)
{
    // The shaft spans the whole width and the heads lie inside it, so an arrow is never wider than
    // its box.
    Line(dc, x, ly, x + width, ly);
    if (head == Head::Right || head == Head::Both)
        ArrowHead(dc, x + width, ly, true, size, filled);
    if (head == Head::Left || head == Head::Both)
        ArrowHead(dc, x, ly, false, size, filled);
}

int TextWidth(KZDC &dc, const char *text)
{
    return KZSTextMeasure::Instance().TextExtent(dc, QLatin1String(text)).width();
}

} // namespace

int DrawRadicalSign(KZDC &dc, int x, int y, int width, int height, const KZSOptions &options)
{
    const double h = height;
    // The sign stands half of SqrtGap above y.
    const double base = y + SaturateToInt(options.SqrtGap.GetValue() * 0.5);
    // Points are given as fractions of the height, so the sign keeps its shape at every size. With
    // a height of 240 the lowest point lies about 70 to the right and 10 above the base.
    auto at = [&](double dx, double dy) {
        return QPoint(SaturateToInt(x + dx * h), SaturateToInt(base + dy * h));
    };
    const QPoint sign[] = {at(0.0, 0.25), at(0.04166667, 0.29166667), at(0.29166667, 0.04166667),
                           at(0.304158019, 0.112508647), at(0.08333333, 0.33333333)};
    dc.Polygon(sign, 5);
    // The rising stroke ends here and the bar starts here. The returned distance tells the caller
    // how far right of x the radicand begins: about 112 for a height of 240.
    const int v = SaturateToInt(x + 0.46799365 * h);
    const int top = SaturateToInt(base + h);
    // The stroke leaves from the fourth corner of the polygon, so the thin line joins the thick
    // part without a gap.
    dc.MoveTo(sign[3].x(), sign[3].y());
    dc.LineTo(v, top);
    dc.LineTo(v + width, top);
    return v - x;
}

void DrawEllipseArc(KZDC &dc, int left, int bottom, int right, int top, double angle1,
                    double angle2)
{
    const int cx = (left + right) / 2;
    const int cy = (bottom + top) / 2;
    const int rx = right - cx;
    const int ry = top - cy;
    // Sorting the angles lets the loop only count upward; the arc drawn is the same in either
    // order.
    const double from = std::min(angle1, angle2);
    const double to = std::max(angle1, angle2);
    // Ten points per 50 units of radius, at most 1990 per radian; a tiny or empty radius still
    // steps, and the step grows so that no sweep needs more points than a polyline takes.
    const double perRadian = std::clamp(rx * 10.0 / 50.0, 1.0, 1990.0);
    // A horizontal radius of 100 gives 20 points per radian and a step of 0.05, so a half turn
    // takes 63 points plus the end point. For large radii the second term wins and spreads the
    // sweep over the points allowed.
    const double step = std::max(1.0 / perRadian, (to - from) / (kMaxArcPoints - 2));
    std::vector<QPoint> points;
    auto add = [&](double t) {
        points.emplace_back(SaturateToInt(cx + std::cos(t) * rx),
                            SaturateToInt(cy + std::sin(t) * ry));
    };
    // The count check leaves one place free for the end point, even if rounding in the added steps
    // would allow another turn. Equal angles skip the loop and give a single point.
    for (double t = from; t < to && int(points.size()) < kMaxArcPoints - 1; t += step)
        add(t);
    // The step seldom divides the sweep evenly, so the exact end is added separately.
    add(to);
    dc.Polyline(points.data(), int(points.size()));
}

int DrawLongDivisionBracket(KZDC &dc, int x, int y, int width, int height)
{
    // A dividend without height gets the line height of the selected font, so the sign doesn't
    // collapse.
    const double h = height != 0 ? height : KZSTextMeasure::Instance().TextMetrics(dc).height;
    // The ellipse is centred on x and only its right half is drawn, so the curve bulges 0.25 h to
    // the right. The returned 0.33 h leaves about 0.08 h between the curve and the dividend; the
    // bar is longer by the same 0.33 h to cover it.
    DrawEllipseArc(dc, SaturateToInt(x - 0.25 * h), y, SaturateToInt(x + 0.25 * h),
                   SaturateToInt(y + h), -1.5708, 1.5708);
    Line(dc, x, SaturateToInt(y + h), SaturateToInt(x + width + 0.33 * h), SaturateToInt(y + h));
    return SaturateToInt(0.33 * h);
}

void DrawOverMark(KZDC &dc, int x, int y, int width, int height, const QString &mark,
                  bool descender, const KZSOptions &options)
{
    const KZTextMetrics metrics = KZSTextMeasure::Instance().TextMetrics(dc);
    const int d = metrics.descent;
    const int a = metrics.ascent;
    const int w = metrics.aveCharWidth;
    const int vas = options.VectorArrowSize.GetValue();
    const bool filled = options.ArrowHeadStyle.GetValue() == 0;
    // The shaft lies half an arrow size above the box, which puts the lower end of a head exactly
    // on the box's top edge.
    const int ly = y + height + vas / 2;
    const int centre = x + width / 2;
    const auto is = [&](const char *name) { return mark == QLatin1String(name); };

    if (is("_")) {
        // With a descent of 30 the line stands 30 above the top edge if the box has a descender,
        // otherwise 10.
        const int e = descender ? d : d / 3;
        Line(dc, x, y + height + e, x + width, y + height + e);
    } else if (is("AB")) {
        const int style = options.DoubleCaps.GetValue();
        // DoubleCaps 0, or a value outside 1 to 3, draws nothing.
        if (style >= 1 && style <= 3)
            ArrowLine(dc, x, ly, width,
                      style == 1   ? Head::Right
                      : style == 2 ? Head::None
                                   : Head::Both,
                      vas, filled);
    } else if (is("arc")) {
        // The ellipse is centred on the top edge, so its upper half starts and ends at the box's
        // corners and rises by one arrow size.
        DrawEllipseArc(dc, x, y + height - vas, x + width, y + height + vas, 0.0, 3.14159);
    } else if (is("IVRIGHT") || is("IVLEFT") || is("IVBOTH")) {
        ArrowLine(dc, x, ly, width,
                  is("IVRIGHT")  ? Head::Right
                  : is("IVLEFT") ? Head::Left
                                 : Head::Both,
                  vas, filled);
    } else if (is(":")) {
        dc.TextOut(centre - TextWidth(dc, ".") / 2, y + height - d, QStringLiteral("."));
    } else if (is("::")) {
        // Both dots are placed from the position of a centred single dot, each moved by a third of
        // the average character width.
        const int left = centre - TextWidth(dc, ".") / 2;
        dc.TextOut(left - w / 3, y + height - d, QStringLiteral("."));
        dc.TextOut(left + w / 3, y + height - d, QStringLiteral("."));
    } else if (is("^^")) {
        dc.TextOut(centre - TextWidth(dc, "^") / 2, SaturateToInt(y + height - 2.5 * d),
                   QStringLiteral("^"));
    } else if (is("LC")) {
        // DisplayVect 0 falls to the default and draws nothing: the bold face alone marks that
        // vector.
        switch (options.DisplayVect.GetValue()) {
        case 1: {
            const int e = descender ? 4 * d : 2 * d;
            Line(dc, x, y + e / 3, x + w, y + e / 3);
            break;
        }
        case 2:
            dc.TextOut(centre - TextWidth(dc, "~") / 2, descender ? y - 3 * d : y - a / 2,
                       QStringLiteral("~"));
            break;
        case 3:
            // This head is filled whatever ArrowHeadStyle says.
            ArrowLine(dc, x, ly, width, Head::Right, vas, true);
            break;
        default:
            break;
        }
    }
}
