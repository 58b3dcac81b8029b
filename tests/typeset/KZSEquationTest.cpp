/*
 * Checks when KZSEquation parses its text again and what a fresh parse leaves behind. Each test
 * passes text and options to SetText, then reads the tree through Root(), token by token or as a
 * TreeDump string. The fixture sets the shared locale before each test and resets it afterwards,
 * so the results do not depend on the machine.
 */
#include "typeset/KZSEquation.h"
#include "tests/typeset/TreeDump.h"
#include "typeset/KZSOptions.h"

#include "platform/KZDC.h"
#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using kztest::TreeDump;

class EquationTest : public ::testing::Test
{
protected:
    EquationTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~EquationTest() override { KZLocale::ResetForTesting(); }

    KZSEquation m_equation;
};

TEST_F(EquationTest, SameTextKeepsTheTreeWhateverTheOptions)
{
    KZSOptions labels(0);
    KZSOptions functions(3);
    m_equation.SetText(QStringLiteral("x+1"), labels);
    KZSToken *first = m_equation.Root().At(0);
    first->mark = 99; // survives only if nothing was parsed again

    // Unchanged text keeps the old tree even though the options differ, so the mark set above is
    // still there.
    m_equation.SetText(QStringLiteral("x+1"), functions);
    EXPECT_EQ(m_equation.Root().At(0)->mark, 99);

    // New text replaces the tree; the token is fetched again because the old pointer may no longer
    // be valid.
    m_equation.SetText(QStringLiteral("x+2"), labels);
    EXPECT_EQ(m_equation.Root().At(0)->mark, 0);
    EXPECT_EQ(m_equation.Text(), QStringLiteral("x+2"));
    EXPECT_EQ(TreeDump(m_equation.Root()), QStringLiteral("VARIABLE:x ADD:+ NUMBER:2"));
}

TEST_F(EquationTest, EmptyTextParsesToAnEmptyRootAndZeroMetrics)
{
    KZSOptions options;
    m_equation.SetText(QString(), options);
    EXPECT_TRUE(m_equation.Root().IsEmpty());
    QImage image(10, 10, QImage::Format_ARGB32);
    KZDC dc(&image);
    EXPECT_EQ(m_equation.Measure(dc, options), KZSMetrics());
}

TEST_F(EquationTest, ParsingMarksTheTreeForLayout)
{
    KZSOptions options;
    m_equation.SetText(QStringLiteral("a b"), options);
    EXPECT_TRUE(m_equation.Root().needsLayout);
    for (const KZSToken *token : m_equation.Root()) {
        EXPECT_TRUE(token->needsMeasuring);
        EXPECT_EQ(token->fractionLevel, 0);
        EXPECT_EQ(token->powerLevel, 0.0);
    }
}

TEST_F(EquationTest, KeywordTablesAreBuiltOnceUnlessTheOptionsAskForRebuilds)
{
    KZSOptions functions(3); // builds its tables once
    m_equation.SetText(QStringLiteral("ln"), functions);
    functions.FunctionList.clear();
    // The text must differ from "ln", or SetText would keep the tree and never consult the tables.
    // "ln" is still a function although its list is now empty.
    m_equation.SetText(QStringLiteral("ln x"), functions);
    EXPECT_EQ(TreeDump(m_equation.Root()),
              QStringLiteral("BRACKETS:,{FUNCTION:ln SPACE:#32 BRACKETS:,{VARIABLE:x}}"));

    KZSOptions labels(0); // rebuilds at every parse
    KZSEquation equation;
    equation.SetText(QStringLiteral("ln"), labels);
    // Here the emptied list counts at the next parse, so "ln" falls apart into the variables l and
    // n.
    labels.FunctionList.clear();
    equation.SetText(QStringLiteral("ln x"), labels);
    EXPECT_EQ(TreeDump(equation.Root()),
              QStringLiteral("VARIABLE:l VARIABLE:n SPACE:#32 VARIABLE:x"));
}

} // namespace
