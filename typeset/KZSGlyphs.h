#pragma once

#include "platform/KZDC.h"

#include <QChar>
#include <QSize>
#include <QString>

class KZLogFont;

// The integral sign of the Symbol face.
inline constexpr QChar kzIntegralSign(242);

// Brackets, braces, bars and integral signs that grow with their contents are built from the
// piece characters of the Symbol face (bottom, extenders, middle, top); the double brackets
// "[|" and "|]" are drawn with lines. baseSize is the font size the glyph has at normal height.

// The box of a glyph that spans the height.
QSize MeasureStretchedGlyph(KZDC &dc, const QString &glyph, int height, int baseSize);
// Draws the glyph with its bottom at y and gives true; gives false, drawing nothing, when the
// glyph is small enough for the caller to draw as one Symbol character, and then "]|" and "|["
// become "|". height is the measured one, which holds 5 % more than the glyph.
bool DrawStretchedGlyph(KZDC &dc, int x, int y, QString &glyph, int height, int baseSize,
                        KZColorRef colour);
// The Symbol font of the size (at least 1) in the colour, as small glyphs and pieces are drawn.
KZLogFont SymbolPieceFont(int size, KZColorRef colour);
