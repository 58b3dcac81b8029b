/*
 * Makes the picture for a toolbar or menu command, given its number. ToolImage first tries the
 * desktop's icon theme for the few standard commands, then has DrawTool paint a vector picture,
 * and as a last resort writes the initials of the command's tip or the end of its number. DrawTool
 * and its small helpers share one painter and rely on the pen and antialiasing that ToolImage sets
 * beforehand. Nothing is cached, so each call paints a new image.
 */
#include "app/KZMainFrameImages.h"

#include "app/KZMainFrameTables.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace KZMainFrameImages {
namespace {

// A double, so that S / 2 keeps its fraction. Shapes placed from S follow a change of kImageSize,
// but the literal coordinates in DrawTool do not scale and would have to be redrawn.
constexpr double S = kImageSize;
const QColor kInk(20, 20, 20);
const QColor kFill(110, 160, 220);
const QColor kAccent(200, 40, 40);

// Standard commands with a freedesktop icon name.
const char *ThemeIconName(int command)
{
    // Each command named here has a case in DrawTool as well, which is used when the theme lacks
    // the icon. Null sends the command straight to that drawing.
    switch (command) {
    case 57600:
        return "document-new";
    case 57601:
        return "document-open";
    case 57603:
        return "document-save";
    case 57635:
        return "edit-cut";
    case 57634:
        return "edit-copy";
    case 57637:
        return "edit-paste";
    case 57607:
        return "document-print";
    case 57664:
        return "help-about";
    default:
        return nullptr;
    }
}

// Draws a filled spot without an outline. The painter's pen and brush are saved and put back, so a
// case can place dots between its other strokes without setting its pen again.
void Dot(QPainter &p, QPointF at, double radius = 1.8)
{
    p.save();
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(at, radius, radius);
    p.restore();
}

// Spaces the corners evenly on a circle round the image's centre and fills with the current brush.
// As y grows downwards, the default turn of minus a quarter circle puts the first corner at the
// top; a turn of 0 puts it at the right.
void Polygon(QPainter &p, int corners, double radius, double turn = -std::numbers::pi / 2)
{
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * std::numbers::pi * i / corners;
        polygon << QPointF(S / 2 + radius * std::cos(a), S / 2 + radius * std::sin(a));
    }
    p.drawPolygon(polygon);
}

// Draws a solid head 5 long and 6 wide at its base; the shaft is left to the caller. Only the
// direction from the second point to the tip counts, but the two must differ because their
// difference is divided by its length. With tip (3, 12) and from (15, 12), u is (-1, 0) and the
// base corners are (8, 9) and (8, 15).
void ArrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    p.save();
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF{tip, tip - 5 * u + 3 * n, tip - 5 * u - 3 * n});
    p.restore();
}

// Centres bold text in the box, in the colour of the current pen. The changed font stays on the
// painter, which does no harm to later calls since each sets size and weight itself.
void Text(QPainter &p, const QString &text, const QRectF &box, int pixelSize)
{
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

// The initials of a tip ("Bring to Front" -> "BF"), at most three.
QString Initials(const char *tip)
{
    QString initials;
    // Skipping empty parts guarantees that front() has a character even when the tip holds double
    // spaces. Words that start with punctuation are passed over without using up a place, while
    // small words count: "Bring to Front" gives BTF.
    for (const QString &word : QString::fromUtf8(tip).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.front().isLetterOrNumber() && initials.size() < 3)
            initials += word.front().toUpper();
    }
    return initials;
}

// True when a picture of the command was drawn.
bool DrawTool(QPainter &p, int command)
{
    // The cases start with an ink pen 1.5 wide and no brush. They may leave pen and brush changed,
    // because ToolImage draws one command per painter. A case has to return true once it has
    // drawn, or the caller writes its fallback text over the picture.
    const QPointF c(S / 2, S / 2);
    switch (command) {
    case 32706: // select
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}});
        return true;
    case 32702: // line
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
        Dot(p, {4, 19});
        Dot(p, {20, 5});
        return true;
    case 32747: // midpoint line
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
        Dot(p, {12, 12});
        return true;
    case 33011: // ray
        p.drawLine(QPointF(4, 19), QPointF(21, 4));
        Dot(p, {4, 19});
        ArrowHead(p, {21, 4}, {4, 19});
        return true;
    case 32742: // rise and run
        // The two legs are dashed; the solid pen must be back before the slanted line, which is
        // the figure being drawn.
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.drawLine(QPointF(4, 19), QPointF(20, 19));
        p.drawLine(QPointF(20, 19), QPointF(20, 5));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
        return true;
    case 32744: // length and angle
        p.drawLine(QPointF(4, 19), QPointF(20, 19));
        p.drawLine(QPointF(4, 19), QPointF(18, 6));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, hence
        // the factor 16 here and below. The rectangle is centred on the corner (4, 19) with radius
        // 8, and 42 degrees is about the slope of the line to (18, 6).
        p.drawArc(QRectF(-4, 11, 16, 16), 0, 42 * 16);
        return true;
    case 32876: // arrow line
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
        ArrowHead(p, {20, 5}, {4, 19});
        return true;
    case 32927: // ruler
        p.setBrush(QColor(240, 220, 140));
        p.drawRect(QRectF(2, 8, 20, 8));
        // The odd step makes x alternate between even and odd, so long and short marks take turns:
        // 4 is long (down to 13), 7 is short (down to 11), 10 is long again.
        for (int x = 4; x < 22; x += 3)
            p.drawLine(QPointF(x, 8), QPointF(x, x % 2 ? 11 : 13));
        return true;
    case 32733: // centre and radius
        p.drawEllipse(c, 9, 9);
        p.drawLine(c, c + QPointF(9, 0));
        Dot(p, c);
        return true;
    case 32735: // diameter
        p.drawEllipse(c, 9, 9);
        p.drawLine(c - QPointF(9, 0), c + QPointF(9, 0));
        return true;
    case 32734: // three points on the circumference
        p.drawEllipse(c, 9, 9);
        Dot(p, c + QPointF(0, -9));
        // The offsets are 9 times the cosine and sine of 30 degrees, 7.8 and 4.5, so the three
        // dots lie on the circle a third of a turn apart.
        Dot(p, c + QPointF(-7.8, 4.5));
        Dot(p, c + QPointF(7.8, 4.5));
        return true;
    case 32703: // circle in a box
        p.setPen(QPen(kInk, 1, Qt::DotLine));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setPen(QPen(kInk, 1.5));
        p.drawEllipse(c, 9, 9);
        return true;
    case 32942: // fixed radius circle
        p.drawEllipse(c, 9, 9);
        Text(p, QStringLiteral("r"), QRectF(0, 0, S, S), 11);
        return true;
    case 32705:
    case 32925: // rectangles
        // The two commands share one outline, and only 32925 is filled. The rounded pair below
        // works the same way with 32926.
        p.setBrush(command == 32925 ? QBrush(kFill) : QBrush(Qt::NoBrush));
        p.drawRect(QRectF(3, 6, 18, 12));
        return true;
    case 32798:
    case 32926: // rounded rectangles
        p.setBrush(command == 32926 ? QBrush(kFill) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(QRectF(3, 6, 18, 12), 4, 4);
        return true;
    case 32937: // bitmap
        p.drawRect(QRectF(3, 4, 18, 16));
        p.setBrush(kFill);
        p.drawPolygon(QPolygonF{{4, 19}, {10, 10}, {14, 15}, {16, 13}, {20, 19}});
        return true;
    case 33023: // labelled point
        Dot(p, {8, 16}, 2.5);
        Text(p, QStringLiteral("A"), QRectF(10, 2, 12, 12), 11);
        return true;
    case 32808:
    case 32958: // text boxes
        p.drawRect(QRectF(3, 4, 18, 16));
        Text(p, QStringLiteral("T"), QRectF(3, 4, 18, 16), 13);
        return true;
    case 32809:
    case 32959: // equation boxes
        p.drawRect(QRectF(3, 4, 18, 16));
        Text(p, QStringLiteral("x²"), QRectF(3, 4, 18, 16), 11);
        return true;
    case 33001: { // freehand
        QPainterPath path({3, 15});
        path.cubicTo(7, 3, 11, 23, 15, 11);
        // The first control point carries on in nearly the direction in which the previous piece
        // ends, so the two pieces join without a visible corner.
        path.cubicTo(17, 6, 19, 8, 21, 10);
        p.drawPath(path);
        return true;
    }
    case 33006: // eraser
        p.setBrush(QColor(240, 160, 170));
        p.drawPolygon(QPolygonF{{4, 16}, {13, 6}, {20, 12}, {11, 21}});
        return true;
    case 32796: // polygon
        p.drawPolygon(QPolygonF{{4, 18}, {6, 6}, {14, 3}, {20, 11}, {15, 20}});
        return true;
    case 32841: // triangle
        p.drawPolygon(QPolygonF{{3, 20}, {21, 20}, {9, 4}});
        return true;
    case 32993:
    case 32995: // regular polygons
        // Turn 0 puts corners at the far left and right, which gives the hexagon a flat top and
        // bottom.
        Polygon(p, 6, 9, 0);
        return true;
    case 32793: { // smooth line
        QPainterPath path({3, 18});
        path.cubicTo(8, 2, 14, 22, 21, 6);
        p.drawPath(path);
        return true;
    }
    case 32797: { // Bezier curve with its handles
        QPainterPath path({3, 19});
        // The control points (5, 4) and (19, 4) are repeated below as the ends of the dotted
        // handles and as dots; move them together.
        path.cubicTo(5, 4, 19, 4, 21, 19);
        p.drawPath(path);
        p.setPen(QPen(kInk, 1, Qt::DotLine));
        p.drawLine(QPointF(3, 19), QPointF(5, 4));
        p.drawLine(QPointF(21, 19), QPointF(19, 4));
        Dot(p, {5, 4});
        Dot(p, {19, 4});
        return true;
    }
    case 32800: // ellipse from its axis
        p.drawEllipse(c, 10, 6);
        p.drawLine(c - QPointF(10, 0), c + QPointF(10, 0));
        return true;
    case 32801: // ellipse from its foci
        p.drawEllipse(c, 10, 6);
        Dot(p, c - QPointF(6, 0));
        Dot(p, c + QPointF(6, 0));
        return true;
    case 32799: // ellipse
        p.drawEllipse(c, 10, 6);
        return true;
    case 32805: // three point arc
        // The circle has its centre at (12, 15) and radius 9. The arc runs from 20 to 160 degrees
        // over the top, so the dots at (3.6, 12), (12, 6) and (20.4, 12) fall on its ends and its
        // crest. The next case draws the same arc and marks the centre instead.
        p.drawArc(QRectF(3, 6, 18, 18), 20 * 16, 140 * 16);
        Dot(p, {3.6, 12});
        Dot(p, {12, 6});
        Dot(p, {20.4, 12});
        return true;
    case 32803: // arc from its centre and end points
        p.drawArc(QRectF(3, 6, 18, 18), 20 * 16, 140 * 16);
        Dot(p, {12, 15});
        return true;
    case 32806: // elliptical arc
        p.drawArc(QRectF(2, 7, 20, 12), 0, 180 * 16);
        return true;
    case 32940: // compass
        p.drawLine(QPointF(12, 3), QPointF(5, 21));
        p.drawLine(QPointF(12, 3), QPointF(19, 21));
        p.drawEllipse(QPointF(12, 4), 2, 2);
        return true;
    case 32933:
    case 32807: // angle marks
        p.drawLine(QPointF(4, 19), QPointF(21, 19));
        p.drawLine(QPointF(4, 19), QPointF(17, 5));
        p.setPen(QPen(kAccent, 1.5));
        // Centred on the vertex (4, 19); 47 degrees matches the slope of the arm to (17, 5), so
        // the arc stops at that arm.
        p.drawArc(QRectF(-4, 11, 16, 16), 0, 47 * 16);
        return true;
    case 32931: // protractor
        // A chord closes the upper half of the ellipse with a straight base line. The centre of
        // the rectangle is (12, 18), which is where the dot sits.
        p.drawChord(QRectF(2, 6, 20, 24), 0, 180 * 16);
        Dot(p, {12, 18});
        return true;
    case 32932: // 360 protractor
        p.drawEllipse(c, 9, 9);
        // Twelve marks, one every 30 degrees, reach from radius 7 out to the rim at 9.
        for (int i = 0; i < 12; ++i) {
            const double a = i * std::numbers::pi / 6;
            p.drawLine(c + 7 * QPointF(std::cos(a), std::sin(a)),
                       c + 9 * QPointF(std::cos(a), std::sin(a)));
        }
        return true;
    case 32791: // shade region
        p.setBrush(QBrush(kFill, Qt::BDiagPattern));
        p.drawEllipse(QPointF(10, 12), 7, 7);
        p.drawEllipse(QPointF(15, 12), 7, 7);
        return true;
    case 32810: { // function graph
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        QPainterPath path({2, 12});
        // The sine is subtracted because y grows downwards. One period takes 10 units, so x from 2
        // to 22 shows two full waves that start and end on the axis at y 12.
        for (int x = 2; x <= 22; ++x)
            path.lineTo(x, 12 - 6 * std::sin((x - 2) * std::numbers::pi / 5));
        p.setPen(QPen(kAccent, 1.5));
        p.drawPath(path);
        return true;
    }
    case 32811: // statistics graph
        p.setBrush(kFill);
        p.drawRect(QRectF(4, 12, 4, 9));
        p.drawRect(QRectF(10, 5, 4, 16));
        p.drawRect(QRectF(16, 9, 4, 12));
        return true;
    case 32812: { // normal distribution
        QPainterPath path({2, 20});
        // A bell curve with its middle at 12, a spread of 4 and a height of 15: x = 12 gives y =
        // 5, and x = 2 gives about 19.3, almost on the base line. The divisor must stay a double,
        // as an integer division would turn the curve into steps.
        for (int x = 2; x <= 22; ++x)
            path.lineTo(x, 20 - 15 * std::exp(-std::pow((x - 12) / 4.0, 2) / 2));
        p.drawPath(path);
        p.drawLine(QPointF(2, 20), QPointF(22, 20));
        return true;
    }
    case 32813: // two circle Venn
        p.drawEllipse(QPointF(9, 12), 7, 7);
        p.drawEllipse(QPointF(15, 12), 7, 7);
        return true;
    case 32814: // three circle Venn
        p.drawEllipse(QPointF(9, 9), 6, 6);
        p.drawEllipse(QPointF(15, 9), 6, 6);
        p.drawEllipse(QPointF(12, 15), 6, 6);
        return true;
    case 32816: // number line
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        for (int x = 4; x <= 20; x += 4)
            p.drawLine(QPointF(x, 9), QPointF(x, 15));
        return true;
    case 32839: // graph papers
        // A thinner pen keeps the seven lines each way, 3 apart, from running together.
        p.setPen(QPen(kInk, 0.8));
        for (int v = 3; v <= 21; v += 3) {
            p.drawLine(QPointF(v, 3), QPointF(v, 21));
            p.drawLine(QPointF(3, v), QPointF(21, v));
        }
        return true;
    case 32998: // unit circle
        p.drawEllipse(c, 9, 9);
        p.drawLine(c - QPointF(11, 0), c + QPointF(11, 0));
        p.drawLine(c - QPointF(0, 11), c + QPointF(0, 11));
        // 6.4 is about 9 times the cosine of 45 degrees, so the radius ends on the circle, up and
        // to the right.
        p.drawLine(c, c + QPointF(6.4, -6.4));
        return true;
    case 33000: // tree diagram
        p.drawLine(QPointF(3, 12), QPointF(12, 5));
        p.drawLine(QPointF(3, 12), QPointF(12, 19));
        p.drawLine(QPointF(12, 5), QPointF(21, 2));
        p.drawLine(QPointF(12, 5), QPointF(21, 8));
        p.drawLine(QPointF(12, 19), QPointF(21, 16));
        p.drawLine(QPointF(12, 19), QPointF(21, 22));
        return true;
    case 32837: // select from gallery
        p.setBrush(QColor(240, 220, 140));
        p.drawRect(QRectF(3, 5, 18, 15));
        p.drawLine(QPointF(12, 5), QPointF(12, 20));
        return true;
    case 32831: // gallery figure
        p.setBrush(QColor(240, 220, 140));
        Polygon(p, 5, 9);
        return true;
    case 57600: // new
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{5, 2}, {14, 2}, {19, 7}, {19, 22}, {5, 22}});
        p.drawPolyline(QPolygonF{{14, 2}, {14, 7}, {19, 7}});
        return true;
    case 57601: // open
        p.setBrush(QColor(240, 210, 120));
        p.drawPolygon(QPolygonF{{2, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 20}, {2, 20}});
        return true;
    case 57603: // save
        p.setBrush(kFill);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 6));
        p.drawRect(QRectF(6, 13, 12, 8));
        return true;
    case 57635: // cut
        p.drawEllipse(QPointF(7, 18), 3, 3);
        p.drawEllipse(QPointF(17, 18), 3, 3);
        p.drawLine(QPointF(9, 16), QPointF(17, 3));
        p.drawLine(QPointF(15, 16), QPointF(7, 3));
        return true;
    case 57634: // copy
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 11, 14));
        // Drawn second and filled white, so this sheet hides the part of the first one that it
        // overlaps. The paste picture relies on the same painting order.
        p.drawRect(QRectF(9, 7, 11, 14));
        return true;
    case 57637: // paste
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(QRectF(4, 4, 14, 17));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 9, 11, 13));
        p.drawRect(QRectF(8, 2, 6, 4));
        return true;
    case 57607: // print
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(3, 10, 18, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 6));
        return true;
    case 57664: // about
    case 20255: // the graph's quick entry
        p.drawEllipse(c, 9, 9);
        Text(p, command == 57664 ? QStringLiteral("?") : QStringLiteral("f"), QRectF(0, 0, S, S),
             13);
        return true;
    case 32794: // close and return
    case 32795: // return without update
        p.drawRect(QRectF(9, 3, 12, 18));
        p.drawLine(QPointF(15, 12), QPointF(3, 12));
        ArrowHead(p, {3, 12}, {15, 12});
        // Both commands show the box and the outgoing arrow; the accent stroke across the box
        // marks 32795 alone.
        if (command == 32795) {
            p.setPen(QPen(kAccent, 2));
            p.drawLine(QPointF(12, 6), QPointF(19, 18));
        }
        return true;
    case 32769:
    case 32774: // no grid, grid
        // Both loops take the values 5, 12 and 19, which gives nine dots. Dot leaves the pen
        // alone, so the stroke for 32769 needs its own, wider one.
        for (int x = 5; x <= 19; x += 7) {
            for (int y = 5; y <= 19; y += 7)
                Dot(p, QPointF(x, y), 1.3);
        }
        if (command == 32769) {
            p.setPen(QPen(kInk, 2));
            p.drawLine(QPointF(3, 21), QPointF(21, 3));
        }
        return true;
    case 32771:
    case 32772: // attraction, unlimited attraction
        p.drawEllipse(c, 7, 7);
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        if (command == 32772)
            p.drawEllipse(c, 10, 10);
        return true;
    case 32979:
    case 33012: // links, remove links
        p.drawRoundedRect(QRectF(2, 8, 11, 8), 4, 4);
        // The left link ends at x = 13. For 32979 the right one starts at 10 and interlocks with
        // it; for 33012 it starts at 13, so the two merely touch.
        p.drawRoundedRect(command == 32979 ? QRectF(10, 8, 11, 8) : QRectF(13, 8, 9, 8), 4, 4);
        if (command == 33012) {
            p.setPen(QPen(kAccent, 2));
            p.drawLine(QPointF(4, 20), QPointF(20, 4));
        }
        return true;
    case 32952: // lock
        // The half arc ends at (7, 9) and (17, 9); the two short lines carry the shackle down to
        // the body, whose top is at 11.
        p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
        p.drawLine(QPointF(7, 9), QPointF(7, 11));
        p.drawLine(QPointF(17, 9), QPointF(17, 11));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(5, 11, 14, 10));
        return true;
    case 32778:
    case 32779:
    case 32780:
    case 32781: { // the order of figures: the filled square goes above or below the other
        // Two independent choices make four pictures: front decides which square is painted last
        // and so covers the overlap from 10 to 14, and oneStep gives the moved square a dashed
        // outline. For 32780 the plain square is painted first, then the filled one with dashes
        // over it.
        const bool front = command == 32778 || command == 32780;
        const bool oneStep = command == 32780 || command == 32781;
        const QRectF other(3, 3, 11, 11);
        const QRectF moved(10, 10, 11, 11);
        p.setBrush(Qt::white);
        if (front)
            p.drawRect(other);
        p.setBrush(kFill);
        p.setPen(QPen(kInk, 1.5, oneStep ? Qt::DashLine : Qt::SolidLine));
        p.drawRect(moved);
        // The solid pen has to return before the plain square, which is painted after the moved
        // one when front is false.
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        if (!front)
            p.drawRect(other);
        return true;
    }
    case 32996: // format painter
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(4, 3, 16, 7));
        p.drawLine(QPointF(12, 10), QPointF(12, 14));
        p.setBrush(kInk);
        p.drawRect(QRectF(10, 14, 4, 8));
        return true;
    case 33033: // interactive whiteboard
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 3, 20, 13));
        p.drawLine(QPointF(8, 16), QPointF(5, 22));
        p.drawLine(QPointF(16, 16), QPointF(19, 22));
        p.drawLine(QPointF(5, 12), QPointF(17, 6));
        return true;
    case 32716:
    case 32719:
    case 32718:
    case 32720: { // rotations
        const bool clockwise = command == 32716 || command == 32719;
        p.drawArc(QRectF(3, 3, 18, 18), 30 * 16, 270 * 16);
        const QPointF end = clockwise ? QPointF(19.8, 7.5) : QPointF(19.8, 16.5);
        ArrowHead(p, end, clockwise ? QPointF(21, 13) : QPointF(21, 11));
        // The label is chosen separately from the direction: 32716 and 32718 show 15, while 32719
        // and 32720 show 1.
        Text(p, command == 32716 || command == 32718 ? QStringLiteral("15") : QStringLiteral("1"),
             QRectF(0, 0, S, S), 8);
        return true;
    }
    case 32849:
    case 32848:
    case 32850:
    case 32852: { // reflections: a flag and its image over the mirror line
        p.save();
        p.translate(c);
        // With the origin at the centre, one vertical mirror line serves all four commands.
        // Positive angles turn clockwise on screen: 0 leaves the line upright, 90 lays it flat,
        // -45 runs it from upper left to lower right and 45 from lower left to upper right.
        p.rotate(command == 32849 ? 0 : command == 32848 ? 90 : command == 32850 ? -45 : 45);
        p.setPen(QPen(kAccent, 1.5, Qt::DashLine));
        p.drawLine(QPointF(0, -11), QPointF(0, 11));
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kFill);
        p.drawPolygon(QPolygonF{{-2, -6}, {-9, 4}, {-2, 4}});
        p.setBrush(Qt::NoBrush);
        // The same triangle with the sign of x changed, which is its reflection in the line x = 0.
        // The original is filled and the image is outline only.
        p.drawPolygon(QPolygonF{{2, -6}, {9, 4}, {2, 4}});
        p.restore();
        return true;
    }
    case 32712:
    case 32714: { // group, ungroup
        // For ungroup, the gap pushes the circle up and left, from (8, 9) to (6, 7), and the
        // square down and right, from (11, 11) to (13, 13). Group leaves them close and adds the
        // dashed frame.
        const double gap = command == 32714 ? 2 : 0;
        p.drawEllipse(QPointF(8 - gap, 9 - gap), 4, 4);
        p.drawRect(QRectF(11 + gap, 11 + gap, 8, 8));
        if (command == 32712) {
            p.setPen(QPen(kInk, 1, Qt::DashLine));
            p.drawRect(QRectF(2, 3, 20, 18));
        }
        return true;
    }
    case 20253: // graph pointer
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}});
        return true;
    case 20252: // zoom box
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.setPen(QPen(kInk, 3));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        return true;
    case 20254: // integral
        Text(p, QStringLiteral("\u222b"), QRectF(0, 0, S, S), 18);
        return true;
    case 20261: { // tangent line
        QPainterPath path({2, 20});
        // The curve does not reach its control point: halfway along, y is a quarter of 20 plus
        // half of -4 plus a quarter of 20, which is 8. The tangent is therefore drawn at y = 8.
        path.quadTo(12, -4, 22, 20);
        p.drawPath(path);
        p.setPen(QPen(kAccent, 1.5));
        p.drawLine(QPointF(3, 8), QPointF(21, 8));
        return true;
    }
    default:
        // Tells ToolImage that nothing was painted, so that it writes the fallback text.
        return false;
    }
}

} // namespace

QImage ToolImage(int command)
{
    QImage image(kImageSize, kImageSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting; whatever is
    // not drawn stays transparent.
    image.fill(Qt::transparent);
    // The theme is asked whether it has the icon before it is used, because an absent one would
    // paint nothing and leave the image blank.
    if (const char *name = ThemeIconName(command);
        name && QIcon::hasThemeIcon(QLatin1String(name))) {
        QPainter p(&image);
        QIcon::fromTheme(QLatin1String(name)).paint(&p, image.rect());
        return image;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // This is the state the cases of DrawTool count on; a change of width or colour here shows in
    // every picture that sets no pen of its own.
    p.setPen(QPen(kInk, 1.5));
    if (!DrawTool(p, command)) {
        const char *tip = KZMainFrameTables::ToolTip(command);
        // Without a tip the last two digits of the command stand in, with no leading zero: 33035
        // gives 35 and 32708 gives 8. Three initials get the smaller size 9 so that they fit the
        // width, shorter text 11. The test of tip comes first because Initials is meant for a real
        // string.
        Text(p, tip ? Initials(tip) : QString::number(command % 100), QRectF(0, 0, S, S),
             tip && Initials(tip).size() > 2 ? 9 : 11);
    }
    return image;
}

} // namespace KZMainFrameImages
