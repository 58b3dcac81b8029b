/*
 * Tests single algebraic terms, each a fractional coefficient times variables with fractional
 * exponents. Terms are made from entered text or from single setters, combined, and then compared
 * with another term or by the token codes they write. Addition is defined for like terms, while
 * multiplication and division work on coefficient and exponents separately. A term also keeps a
 * list of factor objects, so the last tests cover how appended factors are gathered and that a
 * clone shares none of them.
 */
#include "ASTestSupport.h"

#include "AlgebraTestSupport.h"
#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTerm2.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/ASVariable.h"

#include <gtest/gtest.h>

using astest::Codes;

namespace {

// Terms are created on the fixture's pool, which outlives the locals of a test body. Term checks
// that its text was accepted, so a bad text fails right where it is used.
class ASTerm2Test : public ::testing::Test
{
protected:
    // A term from entered text, as the algebra makes the terms x, y and 1.
    ASTerm2 Term(const QString &text)
    {
        ASTerm2 term(pool);
        EXPECT_TRUE(term.SetFromText(text)) << text.toStdString();
        return term;
    }

    QString Tokens(const ASTerm2 &term)
    {
        ASExecArray program;
        term.ToTokens(program);
        return Codes(program);
    }

    algebratest::ScopedLocale locale;
    ASExpressionFactory pool;
};

TEST_F(ASTerm2Test, BuildsFromTextAndWritesInfixTokens)
{
    // A coefficient of 1 is written only when no variable follows, whereas -1 is always written as
    // a number with a multiply. Without that rule the term 1 would write nothing.
    EXPECT_EQ(Tokens(Term(QStringLiteral("3x^2y"))), QStringLiteral("12(3) 13 1 17 12(2) 13 2"));
    EXPECT_EQ(Tokens(Term(QStringLiteral("-x"))), QStringLiteral("12(-1) 13 1"));
    EXPECT_EQ(Tokens(Term(QStringLiteral("x"))), QStringLiteral("1"));
    EXPECT_EQ(Tokens(Term(QStringLiteral("1"))), QStringLiteral("12(1)"));
    EXPECT_EQ(Tokens(Term(QStringLiteral("ab"))), QStringLiteral("7 13 8"));
    const ASTerm2 term = Term(QStringLiteral("2x^-1"));
    EXPECT_EQ(term.coefficient().num(), 2);
    EXPECT_EQ(term.exponent(AS_X).num(), -1);
    EXPECT_TRUE(term.hasVariables());
}

TEST_F(ASTerm2Test, FractionalExponentsWriteAsBracketedFractions)
{
    ASTerm2 term(pool);
    // The exponent needs its brackets: y^-1/2 without them would read as y^-1 divided by 2.
    term.SetConstant(ASRational(1, 2));
    term.SetExponent(AS_Y, ASRational(-1, 2));
    EXPECT_EQ(Tokens(term), QStringLiteral("26 12(1) 14 12(2) 27 13 2 17 26 12(-1) 14 12(2) 27"));
    EXPECT_EQ(term.GetName(), QStringLiteral(" +1/2y^-1/2 "));
}

TEST_F(ASTerm2Test, AddsOnlyLikeTerms)
{
    EXPECT_TRUE(Term(QStringLiteral("2x"))
                    .Plus(Term(QStringLiteral("3x")))
                    .EqualsText(QStringLiteral("5x")));
    // Unlike terms are not added, and the left operand comes back unchanged without an error. A
    // caller must therefore test IsLike first, or the second term is lost.
    EXPECT_TRUE(Term(QStringLiteral("2x"))
                    .Plus(Term(QStringLiteral("3y")))
                    .EqualsText(QStringLiteral("2x")));
    EXPECT_TRUE(Term(QStringLiteral("2x")).Plus(Term(QStringLiteral("-2x"))).IsZero());
    EXPECT_TRUE(Term(QStringLiteral("5x"))
                    .Minus(Term(QStringLiteral("2x")))
                    .EqualsText(QStringLiteral("3x")));
}

TEST_F(ASTerm2Test, TermsInDifferentConstantsAreNotLike)
{
    // Merging 2a and 3b into 5a would change the value of the relation.
    EXPECT_FALSE(Term(QStringLiteral("2a")).IsLike(Term(QStringLiteral("3b"))));
    EXPECT_TRUE(Term(QStringLiteral("2a"))
                    .Plus(Term(QStringLiteral("3b")))
                    .EqualsText(QStringLiteral("2a")));
    // Likeness depends on the variables and constants, not on the coefficient or its sign.
    EXPECT_TRUE(Term(QStringLiteral("2ax")).IsLike(Term(QStringLiteral("-ax"))));
}

TEST_F(ASTerm2Test, MultipliesAndDividesPowers)
{
    ASTerm2 inverse(pool);
    inverse.SetConstant(ASRational(3, 1));
    inverse.SetExponent(AS_X, ASRational(-1, 1));
    // The exponents of x add up to 1 - 1 = 0, and a variable with exponent zero no longer counts,
    // so the product is the plain number 6.
    const ASTerm2 product = Term(QStringLiteral("2x")).Times(inverse);
    EXPECT_TRUE(product.EqualsText(QStringLiteral("6")));
    EXPECT_FALSE(product.hasVariables());

    // Coefficients divide to 6/4 = 3/2 and exponents subtract: 2 - 1 = 1 for x and 1 - 3 = -2 for
    // y.
    EXPECT_TRUE(Term(QStringLiteral("6x^2y")).Over(Term(QStringLiteral("4xy^3"))).Equals([&] {
        ASTerm2 expected(pool);
        expected.SetConstant(ASRational(3, 2));
        expected.SetExponent(AS_X, ASRational(1, 1));
        expected.SetExponent(AS_Y, ASRational(-2, 1));
        return expected;
    }()));

    ASTerm2 zero(pool);
    zero.SetZero();
    zero.SetExponent(AS_X, ASRational(1, 1));
    // The exponent of x still drops from 3 to 2, while the coefficient 4 is kept as it was.
    const ASTerm2 quotient = Term(QStringLiteral("4x^3")).Over(zero);
    EXPECT_EQ(quotient.coefficient().num(), 4); // a zero coefficient divides the powers only
    EXPECT_EQ(quotient.exponent(AS_X).num(), 2);
}

TEST_F(ASTerm2Test, CommonFactor)
{
    const ASTerm2 factor =
        Term(QStringLiteral("4x^2y")).CommonFactor(Term(QStringLiteral("6xy^2")));
    EXPECT_TRUE(factor.EqualsText(QStringLiteral("2xy")));
    const ASTerm2 none = Term(QStringLiteral("3x")).CommonFactor(Term(QStringLiteral("5")));
    EXPECT_TRUE(none.EqualsText(QStringLiteral("1")));
}

TEST_F(ASTerm2Test, CollectsFactorsAppendedOneByOne)
{
    ASTerm2 term(pool);
    ASRational *three = pool.Create<ASRational>();
    three->Set(3, 1);
    ASVariable *x = pool.Create<ASVariable>();
    x->code = AS_X;
    x->exponent.Set(2, 1);
    term.AppendFactor(three);
    // The same variable object is appended twice on purpose; its exponents add up to 2 + 2 = 4.
    // Writing tokens already gathers the factors, and the exponent is read back after Normalise.
    term.AppendFactor(x);
    term.AppendFactor(x);
    EXPECT_EQ(Tokens(term), QStringLiteral("12(3) 13 1 17 12(4)")); // read from the factors
    EXPECT_TRUE(term.Normalise());
    EXPECT_EQ(term.exponent(AS_X).num(), 4);

    ASExecArray plain;
    plain.Append(AS_NUMBER, 2.0);
    EXPECT_FALSE(term.SetFromTokens(plain)); // a factor token without an object
}

TEST_F(ASTerm2Test, ANewTermReadsAsOne)
{
    EXPECT_EQ(Tokens(ASTerm2(pool)), QStringLiteral("12(1)"));
}

TEST_F(ASTerm2Test, ClonesHaveFactorsOfTheirOwn)
{
    const ASTerm2 term = Term(QStringLiteral("3xy"));
    ASTerm2 *clone = term.Clone();
    EXPECT_TRUE(clone->Equals(term));
    // Each factor of the clone is compared with each factor of the source. A shared object would
    // let a change to one term alter the other.
    for (const ASExec &mine : clone->program()) {
        for (const ASExec &theirs : term.program())
            EXPECT_NE(mine.object, theirs.object);
    }
}

} // namespace
