#pragma once

#include "core/KZPoint.h"

#include <QSize>
#include <QString>

#include <array>

class KZDC;
class KZLogFont;

// Plain text laid out in a possibly rotated rectangle: word-wrapped to the length of its
// first side, turned along that side, line after line towards the fourth corner. The
// rectangle is given by its corners in order round it (the first side runs from corner 0 to
// corner 1), in the device context's logical units. Every size returned is the width of the
// widest line and the total height of the lines. The alignment is the system's text-alignment
// flags, set on the device context as they are; exactly TA_RIGHT starts the lines at corner 1
// and exactly TA_CENTER at the middle of the first side.
using KZTextCorners = std::array<KZPoint, 4>;

QSize DrawTextInRect(KZDC &dc, const QString &text, const KZTextCorners &corners,
                     unsigned alignment, const KZLogFont &font);
QSize MeasureTextInRect(KZDC &dc, const QString &text, const KZTextCorners &corners,
                        unsigned alignment, const KZLogFont &font);
// Centred on the point: measured in a very large square round it, then drawn in the box of
// that size.
QSize DrawTextCentredAt(KZDC &dc, const QString &text, const KZPoint &centre, unsigned alignment,
                        const KZLogFont &font);
// The layout the three above share; lines are drawn only when draw is set. A backquote is
// drawn as the degree sign.
QSize DrawTextBlock(KZDC &dc, const QString &text, const KZTextCorners &corners,
                    unsigned alignment, const KZLogFont &font, bool draw);

// Cuts the line that begins at start off text, measured in the device context's font: up to a
// line break (CR LF, CR or LF, which are skipped), or up to and including the last blank that
// fits, or the characters that fit (always at least one, so a layout ends). text becomes the
// line; the result is where the next line begins.
qsizetype WrapTextToWidth(const KZDC &dc, QString &text, qsizetype start, int width);

// The direction of the first side in tenths of a degree, for a font's escapement: in
// (-1800, 1800], 900 or 2700 for a side along the y axis.
int VectorAngleTenths(const KZTextCorners &corners);
