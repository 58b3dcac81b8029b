#include "typeset/KZSGlyphs.h"

#include "core/KZFont.h"
#include "core/KZNumeric.h"
#include "typeset/KZSTextMeasure.h"

#include <algorithm>

namespace {

// Pieces by slot; an empty piece draws nothing.
struct GlyphPieces
{
    QString bottom;
    QString middle;
    QString filler; // the slots between the ends and the middle
    QString top;
};

QString Code(int code)
{
    return QString(QChar(code));
}

// Parentheses, square brackets and the integral have no piece of their own between the ends
// and the middle: their extender fills those slots, so that tall ones show no gaps.
GlyphPieces PiecesOf(const QString &glyph)
{
    const auto is = [&](const char *text) { return glyph == QLatin1String(text); };
    if (is("("))
        return {Code(232), Code(231), Code(231), Code(230)};
    if (is("[") || is("[|"))
        return {Code(235), Code(234), Code(234), Code(233)};
    if (is("{"))
        return {Code(238), Code(237), Code(239), Code(236)};
    if (is(")"))
        return {Code(248), Code(247), Code(247), Code(246)};
    if (is("]") || is("|]"))
        return {Code(251), Code(250), Code(250), Code(249)};
    if (is("}"))
        return {Code(254), Code(253), Code(239), Code(252)};
    if (glyph == QString(kzIntegralSign))
        return {Code(245), Code(244), Code(244), Code(243)};
    if (is("|") || is("|[") || is("]|"))
        return {Code(239), Code(239), Code(239), Code(239)};
    return {};
}

bool IsDoubleBracket(const QString &glyph)
{
    return glyph == QLatin1String("[|") || glyph == QLatin1String("|]");
}

bool IsSmall(const QString &glyph, int height, int baseSize)
{
    return height <= 1.1 * baseSize && !IsDoubleBracket(glyph);
}

// The small form of the bars that open and close the double-bar brackets is a single bar.
QString SmallForm(const QString &glyph)
{
    if (glyph == QLatin1String("]|") || glyph == QLatin1String("|["))
        return QStringLiteral("|");
    return glyph;
}

// Slots beyond the two ends: 0 up to a height of three base sizes, then two more for every two
// base sizes more.
int PairedSlots(int height, int baseSize)
{
    const int n = std::max(height / baseSize, 2) - 2;
    return 2 * (n / 2);
}

} // namespace

KZLogFont SymbolPieceFont(int size, KZColorRef colour)
{
    KZLogFont font;
    font.logFont.faceName = QStringLiteral("Symbol");
    font.size = std::max(1, size);
    font.colour = colour;
    return font;
}

QSize MeasureStretchedGlyph(KZDC &dc, const QString &glyph, int height, int baseSize)
{
    const KZSTextMeasure &measure = KZSTextMeasure::Instance();
    baseSize = std::max(1, baseSize);
    // A hidden side (the brackets a function's argument came in, say) has no width in any
    // font: drawing asks on every paint, so no font is made for it.
    if (glyph.isEmpty())
        return {0, IsSmall(glyph, height, baseSize) ? height : SaturateToInt(1.05 * height)};
    if (IsSmall(glyph, height, baseSize)) {
        KZFont font(SymbolPieceFont(baseSize, 0));
        font.Select(dc, true);
        const int width = measure.TextExtent(dc, SmallForm(glyph)).width();
        font.Release(dc);
        return {width, height};
    }
    const int slots = PairedSlots(height, baseSize) + 3;
    KZFont font(SymbolPieceFont(SaturateToInt(height / (0.75 * slots)), 0));
    font.Select(dc, true);
    int width = 0;
    if (IsDoubleBracket(glyph))
        width = measure.TextMetrics(dc).aveCharWidth;
    else
        width = SaturateToInt(1.5 * measure.TextExtent(dc, PiecesOf(glyph).bottom).width());
    font.Release(dc);
    return {width, SaturateToInt(1.05 * height)};
}

bool DrawStretchedGlyph(KZDC &dc, int x, int y, QString &glyph, int height, int baseSize,
                        KZColorRef colour)
{
    const int h = SaturateToInt(height / 1.05);
    baseSize = std::max(1, baseSize);
    if (IsSmall(glyph, h, baseSize)) {
        glyph = SmallForm(glyph);
        return false;
    }
    const KZSTextMeasure &measure = KZSTextMeasure::Instance();
    const int last = PairedSlots(h, baseSize) + 2;
    const int pieceSize = std::max(1, SaturateToInt(h / (0.75 * (last + 1))));
    KZFont font(SymbolPieceFont(pieceSize, colour));
    font.Select(dc, true);

    if (IsDoubleBracket(glyph)) {
        const KZTextMetrics metrics = measure.TextMetrics(dc);
        const int d = metrics.descent;
        const int w = metrics.aveCharWidth;
        const int y1 = y + d;
        const int y2 = y + (2 * d) / 3 + h;
        const bool opening = glyph == QLatin1String("[|");
        const int outer = opening ? x : x + w;
        const int open = opening ? x + w : x;
        dc.MoveTo(open, y1);
        dc.LineTo(outer, y1);
        dc.LineTo(outer, y2);
        dc.LineTo(open, y2);
        dc.MoveTo(x + w / 2, y2);
        dc.LineTo(x + w / 2, y1);
        font.Release(dc);
        return true;
    }

    const GlyphPieces pieces = PiecesOf(glyph);
    const int step = (h - pieceSize) / last;
    const int left = x + SaturateToInt(0.25 * measure.TextExtent(dc, pieces.bottom).width());
    const int middle = last / 2;
    for (int slot = 0; slot <= last; ++slot) {
        const QString &piece = slot == 0        ? pieces.bottom
                               : slot == last   ? pieces.top
                               : slot == middle ? pieces.middle
                                                : pieces.filler;
        dc.TextOut(left, y + slot * step, piece);
    }
    font.Release(dc);
    return true;
}
