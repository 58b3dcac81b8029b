/*
 * Checks what a function holds after it is defined from text: its kind, relation, flags, programs,
 * domain and pending messages. Define stores the text and starts the parsing, and the tests then
 * read the results straight from the function. Programs are compared as dumped token codes, with a
 * number's value in brackets, or by evaluating the one that SetCurrentProgram selects. The last
 * test leaves out the definition text and calls single rewriting steps on programs built token by
 * token.
 */
#include "AlgebraTestSupport.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunction3.h"
#include "platform/KZString.h"

#include <gtest/gtest.h>

#include <cmath>

using algebratest::Dump;
using algebratest::ScopedLocale;
using algebratest::TestPlane;

namespace {

// The text has to be stored first, because KZFunction3::Define takes no argument. A second call on
// the same function tests a redefinition.
void Define(KZFunction3 &function, const QString &definition)
{
    function.data.definitionText = definition;
    function.Define();
}

} // namespace

TEST(KZFunctionDefine, KindsFlagsAndPrograms)
{
    const ScopedLocale locale;
    TestPlane plane;
    const struct
    {
        QString definition;
        int kind;
        int relation;
        // inverse marks texts such as y or th=r, where the usual dependent variable becomes the
        // one the program reads. twoBranches marks texts that give two values at one x, such as
        // y^2=x.
        bool polar, inverse, twoBranches, valid;
        // Dumps are in postfix order: 1 is the variable, 12(n) a number, and 13 to 17 are
        // multiply, divide, add, subtract and power. So 1/(x-2) gives 12(1) 1 12(2) 16 14, and its
        // discontinuity program is the divisor x-2, which is zero at the break. A null pointer
        // leaves a program unchecked, while an empty text demands an empty dump.
        const char *main;
        const char *discontinuity;
    } cases[] = {
        {"y=x^2", KZFK_EXPLICIT, AS_EQUAL, false, false, false, true, "1 12(2) 17", ""},
        {"y=1/(x-2)", KZFK_EXPLICIT, AS_EQUAL, false, false, false, true,
         "12(1) 1 12(2) 16 14", "1 12(2) 16"},
        {"x^2", KZFK_EXPLICIT, AS_EQUAL, false, false, false, true, "1 12(2) 17", ""},
        {"y", KZFK_EXPLICIT, AS_EQUAL, false, true, false, true, "1", ""},
        {"3", KZFK_EXPLICIT, AS_EQUAL, false, false, false, true, "12(3)", ""},
        {"f(x)=x^2", KZFK_EXPLICIT, AS_EQUAL, false, false, false, true, "1 12(2) 17", ""},
        {"y>x^2", KZFK_EXPLICIT, AS_GREATER, false, false, false, true, "1 12(2) 17", ""},
        {"y=\u00B1x", KZFK_EXPLICIT, AS_EQUAL, false, false, true, true, "1 15", ""},
        {"y=\u00B1x\u00B11", KZFK_INVALID, AS_EQUAL, false, false, false, false, "", ""},
        {"r=2th", KZFK_EXPLICIT, AS_EQUAL, true, false, false, true, "12(2) 1 13", ""},
        {"th=r", KZFK_EXPLICIT, AS_EQUAL, true, true, false, true, "1", ""},
        {"y^2=x", KZFK_EXPLICIT, AS_EQUAL, false, false, true, true, nullptr, nullptr},
        {"x^2+y^2=9", KZFK_EXPLICIT, AS_EQUAL, false, false, true, true, nullptr, nullptr},
        {"sin(y)=x", KZFK_RELATION, AS_EQUAL, false, false, false, true, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition.toStdString());
        KZFunction3 function(&plane);
        Define(function, c.definition);
        EXPECT_EQ(function.bits.kind, c.kind);
        EXPECT_EQ(function.data.relation, c.relation);
        EXPECT_EQ(function.bits.isPolar, c.polar);
        EXPECT_EQ(function.bits.isInverse, c.inverse);
        EXPECT_EQ(function.hasSecondBranch, c.twoBranches);
        EXPECT_EQ(function.data.valid, c.valid);
        if (c.main) {
            EXPECT_EQ(Dump(function.data.programs[KZFP_MAIN]), QString::fromLatin1(c.main));
        }
        if (c.discontinuity) {
            EXPECT_EQ(Dump(function.data.programs[KZFP_DISCONTINUITY]),
                      QString::fromLatin1(c.discontinuity));
        }
    }
}

TEST(KZFunctionDefine, SolvedRelationsGiveBothBranchesTheirValues)
{
    const ScopedLocale locale;
    TestPlane plane;
    // Typed and as maths text writes powers.
    for (const char *definition : {"x^2+y^2=9", "x^(2)+y^(2)=9", "y^2=x", "y^(2)=x"}) {
        SCOPED_TRACE(definition);
        KZFunction3 function(&plane);
        Define(function, QString::fromLatin1(definition));
        ASSERT_EQ(function.bits.kind, KZFK_EXPLICIT);
        ASSERT_TRUE(function.hasSecondBranch);
        // The circle texts begin with x and the parabola texts with y. At x = 0 the circle gives 3
        // and -3; at x = 4 the parabola gives 2 and -2.
        const bool circle = definition[0] == 'x';
        const double x = circle ? 0.0 : 4.0;
        const double expected = circle ? 3.0 : 2.0;
        function.data.SetCurrentProgram(KZFP_MAIN);
        const double plus = function.EvaluateAt(x, kOutsideDomain).y;
        function.data.SetCurrentProgram(KZFP_SECOND);
        const double minus = function.EvaluateAt(x, kOutsideDomain).y;
        // Taking the larger and the smaller value leaves open which program holds the positive
        // branch.
        EXPECT_NEAR(std::max(plus, minus), expected, 1e-9);
        EXPECT_NEAR(std::min(plus, minus), -expected, 1e-9);
    }
}

TEST(KZFunctionDefine, RelationsWithFractionAndNegativeExponentsAreSolved)
{
    const ScopedLocale locale;
    TestPlane plane;
    struct Case
    {
        // x^2/3 is expected to mean x^(2/3): at 8 that is 4, so y is 1 - 4 = -3. Read as a third
        // of x^2 it would give about -20.3.
        const char *definition;
        double x, y;
        bool recordsAValue; // a power below zero: its zeros are to be avoided
    };
    const Case cases[] = {
        {"x^(1/2) + y = 1", 4, -1, false},  {"x^(3/1) + y = 1", 2, -7, false},
        {"2y = x^(1/3)", 8, 1, false},      {"x^2/3 + y = 1", 8, -3, false},
        {"x^(-2) + y = 1", 2, 0.75, true},  {"x^(-1/2) + y = 1", 4, 0.5, true},
        {"y - x^(-1) = 0", 4, 0.25, true},  {"x^(-2)+y^(-2)=1", 4, std::sqrt(16.0 / 15), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.definition);
        KZFunction3 function(&plane);
        Define(function, QString::fromLatin1(c.definition));
        ASSERT_EQ(function.bits.kind, KZFK_EXPLICIT);
        EXPECT_FALSE(function.bits.isInverse);
        EXPECT_EQ(function.hasRecordedValues, c.recordsAValue);
        function.data.SetCurrentProgram(KZFP_MAIN);
        const double y = function.EvaluateAt(c.x, kOutsideDomain).y;
        // x^(-2)+y^(-2)=1 has y under an even power: at x = 4, y^(-2) is 15/16, so y is plus or
        // minus sqrt(16/15). The other cases are linear in y.
        if (!function.hasSecondBranch) {
            EXPECT_NEAR(y, c.y, 1e-9);
            continue;
        }
        // Two branches: the positive value and its negative.
        function.data.SetCurrentProgram(KZFP_SECOND);
        const double other = function.EvaluateAt(c.x, kOutsideDomain).y;
        EXPECT_NEAR(std::max(y, other), c.y, 1e-9);
        EXPECT_NEAR(std::min(y, other), -c.y, 1e-9);
    }
}

TEST(KZFunctionDefine, ParametricPairHasBothPrograms)
{
    const ScopedLocale locale;
    TestPlane plane;
    KZFunction3 function(&plane);
    Define(function, QStringLiteral("x=cos(t);y=sin(t)"));
    EXPECT_EQ(function.bits.kind, KZFK_PARAMETRIC);
    EXPECT_TRUE(function.data.valid);
    // The main program holds x(t) and the second y(t); 19 is the cosine, 18 the sine, and t is
    // stored as variable 1.
    EXPECT_EQ(Dump(function.data.programs[KZFP_MAIN]), QStringLiteral("1 19"));
    EXPECT_EQ(Dump(function.data.programs[KZFP_SECOND]), QStringLiteral("1 18"));
}

TEST(KZFunctionDefine, ProblemsAreRecordedNotShown)
{
    const ScopedLocale locale;
    TestPlane plane;
    const struct
    {
        QString definition;
        // A message does not settle the kind: x+y lacks a relation and still becomes implicit,
        // while the polar text with r on both sides is invalid.
        int message;
        int kind;
    } cases[] = {
        {"x+y", kzIDS_NO_RELATION, KZFK_IMPLICIT},
        {"r^2=sin(th)+r", kzIDS_REARRANGE_POLAR, KZFK_INVALID},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition.toStdString());
        KZFunction3 function(&plane);
        Define(function, c.definition);
        EXPECT_EQ(function.bits.kind, c.kind);
        ASSERT_EQ(function.PendingMessages().size(), 1u);
        EXPECT_EQ(function.PendingMessages()[0].textId, c.message);
        EXPECT_EQ(function.PendingMessages()[0].captionId, kzIDS_INPUT_ERROR);
    }
}

TEST(KZFunctionDefine, FailedDefinitionKeepsNothingOfThePreviousOne)
{
    const ScopedLocale locale;
    TestPlane plane;
    for (const char *failing : {"y=\u00B1x\u00B11", "r^2=sin(th)+r"}) {
        SCOPED_TRACE(failing);
        KZFunction3 function(&plane);
        Define(function, QStringLiteral("y=x^2+1"));
        ASSERT_TRUE(function.data.valid);
        // The plus-minus sign takes two bytes in UTF-8, so fromLatin1 would turn it into two
        // characters.
        Define(function, QString::fromUtf8(failing));
        EXPECT_EQ(function.bits.kind, KZFK_INVALID);
        EXPECT_FALSE(function.data.valid);
        // Nothing of y = x^2 + 1 is left to sample or shade.
        for (int which : {KZFP_MAIN, KZFP_SECOND, KZFP_DISCONTINUITY})
            EXPECT_NE(Dump(function.data.programs[which]), QStringLiteral("1 12(2) 17 12(1) 15"));
    }
}

TEST(KZFunctionDefine, EmptyDefinitionLeavesTheDomain)
{
    const ScopedLocale locale;
    TestPlane plane;
    KZFunction3 function(&plane);
    // The part after the semicolon is the domain, so the lower bound becomes 1. The empty text
    // that follows makes the function invalid but does not put this bound back to a default.
    Define(function, QStringLiteral("y=x;x>1"));
    ASSERT_DOUBLE_EQ(function.data.domain.lower, 1.0);
    Define(function, QString());
    EXPECT_FALSE(function.data.valid);
    EXPECT_DOUBLE_EQ(function.data.domain.lower, 1.0);
}

TEST(KZFunctionDefine, RewritesOfTheProgram)
{
    KZFunction3 function;
    ASExecArray program;
    // f(th)=th with a multiply between f and the bracket. The five tokens before the equals sign
    // collapse into one, code 4, which leaves 4 38 6, where 38 is equals and 6 is theta.
    for (int code : {AS_F, AS_MULTIPLY, AS_OPEN, AS_THETA, AS_CLOSE, AS_EQUAL, AS_THETA})
        program.Append(code);
    function.RewriteFunctionNotation(program);
    EXPECT_EQ(Dump(program), QStringLiteral("4 38 6"));

    ASExecArray noRelation;
    noRelation.Append(AS_Y);
    // A lone y gets "x =" in front of it, not "y =", which agrees with the inverse flag expected
    // for the text y above.
    function.AddDefaultLeftSide(noRelation);
    EXPECT_EQ(Dump(noRelation), QStringLiteral("1 38 2"));

    ASExecArray mixed;
    for (int code : {AS_Y, AS_EQUAL, AS_X, AS_ADD, AS_T})
        mixed.Append(code);
    // y = x + t names two independent variables, so the roles cannot be shared out and the
    // function becomes invalid.
    function.AssignVariableRoles(mixed);
    EXPECT_EQ(function.bits.kind, KZFK_INVALID);
    EXPECT_EQ(function.bits.errorText, KZString(kzIDS_INVALID_VARIABLES));
}
