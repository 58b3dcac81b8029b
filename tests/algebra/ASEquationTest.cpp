/*
 * Checks loading a relation, solving it for one variable, and the failures and side results of
 * both. The fixture keeps one equation and one list of recorded denominators, which the helpers
 * reuse from load to load. Solutions are compared as token code strings where the exact form
 * matters, and are also put back into the typed relation numerically, so a different but equal
 * form can pass.
 */
#include "ASTestSupport.h"

#include "AlgebraTestSupport.h"
#include "algebra/ASEquation.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using astest::Codes;
using astest::Evaluate;
using astest::Tokens;

namespace {

class ASEquationTest : public ::testing::Test
{
protected:
    // Clears the list first, so that it holds entries from this solve only. False can mean that
    // either step failed; isLoaded tells them apart.
    bool LoadAndSolve(const QString &text)
    {
        recorded.clear();
        if (!equation.LoadFromTokens(Tokens(text)))
            return false;
        return equation.Solve(recorded);
    }

    QString Solved(const ASExpression &side) const
    {
        ASExecArray program;
        side.ToTokens(program);
        return Codes(program);
    }

    // Puts the solution back into the relation as typed: both sides agree at every point of
    // the other variable, on every branch, wherever the solution is defined.
    void ExpectSolutionSatisfies(const QString &text, int solvedFor,
                                 const std::vector<double> &points)
    {
        const ASExecArray typed = Tokens(text);
        ASExecArray left;
        ASExecArray right;
        bool afterRelation = false;
        // Splits the typed tokens at the relation sign and drops the sign itself. An inequality is
        // therefore checked at its boundary, where both sides are equal.
        for (const ASExec &token : typed) {
            if (IsRelationCode(token.opcode))
                afterRelation = true;
            else
                (afterRelation ? right : left).Append(token.opcode, token.number);
        }
        ASExecArray solution;
        equation.right().ToTokens(solution);
        // A plus-minus token stands for two solutions, and each sign has to satisfy the relation.
        const bool twoBranches = solution.IndexOfOpcode(AS_PLUS_MINUS) >= 0;
        int checked = 0;
        for (double point : points) {
            for (int sign : twoBranches ? std::vector<int>{1, -1} : std::vector<int>{1}) {
                // The point is passed for both variables, as the solution should contain only the
                // one not solved for.
                const double value = Evaluate(solution, point, point, sign);
                // Outside its domain a solution has no value, as for y^2=x at x = -3.
                if (!std::isfinite(value))
                    continue;
                const double x = solvedFor == AS_Y ? point : value;
                const double y = solvedFor == AS_Y ? value : point;
                const double l = Evaluate(left, x, y);
                const double r = Evaluate(right, x, y);
                // The tolerance grows with the size of the left side, so large values are not held
                // to an absolute 1e-9.
                EXPECT_NEAR(l, r, 1e-9 * (1.0 + std::fabs(l)))
                    << text.toStdString() << " at " << point << " sign " << sign;
                ++checked;
            }
        }
        // Without a minimum, a solution undefined at every point would pass unchecked.
        EXPECT_GE(checked, 3) << text.toStdString();
    }

    algebratest::ScopedLocale locale;
    ASEquation equation;
    ASPOIList recorded;
};

// An empty solution text means that only the numeric check applies and the exact form is left
// open.
struct SolveCase
{
    const char *text;
    int solvedFor;
    const char *solution;
};

// Found by GoogleTest by its name and signature, and used to show the relation when it prints a
// parameter.
void PrintTo(const SolveCase &c, std::ostream *os)
{
    *os << c.text;
}

class ASEquationSolveTest : public ASEquationTest, public ::testing::WithParamInterface<SolveCase>
{
};

TEST_P(ASEquationSolveTest, RearrangesAndTheSolutionSatisfiesTheRelation)
{
    const SolveCase &c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    ASSERT_TRUE(LoadAndSolve(text)) << c.text;
    EXPECT_EQ(Solved(equation.left()), QString::number(c.solvedFor)) << c.text;
    if (*c.solution) {
        EXPECT_EQ(Solved(equation.right()), QLatin1String(c.solution)) << c.text;
    }
    // The points leave out -1, 0 and 1, where cases divide by zero: (x+1)/y=2 at x = -1 would give
    // y = 0.
    ExpectSolutionSatisfies(text, c.solvedFor, {-3.0, -1.5, -0.5, 0.25, 0.75, 2.0, 3.5, 7.0});
}

// The solved variable is not always y: y+y^2=x expects x, while x^2+y^2+2y=3 expects y. Code 54
// appears for the even roots, y^2 and y^4, but not for y^3, which has a single branch.
INSTANTIATE_TEST_SUITE_P(
    Relations, ASEquationSolveTest,
    ::testing::Values(SolveCase{"2y+3=x", AS_Y, "26 12(-3) 15 1 27 14 26 12(2) 27"},
                      SolveCase{"xy=1", AS_Y, "12(1) 14 26 1 27"},
                      SolveCase{"y^2=x", AS_Y, "26 54 31 26 1 27 27"},
                      SolveCase{"y^3=x", AS_Y, "26 26 1 27 17 26 12(1) 14 12(3) 27 27"},
                      SolveCase{"y^4=x", AS_Y, "26 54 26 1 27 17 26 12(1) 14 12(4) 27 27"},
                      SolveCase{"y+y^2=x", AS_X, ""}, SolveCase{"xy+y^2=x", AS_X, ""},
                      SolveCase{"x^2+y^2=9", AS_Y, ""}, SolveCase{"x^2+y^2+2y=3", AS_Y, ""},
                      SolveCase{"4x^2+2y^2=8", AS_Y, ""}, SolveCase{"y^2-x^2=1", AS_Y, ""},
                      SolveCase{"y=1/(x-1)", AS_Y, ""}, SolveCase{"x/2+y/3=1", AS_Y, ""},
                      SolveCase{"(x+1)/y=2", AS_Y, ""}, SolveCase{"y*(x+1)=x", AS_Y, ""},
                      SolveCase{"y+a+b=x", AS_Y, ""}, SolveCase{"ay+bx=c", AS_Y, ""},
                      SolveCase{"x+3+2*(y+1)=0", AS_Y, ""}, SolveCase{"x+y/2+3=0", AS_Y, ""},
                      SolveCase{"2y>x", AS_Y, ""}, SolveCase{"y^1.5x=1", AS_X, ""},
                      SolveCase{"y^1.5=x", AS_X, ""}, SolveCase{"x=3", AS_X, "12(3)"},
                      SolveCase{"3=x-y", AS_Y, ""}));

TEST_F(ASEquationTest, WritesTheSolvedRelation)
{
    ASSERT_TRUE(LoadAndSolve(QStringLiteral("2y+3=x")));
    // The blanks and the written-out signs and coefficients are part of the expected text.
    EXPECT_EQ(equation.GetName(), QStringLiteral(" (  +1y  )=(-3+1x)/(+2) "));
    ASExecArray program;
    equation.ToTokens(program);
    EXPECT_EQ(Codes(program), QStringLiteral("2 38 26 12(-3) 15 1 27 14 26 12(2) 27"));
    EXPECT_EQ(equation.relation(), AS_EQUAL);
}

// Denominators are recorded in the order they are cleared, the right side before the left. A
// relation without variable denominators records nothing.
TEST_F(ASEquationTest, RecordsEachDenominatorToAvoid)
{
    ASSERT_TRUE(LoadAndSolve(QStringLiteral("y=1/(x-1)")));
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, ASPOIEntry::kDenominator);
    EXPECT_EQ(Solved(*recorded[0].expression), QStringLiteral("26 1 15 12(-1) 27"));
    EXPECT_EQ(Solved(equation.right()), QStringLiteral("12(1) 14 26 1 15 12(-1) 27"));

    ASSERT_TRUE(LoadAndSolve(QStringLiteral("1/x=1/(y+1)")));
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(Solved(*recorded[0].expression), QStringLiteral("26 2 15 12(1) 27")); // right first
    EXPECT_EQ(Solved(*recorded[1].expression), QStringLiteral("1"));

    ASSERT_TRUE(LoadAndSolve(QStringLiteral("x^2+y^2=9")));
    EXPECT_TRUE(recorded.empty());
}

// A failed solve still leaves the equation loaded. In x^2y+xy^2=1 both variables occur in two
// different powers within mixed products, and 2=3 has no variable to solve for.
TEST_F(ASEquationTest, RelationsThatCannotBeRearranged)
{
    EXPECT_FALSE(LoadAndSolve(QStringLiteral("x^2y+xy^2=1")));
    EXPECT_TRUE(equation.isLoaded());
    EXPECT_FALSE(LoadAndSolve(QStringLiteral("x^2y+y^3=x^3+xy"))); // neither variable alone
    EXPECT_FALSE(LoadAndSolve(QStringLiteral("2=3")));
}

TEST_F(ASEquationTest, SidesTheAlgebraCannotRepresentDoNotLoad)
{
    for (const char *text : {"sin(y)=x", "x+y=sin(x)", "x+y=p", "x+y=e", "x=y=2", "x-(y+1)=0",
                             "(x+1)^2+y=0", "x+y)=1", "x/0=y"}) {
        EXPECT_FALSE(equation.LoadFromTokens(Tokens(QString::fromLatin1(text)))) << text;
        // Solving after a failed load must fail as well, not work on sides left from an earlier
        // text.
        EXPECT_FALSE(equation.Solve(recorded)) << text;
    }
}

// A missing relation raises an exception only for longer input; programs of two tokens just return
// false, with or without a relation sign.
TEST_F(ASEquationTest, LoadingNeedsARelation)
{
    EXPECT_THROW(equation.LoadFromTokens(Tokens(QStringLiteral("x+y"))), ASNoRelationException);
    EXPECT_FALSE(equation.LoadFromTokens(Tokens(QStringLiteral("x2")))); // two tokens: nothing
    EXPECT_FALSE(equation.LoadFromTokens(Tokens(QStringLiteral("x="))));
    EXPECT_FALSE(equation.isLoaded());
}

TEST_F(ASEquationTest, OverflowingCoefficientsFailInsteadOfWrapping)
{
    // Loading: the sum over 65537 * 65539 needs a denominator past 32 bits.
    EXPECT_FALSE(equation.LoadFromTokens(Tokens(QStringLiteral("y/65537+x/65539=1"))));
    EXPECT_FALSE(equation.LoadFromTokens(Tokens(QStringLiteral("y=3000000000x"))));

    // Solving: clearing the denominators multiplies 50000 by 50000.
    const ASExecArray program = Tokens(QStringLiteral("50000x/(y+1)=1/(50000x+1)"));
    ASSERT_TRUE(equation.LoadFromTokens(program));
    EXPECT_THROW(equation.ClearDenominators(recorded), ASRequireFailureException);
    // Loaded again because the failed step may have changed the sides.
    ASSERT_TRUE(equation.LoadFromTokens(program));
    EXPECT_FALSE(equation.Solve(recorded));

    // The same relation with small coefficients solves.
    const QString small = QStringLiteral("5x/(y+1)=1/(5x+1)");
    ASSERT_TRUE(LoadAndSolve(small));
    // x = 0 is left out: it gives y = -1, which makes the denominator y+1 zero.
    ExpectSolutionSatisfies(small, AS_Y, {-3.0, -1.0, 0.5, 2.0});
}

TEST_F(ASEquationTest, MirrorsInequalities)
{
    ASSERT_TRUE(equation.LoadFromTokens(Tokens(QStringLiteral("2y>x"))));
    const QString sides = equation.GetName();
    EXPECT_EQ(equation.MirrorRelation(), AS_LESS);
    EXPECT_EQ(equation.relation(), AS_LESS);
    EXPECT_EQ(equation.MirrorRelation(), AS_GREATER);
    // Mirroring twice restores the relation, and the sides must not have been changed on the way.
    EXPECT_EQ(equation.GetName(), sides);

    const struct
    {
        const char *text;
        // The bytes b3 and a3 are read as Latin-1 characters and stand for the single-character
        // "at least" and "at most" signs. Each hex escape ends at the x because x is not a hex
        // digit.
        int mirrored;
    } cases[] = {{"y\xb3x", AS_LESS_EQUAL}, {"y<x", AS_GREATER}, {"y\xa3x", AS_GREATER_EQUAL}};
    for (const auto &c : cases) {
        ASSERT_TRUE(equation.LoadFromTokens(Tokens(QString::fromLatin1(c.text))));
        EXPECT_EQ(equation.MirrorRelation(), c.mirrored) << c.text;
    }

    ASSERT_TRUE(equation.LoadFromTokens(Tokens(QStringLiteral("y=x"))));
    // Equality has no mirrored form, so the call throws and leaves the relation unchanged; a
    // cleared equation throws too.
    EXPECT_THROW(equation.MirrorRelation(), ASUnclassifiedException);
    EXPECT_EQ(equation.relation(), AS_EQUAL);
    equation.Clear();
    EXPECT_THROW(equation.MirrorRelation(), ASUnclassifiedException);
}

TEST_F(ASEquationTest, SolvingLeavesTheRelationAsItWas)
{
    // The two typed characters are replaced by the one-character sign before tokenizing. Dividing
    // by the positive 2 does not turn the inequality round.
    ASSERT_TRUE(LoadAndSolve(
        QStringLiteral("2y<=x").replace(QStringLiteral("<="), QString(kCharLessEqual))));
    EXPECT_EQ(equation.relation(), AS_LESS_EQUAL);
}

// The difference is left minus right, here x+y-2, returned as a separate expression while the
// right side still reads 2.
TEST_F(ASEquationTest, DifferenceLeavesTheSidesAlone)
{
    ASSERT_TRUE(equation.LoadFromTokens(Tokens(QStringLiteral("x+y=2"))));
    const ASExpression difference = equation.Difference();
    EXPECT_EQ(Solved(difference), QStringLiteral("26 1 15 2 15 12(-2) 27"));
    EXPECT_EQ(Solved(equation.right()), QStringLiteral("12(2)"));
}

} // namespace
