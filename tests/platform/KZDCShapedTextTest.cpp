/*
 * Checks that text drawn from kept glyph runs matches text shaped at every call, and that a
 * KZDCFont tells the runs of different texts apart. Draw renders a TextCase with keeping switched
 * on or off, and the first test compares the two pictures. The second test asks a KZDCFont for its
 * runs directly. The switch in KZDCFontTable is static and outlives a picture, so Draw sets it
 * before drawing and turns it on again at the end.
 */
#include "platform/KZDC.h"
#include "platform/KZDCFontTable.h"
#include "tests/common/PictureTolerance.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

struct TextCase
{
    const char *name;
    QString text;
    QString face;
    int height; // logical units
    // Tenths of a degree: 300 turns the baseline by 30 degrees.
    int escapement;
    int weight;
    bool italic;
    bool underline;
    unsigned align;
    int mapMode;
    int bkMode;
};

// Each case's text drawn at several places, so that glyphs land on different sub-pixel
// positions, twice over so that the second pass draws what the first one shaped.
QImage Draw(const TextCase &c, bool keepRuns)
{
    KZDCFontTable::SetKeepingGlyphRuns(keepRuns);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    KZDC dc(&image);
    dc.SetMapMode(c.mapMode);
    const bool himetric = c.mapMode == MM_HIMETRIC;
    KZGdiFont font;
    font.faceName = c.face;
    font.height = c.height;
    font.escapement = c.escapement;
    font.weight = c.weight;
    font.italic = c.italic;
    font.underline = c.underline;
    dc.SelectObject(font);
    dc.SetTextAlign(c.align);
    dc.SetBkMode(c.bkMode);
    dc.SetBkColor(0x00FFFF);
    dc.SetTextColor(0x802000);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 5; ++i) {
            const int x = 40 + i * 53 + pass * 7;
            const int y = 60 + i * 41 + pass * 13;
            // HIMETRIC y runs up from the image's top edge, so rows further down need negative y.
            // At 96 dpi a pixel is about 26.46 units, so the factor 26 together with 3 * i gives
            // fractional positions: x = 40 becomes 1040 units, or 39.3 pixels.
            if (himetric)
                dc.TextOut(x * 26 + 3 * i, -y * 26 - i, c.text);
            else
                dc.TextOut(x, y, c.text);
        }
    KZDCFontTable::SetKeepingGlyphRuns(true);
    return image;
}

} // namespace

// Shaping a text once and drawing its glyph runs must put down the very pixels drawText does.
TEST(KZDCShapedTextTest, KeptGlyphRunsDrawWhatShapingEveryCallDraws)
{
    const QString arial = QStringLiteral("Arial");
    // Heights are in the units of the case's mapping: -388 under MM_HIMETRIC is about 15 pixels at
    // 96 dpi, close to the -18 of the plain MM_TEXT case. The positive 22 asks for a cell height
    // instead of an em height.
    const TextCase cases[] = {
        {"plain", QStringLiteral("the quick brown fox"), arial, -18, 0, 400, false, false,
         TA_LEFT | TA_TOP, MM_TEXT, TRANSPARENT},
        {"turned, scaled", QStringLiteral("jumps over a lazy dog"), arial, -388, 300, 400, false,
         false, TA_LEFT | TA_TOP, MM_HIMETRIC, TRANSPARENT},
        {"centred on the baseline", QStringLiteral("x^2 + 1/2"), arial, -500, 0, 700, true, false,
         TA_CENTER | TA_BASELINE, MM_HIMETRIC, TRANSPARENT},
        {"right, opaque", QStringLiteral("y = sqrt(x)"), arial, 22, 0, 400, false, false,
         TA_RIGHT | TA_BOTTOM, MM_TEXT, OPAQUE},
        {"large glyphs", QStringLiteral("Ag"), arial, -120, 450, 400, false, false,
         TA_LEFT | TA_TOP, MM_TEXT, TRANSPARENT},
        {"symbol face", QStringLiteral("abg\xB3"), QStringLiteral("Symbol"), -24, 0, 400, false,
         false, TA_LEFT | TA_TOP, MM_TEXT, TRANSPARENT},
        {"right to left and fallback faces",
         QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc \xCE\xB1\xCE\xB2 \xE4\xB8\xAD"),
         arial, -20, 0, 400, false, false, TA_LEFT | TA_TOP, MM_TEXT, TRANSPARENT},
        {"tab and trailing blank", QStringLiteral("a\tb "), arial, -20, 0, 400, false, false,
         TA_LEFT | TA_TOP, MM_TEXT, TRANSPARENT},
        {"underlined", QStringLiteral("under"), arial, -20, 200, 400, false, true,
         TA_LEFT | TA_TOP, MM_TEXT, TRANSPARENT},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage shapedEachCall = Draw(c, false);
        const QImage kept = Draw(c, true);
        const kztest::PictureChange d =
            kztest::PictureChangeBetween(shapedEachCall, kept, qRgb(255, 255, 255));
        // Two blank pictures would be equal as well, so the comparison counts only if there is
        // ink.
        EXPECT_GT(d.inked, 0) << "nothing was drawn";
        EXPECT_EQ(d.changed, 0) << "largest change " << d.largest;
    }
}

// A font keeps the runs of each text it drew, and a new text is shaped afresh.
TEST(KZDCShapedTextTest, EachTextGetsItsOwnRuns)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(40);
    const KZDCFont shaped(font);
    const QList<QGlyphRun> first = shaped.GlyphRuns(QStringLiteral("ab"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].glyphIndexes().size(), 2);
    EXPECT_DOUBLE_EQ(first[0].positions()[0].x(), 0.0);
    EXPECT_DOUBLE_EQ(first[0].positions()[0].y(), 0.0) << "on the baseline";
    // The longer text begins with the one already kept, yet must come back with three glyphs.
    // Asking for "ab" again afterwards must still give its own two.
    EXPECT_EQ(shaped.GlyphRuns(QStringLiteral("abc"))[0].glyphIndexes().size(), 3);
    EXPECT_EQ(shaped.GlyphRuns(QStringLiteral("ab"))[0].glyphIndexes(), first[0].glyphIndexes());
}
