/*
 * Turns a list of grid families into drawing calls on a device context. A family is first made by
 * one of the factory functions, which set its shape and its pen or dot settings, and is then given
 * its coordinates. DrawGridPicture goes through the families in order, so a later one paints over
 * an earlier one, and reads just the fields that belong to the family's shape.
 */
#include "axes/KZGridPicture.h"

#include "axes/KZAxesDrawing.h"
#include "core/KZLogBrush.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"
#include "platform/KZDC.h"

namespace {

// In hundredths of a millimetre: 2540 / 72 / 4 is about 8.8194.
constexpr double kDotPenWidth = 8.819443875; // 0.25 pt

// The dot fields keep their defaults, so they never make two line or circle families compare
// unequal.
KZGridFamily PenFamily(KZGridFamily::Shape shape, const KZLogPen &pen, double factor)
{
    KZGridFamily family;
    family.shape = shape;
    family.penKind = pen.kind;
    family.penStyle = pen.style;
    family.penColour = pen.colour;
    family.penWidth = pen.width;
    family.penFactor = factor;
    return family;
}

KZLogPen PenOf(const KZGridFamily &family)
{
    KZLogPen pen;
    pen.kind = family.penKind;
    pen.style = family.penStyle;
    pen.colour = family.penColour;
    pen.width = family.penWidth;
    return pen;
}

// Grid dots are point marks with pen and brush in the dots' colour.
void SetDotColour(KZPointMark1 &mark, KZColorRef colour)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.style = kSolidPenStyle;
    pen.width = kDotPenWidth;
    pen.colour = colour;
    mark.SetPen(pen);
    KZLogBrush brush;
    brush.colour = colour;
    mark.SetBrush(brush);
}

} // namespace

KZGridFamily KZGridFamily::LinesIn(const KZLogPen &pen, double factor)
{
    return PenFamily(Lines, pen, factor);
}

KZGridFamily KZGridFamily::CirclesIn(const KZLogPen &pen, double factor)
{
    return PenFamily(Circles, pen, factor);
}

KZGridFamily KZGridFamily::DotsOf(int kind, int size, KZColorRef colour)
{
    KZGridFamily family;
    family.shape = Dots;
    family.dotKind = kind;
    family.dotSize = size;
    family.dotColour = colour;
    return family;
}

void DrawGridPicture(KZDC &dc, const KZGridPicture &picture)
{
    for (const KZGridFamily &family : picture) {
        switch (family.shape) {
        case KZGridFamily::Lines: {
            KZSelectedPen pen(dc, PenOf(family), family.penFactor);
            dc.DrawLines(family.lines);
            break;
        }
        case KZGridFamily::Circles: {
            KZSelectedPen pen(dc, PenOf(family), family.penFactor);
            // Ellipse fills its inside with the selected brush, so without the hollow brush a
            // circle would cover the lines and smaller circles already drawn. The previous brush
            // goes back once the family is done.
            const KZGdiBrush previous = dc.SelectObject(StockBrush(NULL_BRUSH));
            for (const QRect &box : family.circles)
                dc.Ellipse(box.left(), box.top(), box.right(), box.bottom());
            dc.SelectObject(previous);
            break;
        }
        case KZGridFamily::Dots: {
            KZPointMark1 mark;
            SetDotColour(mark, family.dotColour);
            mark.DrawPointMarks(dc, family.dots, family.dotKind, family.dotSize);
            break;
        }
        }
    }
}
