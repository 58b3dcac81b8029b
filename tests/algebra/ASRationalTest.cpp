/*
 * Tests exact fractions kept as a pair of ints: reduction, reading from a double, texts, tokens,
 * arithmetic and pooled clones. Most checks compare the stored numerator and denominator as text,
 * so a result that is right in value but not reduced still fails. The limits get as much attention
 * as the results: a value that does not fit an int must throw instead of wrapping, and division by
 * zero must leave a denominator of zero that callers can detect.
 */
#include "ASTestSupport.h"

#include "algebra/ASExpressionFactory.h"
#include "algebra/ASRational.h"
#include "algebra/KZEntryErrorException.h"
#include "core/KZNumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using astest::Codes;

namespace {

// Prints the stored pair as it is, without reducing it, so a fraction left unreduced shows up in
// the comparison.
QString Fraction(const ASRational &r)
{
    return QString::number(r.num()) + u'/' + QString::number(r.den());
}

ASRational Reduced(int num, int den)
{
    ASRational r(num, den);
    r.Reduce();
    return r;
}

ASRational FromDouble(double x)
{
    ASRational r;
    r.FromDouble(x);
    return r;
}

TEST(ASRationalTest, ReducesByThePrimeTable)
{
    // The sign moves to the numerator, zero becomes 0/1, and a zero denominator is left alone.
    // 202/303 stays as it is although both are multiples of 101, because the prime table does not
    // lead to that factor.
    const struct
    {
        int num, den;
        const char *reduced;
    } cases[] = {{6, 4, "3/2"},
                 {-3, -6, "1/2"},
                 {3, -6, "-1/2"},
                 {0, 5, "0/1"},
                 {7, 14, "1/2"},
                 {5, 0, "5/0"},
                 {202, 303, "202/303"},
                 {6, -3, "-2/1"},
                 {-6, -3, "2/1"},
                 {1000000000, 1000000000, "1/1"},
                 {-2147483647, 1, "-2147483647/1"}};
    for (const auto &c : cases)
        EXPECT_EQ(Fraction(Reduced(c.num, c.den)), QLatin1String(c.reduced))
            << c.num << "/" << c.den;
}

TEST(ASRationalTest, ReadsDecimalsAndRepeatingDecimals)
{
    // One third has no exact double, yet the repeating decimal must be recognised as 1/3. The last
    // value is the largest int and still has to be accepted.
    const struct
    {
        double x;
        const char *fraction;
    } cases[] = {{0.5, "1/2"},       {0.1, "1/10"},
                 {1.0 / 3.0, "1/3"}, {2.5, "5/2"},
                 {-0.25, "-1/4"},    {0.0, "0/1"},
                 {1.0, "1/1"},       {300000000.0, "300000000/1"},
                 {-7.0, "-7/1"},     {2147483647.0, "2147483647/1"}};
    for (const auto &c : cases)
        EXPECT_EQ(Fraction(FromDouble(c.x)), QLatin1String(c.fraction)) << c.x;
}

TEST(ASRationalTest, RefusesValuesWithoutA32BitNumerator)
{
    // 2147483648 is one more than the largest int. Its negative would fit an int but is refused as
    // well. NaN compares false with every bound, so a range check must be written in a way that
    // still rejects it.
    for (double x : {2147483648.0, -2147483648.0, 1e12, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        ASRational r;
        EXPECT_THROW(r.FromDouble(x), ASRequireFailureException) << x;
    }
}

TEST(ASRationalTest, TextsAndTokens)
{
    // GetName carries a sign even for zero, while the plain text has only a minus. A denominator
    // of 1 is left out of both.
    EXPECT_EQ(ASRational(3, 4).GetName(), QStringLiteral("+3/4"));
    EXPECT_EQ(ASRational(-2, 1).GetName(), QStringLiteral("-2"));
    EXPECT_EQ(ASRational(0, 1).GetName(), QStringLiteral("+0"));
    EXPECT_EQ(ASRational(-1, 2).GetPlainText(), QStringLiteral("-1/2"));
    EXPECT_EQ(ASRational(3, 1).GetPlainText(), QStringLiteral("3"));

    ASExecArray program;
    ASRational(3, 4).ToTokens(program);
    // The brackets keep the fraction a single operand, for example under a power.
    EXPECT_EQ(Codes(program), QStringLiteral("26 12(3) 14 12(4) 27"));
    // ToTokens appends, so the earlier tokens have to go first.
    program.Clear();
    ASRational(-5, 1).ToTokens(program);
    EXPECT_EQ(Codes(program), QStringLiteral("12(-5)"));
}

TEST(ASRationalTest, ArithmeticIsExactAndReduced)
{
    const ASRational half(1, 2);
    const ASRational third(1, 3);
    EXPECT_EQ(Fraction(half.Plus(third)), QStringLiteral("5/6"));
    EXPECT_EQ(Fraction(half.Minus(third)), QStringLiteral("1/6"));
    EXPECT_EQ(Fraction(half.Times(third)), QStringLiteral("1/6"));
    EXPECT_EQ(Fraction(half.Over(third)), QStringLiteral("3/2"));
    // A double operand takes part as a fraction: 0.25 becomes 1/4, and the sum 3/4 is exact.
    EXPECT_EQ(Fraction(half.Plus(0.25)), QStringLiteral("3/4"));
    EXPECT_EQ(Fraction(ASRational(-3, 4).Times(-2.0)), QStringLiteral("3/2"));
    EXPECT_EQ(Fraction(half.Minus(half)), QStringLiteral("0/1"));
    EXPECT_TRUE(half.Equals(0.5));
    EXPECT_FALSE(ASRational(2, 4).Equals(half)); // stored values, not reduced ones
}

TEST(ASRationalTest, DividingByZeroLeavesAnUndefinedValue)
{
    const ASRational quotient = ASRational(1, 2).Over(ASRational(0, 1));
    EXPECT_EQ(quotient.den(), 0);
    // A denominator of zero yields the marker kEmptyValue, so nothing is divided by zero here.
    EXPECT_EQ(quotient.ToDouble(), kEmptyValue);
}

TEST(ASRationalTest, OverflowingArithmeticThrowsInsteadOfWrapping)
{
    // Two billion fits an int, but twice that does not, so both the sum and the product have to
    // throw.
    const ASRational big(2000000000, 1);
    const ASRational nearlyOne(1999999999, 2000000000);
    EXPECT_THROW(big.Times(big), ASRequireFailureException);
    EXPECT_THROW(big.Plus(big), ASRequireFailureException);
    EXPECT_THROW(ASRational(-2000000000, 1).Minus(big), ASRequireFailureException);
    // 65537 squared is 4295098369. Cut to 32 bits it would become 131073, a believable but wrong
    // denominator, so this case catches a missing check below the line.
    EXPECT_THROW(ASRational(1, 65537).Times(ASRational(1, 65537)), ASRequireFailureException);
    // An intermediate product past 32 bits is fine when the reduced result fits.
    EXPECT_EQ(Fraction(nearlyOne.Times(ASRational(2000000000, 1999999999))), QStringLiteral("1/1"));
    EXPECT_EQ(Fraction(big.Over(big)), QStringLiteral("1/1"));
    // Moving the sign to the numerator would need 2147483648, which is no int.
    EXPECT_THROW(ASRational(std::numeric_limits<int>::min(), -1).Reduce(),
                 ASRequireFailureException);
}

TEST(ASRationalTest, CommonPrimeFactor)
{
    // 12 and 18 share 2 and 3 once each, so the factor is 6. For two zeros the result is 1, which
    // can still be divided by.
    EXPECT_EQ(CommonPrimeFactor(12, 18), 6);
    EXPECT_EQ(CommonPrimeFactor(7, 14), 1); // no final divisibility step
    EXPECT_EQ(CommonPrimeFactor(0, 12), 4); // 0 is divisible by every prime tried
    EXPECT_EQ(CommonPrimeFactor(-8, 12), 4);
    EXPECT_EQ(CommonPrimeFactor(5, 7), 1);
    EXPECT_EQ(CommonPrimeFactor(0, 0), 1);
}

TEST(ASRationalTest, APooledRationalClonesIntoItsPool)
{
    ASExpressionFactory pool;
    ASRational *r = pool.Create<ASRational>();
    r->Set(3, 4);
    ASRational *copy = r->Clone();
    EXPECT_NE(copy, r);
    EXPECT_EQ(Fraction(*copy), QStringLiteral("3/4"));
    // The count of two shows that the clone was registered in the pool of its source and is not
    // left to the caller.
    EXPECT_EQ(pool.count(), 2);
}

} // namespace
