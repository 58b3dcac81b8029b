/*
 * Checks which font, text colour, pen and brush SetTokenStyle selects into a device context for a
 * token. Each test adjusts the shared options and then calls Select, which makes a token, styles
 * it, records what the context holds and releases the style again. The fixture fixes the locale, a
 * main font of size 1000 and green for variables, Greek letters and functions, so the expected
 * values can be plain numbers.
 */
#include "typeset/KZSTokenStyle.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"

#include "platform/KZDC.h"
#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Red sits in the lowest byte, as in a Windows COLORREF, so 0x000000FF is red and not blue.
constexpr KZColorRef kGreen = 0x0000FF00;
constexpr KZColorRef kRed = 0x000000FF;

class TokenStyleTest : public ::testing::Test
{
protected:
    TokenStyleTest() : m_image(10, 10, QImage::Format_ARGB32), m_dc(&m_image)
    {
        // The locale override outlives this object, so the destructor has to take it back or later
        // tests would run under it.
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        m_dc.SetMapMode(MM_HIMETRIC);
        // This is a copy: the new size counts only once SetValue has put it back. Size 1000 shows
        // up below as a height of -1000, the negative sign asking for character height rather than
        // cell height.
        KZLogFont font = m_options.Font.GetValue();
        font.size = 1000;
        m_options.Font.SetValue(font);
        m_options.UseOneFont.SetValue(false);
        m_options.VariableColor.SetValue(kGreen);
        m_options.GreekColor.SetValue(kGreen);
        m_options.FunctionFont.SetValue(QStringLiteral("Courier New"));
        m_options.FunctionColor.SetValue(kGreen);
    }
    ~TokenStyleTest() override { KZLocale::ResetForTesting(); }

    // The font the token is selected with, and the text colour, then put back.
    struct Selected
    {
        KZGdiFont font;
        KZColorRef text;
        KZColorRef pen;
        KZColorRef brush;
        int penWidth;
    };
    Selected Select(int kind, const QString &text, int fractionLevel = 0)
    {
        KZSToken *token = m_factory.CreateToken(kind);
        token->text = text;
        token->fractionLevel = fractionLevel;
        const KZGdiFont before = m_dc.GetCurrentFont();
        SetTokenStyle(*token, m_dc, m_options);
        // Read everything before ReleaseTokenStyle, which puts the earlier font back into the
        // context.
        const Selected selected{m_dc.GetCurrentFont(), m_dc.GetTextColor(),
                                m_dc.GetCurrentPen().colour, m_dc.GetCurrentBrush().colour,
                                m_dc.GetCurrentPen().width};
        EXPECT_GT(token->textMetrics.height, 0);
        ReleaseTokenStyle(*token, m_dc);
        EXPECT_EQ(m_dc.GetCurrentFont(), before);
        return selected;
    }

    // The context draws on the image, so the image must stay declared before it: it is then built
    // first and destroyed last.
    QImage m_image;
    KZDC m_dc;
    KZSOptions m_options{0};
    KZSTokenFactory m_factory;
};

TEST_F(TokenStyleTest, FontsByKind)
{
    struct Case
    {
        int kind;
        const char *text;
        const char *face;
        int height;
        int weight;
        bool italic;
        KZColorRef colour;
    };
    // The text can matter as much as the kind: TK_CODEDRAW2 gives Symbol at three times the size
    // for "sigma", Symbol at 1000 for "int" and Arial for "lim". A TK_WHOLENUMBER is 1.45 times
    // the main size, 1000 becoming 1450.
    const Case cases[] = {
        {TK_VARIABLE, "x", "Arial", -1000, 400, true, kGreen},
        {TK_GREEK, "a", "Symbol", -1000, 400, false, kGreen},
        {TK_FUNCTION, "sin", "Courier New", -1000, 400, false, kGreen},
        {TK_SYMBOL, "\xa5", "Symbol", -1000, 700, false, 0},
        {TK_UNBOLDSYMBOL, "'", "Symbol", -1000, 400, false, 0},
        {TK_MULTIPLY, "*", "Symbol", -1000, 400, false, 0},
        {TK_CODEDRAW2, "sigma", "Symbol", -3000, 400, false, 0},
        {TK_CODEDRAW2, "int", "Symbol", -1000, 400, false, 0},
        {TK_CODEDRAW2, "lim", "Arial", -1000, 400, false, 0},
        {TK_LCVECTOR, "v", "Arial", -1000, 900, false, 0},
        {TK_WHOLENUMBER, "2", "Arial", -1450, 400, false, 0},
        {TK_WDSYMBOL, "\x81", "Wingdings", -1000, 400, false, 0},
        {TK_NUMBER, "2", "Arial", -1000, 400, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.text);
        const Selected s = Select(c.kind, QString::fromLatin1(c.text));
        EXPECT_EQ(s.font.faceName, QLatin1String(c.face));
        EXPECT_EQ(s.font.height, c.height);
        EXPECT_EQ(s.font.weight, c.weight);
        EXPECT_EQ(s.font.italic != 0, c.italic);
        EXPECT_EQ(s.text, c.colour);
        EXPECT_EQ(s.pen, 0u); // lines are drawn in the main font's colour
    }
    EXPECT_EQ(Select(TK_WDSYMBOL, QStringLiteral("\x81")).font.charSet, SYMBOL_CHARSET);
}

TEST_F(TokenStyleTest, FractionLevelsShrinkTheFont)
{
    // Level 2 leaves 400 of 1000. The floor of 1 matters because a font height of 0 would make GDI
    // choose a default size.
    EXPECT_EQ(Select(TK_NUMBER, QStringLiteral("1"), 2).font.height, -400);
    EXPECT_EQ(Select(TK_NUMBER, QStringLiteral("1"), 7).font.height, -1); // limited, then >= 1
}

TEST_F(TokenStyleTest, OneFontKeepsFaceAndColourButNotStyle)
{
    m_options.UseOneFont.SetValue(true);
    // The bold option still counts with one font: the weight is 700 while the face is Arial, not
    // Courier New, and the colour 0, not green.
    m_options.FunctionsBold.SetValue(true);
    const Selected function = Select(TK_FUNCTION, QStringLiteral("sin"));
    EXPECT_EQ(function.font.faceName, QStringLiteral("Arial"));
    EXPECT_EQ(function.text, 0u);
    EXPECT_EQ(function.font.weight, 700);
    EXPECT_EQ(Select(TK_VARIABLE, QStringLiteral("x")).text, 0u);
}

TEST_F(TokenStyleTest, ForcedStylesAndColourApplyToEverything)
{
    // Without these a variable would be green with weight 400, so each forced value differs from
    // what the kind alone gives.
    m_options.ForceBold = true;
    m_options.ForceItalic = true;
    m_options.ForceColour = true;
    m_options.ForcedColour = kRed;
    m_options.SizeFactor = 2.0;
    const Selected s = Select(TK_VARIABLE, QStringLiteral("x"));
    EXPECT_EQ(s.font.weight, 700);
    EXPECT_TRUE(s.font.italic);
    EXPECT_EQ(s.font.height, -2000);
    EXPECT_EQ(s.text, kRed);
    EXPECT_EQ(s.pen, kRed);
    EXPECT_EQ(s.brush, kRed);
    EXPECT_EQ(s.penWidth, 60); // the general pen of 30 at twice the size
}

} // namespace
