/*
 * Checks how a token program is turned into one with algebra objects, and who owns those objects.
 * Programs are typed as text, converted with a pool that holds the new terms, then written back as
 * code strings for comparison. The last tests cover the pool itself and show that two equations do
 * not share one.
 */
#include "ASTestSupport.h"

#include "AlgebraTestSupport.h"
#include "algebra/ASConversionPasses.h"
#include "algebra/ASEquation.h"
#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTerm2.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"

#include <gtest/gtest.h>

using astest::Codes;
using astest::Tokens;

namespace {

// The prepared program: each object token written as T(its text), other tokens as codes.
QString Prepared(const ASExecArray &program)
{
    QStringList parts;
    for (const ASExec &token : program) {
        if (token.opcode == AS_OBJECT && token.object && token.object->kind == ASTerm2::kKind) {
            ASExecArray tokens;
            token.object->ToTokens(tokens);
            parts << QStringLiteral("T(") + Codes(tokens) + u')';
        } else {
            parts << QString::number(token.opcode);
        }
    }
    return parts.join(u' ');
}

// The pool lives as long as the fixture, so terms referred to by a converted program stay valid
// while it is written out.
class ASConversionPassesTest : public ::testing::Test
{
protected:
    // Takes the program by value because the conversion rewrites it in place. A false result means
    // it was converted; true means it was left alone.
    QString Convert(ASExecArray program)
    {
        EXPECT_FALSE(MakeAlgebraObjects(program, pool));
        return Prepared(program);
    }

    algebratest::ScopedLocale locale;
    ASExpressionFactory pool;
};

// A plus between plain terms disappears and a minus moves into the coefficient, so 2x+3-y becomes
// three adjacent terms. Bracketed single terms lose their brackets but keep the plus, and division
// by a number or a variable exponent stays outside the terms.
TEST_F(ASConversionPassesTest, ProductsBecomeTermsAndSumsAdjacentTerms)
{
    const struct
    {
        const char *text;
        const char *prepared;
    } cases[] = {
        {"3x^2", "T(12(3) 13 1 17 12(2))"},
        {"-x", "T(12(-1) 13 1)"},
        {"2x+3-y", "T(12(2) 13 1) T(12(3)) T(12(-1) 13 2)"},
        {"2(x+1)", "T(12(2)) 13 26 T(1) T(12(1)) 27"},
        {"(x)+((y))", "T(1) 15 T(2)"},
        {"x*y/2", "T(1 13 2) 14 T(12(2))"},
        {"2^x", "T(12(2)) 17 T(1)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Convert(Tokens(QString::fromLatin1(c.text))), QLatin1String(c.prepared))
            << c.text;
}

TEST_F(ASConversionPassesTest, FractionLiteralsOnlyInTheirBracketedForm)
{
    ASExecArray literal;
    // The first number is appended when the count is 1 and gets 1; the second comes at count 4 and
    // gets 2, spelling (1/(2)).
    for (int code : {AS_OPEN, AS_NUMBER, AS_DIVIDE, AS_OPEN, AS_NUMBER, AS_CLOSE, AS_CLOSE})
        literal.Append(code, code == AS_NUMBER ? (literal.count() == 1 ? 1.0 : 2.0) : 0.0);
    literal.Append(AS_MULTIPLY);
    literal.Append(AS_X);
    EXPECT_EQ(Convert(literal), QStringLiteral("T(26 12(1) 14 12(2) 27 13 1)"));

    // Without the inner brackets the same fraction stays an ordinary division.
    EXPECT_EQ(Convert(Tokens(QStringLiteral("(1/2)x"))),
              QStringLiteral("26 T(12(1)) 14 T(12(2)) 27 T(1)"));
}

TEST_F(ASConversionPassesTest, LeavesProgramsWithFunctionsAlone)
{
    ASExecArray program = Tokens(QStringLiteral("sin(x)+2"));
    const QString before = Codes(program);
    EXPECT_TRUE(MakeAlgebraObjects(program, pool));
    EXPECT_EQ(Codes(program), before);
}

// 3000000000 exceeds 2147483647, the largest signed 32-bit value, and must raise an error rather
// than wrap.
TEST_F(ASConversionPassesTest, RefusesNumbersPast32Bits)
{
    ASExecArray program = Tokens(QStringLiteral("3000000000x"));
    EXPECT_THROW(MakeAlgebraObjects(program, pool), ASRequireFailureException);
}

TEST(ASExpressionFactoryTest, DeleteAllEmptiesThePool)
{
    ASExpressionFactory pool;
    pool.Create<ASTerm2>()->SetConstant(ASRational(2, 1));
    EXPECT_GT(pool.count(), 0);
    pool.DeleteAll();
    EXPECT_EQ(pool.count(), 0);
    // Emptying an already empty pool must be harmless.
    pool.DeleteAll();
    EXPECT_EQ(pool.count(), 0);
}

TEST(ASExpressionFactoryTest, EachEquationKeepsItsObjectsWhenAnotherIsCleared)
{
    algebratest::ScopedLocale locale;
    ASEquation first;
    ASEquation second;
    ASPOIList recorded;
    ASSERT_TRUE(first.LoadFromTokens(Tokens(QStringLiteral("2y+3=x"))));
    ASSERT_TRUE(second.LoadFromTokens(Tokens(QStringLiteral("y^2=x"))));
    second.Clear(); // a new definition of another function
    EXPECT_EQ(second.pool().count(), 0);
    ASSERT_TRUE(first.Solve(recorded));
    ASExecArray solved;
    first.right().ToTokens(solved);
    // 2y+3=x gives y = (x-3)/2, which is 2 at x = 7.
    EXPECT_DOUBLE_EQ(astest::Evaluate(solved, 7.0, 0.0), 2.0);
}

} // namespace
