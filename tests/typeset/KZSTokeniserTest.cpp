/*
 * Checks how formula text becomes a tree of tokens, mostly by comparing a text dump of the tree
 * with an expected string. Parse builds options from a preset, hands the text to the fixture's
 * equation and dumps its root row; the parameterised cases do this with preset 0, and the other
 * tests vary the option lists, the locale, the preset or the nesting depth. The locale is shared
 * state that affects how numbers and separators are read, so the fixture sets it before each test
 * and resets it afterwards.
 */
#include "tests/typeset/TreeDump.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include "platform/KZLocale.h"

#include <gtest/gtest.h>

namespace {

using kztest::TreeDump;

// Both strings are read as Latin-1, one character for each byte, so "\xBB" in a text is character
// 187 and shows as #187 in the dump.
struct TokenCase
{
    const char *text;
    const char *dump;
};

// Option sets are built under a locale with "." as decimal point, so "," is the separator.
class TokeniserTest : public ::testing::Test
{
protected:
    TokeniserTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~TokeniserTest() override { KZLocale::ResetForTesting(); }

    // The options are built here, after the fixture has set the locale. The tree stays in
    // m_equation, so a test can look at single tokens after the call.
    QString Parse(const QString &text, int preset = 0)
    {
        KZSOptions options(preset);
        m_equation.SetText(text, options);
        return TreeDump(m_equation.Root());
    }

    KZSEquation m_equation;
};

class TokenDumpTest : public TokeniserTest, public ::testing::WithParamInterface<TokenCase>
{
};

// In a dump, BRACKETS:(,) has the opening and closing bracket on either side of a comma, so
// BRACKETS:, is a group without visible brackets. For "x^2" the power's first row holds such a
// group around NUMBER:2.
TEST_P(TokenDumpTest, LabelPresetDump)
{
    EXPECT_EQ(Parse(QString::fromLatin1(GetParam().text)), QString::fromLatin1(GetParam().dump))
        << GetParam().text;
}

// The tokens as the whole parse leaves them: the passes after the tokeniser nest them in
// powers, bracket groups and the other structures.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenDumpTest,
    ::testing::Values(
        TokenCase{"x^2+3x-1=0", "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}} ADD:+ NUMBER:3 "
                                "VARIABLE:x SUBTRACT:- NUMBER:1 EQUAL:= NUMBER:0"},
        // Keywords match anywhere, longest first.
        TokenCase{"sin x", "BRACKETS:,{FUNCTION:sin SPACE:#32 BRACKETS:,{VARIABLE:x}}"},
        TokenCase{"using", "VARIABLE:u BRACKETS:,{FUNCTION:sin BRACKETS:,{VARIABLE:g}}"},
        TokenCase{"cosec sinh", "BRACKETS:,{FUNCTION:cosec SPACE:#32 BRACKETS:,{SPACE:#32}} "
                                "BRACKETS:,{FUNCTION:sinh BRACKETS:,{SPACE:#32}}"},
        TokenCase{"sin-1x", "BRACKETS:,{ARCSINCOSTAN:sin-1 BRACKETS:,{VARIABLE:x}}"},
        TokenCase{"5cm", "NUMBER:5 UNIT:cm"},
        TokenCase{"x>=2", "VARIABLE:x SPACEDSYMBOL:#179 NUMBER:2"},
        TokenCase{"2pi r", "NUMBER:2 GREEK:p SPACE:#32 VARIABLE:r"}, TokenCase{"tri", "SYMBOL:D"},
        TokenCase{"sqrt x", "BRACKETS:,{SQRT{BRACKETS:,{VARIABLE:x}}}"},
        TokenCase{"|[a]|", "BRACKETS:|[,]|{VARIABLE:a}"},
        TokenCase{"|a|", "BRACKETS:|,|{VARIABLE:a}"},
        TokenCase{"x :y", "VARIABLE:x NUMBER:#32: VARIABLE:y"},
        TokenCase{"x::", "MODIFIER:::{VARIABLE:x}"},
        // Numbers: at most one point, and no final point.
        TokenCase{"3.5.2", "NUMBER:3.5 NUMBER:.2"}, TokenCase{"7.", "NUMBER:7 QUOTED:."},
        TokenCase{"a.b", "VARIABLE:a QUOTED:. VARIABLE:b"},
        TokenCase{"1..5", "NUMBER:1 QUOTED:. NUMBER:.5"},
        // Quotes.
        TokenCase{"a\"b c\"d\"e\"f", "VARIABLE:a QUOTED:\"b#32c\" VARIABLE:d QUOTED:\"e\" "
                                     "VARIABLE:f"},
        TokenCase{"a\"bc", "VARIABLE:a QUOTED:\"bc"},
        // The plus-minus shortcut, macros, shortcuts and arrows.
        TokenCase{"+-3", "RAW:#177 NUMBER:3"}, TokenCase{"pv7", "NUMBER:3.1415927"},
        TokenCase{"xx+1", "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}} ADD:+ NUMBER:1"},
        TokenCase{"-->v", "IVRIGHT:-->{VARIABLE:v}"},
        // Degrees, tabs, spaces that do not show, subscripts.
        TokenCase{"30o", "NUMBER:30 DEGREE:o"}, TokenCase{"30`", "NUMBER:30 DEGREE:`"},
        TokenCase{"a\xBB"
                  "b\xA0"
                  "c",
                  "VARIABLE:a TAB:#187 VARIABLE:b NOSPACE:#160 VARIABLE:c"},
        TokenCase{"x\\1", "VARIABLE:x SUBSCRIPT{BRACKETS:,{NUMBER:1}}"},
        TokenCase{"[a}*b#", "BRACKETS:[,}{VARIABLE:a} MULTIPLY:* VARIABLE:b CLOSE:#"},
        // Wingdings words count only between spaces.
        TokenCase{"(1) x", "WDSYMBOL:#129 SPACE:#32 VARIABLE:x"},
        TokenCase{"x(1)", "VARIABLE:x BRACKETS:(,){NUMBER:1}"},
        // What nothing recognises stays raw, in place.
        TokenCase{"2!%", "NUMBER:2 RAW:!%"}, TokenCase{"", ""}));

TEST_F(TokeniserTest, KeywordKeepsWhatWasTyped)
{
    // The token's text is the symbol to draw, #177 for "+-" and p for "pi", so altText is where
    // the typed form can still be found.
    Parse(QStringLiteral("+-pi"));
    ASSERT_EQ(m_equation.Root().Count(), 2);
    EXPECT_EQ(m_equation.Root().At(0)->altText, QStringLiteral("+-"));
    EXPECT_EQ(m_equation.Root().At(1)->altText, QStringLiteral("pi"));
}

TEST_F(TokeniserTest, MacroExpansionIsNotExpandedAgainButReadByLaterPasses)
{
    KZSOptions options(0);
    // The list holds a key and its replacement, each ended by "%": ab becomes "ab sin". As the
    // replacement contains its own key, expanding it again would add another "sin" each time
    // without end. The "sin" in it must still become a function.
    options.MacroList.SetValue(QStringLiteral("ab%ab sin%"));
    m_equation.SetText(QStringLiteral("ab"), options);
    EXPECT_EQ(TreeDump(m_equation.Root()),
              QStringLiteral("VARIABLE:a VARIABLE:b SPACE:#32 BRACKETS:,{FUNCTION:sin "
                             "BRACKETS:,{SPACE:#32}}"));
}

TEST_F(TokeniserTest, SameKeyInALaterListWins)
{
    KZSOptions options(0);
    // Preset 0 already has ln as a function, so the key now stands in two lists and the function
    // must win over the unit. A function with nothing after it gets a group holding one space.
    options.UnitsList.SetValue(QStringLiteral("ln"));
    m_equation.SetText(QStringLiteral("ln"), options);
    EXPECT_EQ(TreeDump(m_equation.Root()),
              QStringLiteral("BRACKETS:,{FUNCTION:ln BRACKETS:,{SPACE:#32}}"));
}

TEST_F(TokeniserTest, SeparatorFollowsTheDecimalPoint)
{
    // With a decimal comma the semicolon separates the two entries of the column. The comma no
    // longer does, and stays as a RAW token between 2 and 5.
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 49));
    EXPECT_EQ(Parse(QStringLiteral("(1;2,5)")),
              QStringLiteral("BRACKETS:(,){COLUMN{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}} "
                             "RAW:, NUMBER:5}"));
}

// Equations share the keyword tables built from the same lists: a parse reads the tables of
// its own lists and decimal point whatever was parsed before it.
TEST_F(TokeniserTest, EachParseReadsTheKeywordsOfItsOwnListsAndDecimalPoint)
{
    // A new equation for each call, so that only what equations share can carry over from one
    // parse to the next.
    const auto parse = [](const QString &text, const KZSOptions &options) {
        KZSEquation equation;
        equation.SetText(text, options);
        return TreeDump(equation.Root());
    };
    KZSOptions plain(0);
    KZSOptions withFoo(0);
    withFoo.FunctionList += QStringLiteral(",foo");
    const QString foo = QStringLiteral("foo x");
    const QString asVariables = parse(foo, plain);
    // The parses alternate between the two option sets. The second round, below, runs when tables
    // for both lists have been used, and must give the same dumps as the first.
    const QString asFunction = parse(foo, withFoo);
    EXPECT_NE(asFunction, asVariables);
    EXPECT_TRUE(asFunction.contains(QStringLiteral("FUNCTION:foo"))) << asFunction.toStdString();
    EXPECT_EQ(parse(foo, plain), asVariables);
    EXPECT_EQ(parse(foo, withFoo), asFunction);

    // A value in the form of a fraction reads with the user's decimal point: under this one it
    // names character 3, under "." it stays text.
    const QChar arabicPoint(0x066B);
    // One option set serves all three parses of q, so only the decimal point differs between them.
    KZSOptions macro(0);
    macro.MacroList.SetValue(QStringLiteral("q%3") + arabicPoint + QStringLiteral("0/1%"));
    const QString q = QStringLiteral("q");
    const QString underPoint = parse(q, macro);
    KZLocale::SetForTesting(KZLocale(arabicPoint, true, 20));
    const QString underArabicPoint = parse(q, macro);
    EXPECT_NE(underArabicPoint, underPoint);
    // Going back to "." must give the first result again, which fails if the table built under the
    // other decimal point is still read.
    KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
    EXPECT_EQ(parse(q, macro), underPoint);
}

TEST_F(TokeniserTest, PlainModeReadsNumbersGreekAndDivision)
{
    // Preset 4 reads no variables or plus signs: "x+" stays together as one RAW token, while pi,
    // the numbers and the division are still recognised.
    EXPECT_EQ(Parse(QStringLiteral("pi x+1/2"), 4),
              QStringLiteral("GREEK:p SPACE:#32 RAW:x+ FRACTION{BRACKETS:,{NUMBER:1}}"
                             "{BRACKETS:,{NUMBER:2}}"));
}

TEST_F(TokeniserTest, FunctionPresetReadsNoLetterDegreeNorQuotes)
{
    // With preset 0 the quotes would make one QUOTED token. Here each quote stays RAW and the o
    // between them is a variable.
    EXPECT_EQ(Parse(QStringLiteral("\"o\""), 3), QStringLiteral("RAW:\" VARIABLE:o RAW:\""));
}

// The innermost row of a chain of bracket groups that each hold only the next, and the
// number of groups on the way.
std::pair<const KZSTokenRow *, int> InnermostGroup(const KZSTokenRow &root)
{
    // Follows only the first token of each row, in a loop, so depth costs no stack. Count() is
    // tested before KindAt(0) because the innermost row may be empty. The returned row belongs to
    // the tree of the root passed in and must not be used after that tree is gone.
    const KZSTokenRow *row = &root;
    int groups = 0;
    while (row->Count() >= 1 && row->KindAt(0) == TK_BRACKETS) {
        row = &row->At(0)->firstRow;
        ++groups;
    }
    return {row, groups};
}

TEST_F(TokeniserTest, BracketsBeyondTheNestingCapStayText)
{
    // One group for each bracket would nest 20000 deep, and recursive code such as TreeDump, which
    // Parse calls, would have to follow every level.
    const int depth = 20000;
    const QString text =
        QString(depth, QLatin1Char('(')) + QLatin1Char('x') + QString(depth, QLatin1Char(')'));
    Parse(text);
    ASSERT_EQ(m_equation.Root().Count(), 1);
    const auto [inner, groups] = InnermostGroup(m_equation.Root());
    EXPECT_EQ(groups, KZS_MAX_NESTING);
    // Each bracket past the cap is a token of its own on both sides of x, hence 2 * excess + 1
    // tokens with x at index excess. With an excess of 2 the row would be ( ( x ) ) and x would
    // have index 2.
    const int excess = depth - KZS_MAX_NESTING;
    ASSERT_EQ(inner->Count(), 2 * excess + 1);
    EXPECT_EQ(inner->KindAt(0), TK_RAW);
    EXPECT_EQ(inner->TextAt(0), QStringLiteral("("));
    EXPECT_EQ(inner->TextAt(excess), QStringLiteral("x"));
    EXPECT_EQ(inner->KindAt(excess + 1), TK_RAW);
}

TEST_F(TokeniserTest, UnmatchedClosersAfterTheCapStayBrackets)
{
    // Two openers exceed the cap and stay text, and the first two closers pair with them as text.
    // The next KZS_MAX_NESTING closers end the real groups, which leaves two over: the root holds
    // the outer group and two CLOSE tokens, three in all.
    const QString text = QString(KZS_MAX_NESTING + 2, QLatin1Char('(')) +
                         QString(KZS_MAX_NESTING + 4, QLatin1Char(')'));
    Parse(text);
    const auto [inner, groups] = InnermostGroup(m_equation.Root());
    EXPECT_EQ(groups, KZS_MAX_NESTING);
    EXPECT_EQ(TreeDump(*inner), QStringLiteral("RAW:( RAW:( RAW:) RAW:)"));
    EXPECT_EQ(m_equation.Root().Count(), 3);
    EXPECT_EQ(m_equation.Root().KindAt(2), TK_CLOSE);
}

} // namespace
