/*
 * Tests algebraic fractions, each a numerator and a denominator held as token programs of terms,
 * from entered text to arithmetic, sorting, factoring and conic recognition. Text becomes tokens,
 * the tokens become algebra objects, and a helper converts these into an expression, which the
 * tests then change and compare. Two views are compared: the names of the stored terms, such as
 * "+3x +2y", and the codes the expression writes when it turns itself back into tokens. Terms and
 * expressions are built on the fixture's single pool. Several tests pin down what is not
 * simplified, for instance that products stay uncollected.
 */
#include "ASTestSupport.h"

#include "AlgebraTestSupport.h"
#include "algebra/ASConversionPasses.h"
#include "algebra/ASExpression.h"
#include "algebra/ASExpressionFactory.h"
#include "algebra/ASExpressionHelper.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"

#include <gtest/gtest.h>

using astest::Codes;
using astest::Tokens;

namespace {

// "+3x +2y": the terms of a program by their names; other tokens by their codes.
QString Terms(const ASExecArray &program)
{
    // Term names come with blanks around them, hence the trimming. An object token without an
    // object falls through to its code, so it shows as a number instead of being dereferenced.
    QStringList parts;
    for (const ASExec &token : program) {
        if (token.opcode == AS_OBJECT && token.object)
            parts << token.object->GetName().trimmed();
        else
            parts << QString::number(token.opcode);
    }
    return parts.join(u' ');
}

// Supplies the conversion from text and the two ways of looking at a result. The pool is a member,
// so it outlives the expressions and terms that a test body creates on it.
class ASExpressionTest : public ::testing::Test
{
protected:
    // The expression of an entered text, built the way an equation builds its sides.
    ASExpression Expr(const QString &text, bool *converted = nullptr)
    {
        // The order matters: Convert works on the objects that MakeAlgebraObjects puts into the
        // program. A caller that passes converted receives the outcome and judges it; without it,
        // a failed conversion fails the test. An expression is returned in both cases.
        ASExecArray program = Tokens(text);
        MakeAlgebraObjects(program, pool);
        ASExpressionHelper helper(pool);
        const bool ok = helper.Convert(program);
        if (converted)
            *converted = ok;
        else
            EXPECT_TRUE(ok) << text.toStdString();
        ASExpression expression(pool);
        // The helper ends with this function, so its result is copied into an expression that can
        // be returned.
        expression.CopyFrom(helper.GetExpression());
        return expression;
    }

    ASTerm2 Term(const QString &text)
    {
        ASTerm2 term(pool);
        term.SetFromText(text);
        return term;
    }

    static QString Numerator(const ASExpression &e) { return Terms(e.numerator()); }
    static QString Denominator(const ASExpression &e) { return Terms(e.denominator()); }

    // Shows what the expression writes, including brackets and the divide, whereas Numerator and
    // Denominator show the terms it stores.
    static QString Written(const ASExpression &e)
    {
        ASExecArray program;
        e.ToTokens(program);
        return Codes(program);
    }

    algebratest::ScopedLocale locale;
    ASExpressionFactory pool;
};

TEST_F(ASExpressionTest, ANewExpressionIsZero)
{
    const ASExpression zero(pool);
    // Zero is held as a numerator without terms, so it writes no tokens at all, yet its
    // denominator still counts as one.
    EXPECT_EQ(zero.GetName(), QStringLiteral("(  )"));
    EXPECT_EQ(Written(zero), QString());
    EXPECT_TRUE(zero.HasUnitDenominator());
    EXPECT_TRUE(zero.IsSumOfTerms());
}

TEST_F(ASExpressionTest, WritesTokensWithTheDenominatorAlwaysBracketed)
{
    // A sum is bracketed so that it stays one operand wherever it is written, and a denominator of
    // one is left out. A single-term numerator goes without brackets, a single-term denominator
    // does not.
    EXPECT_EQ(Written(Expr(QStringLiteral("x+2"))), QStringLiteral("26 1 15 12(2) 27"));
    EXPECT_EQ(Written(Expr(QStringLiteral("x/y"))), QStringLiteral("1 14 26 2 27"));
    EXPECT_EQ(Expr(QStringLiteral("x/y")).GetName(), QStringLiteral("(+1x)/(+1y)"));
    EXPECT_EQ(Expr(QStringLiteral("x+2")).GetName(), QStringLiteral("(  +1x  +2  )"));
}

TEST_F(ASExpressionTest, Arithmetic)
{
    // x/2 + y/3 is brought to the common denominator 2 * 3 = 6, which gives 3x + 2y above it.
    ASExpression sum = Expr(QStringLiteral("x/2"));
    sum.Add(Expr(QStringLiteral("y/3")));
    EXPECT_EQ(Numerator(sum), QStringLiteral("+3x +2y"));
    EXPECT_EQ(Denominator(sum), QStringLiteral("+6"));

    ASExpression difference = Expr(QStringLiteral("x"));
    difference.Subtract(Expr(QStringLiteral("x")));
    // Cancelled terms leave one term with coefficient zero, unlike a new expression, which has no
    // terms.
    EXPECT_EQ(Numerator(difference), QStringLiteral("+0"));

    ASExpression product = Expr(QStringLiteral("2x/y"));
    // The product is 2xy over 4y. The common factor 2y is cancelled at once, leaving x over 2.
    product.Multiply(Expr(QStringLiteral("y/4")));
    EXPECT_EQ(Numerator(product), QStringLiteral("+1x"));
    EXPECT_EQ(Denominator(product), QStringLiteral("+2"));

    ASExpression quotient = Expr(QStringLiteral("x"));
    quotient.Divide(ASExpression(pool));
    EXPECT_EQ(Denominator(quotient), QString()); // x / 0 has no denominator terms

    const ASExpression same = Expr(QStringLiteral("x+1")).Quotient(Expr(QStringLiteral("x+1")));
    EXPECT_EQ(Numerator(same), QStringLiteral("+1x +1"));
    EXPECT_EQ(Denominator(same), QStringLiteral("+1x +1")); // polynomial factors stay
}

TEST_F(ASExpressionTest, ValueFunctionsDoNotChangeTheirOperands)
{
    const ASExpression x = Expr(QStringLiteral("x"));
    const ASExpression y = Expr(QStringLiteral("y"));
    EXPECT_EQ(Numerator(x.Sum(y)), QStringLiteral("+1x +1y"));
    EXPECT_EQ(Numerator(x.Difference(y)), QStringLiteral("+1x -1y"));
    EXPECT_EQ(Numerator(x.Product(y)), QStringLiteral("+1xy"));
    EXPECT_EQ(Numerator(x), QStringLiteral("+1x"));
}

TEST_F(ASExpressionTest, CollectsLikeTermsWithinRuns)
{
    ASExpression e(pool);
    // x and 3x merge at the place of the first one. The add token (15) ends the run, so 5x behind
    // it is not merged although it is a like term.
    for (const char *text : {"x", "2", "3x"})
        e.AddTerm(Term(QString::fromLatin1(text)));
    e.numerator().Append(AS_ADD);
    e.AddTerm(Term(QStringLiteral("5x")));
    e.CollectLikeTerms();
    EXPECT_EQ(Numerator(e), QStringLiteral("+4x +2 15 +5x"));
}

TEST_F(ASExpressionTest, CommonFactorAndItsCancellation)
{
    // The factor takes the common divisor of 4 and 6 and the lowest power of each variable: 2, x
    // and y. With 2 as the denominator, the next case reports a zero term instead of a factor.
    EXPECT_TRUE(
        Expr(QStringLiteral("4x^2y+6xy^2")).CommonFactor().EqualsText(QStringLiteral("2xy")));
    EXPECT_TRUE(Expr(QStringLiteral("x/2")).CommonFactor().IsZero());

    // 6x^2y over 4xy^3 shares 2xy, so 3x over 2y^2 remains.
    ASExpression e = Expr(QStringLiteral("6x^2y"));
    e.Divide(Expr(QStringLiteral("4xy^3")));
    e.CancelCommonFactor();
    EXPECT_EQ(Numerator(e), QStringLiteral("+3x"));
    EXPECT_EQ(Denominator(e), QStringLiteral("+2y^2"));

    // The factor must divide each numerator term as well as the denominator: 2x + 4x^2 over 2x
    // becomes 1 + 2x over 1.
    ASExpression f = Expr(QStringLiteral("2x+4x^2"));
    f.Divide(Expr(QStringLiteral("2x")));
    f.CancelCommonFactor();
    EXPECT_EQ(Numerator(f), QStringLiteral("+1 +2x"));
    EXPECT_EQ(Denominator(f), QStringLiteral("+1"));
}

TEST_F(ASExpressionTest, DivideByTermNeedsASumOfTerms)
{
    ASExpression e = Expr(QStringLiteral("4x+2"));
    e.DivideByTerm(Term(QStringLiteral("2")));
    EXPECT_EQ(Numerator(e), QStringLiteral("+2x +1"));
    // An operator among the terms means the numerator is no longer a plain sum. Dividing term by
    // term would then be wrong, so the call throws.
    e.numerator().Append(AS_MULTIPLY);
    EXPECT_THROW(e.DivideByTerm(Term(QStringLiteral("2"))), ASRequireFailureException);
}

TEST_F(ASExpressionTest, HasUnitDenominator)
{
    EXPECT_TRUE(Expr(QStringLiteral("x")).HasUnitDenominator());
    EXPECT_FALSE(Expr(QStringLiteral("1/(x+1)")).HasUnitDenominator());
    // A constant denominator other than one counts as a real denominator too.
    EXPECT_FALSE(Expr(QStringLiteral("1/2")).HasUnitDenominator());
}

TEST_F(ASExpressionTest, ProductsGrowingPastTheTermLimitAreRefused)
{
    ASExpression e = Expr(QStringLiteral("x+y"));
    const ASExpression factor = Expr(QStringLiteral("x+y"));
    // Two terms doubled twenty times would make 2^21, about two million, so the limit has to stop
    // the loop well before its end.
    EXPECT_THROW(
        {
            for (int i = 0; i < 20; ++i)
                e.Multiply(factor); // multiplication does not collect: 2^n terms
        },
        ASRequireFailureException);
}

// Building expressions from programs.

TEST_F(ASExpressionTest, ConvertsSumsProductsAndBrackets)
{
    // A number before a bracket is multiplied into each of its terms, neighbouring brackets
    // multiply each other, and doubled brackets vanish. Empty text converts successfully to an
    // expression without terms.
    const struct
    {
        const char *text;
        const char *numerator;
        const char *denominator;
    } cases[] = {
        {"x+2y-3", "+1x +2y -3", "+1"},
        {"2(x+1)", "+2x +2", "+1"},
        {"(x+1)(x-1)", "+1x^2 -1x +1x -1", "+1"}, // multiplication does not collect
        {"((x+1))", "+1x +1", "+1"},
        {"x+(a)(b)(c)", "+1x +1abc", "+1"},
        {"", "", "+1"},
        {"1/(x-1)", "+1", "+1x -1"},
        {"(x+1)/2", "+1x +1", "+2"},
    };
    for (const auto &c : cases) {
        const ASExpression e = Expr(QString::fromLatin1(c.text));
        EXPECT_EQ(Numerator(e), QLatin1String(c.numerator)) << c.text;
        EXPECT_EQ(Denominator(e), QLatin1String(c.denominator)) << c.text;
    }
}

// Operands side by side add up, whatever the operand before them.
TEST_F(ASExpressionTest, AdjacentPartsAddUp)
{
    const struct
    {
        const char *text;
        double x, y;
    } cases[] = {{"x+y/2+3", 1.0, 4.0},
                 {"x+3+2(y+1)", 1.0, 2.0},
                 {"x-(y)+3", 2.0, 5.0},
                 {"-(y)+x", 3.0, 1.0},
                 {"(x+1)+y+(x+2)", 1.0, 1.0}};
    // Values are compared, not shapes: the converted expression and the entered tokens are
    // evaluated at the same point. For x+y/2+3 at x = 1, y = 4 both must give 6, within a small
    // tolerance for rounding.
    for (const auto &c : cases) {
        const ASExpression e = Expr(QString::fromLatin1(c.text));
        ASExecArray written;
        e.ToTokens(written);
        EXPECT_NEAR(astest::Evaluate(written, c.x, c.y),
                    astest::Evaluate(Tokens(QString::fromLatin1(c.text)), c.x, c.y), 1e-12)
            << c.text;
    }
}

TEST_F(ASExpressionTest, ASubtractBeforeTheFirstOperandNegatesIt)
{
    // - (y) + x as a compiled program writes it: the brackets go, the subtract stays.
    ASExecArray program;
    // The program is built code by code, so that Convert meets a subtract with nothing to its
    // left. The sign must end up on y alone, not on the x that follows.
    for (int code : {AS_SUBTRACT, AS_OPEN, AS_Y, AS_CLOSE, AS_ADD, AS_X})
        program.Append(code);
    MakeAlgebraObjects(program, pool);
    ASExpressionHelper helper(pool);
    ASSERT_TRUE(helper.Convert(program));
    EXPECT_EQ(Numerator(helper.GetExpression()), QStringLiteral("-1y +1x"));
}

TEST_F(ASExpressionTest, ConversionsThatFail)
{
    bool ok = true;
    // Passing ok keeps Expr from reporting the expected failure as a test failure.
    Expr(QStringLiteral("x-(y+1)"), &ok); // -( reads as a plain 1 times the bracket
    EXPECT_FALSE(ok);
    Expr(QStringLiteral("(x+1)^2"), &ok); // a power of a bracket is no term
    EXPECT_FALSE(ok);
    Expr(QStringLiteral("x+1)"), &ok); // a closing bracket that nothing opened
    EXPECT_FALSE(ok);
}

TEST_F(ASExpressionTest, LoadFromTokensSplitsTermsObjectsAndOperators)
{
    ASExpression e(pool);
    ASExecArray program;
    // The token keeps a bare pointer and Term returns a temporary, so a clone is stored, which
    // outlives this statement.
    program.Append(AS_OBJECT, 0.0, Term(QStringLiteral("x")).Clone());
    EXPECT_TRUE(e.LoadFromTokens(program));
    EXPECT_EQ(Numerator(e), QStringLiteral("+1x"));

    ASExpression divide(pool);
    ASExecArray alone;
    alone.Append(AS_DIVIDE);
    // A lone operator is accepted and leaves the numerator empty, whereas the bare number below is
    // refused because no algebra object was made from it.
    EXPECT_TRUE(divide.LoadFromTokens(alone));
    EXPECT_EQ(Numerator(divide), QString());

    ASExpression plain(pool);
    EXPECT_FALSE(plain.LoadFromTokens(Tokens(QStringLiteral("2")))); // no objects: no term
}

TEST_F(ASExpressionTest, ApplyCombinesAndResetsTheSource)
{
    ASExpression target = Expr(QStringLiteral("x"));
    ASExpression zero(pool);
    // Adding an expression without terms leaves the target as it was.
    ASExpression::Apply(target, zero, AS_ADD);
    EXPECT_EQ(Numerator(target), QStringLiteral("+1x"));

    ASExpression source = Expr(QStringLiteral("y"));
    // The result goes into the target and the source is emptied, so a caller cannot use the
    // source's old value afterwards.
    ASExpression::Apply(target, source, AS_MULTIPLY);
    EXPECT_EQ(Numerator(target), QStringLiteral("+1xy"));
    EXPECT_EQ(Numerator(source), QString());

    ASExpression::Apply(target, zero, AS_MULTIPLY); // x y times 0 is 0, not x y
    EXPECT_EQ(Numerator(target), QString());

    ASExpression other = Expr(QStringLiteral("y/2"));
    // The target is zero over 1 at this point. Appending joins both parts separately, so the
    // denominator holds the terms 1 and 2 side by side, without a common denominator.
    ASExpression::Apply(target, other, AS_END); // no operator: the terms are appended
    EXPECT_EQ(Numerator(target), QStringLiteral("+1y"));
    EXPECT_EQ(Denominator(target), QStringLiteral("+1 +2"));
}

TEST_F(ASExpressionTest, FlattenFailsOnTokensItCannotUse)
{
    ASExpression e(pool);
    e.numerator().Append(AS_OBJECT, 0.0, Term(QStringLiteral("x")).Clone());
    e.numerator().Append(AS_POWER);
    e.numerator().Append(AS_OBJECT, 0.0, Term(QStringLiteral("2")).Clone());
    const ASExpression flat = e.Flatten();
    // The failure is recorded on the expression that was flattened, not on the returned one, which
    // still carries the tokens that could not be combined.
    EXPECT_TRUE(e.flattenFailed());
    EXPECT_EQ(Numerator(flat), QStringLiteral("+1x 17 +2"));
}

// Ordering and factoring.

TEST_F(ASExpressionTest, SortsByPowers)
{
    // Higher powers of x come first. Among terms in x^2 the one without y leads, while pure y
    // terms still stand before the constant. Terms in other constants, such as a and b, keep the
    // order they were entered in.
    const struct
    {
        const char *text;
        const char *sorted;
    } cases[] = {
        {"3+y+x", "+1x +1y +3"},
        {"y+2xy+x^2", "+1x^2 +2xy +1y"},
        {"x+3+y^2+2x^2y+x^2", "+1x^2 +2x^2y +1x +1y^2 +3"},
        {"a+x+b", "+1x +1a +1b"},
        // Negative and fractional powers are kept, after the others.
        {"x^-1+1+x", "+1x +1 +1x^-1"},
        {"x^0.5+1", "+1 +1x^1/2"},
    };
    for (const auto &c : cases) {
        ASExpression e = Expr(QString::fromLatin1(c.text));
        e.SortByPowers();
        EXPECT_EQ(Numerator(e), QLatin1String(c.sorted)) << c.text;
    }
}

TEST_F(ASExpressionTest, PolarExpressionsKeepTheirCollectedOrder)
{
    ASExpression e(pool);
    for (const char *text : {"t", "r", "2t"})
        e.AddTerm(Term(QString::fromLatin1(text)));
    e.SortByPowers();
    // t and 2t are collected to 3t, which stays ahead of r as entered, so no reordering by power
    // took place.
    EXPECT_EQ(Numerator(e), QStringLiteral("+3othervar +1othervar"));
    EXPECT_FALSE(e.IsCartesian());
}

TEST_F(ASExpressionTest, SameNumeratorComparesSortedNumeratorsOnly)
{
    ASExpression e = Expr(QStringLiteral("x+y"));
    EXPECT_TRUE(e.SameNumerator(Expr(QStringLiteral("y+x"))));
    // The denominators 2 and 3 differ, but only the numerators are compared, so these two count as
    // the same.
    ASExpression half = Expr(QStringLiteral("x/2"));
    EXPECT_TRUE(half.SameNumerator(Expr(QStringLiteral("x/3"))));
    EXPECT_FALSE(e.SameNumerator(Expr(QStringLiteral("x+2y"))));
}

TEST_F(ASExpressionTest, FactorsTheNumeratorAndFlattensBack)
{
    ASExpression e = Expr(QStringLiteral("4x^2+6x"));
    e.FactorNumerator();
    // 4x^2 + 6x becomes 2x times (2x + 3), held as two nested expressions with a multiply (13)
    // between them. Flatten multiplies them out again, which restores the original terms.
    EXPECT_EQ(Numerator(e), QStringLiteral("(  +2x  ) 13 (  +2x  +3  )"));
    const ASExpression back = e.Flatten();
    EXPECT_EQ(Numerator(back), QStringLiteral("+4x^2 +6x"));

    // Without a common factor the numerator stays a plain sum, not a product with 1.
    ASExpression unchanged = Expr(QStringLiteral("3x+5"));
    unchanged.FactorNumerator();
    EXPECT_EQ(Numerator(unchanged), QStringLiteral("+3x +5"));

    ASExpression over = Expr(QStringLiteral("(2x^2+2x)/y"));
    over.FactorNumerator();
    const ASExpression overBack = over.Flatten();
    EXPECT_EQ(Numerator(overBack), QStringLiteral("+2x^2 +2x"));
    EXPECT_EQ(Denominator(overBack), QStringLiteral("+1y"));

    ASExpression denominator = Expr(QStringLiteral("1/(3x^2+6x)"));
    denominator.FactorDenominator();
    EXPECT_EQ(Denominator(denominator), QStringLiteral("(  +3x  ) 13 (  +1x  +2  )"));
}

TEST_F(ASExpressionTest, CompletesTheSquareInY)
{
    ASTerm2 a(pool), h(pool), k(pool);
    // 2y^2 + 8y + 8 = 2(y + 2)^2, so a is 2, h is -8 / (2 * 2) = -2, and k is the amount to add, a
    // * h^2 = 8.
    ASSERT_TRUE(Expr(QStringLiteral("2y^2+8y")).CompleteSquareInY(a, h, k));
    EXPECT_TRUE(a.EqualsText(QStringLiteral("2")));
    EXPECT_TRUE(h.EqualsText(QStringLiteral("-2")));
    EXPECT_TRUE(k.EqualsText(QStringLiteral("8")));

    ASSERT_TRUE(Expr(QStringLiteral("8y+2y^2")).CompleteSquareInY(a, h, k));
    EXPECT_TRUE(h.EqualsText(QStringLiteral("-2")));

    ASSERT_TRUE(Expr(QStringLiteral("y^2")).CompleteSquareInY(a, h, k));
    EXPECT_TRUE(a.EqualsText(QStringLiteral("1")));
    EXPECT_TRUE(h.IsZero());
    EXPECT_TRUE(k.IsZero());

    // A term in x or a power of y above two makes the method return false. An operator in the
    // numerator breaks its precondition instead, and that throws.
    EXPECT_FALSE(Expr(QStringLiteral("y^2+x+y")).CompleteSquareInY(a, h, k));
    EXPECT_FALSE(Expr(QStringLiteral("y^3+y")).CompleteSquareInY(a, h, k));
    ASExpression structured(pool);
    structured.numerator().Append(AS_ADD);
    EXPECT_THROW(structured.CompleteSquareInY(a, h, k), ASRequireFailureException);
}

TEST_F(ASExpressionTest, RecognisesConics)
{
    // The accepted cases have a square in both x and y, and linear terms may join them. A mixed xy
    // term, a missing y^2 or a cube is refused.
    EXPECT_TRUE(Expr(QStringLiteral("x^2+y^2-4")).IsConicForm());
    EXPECT_TRUE(Expr(QStringLiteral("4x^2+2y^2+2y-3x")).IsConicForm());
    EXPECT_FALSE(Expr(QStringLiteral("x^2+xy+y^2")).IsConicForm());
    EXPECT_FALSE(Expr(QStringLiteral("x^2+y")).IsConicForm());
    EXPECT_FALSE(Expr(QStringLiteral("x^3+y^2")).IsConicForm());
    EXPECT_EQ(Expr(QStringLiteral("x+y^3/x")).HighestPowerOfY(), 3.0);
}

} // namespace
