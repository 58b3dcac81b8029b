/*
 * Checks how a parsed equation is written back as a linear function text. Most tests go through
 * FunctionText, which parses a string and converts the whole tree; TokenRules and the separator
 * test build single tokens with the factory and convert them directly, to reach states that are
 * awkward to get by parsing. The last test covers the search for a matching parenthesis. The
 * fixture fixes the shared locale, because the converter reads its list separator.
 */
#include "typeset/KZSFunctionText.h"
#include "tests/typeset/TokenDump.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSTokenFactory.h"

#include "platform/KZLocale.h"

#include <gtest/gtest.h>

namespace {

struct FunctionTextCase
{
    const char *text;
    const char *functionText;
};

class FunctionTextTest : public ::testing::Test
{
protected:
    FunctionTextTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~FunctionTextTest() override { KZLocale::ResetForTesting(); }

    // The definition code parses with the function-text options of preset 3.
    QString FunctionText(const char *text, bool expandMinus = false, int preset = 3)
    {
        // A new equation for each call keeps a tree from an earlier text or preset from being
        // reused. Latin-1 maps each byte to the character of the same code.
        const KZSOptions options(preset);
        KZSEquation equation;
        equation.SetText(QString::fromLatin1(text), options);
        return equation.ToFunctionText(expandMinus);
    }

    // Builds a token by hand, bypassing the parser; its rows are filled by the caller where a rule
    // depends on them.
    KZSToken *Token(int kind, const char *text = "", const char *altText = "")
    {
        KZSToken *token = m_factory.CreateToken(kind);
        token->text = QString::fromLatin1(text);
        token->altText = QString::fromLatin1(altText);
        return token;
    }

    KZSTokenFactory m_factory;
};

TEST_F(FunctionTextTest, DefinitionTexts)
{
    const QString pi(kFunctionTextPi);
    // Adjacent factors get an explicit "*", and a power takes in what directly follows it: "x^2y"
    // gives x^(2*y). A digit typed right after sin is a power, so "sin2x" equals "sin^2 x", while
    // the space in "cos 3x" makes 3x the argument. A logarithm to a base becomes a quotient: "log2
    // 8" gives log(8)/log(2).
    const FunctionTextCase cases[] = {
        {"2x", "2*x"},
        {"2(x+1)", "2*(x+1)"},
        {"x y", "x*y"},
        {"(x+1)(x-1)", "(x+1)*(x-1)"},
        {"x^2y", "x^(2*y)"},
        {"y=2x^2-sin^2 x", "y=2*x^(2)-((sin(x))^(2))"},
        {"sin2x", "((sin(x))^(2))"},
        {"cosec^2 x", "((cosec(x))^(2))"},
        {"sin(x)^2", "((sin(x))^(2))"},
        {"sinh^2 x", "(sinh^(2)*(x))"},
        {"y=2cos 3x", "y=2*(cos(3*x))"},
        {"sin-1 x", "(asin(x))"},
        // Logarithms to a base, whether or not the subscript pass builds the base.
        {"log2 8", "(log(8))/(log(2))"},
        {"y=log2 x", "y=(log(x))/(log(2))"},
        {"log2(x+1)", "(log(x+1))/(log(2))"},
        {"log 8", "(log(8))"},
        {"3root8", "((8)^((1)/(3)))"},
        {"root8", "((8)^((1)/(2)))"},
        {"(n+1)root(x)", "((x)^((1)/(n+1)))"},
        {"sqrt x", "(sqrt(x))"},
        {"sqrt(x+1)", "(sqrt(x+1))"},
        {"x^2/3", "x^((2)/(3))"},
        {"1/2x", "((1)/(2*x))"},
        {"(x+1)/(x-1)", "((x+1)/(x-1))"},
        {"(a+b)2", "((a+b)^(2))"},
        {"|x-1|", "(abs(x-1))"},
        {"[|x|]", "(gint(x))"},
        {"y<x", "y<x"},
        {"int(0,1)", "int(0,1)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FunctionText(c.text), QString::fromLatin1(c.functionText)) << c.text;

    // Pi is the compiler's own character; keywords are written as typed.
    EXPECT_EQ(FunctionText("2pi x"), QStringLiteral("2*") + pi + QStringLiteral("*x"));
    // The two typed characters ">=" come out as the single character 179.
    EXPECT_EQ(FunctionText("x>=2"), QStringLiteral("x") + QChar(179) + QStringLiteral("2"));
}

TEST_F(FunctionTextTest, MinusSignsExpandToProducts)
{
    // Writing the minus as -1* keeps the value: 2-1*x is still 2-x, since the product binds
    // tighter.
    EXPECT_EQ(FunctionText("-x", true), QLatin1String("-1*x"));
    EXPECT_EQ(FunctionText("2-x", true), QLatin1String("2-1*x"));
    EXPECT_EQ(FunctionText("x=-3", true), QLatin1String("x=-1*3"));
    EXPECT_EQ(FunctionText("2-x", false), QLatin1String("2-x"));
}

TEST_F(FunctionTextTest, LabelTextsWriteQuotesOnlyBelowTheTopAndNoDegrees)
{
    // Preset 0 drops a quoted text at the top level but keeps it inside brackets, with each quote
    // doubled.
    EXPECT_EQ(FunctionText("\"ab\"x", false, 0), QLatin1String("x"));
    EXPECT_EQ(FunctionText("(\"ab\")", false, 0), QLatin1String("(\"\"ab\"\")"));
    EXPECT_EQ(FunctionText("30o", false, 0), QLatin1String("30"));
    EXPECT_EQ(FunctionText("5C2", false, 0), QLatin1String("(combination((5),(2)))"));
    // The number before "div" is the divisor, so 3div126 is written as 126 over 3.
    EXPECT_EQ(FunctionText("3div126", false, 0), QLatin1String("((126)/(3))"));
}

TEST_F(FunctionTextTest, TokenRules)
{
    // Only the first row of a limit is written; the 0 in its second row is left out.
    KZSToken *lim = Token(TK_CODEDRAW2, "lim");
    lim->firstRow.Append(Token(TK_VARIABLE, "x"));
    lim->secondRow.Append(Token(TK_NUMBER, "0"));
    EXPECT_EQ(ToFunctionText(*lim, true), QLatin1String("lim(x)"));

    // With both rows empty the bare name is written, without parentheses. The same token is
    // converted again once it has its limits.
    KZSToken *integral = Token(TK_CODEDRAW2, "int");
    EXPECT_EQ(ToFunctionText(*integral, true), QLatin1String("int"));
    integral->firstRow.Append(Token(TK_NUMBER, "0"));
    integral->secondRow.Append(Token(TK_NUMBER, "1"));
    EXPECT_EQ(ToFunctionText(*integral, true), QLatin1String("int(0,1)"));

    // The second row is written before the first, giving n before r, and an empty first row leaves
    // no stray separator. The token's own text "P" is not used.
    KZSToken *permutation = Token(TK_PERMUTATION, "P");
    EXPECT_EQ(ToFunctionText(*permutation, true), QLatin1String("permutation"));
    permutation->secondRow.Append(Token(TK_VARIABLE, "n"));
    EXPECT_EQ(ToFunctionText(*permutation, true), QLatin1String("permutation(n)"));
    permutation->firstRow.Append(Token(TK_VARIABLE, "r"));
    EXPECT_EQ(ToFunctionText(*permutation, true), QLatin1String("permutation(n,r)"));

    // Both rows are empty here, which yields an empty text rather than a quotient of nothing.
    KZSToken *fraction = Token(TK_SMALLFRACTION);
    EXPECT_EQ(ToFunctionText(*fraction, true), QString());

    // Leaf tokens need no rows. A spaced symbol writes its text at the top level and its altText
    // below it, whereas the plain symbol here writes altText even at the top. Some kinds write
    // their kind name, and a kind just past the last valid one must still yield a text.
    const struct
    {
        int kind;
        const char *text;
        const char *altText;
        bool topLevel;
        const char *functionText;
    } leaves[] = {
        {TK_SPACEDSYMBOL, "\xB3", ">=", true, "\xB3"},
        {TK_SPACEDSYMBOL, "\xB3", ">=", false, ">="},
        {TK_SYMBOL, "D", "tri", true, "tri"},
        {TK_DEGREE, "o", "", true, ""},
        {TK_QUOTED, "\"a\"", "", true, ""},
        {TK_ROOTBASE, "", "", true, "TK_ROOTBASE"},
        {TK_MODIFIER, ":", "", true, "TK_MODIFIER"},
        {TK_ABS, "|", "", true, "|"},
        {TK_MATRIX, "", "", true, ""},
        {KZS_TOKEN_KIND_COUNT, "", "", true, "TK_CONFUSED"},
    };
    for (const auto &leaf : leaves) {
        const KZSToken *token = Token(leaf.kind, leaf.text, leaf.altText);
        EXPECT_EQ(ToFunctionText(*token, leaf.topLevel), QString::fromLatin1(leaf.functionText))
            << KZSTokenKindName(leaf.kind).toStdString();
    }
}

TEST_F(FunctionTextTest, SeparatorIsTheLocaleListSeparator)
{
    const KZSToken *separator = Token(TK_SEPARATOR, ",");
    EXPECT_EQ(ToFunctionText(*separator, true), QLatin1String(","));
    // The token stays the same and still holds ","; the changed result shows that the separator is
    // read from the locale at conversion time. The fixture's destructor undoes this second locale
    // too.
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 49));
    EXPECT_EQ(ToFunctionText(*separator, true), QLatin1String(";"));
}

TEST_F(FunctionTextTest, ClosingParentheses)
{
    // The outer pair spans 0 to 6 and the inner one 2 to 4. An index that is not on an opening
    // parenthesis, such as 1, is returned unchanged; the unclosed one at 8 and indexes outside the
    // text give -1.
    const QString text = QStringLiteral("(a(b)c)d(");
    EXPECT_EQ(FindClosingParenthesis(text, 0), 6);
    EXPECT_EQ(FindClosingParenthesis(text, 2), 4);
    EXPECT_EQ(FindClosingParenthesis(text, 1), 1);
    EXPECT_EQ(FindClosingParenthesis(text, 8), -1);
    EXPECT_EQ(FindClosingParenthesis(text, 9), -1);
    EXPECT_EQ(FindClosingParenthesis(text, -1), -1);
}

} // namespace
