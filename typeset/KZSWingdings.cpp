/*
 * Stands in for the Wingdings circled digits: codes are swapped for Unicode characters, and the
 * zero, which has none in the fallback face, is built from an ellipse and a small 0. DisplayText
 * gives the zero a circled one's shape for measuring, so a caller has to test IsCircledZero before
 * drawing.
 */
#include "typeset/KZSWingdings.h"

#include "core/KZNumeric.h"
#include "platform/KZDC.h"
#include "typeset/KZSTextMeasure.h"

#include <algorithm>

namespace {

constexpr int kCircledZero = 128;
constexpr int kCircledNine = 137;
constexpr char16_t kCircledOne = 0x2460;
// Where the fallback face's circled digits sit in their cell, and the share of the circle
// that their digits fill.
constexpr double kCentreAboveBaseline = 0.36;
constexpr double kRadius = 0.42;
constexpr double kDigitScale = 0.62;
constexpr double kDigitHeight = 0.72; // of the ascent

} // namespace

QString KZSWingdings::DisplayText(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        // Code 129 gives U+2460 and 137 gives U+2468; 128 shares U+2460, and other characters pass
        // through.
        if (c.unicode() >= kCircledZero && c.unicode() <= kCircledNine)
            c = QChar(c.unicode() == kCircledZero ? kCircledOne
                                                  : kCircledOne + (c.unicode() - kCircledZero - 1));
    }
    return shown;
}

bool KZSWingdings::IsCircledZero(const QString &text)
{
    // Matches the zero code alone, not a longer text containing it.
    return text == QString(QChar(kCircledZero));
}

void KZSWingdings::DrawCircledZero(KZDC &dc, int x, int y)
{
    const KZSTextMeasure &measure = KZSTextMeasure::Instance();
    const KZTextMetrics metrics = measure.TextMetrics(dc);
    const int width = measure.TextExtent(dc, QString(QChar(kCircledOne))).width();
    const int cx = x + width / 2;
    // Heights grow upwards here: adding the descent to the cell's bottom reaches the baseline.
    const int cy = y + metrics.descent + SaturateToInt(kCentreAboveBaseline * metrics.ascent);
    // The smaller dimension limits the circle: width 20 and ascent 30 give a radius of 8.
    const int r = std::max(1, SaturateToInt(kRadius * std::min(width, metrics.ascent)));

    const KZGdiPen pen{PS_SOLID, std::max(1, metrics.ascent / 14), dc.GetTextColor()};
    const KZGdiPen previousPen = dc.SelectObject(pen);
    // The null brush leaves the inside of the circle unfilled.
    const KZGdiBrush previousBrush = dc.SelectObject(StockBrush(NULL_BRUSH));
    dc.Ellipse(cx - r, cy + r, cx + r, cy - r);
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);

    const KZGdiFont previousFont = dc.GetCurrentFont();
    KZGdiFont digit = previousFont;
    digit.height = SaturateToInt(digit.height * kDigitScale);
    dc.SelectObject(digit);
    const KZTextMetrics digitMetrics = measure.TextMetrics(dc);
    const QString zero = QStringLiteral("0");
    const int digitWidth = measure.TextExtent(dc, zero).width();
    // Centres the digit on cy: with cy 100, ascent 50 and descent 10, the cell's bottom is 72, the
    // baseline 82 and the digit's top 118.
    const int digitBottom =
        cy - digitMetrics.descent - SaturateToInt(0.5 * kDigitHeight * digitMetrics.ascent);
    dc.TextOut(cx - digitWidth / 2, digitBottom, zero);
    dc.SelectObject(previousFont);
}
