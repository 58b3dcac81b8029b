/*
 * Follows a function text through KZFunction3: Compile writes an infix program into the caller's
 * array, and ToPostfix rewrites that same array and sets the function's kind and direction. An
 * unknown word does not throw here; it becomes code 0, and ToPostfix then refuses the program.
 * Compile and KeywordCode also leave usage flags and pending messages on the function object, so
 * tests that look at these take a new object where earlier state would hide the result.
 */
#include "AlgebraTestSupport.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunction3.h"
#include "platform/KZMessageBox.h"

#include <gtest/gtest.h>

using algebratest::Dump;
using algebratest::ScopedLocale;

namespace {

// A new function for each text keeps flags and messages of one case out of the next.
QString Infix(const QString &text)
{
    KZFunction3 function;
    ASExecArray program;
    function.Compile(text, program);
    return Dump(program);
}

} // namespace

TEST(KZFunctionCompiler, InfixProgramsOfFunctionTexts)
{
    // A word is looked up as a whole, so "AB" gives one 0, while "XY" is split into 1 13 2. The 0
    // takes the place of the unknown word and compiling goes on: "X*+2" still ends with 12(2).
    const ScopedLocale locale;
    const struct
    {
        const char *text;
        const char *infix;
    } cases[] = {
        {"", ""},
        {"X", "1"},
        {"2.5", "12(2.5)"},
        {"Y=X^2", "2 38 1 17 12(2)"},
        {"y=2x+1", "2 38 12(2) 13 1 15 12(1)"},
        {"Y=SIN(X)-1", "2 38 18 26 1 27 16 12(1)"},
        {"-X", "12(-1) 13 1"},
        {"-2", "12(-2)"},
        {"X-2", "1 16 12(2)"},
        {"A-2", "7 16 12(2)"},
        {"A-B", "7 16 8"},
        {"2^-3", "12(2) 17 12(-3)"},
        {"X--2", "1"},                 // "--" is one minus lexeme; the digit is dropped
        {"(-X)", "26 12(-1) 13 1 27"}, // a minus after an opening bracket begins an operand
        {"X-(1)", "1 16 26 12(1) 27"},
        {"AB", "0"},
        {"A*B", "7 13 8"},
        {"XY", "1 13 2"},
        {"TAN(X)", "20 26 1 27"},
        {"EXP(X)", "28 26 1 27"},
        {"SQRT(R)", "31 26 4 27"},
        {"2X", "12(2) 13 1"},
        {"2(X)", "12(2) 13 26 1 27"},
        {"2SIN(X)", "12(2) 13 18 26 1 27"},
        {"(X+2)", "26 1 15 12(2) 27"}, // a number before ")" does not multiply
        {"(X)(X)", "26 1 27 13 26 1 27"},
        {"(X)X", "26 1 27 1"},
        {"\xB1", "54"},
        {">=", "0"}, // only the single character 179 is greater-or-equal
        {"X\xB3"
         "2",
         "1 44 12(2)"},
        {"X\xA3"
         "2",
         "1 46 12(2)"},
        {"X\xB9"
         "2",
         "1 52 12(2)"},
        {"SIN X", "0"}, // a blank joins the word, and so does the X after it
        {"\xCD", "39"}, // the pi character
        {"F(Q)", "41 26 6 27"},
        {"(1,2)", "26 12(1) 53 12(2) 27"},
        {"X*+2", "1 0 12(2)"}, // an operator run is one word
    };
    for (const auto &c : cases)
        EXPECT_EQ(Infix(QString::fromLatin1(c.text)), QString::fromLatin1(c.infix)) << c.text;
}

TEST(KZFunctionCompiler, NumbersFollowTheUserLocale)
{
    {
        // The inner braces end this locale before the next one is set; its destructor would
        // otherwise reset the locale the last check depends on.
        const ScopedLocale locale(QLatin1Char(','));
        // Decimal "," and list ";": the list separator becomes the comma token.
        EXPECT_EQ(Infix("2,5"), QStringLiteral("12(2.5)"));
        EXPECT_EQ(Infix("(1;2)"), QStringLiteral("26 12(1) 53 12(2) 27"));
    }
    const ScopedLocale locale;
    EXPECT_EQ(Infix("(1,2)"), QStringLiteral("26 12(1) 53 12(2) 27"));
}

TEST(KZFunctionCompiler, KeywordsNoteConstantsAndAngleFunctions)
{
    const ScopedLocale locale;
    KZFunction3 function;
    // Looking up a keyword has side effects: "cosec" returns its code and also sets
    // usesAngleFunctions on the function. An unknown word returns 0 and throws nothing.
    EXPECT_EQ(function.KeywordCode("cosec"), AS_COSEC);
    EXPECT_EQ(function.KeywordCode("Sr"), AS_SQRT);
    EXPECT_EQ(function.KeywordCode(":"), AS_SEPARATOR);
    EXPECT_EQ(function.KeywordCode("arg"), 0);
    EXPECT_TRUE(function.data.usesAngleFunctions);
    EXPECT_FALSE(function.data.usesConstants);

    // The flag is already set on the first function, which would hide whether ASIN sets it, so a
    // second one is used.
    KZFunction3 inverse;
    inverse.KeywordCode("ASIN");
    EXPECT_FALSE(inverse.data.usesAngleFunctions); // inverse functions take no angle

    ASExecArray program;
    function.Compile("A*B", program);
    EXPECT_TRUE(function.data.usesConstants);
    EXPECT_TRUE(function.data.usesA);
    EXPECT_TRUE(function.data.usesB);
    EXPECT_FALSE(function.data.usesC);
    EXPECT_FALSE(function.data.usesM);
}

TEST(KZFunctionCompiler, ABracketedZeroDivisorIsRecordedNotShown)
{
    const ScopedLocale locale;
    KZFunction3 function;
    ASExecArray program;
    function.Compile("Y=1/(0)", program);
    function.Compile("Y=2/(0)+3/(0)", program);
    EXPECT_EQ(Dump(program), QStringLiteral("2 38 12(2) 14 26 12(0) 27 15 12(3) 14 26 12(0) 27"));
    // Three bracketed zero divisors in two compilations leave one entry: an equal message is not
    // added again, and a new Compile does not clear the list.
    ASSERT_EQ(function.PendingMessages().size(), 1u);
    EXPECT_EQ(function.PendingMessages()[0], (KZFunctionMessage{kzIDS_DIVISION_BY_ZERO, 38}));

    std::vector<QString> shown;
    KZMessageBox::SetHandlerForTesting([&](const QString &text, const QString &caption, int) {
        shown.push_back(caption + QLatin1Char('|') + text);
        return 1;
    });
    function.ShowPendingMessages();
    // The second call has nothing left to show, which the single entry in shown confirms.
    function.ShowPendingMessages();
    // The handler holds a reference to the local shown, so it is removed before an ASSERT can
    // leave the test early.
    KZMessageBox::ResetForTesting();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QStringLiteral("Input Error|Function undefined - Division by 0"));

    KZFunction3 plain;
    // Without brackets the zero divisor is not recorded.
    plain.Compile("Y=1/0", program);
    EXPECT_TRUE(plain.PendingMessages().empty());
}

TEST(KZFunctionCompiler, PostfixAfterTheExplicitForm)
{
    const ScopedLocale locale;
    // For an explicit form the left side and the relation go: "Y=2X+1" is 2 38 12(2) 13 1 15 12(1)
    // in infix and 12(2) 1 13 12(1) 15 in postfix. With replaceYByX a remaining y is written as 1,
    // so "X=Y^2" gives 1 12(2) 17 and is marked inverse. A text without a relation counts as
    // implicit with AS_EQUAL. In "X^2+Y^2=4" the relation stays in the program, and 38 is written
    // before the waiting 17 and 15.
    const struct
    {
        const char *text;
        bool replaceYByX;
        const char *postfix;
        int kind;
        int relation;
        bool inverse;
    } cases[] = {
        {"Y=X^2", true, "1 12(2) 17", KZFK_EXPLICIT, AS_EQUAL, false},
        {"Y=2X+1", true, "12(2) 1 13 12(1) 15", KZFK_EXPLICIT, AS_EQUAL, false},
        {"Y=SIN(X)-1", true, "1 18 12(1) 16", KZFK_EXPLICIT, AS_EQUAL, false},
        {"SIN2*X+1", true, "12(2) 1 13 18 12(1) 15", KZFK_IMPLICIT, AS_EQUAL, false},
        {"Y>X", true, "1", KZFK_EXPLICIT, AS_GREATER, false},
        {"X=Y^2", true, "1 12(2) 17", KZFK_EXPLICIT, AS_EQUAL, true},
        {"X=Y^2", false, "2 12(2) 17", KZFK_EXPLICIT, AS_EQUAL, true},
        {"Y=Y+X", false, "2 1 15", KZFK_IMPLICIT, AS_EQUAL, false},
        {"X^2+Y^2=4", false, "1 12(2) 17 2 12(2) 12(4) 38 17 15", KZFK_IMPLICIT, AS_EQUAL, false},
        {"2^3^2", true, "12(2) 12(3) 12(2) 17 17", KZFK_IMPLICIT, AS_EQUAL, false},
        {"Y=2*X/3", true, "12(2) 1 13 12(3) 14", KZFK_EXPLICIT, AS_EQUAL, false},
        {"Y=X+2*X^2", true, "1 12(2) 1 12(2) 17 13 15", KZFK_EXPLICIT, AS_EQUAL, false},
        {"Q", true, "1", KZFK_IMPLICIT, AS_EQUAL, false},  // theta is read as x
        {"(X", true, "1", KZFK_IMPLICIT, AS_EQUAL, false}, // operators below "(" stay unwritten
        {"X)+1", true, "1 12(1) 15", KZFK_IMPLICIT, AS_EQUAL, false},
    };
    for (const auto &c : cases) {
        KZFunction3 function;
        ASExecArray program;
        function.Compile(QString::fromLatin1(c.text), program);
        EXPECT_TRUE(function.ToPostfix(program, c.replaceYByX)) << c.text;
        EXPECT_EQ(Dump(program), QString::fromLatin1(c.postfix)) << c.text;
        EXPECT_EQ(function.bits.kind, c.kind) << c.text;
        EXPECT_EQ(function.data.relation, c.relation) << c.text;
        EXPECT_EQ(function.bits.isInverse, c.inverse) << c.text;
    }
}

TEST(KZFunctionCompiler, PostfixKeepsListAndParametricKinds)
{
    const ScopedLocale locale;
    KZFunction3 points;
    // The kind is set before compiling, because the test is whether ToPostfix leaves it alone;
    // "Y=X" would otherwise become explicit.
    points.bits.kind = KZFK_POINTS;
    ASExecArray program;
    points.Compile("Y=X", program);
    points.ToPostfix(program, true);
    EXPECT_EQ(points.bits.kind, KZFK_POINTS);

    KZFunction3 parametric;
    // The flag alone decides here: ToPostfix turns it into the parametric kind although the text
    // has an explicit form.
    parametric.bits.hasYOfT = true;
    parametric.Compile("Y=X", program);
    parametric.ToPostfix(program, true);
    EXPECT_EQ(parametric.bits.kind, KZFK_PARAMETRIC);
}

TEST(KZFunctionCompiler, AnUnknownWordMakesTheDefinitionUninterpretable)
{
    const ScopedLocale locale;
    KZFunction3 function;
    ASExecArray program;
    function.Compile("Y=X+ARG(X)", program);
    // ARG compiles to code 0. ToPostfix reports it by returning false, emptying the array and
    // setting both the kind and the error text, so a caller is not left with half a program.
    EXPECT_FALSE(function.ToPostfix(program, true));
    EXPECT_EQ(program.count(), 0);
    EXPECT_EQ(function.bits.kind, KZFK_INVALID);
    EXPECT_EQ(function.bits.errorText, QStringLiteral("Cannot interpret equation"));
}

TEST(KZFunctionCompiler, LongDefinitionsCompileWhole)
{
    const ScopedLocale locale;
    // 300 terms and 150 nested brackets: far past the old limits of 100 tokens and 199
    // stacked codes.
    QString text = QStringLiteral("Y=");
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("X+");
    text += QStringLiteral("1");
    QString nested = QStringLiteral("Y=") + QString(150, QLatin1Char('(')) + QStringLiteral("X") +
                     QString(150, QLatin1Char(')'));

    KZFunction3 function;
    ASExecArray program;
    function.Compile(text, program);
    // 300 times X and plus, then the 1, make 601 tokens; Y and the equals sign add 2. Postfix
    // drops those two again.
    EXPECT_EQ(program.count(), 2 + 601);
    ASSERT_TRUE(function.ToPostfix(program, true));
    EXPECT_EQ(program.count(), 601);
    // The compiled array belongs to the test, so it is copied into the function's current program
    // before evaluating. At x = 2 the sum is 300 * 2 + 1 = 601, equal to the token count only by
    // chance.
    function.data.CurrentProgram().CopyFrom(program);
    EXPECT_DOUBLE_EQ(function.EvaluateAt(2.0, kOutsideDomain).y, 601.0);

    function.Compile(nested, program);
    ASSERT_TRUE(function.ToPostfix(program, true));
    // Brackets group but are not written to postfix, so all 150 pairs vanish and just x remains.
    EXPECT_EQ(Dump(program), QStringLiteral("1"));
}
