#pragma once

#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"

#include <QList>
#include <QPoint>
#include <QSizeF>

class KZDC;
class KZPoint;

// Point-mark kinds. Stored in drawing files and preferences: never renumber. Kind 7 and any
// other unnamed kind draw as a dot.
enum KZPointMarkKind : int {
    KZPT_NONE = 0,
    KZPT_PLUS = 1,
    KZPT_DOT = 2,
    KZPT_CIRCLE = 3,
    KZPT_CROSS = 4,
    KZPT_SQUARE = 5,
    KZPT_DIAMOND = 6,
    KZPT_ASTERISK = 8, // plus and cross
};

// Draws point marks (plus, cross, dot, circle, square, diamond, asterisk) with its own pen and
// brush, which its owner copies in before drawing. Dots, circles, squares and diamonds are
// always filled: a brush without fill counts as solid.
class KZPointMark1
{
public:
    virtual ~KZPointMark1() = default;

    void SetPen(const KZLogPen &pen) { m_pen.Copy(pen); }
    void SetBrush(const KZLogBrush &brush) { m_brush.Copy(brush); }
    const KZLogPen &GetPen() const { return m_pen; }
    const KZLogBrush &GetBrush() const { return m_brush; }

    // One mark of the kind at the position; size in hundredths of a millimetre. The pen is
    // drawn solid whatever its style. Kind 0 draws nothing.
    void DrawPointMark(KZDC &dc, const KZPoint &position, int kind, int size);
    // A mark at each position, as DrawPointMark draws them one after another.
    void DrawPointMarks(KZDC &dc, const QList<QPoint> &positions, int kind, int size);

private:
    // The mark's unit in logical units across and down.
    QSizeF MarkUnits(const KZDC &dc, int size);
    // The size snapped to whole thirds of a pixel, so marks keep their shape on screen.
    int SnapToPixelThirds(double size) const;

    KZLogPen m_pen;
    KZLogBrush m_brush;
    // A third of one device pixel in hundredths of a millimetre, measured on the first draw
    // and kept; -1 until then.
    double m_pixelUnit = -1.0;
};
