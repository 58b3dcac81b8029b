#include "tests/typeset/FixedTextMeasure.h"
#include "tests/typeset/TreeDump.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSGlyphs.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSShapes.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSWingdings.h"

#include "core/KZLogPen.h"
#include "core/KZNumeric.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>

namespace {

using kztest::TreeDump;

constexpr int kUnitsPerPixel = 10;

// An image mapped with y up at ten logical units a pixel, logical (0, 0) at its bottom left.
struct Canvas
{
    explicit Canvas(int width = 400, int height = 400)
        : image(width, height, QImage::Format_RGB32), dc(&image)
    {
        image.fill(Qt::white);
        dc.SetBkMode(TRANSPARENT); // as the equation draws its pieces
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, height * kUnitsPerPixel);
        dc.SetWindowExt(width * kUnitsPerPixel, -height * kUnitsPerPixel);
        dc.SetViewportExt(width, height);
    }
    // The pixels that the predicate picks, as a rectangle in logical units.
    QRect LogicalBox(const std::function<bool(QRgb)> &picked) const
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (picked(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        if (box.isEmpty())
            return box;
        const int h = image.height();
        return QRect(
            QPoint(box.left() * kUnitsPerPixel, (h - 1 - box.bottom()) * kUnitsPerPixel),
            QPoint((box.right() + 1) * kUnitsPerPixel - 1, (h - box.top()) * kUnitsPerPixel - 1));
    }
    QRect InkBox() const
    {
        return LogicalBox([](QRgb rgb) { return qGray(rgb) < 160; });
    }
    // Pixel rows between the lowest and highest ink that hold no ink.
    int EmptyInkRows() const
    {
        int top = -1;
        int bottom = -1;
        std::vector<bool> inked(size_t(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 200) {
                    inked[size_t(y)] = true;
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        int empty = 0;
        for (int y = top; y >= 0 && y <= bottom; ++y)
            empty += inked[size_t(y)] ? 0 : 1;
        return empty;
    }

    QImage image;
    KZDC dc;
};

class DrawTest : public ::testing::Test
{
protected:
    DrawTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~DrawTest() override { KZLocale::ResetForTesting(); }

    void SetFontSize(int size)
    {
        KZLogFont font = m_options.Font.GetValue();
        font.size = size;
        m_options.Font.SetValue(font);
    }

    KZSOptions m_options{0};
    KZSEquation m_equation;
};

bool IsWipeColour(QRgb rgb)
{
    return qGreen(rgb) > 200 && qRed(rgb) < 60 && qBlue(rgb) < 60;
}

TEST_F(DrawTest, TextAlignmentPlacesTheBoxAndWipingFillsIt)
{
    kztest::ScopedFixedTextMeasure measure;
    SetFontSize(400); // "x" is 200 by 400 with its baseline 80 above the bottom
    m_options.WipeBackground.SetValue(true);
    struct Case
    {
        unsigned align;
        QRect box; // logical, y up
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, QRect(QPoint(2000, 1600), QPoint(2199, 1999))},
        {TA_CENTER | TA_BOTTOM, QRect(QPoint(1900, 2000), QPoint(2099, 2399))},
        {TA_RIGHT | TA_BASELINE, QRect(QPoint(1800, 1920), QPoint(1999, 2319))},
    };
    for (const Case &c : cases) {
        Canvas canvas;
        canvas.dc.SetBkColor(KZRGB(0, 255, 0));
        canvas.dc.SetTextAlign(c.align);
        m_equation.SetText(QStringLiteral("x"), m_options);
        m_equation.Draw(canvas.dc, 2000, 2000, m_options);
        const QRect wiped = canvas.LogicalBox(IsWipeColour);
        SCOPED_TRACE(c.align);
        EXPECT_NEAR(wiped.left(), c.box.left(), kUnitsPerPixel);
        EXPECT_NEAR(wiped.right(), c.box.right(), kUnitsPerPixel);
        EXPECT_NEAR(wiped.bottom(), c.box.bottom(), kUnitsPerPixel);
        EXPECT_NEAR(wiped.top(), c.box.top(), kUnitsPerPixel);
        EXPECT_EQ(canvas.dc.GetTextAlign(), c.align);
        EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
    }

    m_options.WipeBackground.SetValue(false);
    Canvas canvas;
    canvas.dc.SetBkColor(KZRGB(0, 255, 0));
    m_equation.Draw(canvas.dc, 2000, 2000, m_options);
    EXPECT_TRUE(canvas.LogicalBox(IsWipeColour).isEmpty());
    EXPECT_FALSE(canvas.InkBox().isEmpty());
    EXPECT_EQ(canvas.dc.GetBkMode(), TRANSPARENT);
}

TEST_F(DrawTest, TokensStandOnTheirRowsBaseline)
{
    kztest::ScopedFixedTextMeasure measure;
    SetFontSize(1000);
    Canvas canvas;
    m_equation.SetText(QStringLiteral("x^2"), m_options);
    m_equation.Draw(canvas.dc, 0, 0, m_options);
    const KZSTokenRow &root = m_equation.Root();
    EXPECT_EQ(root.At(0)->metrics.adjust, 0);   // its baseline on the row's, 200 up
    EXPECT_EQ(root.At(1)->metrics.adjust, 200); // raised: its bottom on the baseline

    // A power after a tall bracket sits at the bracket's top: the bracket is 2100 high with
    // its baseline 800 up, the power 1260 high.
    m_equation.SetText(QStringLiteral("(a/b)^2"), m_options);
    m_equation.Draw(canvas.dc, 0, 0, m_options);
    // The power's wrapping makes both one hidden group.
    ASSERT_EQ(root.Count(), 1);
    const KZSTokenRow &group = root.At(0)->firstRow;
    ASSERT_EQ(group.Count(), 2) << TreeDump(root).toStdString();
    const KZSToken *brackets = group.At(0);
    const KZSToken *power = group.At(1);
    ASSERT_TRUE(brackets->kind == TK_BRACKETS && power->kind == TK_POWER)
        << TreeDump(root).toStdString();
    EXPECT_EQ(brackets->metrics.height, 2100);
    EXPECT_EQ(power->metrics.adjust, 2100 - 1008 - 800 + 800);
}

// Laid out with the real fonts, every kind of structure draws its ink inside its box.
TEST_F(DrawTest, StructuresDrawInsideTheirMeasuredBoxes)
{
    SetFontSize(600);
    const char *const texts[] = {
        "x^2+3x-1=0",         "sqrt(b^2-4ac)", "3root8",     "int(0,1) x^2 dx",
        "((a+b)/(c+d))^2",    "(1,2 3,4)",     "[a/b/c/d]",  "{x/y/z}",
        "sigma(i=1,n)i^2",    "lim(x->0) x",   "|x/2|",      "3div126",
        "-->v + AB + arc PQ", "5C2 + nPr",     "2 1/2 + x:", "|[a/b/c]|",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        Canvas canvas(800, 400);
        canvas.dc.SetTextAlign(TA_LEFT | TA_TOP);
        m_equation.SetText(QString::fromLatin1(text), m_options);
        const KZSMetrics m = m_equation.Measure(canvas.dc, m_options);
        m_equation.Draw(canvas.dc, 500, 3500, m_options);
        const QRect ink = canvas.InkBox();
        ASSERT_FALSE(ink.isEmpty());
        // A little overhang: italic letters, and the Symbol pieces reach past their cells.
        const int slack = 60 + m.height / 20;
        EXPECT_GE(ink.left(), 500 - slack);
        EXPECT_LE(ink.right(), 500 + m.width + slack);
        EXPECT_LE(ink.bottom(), 3500 + slack);
        EXPECT_GE(ink.top(), 3500 - m.height - slack);
    }
}

TEST_F(DrawTest, TallBracketsAndIntegralsShowNoGaps)
{
    const int base = 400;
    const char *const glyphs[] = {"(", ")", "[", "]", "{", "}", "|", "|[", "]|"};
    for (int multiple : {2, 3, 5, 9, 15}) {
        for (const char *glyph : glyphs) {
            for (bool integral : {false, true}) {
                QString text = integral ? QString(kzIntegralSign) : QString::fromLatin1(glyph);
                SCOPED_TRACE(text.toStdString() + " at " + std::to_string(multiple));
                Canvas canvas(200, 800);
                const int height = SaturateToInt(multiple * base * 1.05);
                ASSERT_TRUE(DrawStretchedGlyph(canvas.dc, 500, 300, text, height, base, 0));
                const QRect ink = canvas.InkBox();
                EXPECT_NEAR(ink.height(), multiple * base, base);
                EXPECT_EQ(canvas.EmptyInkRows(), 0);
            }
        }
    }
}

TEST_F(DrawTest, SmallGlyphsAreLeftToTheCaller)
{
    Canvas canvas;
    QString glyph = QStringLiteral("]|");
    EXPECT_FALSE(DrawStretchedGlyph(canvas.dc, 0, 0, glyph, 400, 400, 0));
    EXPECT_EQ(glyph, QStringLiteral("|"));
    EXPECT_TRUE(canvas.InkBox().isEmpty());
    // The double brackets are lines at every height.
    glyph = QStringLiteral("[|");
    EXPECT_TRUE(DrawStretchedGlyph(canvas.dc, 500, 500, glyph, 400, 400, 0));
    EXPECT_FALSE(canvas.InkBox().isEmpty());
}

TEST_F(DrawTest, EllipseArcsStayWithinOnePolyline)
{
    struct Case
    {
        int radius;
        double from, to;
    };
    const Case cases[] = {
        {0, 0.0, 3.14159},      // no radius to step by
        {2, 3.14159, 0.0},      // angles in either order
        {3000, 0.0, 3.14159},   // about as many points as a polyline takes
        {100000, 0.0, 3.14159}, // the step would need far more
        {100000, -50.0, 50.0},  // many turns
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radius);
        Canvas canvas;
        canvas.dc.BeginPath();
        DrawEllipseArc(canvas.dc, 2000 - c.radius, 1000, 2000 + c.radius, 1000 + c.radius, c.from,
                       c.to);
        canvas.dc.EndPath();
        const QPolygon path = canvas.dc.GetPath();
        EXPECT_GE(path.size(), c.radius > 0 ? 2 : 0);
        EXPECT_LE(path.size(), kMaxArcPoints);
    }
    // A small arc steps by its radius: ten points for 50 units make 40 to the radian.
    Canvas canvas;
    canvas.dc.BeginPath();
    DrawEllipseArc(canvas.dc, 1800, 1000, 2200, 1400, 0.0, 1.0);
    canvas.dc.EndPath();
    EXPECT_EQ(canvas.dc.GetPath().size(), 40 + 1);
}

TEST_F(DrawTest, BraceThatNothingClosesLeftAlignsItsMatrixWhileDrawn)
{
    SetFontSize(600);
    Canvas canvas(800, 400);
    m_equation.SetText(QStringLiteral("{1,2 333,4#"), m_options);
    m_equation.Draw(canvas.dc, 500, 3500, m_options);
    EXPECT_EQ(m_options.MatrixAlign.GetValue(), 1);
}

TEST_F(DrawTest, WingdingsDigitsDrawAsCircledDigits)
{
    EXPECT_EQ(KZSWingdings::DisplayText(QString(QChar(129))), QString(QChar(0x2460)));
    EXPECT_EQ(KZSWingdings::DisplayText(QString(QChar(137))), QString(QChar(0x2468)));
    EXPECT_EQ(KZSWingdings::DisplayText(QStringLiteral("a")), QStringLiteral("a"));

    SetFontSize(1500);
    auto draw = [&](const char *text) {
        auto canvas = std::make_unique<Canvas>();
        m_equation.SetText(QString::fromLatin1(text), m_options);
        m_equation.Draw(canvas->dc, 500, 3500, m_options);
        return canvas;
    };
    const auto one = draw("(1)");
    const auto zero = draw("(0)");
    const QRect oneInk = one->InkBox();
    const QRect zeroInk = zero->InkBox();
    ASSERT_FALSE(oneInk.isEmpty());
    ASSERT_FALSE(zeroInk.isEmpty());
    // The zero is a circle round its digit, about the size of the others.
    EXPECT_NEAR(zeroInk.width(), zeroInk.height(), zeroInk.height() / 5);
    EXPECT_NEAR(zeroInk.width(), oneInk.width(), oneInk.width() / 4);
}

// A figure's options record with a damaged pen width: the width sets the brackets' glyph
// height, so a far negative one made it overflow, and a far one of either sign made drawing
// crawl. Read back, the pen is one the styles page offers and the brackets draw in their box.
TEST_F(DrawTest, BracketsUnderAStoredPenOfAnyWidthDrawInsideTheirBox)
{
    SetFontSize(600);
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double stored;
        double read;
    } cases[] = {{12.5, 12.5},
                 {-3e9, 0.0},
                 {1e300, 4 * kPenUnitsPerPoint},
                 {-inf, 0.0},
                 {inf, 4 * kPenUnitsPerPoint},
                 {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        KZLogPen pen = m_options.GeneralPen.GetValue();
        pen.width = c.stored;
        m_options.GeneralPen.SetValue(pen);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            KZArchive out(&buffer, KZArchive::Store);
            m_options.Serialize(out);
        }
        buffer.seek(0);
        KZSOptions read(0);
        KZArchive in(&buffer, KZArchive::Load);
        read.Serialize(in);
        EXPECT_EQ(read.GeneralPen.GetValue().width, c.read);

        const auto start = std::chrono::steady_clock::now();
        Canvas canvas(800, 400);
        canvas.dc.SetTextAlign(TA_LEFT | TA_TOP);
        m_equation.SetText(QStringLiteral("(a/b)"), read);
        const KZSMetrics m = m_equation.Measure(canvas.dc, read);
        m_equation.Draw(canvas.dc, 500, 3500, read);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        const QRect ink = canvas.InkBox();
        ASSERT_FALSE(ink.isEmpty());
        const int slack = 60 + m.height / 20 + SaturateToInt(c.read);
        EXPECT_GE(ink.left(), 500 - slack);
        EXPECT_LE(ink.right(), 500 + m.width + slack);
        EXPECT_LE(ink.bottom(), 3500 + slack);
        EXPECT_GE(ink.top(), 3500 - m.height - slack);
    }
}

} // namespace
