#include "tests/typeset/FixedTextMeasure.h"
#include "tests/typeset/TreeDump.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSGlyphs.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"
#include "typeset/KZSTokenStyle.h"

#include "platform/KZDC.h"
#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using kztest::TreeDump;

// With the fixed measures and a main font of size 1000, a character at level 0 is 500 wide
// and 1000 high with 800 above the baseline, and 700 high at the first power level.
class LayoutTest : public ::testing::Test
{
protected:
    LayoutTest() : m_image(10, 10, QImage::Format_ARGB32), m_dc(&m_image)
    {
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        m_dc.SetMapMode(MM_HIMETRIC);
        KZLogFont font = m_options.Font.GetValue();
        font.size = 1000;
        m_options.Font.SetValue(font);
    }
    ~LayoutTest() override { KZLocale::ResetForTesting(); }

    KZSMetrics Layout(const QString &text)
    {
        m_equation.SetText(text, m_options);
        return m_equation.Measure(m_dc, m_options);
    }
    KZSToken *Token(int kind, const QString &text)
    {
        KZSToken *token = m_factory.CreateToken(kind);
        token->text = text;
        return token;
    }
    KZSMetrics MeasureAlone(KZSToken *token)
    {
        return token->Measure(m_dc, 0, m_options, m_factory);
    }

    kztest::ScopedFixedTextMeasure m_measure;
    QImage m_image;
    KZDC m_dc;
    KZSOptions m_options{0};
    KZSEquation m_equation;
    KZSTokenFactory m_factory;
};

KZSMetrics Box(int width, int height, int align, int raise = 0, bool raised = false, int margin = 0)
{
    KZSMetrics m;
    m.width = width;
    m.height = height;
    m.align = align;
    m.raise = raise;
    m.raised = raised;
    m.margin = margin;
    return m;
}

TEST_F(LayoutTest, EquationBoxAddsTheLastMarginOnBothSides)
{
    EXPECT_EQ(Layout(QString()), KZSMetrics());
    // "+" is spaced away from the start of its row: twice its width.
    EXPECT_EQ(Layout(QStringLiteral("x+1")), Box(2000 + 2 * 166, 1000, 200, 0, false, 166));
}

TEST_F(LayoutTest, MeasuringAgainCostsNothingUntilMarkedForLayout)
{
    Layout(QStringLiteral("x+1"));
    KZSToken *x = m_equation.Root().At(0);
    x->text = QStringLiteral("xxxx"); // seen only by a new measurement
    EXPECT_EQ(m_equation.Measure(m_dc, m_options).width, 2332);
    m_equation.MarkForLayout();
    EXPECT_EQ(m_equation.Measure(m_dc, m_options).width, 2332 + 1500);
}

TEST_F(LayoutTest, PowerIsRaisedByAShareOfTheBaseAscent)
{
    const KZSMetrics row = Layout(QStringLiteral("x^2"));
    const KZSToken *power = m_equation.Root().At(1);
    ASSERT_EQ(power->kind, TK_POWER);
    // The exponent, at the first power level, is 350 by 700; raise (int)(0.7 x 800).
    EXPECT_EQ(power->metrics, Box(350, 1260, 140, 560, true, 166));
    // Above the baseline the row grows to the exponent's top less 0.3 of the raise.
    EXPECT_EQ(row.height, 1092 + 200);
    EXPECT_EQ(row.align, 200);
    EXPECT_EQ(row.width, 850 + 2 * 166);
}

TEST_F(LayoutTest, FractionStacksItsRowsAndSitsOnTheBaseline)
{
    Layout(QStringLiteral("a/b"));
    const KZSToken *fraction = m_equation.Root().At(0);
    ASSERT_EQ(fraction->kind, TK_FRACTION) << TreeDump(m_equation.Root()).toStdString();
    EXPECT_EQ(fraction->metrics.width, 500);
    EXPECT_EQ(fraction->metrics.height, 2000);
    EXPECT_EQ(fraction->metrics.align, 800);
    EXPECT_EQ(fraction->auxSize, 1000);
}

TEST_F(LayoutTest, FractionWithAnEmptyDenominatorIsAsTallAsWithOneLine)
{
    KZSToken *empty = Token(TK_FRACTION, QString());
    empty->firstRow.Append(Token(TK_NUMBER, QStringLiteral("1")));
    KZSToken *full = Token(TK_FRACTION, QString());
    full->firstRow.Append(Token(TK_NUMBER, QStringLiteral("1")));
    full->secondRow.Append(Token(TK_NUMBER, QStringLiteral("2")));
    EXPECT_EQ(MeasureAlone(empty).height, 2000);
    EXPECT_EQ(MeasureAlone(full).height, 2000);
}

TEST_F(LayoutTest, MatrixIsItsCellsPlusTheSpacings)
{
    Layout(QStringLiteral("(1,2 3,4)"));
    const KZSToken *brackets = m_equation.Root().At(0);
    ASSERT_EQ(brackets->kind, TK_BRACKETS);
    const KZSToken *matrix = brackets->firstRow.First();
    ASSERT_EQ(matrix->kind, TK_MATRIX) << TreeDump(m_equation.Root()).toStdString();
    // Two columns of 500 and two rows of 1000, with the default gaps of 600 and 400.
    EXPECT_EQ(matrix->metrics.width, 500 + 500 + 600);
    EXPECT_EQ(matrix->metrics.height, 1000 + 1000 + 400);
    EXPECT_EQ(matrix->metrics.align, 1200);
    EXPECT_EQ(matrix->matrixRowOffsets[0], 1400);
    EXPECT_EQ(matrix->matrixRowOffsets[1], 0);
    EXPECT_EQ(matrix->matrixColumnOffsets[1], 1100);
    EXPECT_EQ(matrix->matrixColumnWidths[0], 500);

    // The brackets grow round it: three slots of Symbol pieces of size 2400 / 2.25, each bracket
    // one and a half bottom pieces wide, 5 % taller than the contents.
    EXPECT_EQ(brackets->metrics.width, 1600 + 2 * 799);
    EXPECT_EQ(brackets->metrics.height, 2520);
}

TEST_F(LayoutTest, MatrixGapsWidenAndCellsShareTheirRowBaseline)
{
    m_options.MatrixHorizontalSpacing.SetValue(1000);
    Layout(QStringLiteral("(1,2  3,x/y)"));
    const KZSToken *matrix = m_equation.Root().At(0)->firstRow.First();
    ASSERT_EQ(matrix->kind, TK_MATRIX) << TreeDump(m_equation.Root()).toStdString();
    // A second space after the first column adds half a column gap.
    EXPECT_EQ(matrix->matrixColumnOffsets[1], 500 + 1000 + 500);
    EXPECT_EQ(matrix->metrics.width, 500 + 1000 + 500 + 500);
    EXPECT_EQ(matrix->metrics.height, 1000 + 400 + 2000);
    // Row 1 holds "2" and the fraction: both get their baselines 800 above the row's bottom,
    // where the fraction has its own.
    m_equation.Draw(m_dc, 0, 0, m_options); // sets where every token stands
    const KZSTokenRow &cells = matrix->firstRow;
    const KZSToken *two = cells.At(1);
    const KZSToken *fraction = cells.At(cells.Count() - 1);
    ASSERT_EQ(fraction->kind, TK_FRACTION);
    EXPECT_EQ(two->metrics.adjust + two->metrics.align, 800);
    EXPECT_EQ(fraction->metrics.adjust + fraction->metrics.align, 800);
}

TEST_F(LayoutTest, TabsStopAtMultiplesOfTheTabWidth)
{
    struct Case
    {
        const char *text;
        int tabWidth;
        int width;
    };
    const QChar tab(0xBB);
    const Case cases[] = {
        {"a%1b", 1000, 1500},  // from 500 to the stop at 1000
        {"%1a", 1000, 1500},   // at 0 a full width
        {"aa%1", 1000, 2000},  // at a stop a full width too
        {"a%1b", 300, 1100},   // from 500 to 600
        {"a%1b", 0, 1000},     // no stops: no width
        {"a%1b", -50, 1000},   // likewise
        {"a%1b", 40000, 1000}, // out of range: the option's middle, 0
    };
    for (const Case &c : cases) {
        KZSEquation equation;
        m_options.TabWidth.SetValue(c.tabWidth);
        equation.SetText(QString::fromLatin1(c.text).arg(tab), m_options);
        EXPECT_EQ(equation.Measure(m_dc, m_options).width - 2 * 166, c.width)
            << c.text << " with " << c.tabWidth;
    }
}

TEST_F(LayoutTest, SquareRootWidensByItsSlopeAndGap)
{
    Layout(QStringLiteral("sqrt(x)"));
    EXPECT_EQ(m_equation.Root().At(0)->metrics, Box(1067, 1100, 200, 0, false, 166));
    // An empty radicand counts as one character with room for the pen.
    EXPECT_EQ(MeasureAlone(Token(TK_SQRT, QString())), Box(1096, 1160, 30, 0, false, 166));
}

TEST_F(LayoutTest, IntegralsOfOneRowShareTheLargestSize)
{
    const KZSMetrics row = Layout(QStringLiteral("int(0,1)+int(0,x/y)"));
    const KZSTokenRow &root = m_equation.Root();
    const KZSToken *small = root.At(0);
    const KZSToken *large = root.At(root.Count() - 1);
    ASSERT_TRUE(small->kind == TK_CODEDRAW2 && large->kind == TK_CODEDRAW2)
        << TreeDump(root).toStdString();
    // Limits of 700 and 1400 need (700 + 1400) x 1.2; the other would be 2 x 1000.
    EXPECT_EQ(large->auxSize, 2520);
    EXPECT_EQ(small->auxSize, 2520);
    EXPECT_EQ(small->metrics, large->metrics);
    int width = 0;
    for (const KZSToken *token : root)
        width += token->metrics.width;
    EXPECT_EQ(row.width - 2 * row.margin, width);
}

TEST_F(LayoutTest, LowerCaseVectorWithDescenderReachesFurtherDown)
{
    const KZSMetrics x = MeasureAlone(Token(TK_LCVECTOR, QStringLiteral("x")));
    const KZSMetrics y = MeasureAlone(Token(TK_LCVECTOR, QStringLiteral("y")));
    EXPECT_EQ(x.align, 200);
    EXPECT_EQ(y.align, 400);
    EXPECT_EQ(y.height, x.height);
    m_options.DisplayVect.SetValue(2); // a tilde below: room for it under a descender only
    EXPECT_EQ(MeasureAlone(Token(TK_LCVECTOR, QStringLiteral("y"))).height, 1200);
    EXPECT_EQ(MeasureAlone(Token(TK_LCVECTOR, QStringLiteral("x"))).height, 1000);
}

TEST_F(LayoutTest, FontSizesShrinkByLevelButNeverVanish)
{
    struct Case
    {
        int fractionLevel;
        double powerLevel;
        int size;
    };
    const Case cases[] = {
        {0, 0.0, 1000}, {2, 0.0, 400}, {0, 1.0, 700},
        {0, 1.5, 550},  {0, 5.0, 400}, // the power level stops at 2
        {7, 0.0, 1},                   // stops at 4, where the size turns over
        {4, 2.0, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScaledFontSize(1000, c.fractionLevel, c.powerLevel, m_options), c.size)
            << c.fractionLevel << ", " << c.powerLevel;
    m_options.FracLevelRatio.SetValue(1.0);
    EXPECT_EQ(ScaledFontSize(1000, 1, 0.0, m_options), 1);
}

TEST_F(LayoutTest, DeepLevelsStillMeasureAndDraw)
{
    // Small fractions nested deeper than the sizes can shrink, with a tall bracket inside.
    KZSToken *top = Token(TK_SMALLFRACTION, QString());
    KZSToken *parent = top;
    for (int level = 1; level <= 6; ++level) {
        KZSToken *inner = Token(TK_SMALLFRACTION, QString());
        inner->fractionLevel = level;
        parent->firstRow.Append(inner);
        KZSToken *number = Token(TK_NUMBER, QStringLiteral("2"));
        number->fractionLevel = level;
        parent->secondRow.Append(number);
        parent = inner;
    }
    KZSToken *brackets = Token(TK_BRACKETS, QStringLiteral("(,)"));
    brackets->fractionLevel = 7;
    KZSToken *column = Token(TK_COLUMN, QString());
    column->fractionLevel = 7;
    column->firstRow.Append(Token(TK_NUMBER, QStringLiteral("1")));
    column->secondRow.Append(Token(TK_NUMBER, QStringLiteral("1")));
    brackets->firstRow.Append(column);
    parent->firstRow.Append(brackets);

    const KZSMetrics m = MeasureAlone(top);
    EXPECT_GT(m.height, 0);
    QImage image(200, 200, QImage::Format_ARGB32);
    KZDC dc(&image);
    dc.SetMapMode(MM_HIMETRIC);
    top->firstRow.ComputeAdjust();
    top->Draw(dc, 0, -4000, true, m_options, m_factory);
}

TEST_F(LayoutTest, StretchedGlyphsGrowInSlotsAndSurviveTinySizes)
{
    // Up to 1.1 times the base size a glyph is one character of the base size.
    EXPECT_EQ(MeasureStretchedGlyph(m_dc, QStringLiteral("("), 1000, 1000), QSize(500, 1000));
    EXPECT_EQ(MeasureStretchedGlyph(m_dc, QStringLiteral("]|"), 1000, 1000), QSize(500, 1000));
    // Three times: three slots of pieces of size 3000 / 2.25.
    EXPECT_EQ(MeasureStretchedGlyph(m_dc, QStringLiteral("("), 3000, 1000), QSize(999, 3150));
    // The double bracket is always built, as wide as its piece font's average character.
    EXPECT_EQ(MeasureStretchedGlyph(m_dc, QStringLiteral("[|"), 1000, 1000), QSize(222, 1050));
    // A glyph the table does not know has no width.
    EXPECT_EQ(MeasureStretchedGlyph(m_dc, QStringLiteral("x"), 3000, 1000), QSize(0, 3150));
    // A base size of 0 and pieces below one unit still measure and draw.
    EXPECT_EQ(MeasureStretchedGlyph(m_dc, QStringLiteral("("), 100, 0).height(), 105);
    QString glyph = QStringLiteral("(");
    EXPECT_TRUE(DrawStretchedGlyph(m_dc, 0, 0, glyph, 100, 0, 0));
}

} // namespace
