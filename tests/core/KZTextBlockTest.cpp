/*
 * Checks how text is wrapped to a width, measured and drawn in four-cornered boxes, and how a
 * box's first side becomes an angle. The fixture holds one image, a device context over it and a
 * font, and its helpers select that font around each measurement, so expected widths come from the
 * font itself and not from fixed numbers. A second group draws a page of turned boxes with and
 * without kept glyph runs and compares the two pictures.
 */
#include "core/KZFont.h"
#include "core/KZLogFont.h"
#include "core/KZTextBlock.h"
#include "platform/KZDC.h"
#include "platform/KZDCFontTable.h"
#include "tests/common/PictureTolerance.h"

#include <QImage>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// A device context in hundredths of a millimetre with y up, over an image, with the text
// font selected for the wrapping tests.
class KZTextBlockTest : public ::testing::Test
{
protected:
    KZTextBlockTest() : image(800, 800, QImage::Format_ARGB32), dc(&image)
    {
        image.fill(Qt::white);
        dc.SetMapMode(MM_HIMETRIC);
        font.logFont.faceName = QStringLiteral("Arial");
    }
    int Width(const QString &text)
    {
        KZFont selected(font);
        selected.Select(dc, true);
        const int width = dc.GetTextExtent(text).width();
        selected.Release(dc);
        return width;
    }
    // The line and the next start, measured in the text font.
    std::pair<QString, qsizetype> Wrap(const QString &text, qsizetype start, int width)
    {
        KZFont selected(font);
        selected.Select(dc, true);
        // WrapTextToWidth cuts the text it is handed down to the line it found, so it gets a copy
        // and the caller's text stays whole.
        QString line = text;
        const qsizetype next = WrapTextToWidth(dc, line, start, width);
        selected.Release(dc);
        return {line, next};
    }
    static KZTextCorners Box(double left, double top, double right, double bottom)
    {
        return {KZPoint(left, top), KZPoint(right, top), KZPoint(right, bottom),
                KZPoint(left, bottom)};
    }

    // The context is built over this image's address, so the image has to be declared first: it is
    // then constructed before the context and destroyed after it.
    QImage image;
    KZDC dc;
    KZLogFont font;
};

TEST_F(KZTextBlockTest, EveryKindOfLineBreakBreaksAndSkipsOnlyItself)
{
    struct Case
    {
        const char *text;
        const char *line;
        qsizetype next;
    };
    // At a width of 100000, a whole metre, only the break characters end a line. When the text
    // runs out without a break, the next start is one past its length: "abcd" gives 4 + 1 = 5. A
    // text that ends in a break gives just its length, as "\r\n" gives 2, so the two endings can
    // be told apart.
    const Case cases[] = {
        {"ab\r\ncd", "ab", 4},
        {"ab\rcd", "ab", 3}, // a lone carriage return keeps the next character
        {"ab\ncd", "ab", 3},
        {"abcd", "abcd", 5},
        {"\r\n", "", 2},
    };
    for (const Case &c : cases) {
        const auto [line, next] = Wrap(QString::fromLatin1(c.text), 0, 100000);
        EXPECT_EQ(line, QString::fromLatin1(c.line)) << c.text;
        EXPECT_EQ(next, c.next) << c.text;
    }
    const auto [line, next] = Wrap(QStringLiteral("ab\rcd"), 3, 100000);
    EXPECT_EQ(line, QStringLiteral("cd"));
    EXPECT_EQ(next, 6);
}

TEST_F(KZTextBlockTest, LongLinesBreakAfterTheLastBlankOrWhereTheCharactersFit)
{
    // The blank a line breaks after stays on the line without counting against the width: ten
    // characters come back where the width was measured for nine.
    const int width = Width(QStringLiteral("two words"));
    auto [line, next] = Wrap(QStringLiteral("two words and more"), 0, width);
    EXPECT_EQ(line, QStringLiteral("two words "));
    EXPECT_EQ(next, 10);

    // With no blank the break falls between characters. How many fit depends on the font, so the
    // checks ask for a non-empty start of the text within the width, and nothing skipped after it.
    const int narrow = Width(QStringLiteral("abcd"));
    std::tie(line, next) = Wrap(QStringLiteral("abcdefghij"), 0, narrow);
    EXPECT_FALSE(line.isEmpty());
    EXPECT_LE(Width(line), narrow);
    EXPECT_TRUE(QStringLiteral("abcdefghij").startsWith(line));
    EXPECT_EQ(next, line.size());
}

TEST_F(KZTextBlockTest, ANarrowBoxStillTakesCharactersOnEveryLineAndEnds)
{
    // Narrower than one character: each line keeps the two that a line never goes below.
    const QSize narrow = MeasureTextInRect(dc, QStringLiteral("abcdef"), Box(0, 0, 1, -5000),
                                           TA_LEFT | TA_TOP, font);
    const QSize one = MeasureTextInRect(dc, QStringLiteral("ab"), Box(0, 0, 100000, -5000),
                                        TA_LEFT | TA_TOP, font);
    // Six characters at two a line make three lines. The width is that of the widest line, so it
    // can exceed the box, here 1 unit wide.
    EXPECT_EQ(narrow.height(), 3 * one.height());
    EXPECT_EQ(narrow.width(), std::max({Width(QStringLiteral("ab")), Width(QStringLiteral("cd")),
                                        Width(QStringLiteral("ef"))}));
}

TEST_F(KZTextBlockTest, EmptyTextDrawsNothing)
{
    const QImage before = image.copy();
    EXPECT_EQ(DrawTextInRect(dc, QString(), Box(0, 0, 5000, -5000), TA_LEFT | TA_TOP, font),
              QSize(0, 0));
    EXPECT_EQ(image, before);
}

TEST_F(KZTextBlockTest, BackquotesAreDegreeSignsAndLinesStackDownTheBox)
{
    const KZTextCorners box = Box(0, 0, 10000, -10000);
    const QSize quoted = MeasureTextInRect(dc, QStringLiteral("90`"), box, TA_LEFT | TA_TOP, font);
    const QSize degrees = MeasureTextInRect(dc, QStringLiteral("90") + QChar(176), box,
                                            TA_LEFT | TA_TOP, font);
    EXPECT_EQ(quoted, degrees);
    const QSize one = MeasureTextInRect(dc, QStringLiteral("ab"), box, TA_LEFT | TA_TOP, font);
    const QSize two = MeasureTextInRect(dc, QStringLiteral("ab\ncd"), box, TA_LEFT | TA_TOP, font);
    EXPECT_EQ(two.height(), 2 * one.height());
}

TEST_F(KZTextBlockTest, TheFirstSidesDirectionInTenthsOfADegree)
{
    struct Case
    {
        KZPoint c0, c1;
        int tenths;
    };
    // Angles count with y downwards, so a side along (0, -100) is 900. The side along (0, 100)
    // gives 2700, yet (100, 100) gives -450 and not 3150, so a caller can't assume a range from 0
    // to 3599. Two equal corners have no direction and give 2700.
    const Case cases[] = {
        {KZPoint(0, 0), KZPoint(100, 0), 0},      {KZPoint(0, 0), KZPoint(0, -100), 900},
        {KZPoint(0, 0), KZPoint(0, 100), 2700},   {KZPoint(0, 0), KZPoint(0, 0), 2700},
        {KZPoint(0, 0), KZPoint(-100, 0), 1800},  {KZPoint(0, 0), KZPoint(100, -100), 450},
        {KZPoint(0, 0), KZPoint(100, 100), -450},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VectorAngleTenths({c.c0, c.c1, KZPoint(), KZPoint()}), c.tenths)
            << c.c1.x << "," << c.c1.y;
}

} // namespace

namespace {

// The frame of the turned-boxes benchmark: fifty boxes of 500 characters turned by 30 degrees.
QImage FiftyTurnedBoxes(bool keepGlyphRuns)
{
    // The switch is static and outlives this function, so it is turned on again at the end for the
    // tests that follow.
    KZDCFontTable::SetKeepingGlyphRuns(keepGlyphRuns);
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        KZLogFont font;
        font.logFont.faceName = QStringLiteral("Arial");
        QString text;
        while (text.size() < 500)
            text += QStringLiteral("the quick brown fox jumps over a lazy dog ");
        text.truncate(500);
        const double c = std::cos(M_PI / 6);
        const double s = std::sin(M_PI / 6);
        // The second pass repeats the same boxes in the same places, so runs kept from the first
        // can be used again.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 50; ++i) {
                const double x = 1000 + (i % 10) * 3500;
                const double y = -8000 - (i / 10) * 5000;
                // The first side is 6000 long along (c, s) and the second 4000 long along (s, -c),
                // at right angles to it because c*s - s*c is 0.
                const KZTextCorners box = {
                    KZPoint(x, y), KZPoint(x + 6000 * c, y + 6000 * s),
                    KZPoint(x + 6000 * c + 4000 * s, y + 6000 * s - 4000 * c),
                    KZPoint(x + 4000 * s, y - 4000 * c)};
                DrawTextInRect(dc, text, box, TA_LEFT | TA_TOP, font);
            }
    }
    KZDCFontTable::SetKeepingGlyphRuns(true);
    return image;
}

} // namespace

// Turned text drawn from kept glyph runs is the very picture shaping at every call gives.
TEST(KZTextBlockPictureTest, TurnedBoxesLookAsWhenShapedAtEveryCall)
{
    const QImage shapedEachCall = FiftyTurnedBoxes(false);
    const QImage kept = FiftyTurnedBoxes(true);
    kztest::ExpectPictureWithinTolerance(shapedEachCall, kept);
    // The tolerance check alone could let small differences pass; this one demands a change count
    // of 0.
    EXPECT_EQ(kztest::PictureChangeBetween(shapedEachCall, kept, qRgb(255, 255, 255)).changed, 0);
}
