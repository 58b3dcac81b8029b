#pragma once

#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "platform/KZDC.h"

class KZPoint;

// Line-end mark kinds. Stored in drawing files and preferences: never renumber.
enum KZEndMarkKind : int {
    KZEM_NONE = 0,
    KZEM_LINES = 1,
    KZEM_TRIANGLE = 2,
    KZEM_CHEVRON = 3,
    KZEM_SECTOR = 4,
    KZEM_BAR = 5,
    KZEM_FILLED_CIRCLE = 6,
    KZEM_WHITE_CIRCLE = 7,
    KZEM_OPEN_CIRCLE = 8,
    KZEM_DOUBLE_LINES = 9,
    KZEM_SLASH = 10,
    KZEM_DOUBLE_SLASH = 11,
    KZEM_TRIPLE_SLASH = 12,
    KZEM_DOUBLE_TRIANGLE = 13,
    KZEM_DOUBLE_CHEVRON = 14,
    KZEM_EACH_WAY_LINES = 15,
    KZEM_EACH_WAY_TRIANGLES = 16,
    KZEM_EACH_WAY_CHEVRONS = 17,
    KZEM_ARROW_AND_BAR = 18,
};

// Draws line-end marks (arrowheads, bars, slashes, circles) with its own pen and brush, which
// its owner copies in before drawing. Heads are filled in the pen colour.
class KZArrowMark1
{
public:
    virtual ~KZArrowMark1() = default;

    void SetPen(KZLogPen pen) { m_pen.Copy(pen); }
    void SetBrush(const KZLogBrush &brush) { m_brush.Copy(brush); }
    const KZLogPen &GetPen() const { return m_pen; }
    const KZLogBrush &GetBrush() const { return m_brush; }

    // One mark of the kind at end, for a line that arrives from from; size in hundredths of a
    // millimetre. With beyond the heads and bars sit half a mark size past the end. Kinds
    // outside 1-18 draw nothing. Returns the square of half-width s (the size in the
    // context's units) around the mark point, for the caller's bounds.
    KZRect DrawArrowMark(KZDC &dc, const KZPoint &end, const KZPoint &from, int kind, int size,
                         bool beyond);

private:
    KZLogPen m_pen;
    KZLogBrush m_brush;
};
