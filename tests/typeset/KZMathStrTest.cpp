/*
 * Checks maths strings, short texts such as 3pi/4 or 0.25 that stand for a decimal or for a
 * fraction with letter factors: how they are classified, valued, added, multiplied and shown as
 * clock times or angles. Arithmetic works in place on a KZMathStrDisplay, whose text is the left
 * operand before the call and the result after it. Results stay exact fractions while both
 * operands and the size of the numbers allow it, and turn into decimals otherwise. The locale is
 * shared state, so the fixture sets it before each test and resets it afterwards.
 */
#include "typeset/KZMathStrDisplay.h"
#include "typeset/TypesetRegistration.h"

#include "core/KZAngleValue.h"
#include "core/KZMathStrArithmetic.h"
#include "core/KZNumberFormat.h"
#include "core/KZSubstitutionValues.h"
#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class MathStrTest : public ::testing::Test
{
protected:
    // Fixes the decimal mark to a point, so that the results do not depend on the machine's own
    // locale.
    MathStrTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~MathStrTest() override
    {
        // One test swaps the locale midway and another registers the typeset services, so without
        // these resets later tests would start from changed state.
        KZLocale::ResetForTesting();
        KZMathStrArithmetic::ResetForTesting();
    }
};

struct OperationCase
{
    const char *text;
    const char *operand;
    const char *result;
};

// The returned flag is dropped because a failed sum shows as an empty text.
QString Sum(const char *text, const char *operand)
{
    KZMathStrDisplay display;
    display.SetText(QString::fromLatin1(text));
    AddMathStr(display, QString::fromLatin1(operand));
    return display.text;
}

TEST_F(MathStrTest, Classification)
{
    // Classification is strict: letters are lower case, spaces are refused, one division at most
    // is allowed, and p alone is not pi. An empty text still counts as exact, in line with its
    // value of 1 in the Values test.
    const struct
    {
        const char *text;
        int kind;
    } cases[] = {
        {"3pi/4", KZMS_EXACT}, {"-2/3", KZMS_EXACT},  {"2e", KZMS_EXACT},   {"0", KZMS_EXACT},
        {"", KZMS_EXACT},      {"0.5", KZMS_DECIMAL}, {"1/2/3", KZMS_NONE}, {"Pi", KZMS_NONE},
        {"1,5", KZMS_NONE},    {"x", KZMS_NONE},      {"1 2", KZMS_NONE},   {"p", KZMS_NONE},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClassifyMathStr(QString::fromLatin1(c.text)), c.kind) << c.text;

    // A comma is a decimal point only where the user's locale writes one.
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 49));
    EXPECT_EQ(ClassifyMathStr(QStringLiteral("1,5")), KZMS_DECIMAL);
}

TEST_F(MathStrTest, TypedNumbers)
{
    KZSubstitutionValues constants;
    constants.count = 1;
    constants.names[0] = QStringLiteral("a");
    constants.values[0] = 4;
    // Typed input is read more freely than ClassifyMathStr allows: Pi may have a capital, outer
    // spaces are dropped and a comma is a decimal point in any case. Without constants a letter
    // counts as 1, so 2a is 2; with a = 4 it is 8. An empty text is refused here.
    const struct
    {
        const char *text;
        bool withConstants;
        bool read;
        double value;
    } cases[] = {
        {"2Pi", false, true, 6.283185308}, // pi as maths strings hold it
        {" -1/4 ", false, true, -0.25},
        {"1,5", false, true, 1.5},
        {"2a", false, true, 2},
        {"2a", true, true, 8},
        {"b", true, false, 0}, // a constant the document lacks
        {"", false, false, 0},
        {"ten", false, false, 0},
        {"1/0", false, false, 0},
        {"1/2/3", false, false, 0},
        {"x+1", false, false, 0},
    };
    for (const auto &c : cases) {
        // -99 is a marker: a failed read has to leave the caller's value as it was.
        double value = -99;
        EXPECT_EQ(ReadMathStrNumber(QString::fromLatin1(c.text),
                                    c.withConstants ? &constants : nullptr, value),
                  c.read)
            << c.text;
        EXPECT_DOUBLE_EQ(value, c.read ? c.value : -99) << c.text;
    }
}

TEST_F(MathStrTest, Sums)
{
    // Like terms go over a common denominator and are reduced, so 1/3 + 1/6 is 1/2, and adding 0
    // still reduces 360pi/1440 to pi/4. Unlike letters each count as 1, which makes a + b the
    // plain 2. 2018 and 3027 share 1009, far above their square roots of about 45 and 55, so that
    // fraction stays as it is. 65536 * 65537 is 4295032832, too large for 32 bits, hence 0.000031.
    const OperationCase cases[] = {
        {"pi/4", "pi/4", "pi/2"},
        {"pi", "pi/2", "3pi/2"},
        {"1/3", "1/6", "1/2"},
        {"0", "pi/3", "pi/3"},
        {"pi/3", "0", "pi/3"},
        {"-pi/4", "0", "-pi/4"},
        {"e", "e", "2e"},
        {"a", "a", "2a"},
        {"pi", "-pi", "0"},
        {"0", "0", "0"},
        {"360pi/1440", "0", "pi/4"},
        // Unlike terms and decimals add as decimals with six places.
        {"pi", "1", "4.141593"},
        {"a", "b", "2"},
        {"pi", "e", "5.859874"},
        {"0.1", "0.2", "0.3"},
        {"1/4", "0.5", "0.75"},
        {"1/4", "0,5", "0.75"},
        // A common factor above the square roots of both is not looked for.
        {"2018/3027", "0", "2018/3027"},
        // Beyond 32-bit parts the exact form gives way to decimals.
        {"2147483647", "1", "2147483648"},
        {"1/65536", "1/65537", "0.000031"},
        {"99999999999", "0", "99999999999"},
        // Not maths strings: the result is empty.
        {"x", "1", ""},
        {"1", "Pi", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sum(c.text, c.operand), QString::fromLatin1(c.result))
            << c.text << " + " << c.operand;
}

TEST_F(MathStrTest, ResultTellsWhetherBothAreMathsStrings)
{
    KZMathStrDisplay display;
    display.SetText(QStringLiteral("1"));
    EXPECT_TRUE(AddMathStr(display, QStringLiteral("0.5")));
    // A failed addition also empties the text, so the left operand is lost and a caller that needs
    // it has to keep a copy.
    EXPECT_FALSE(AddMathStr(display, QStringLiteral("one")));
    EXPECT_TRUE(display.text.isEmpty());
}

TEST_F(MathStrTest, Differences)
{
    // Subtracting a negative adds, so pi - -pi is 2pi. One decimal operand is enough to turn the
    // result into a decimal, as in 1 - 0.25.
    const OperationCase cases[] = {
        {"pi", "pi/2", "pi/2"},
        {"pi", "-pi", "2pi"},
        {"1/2", "1/3", "1/6"},
        {"1", "0.25", "0.75"},
    };
    for (const auto &c : cases) {
        KZMathStrDisplay display;
        display.SetText(QString::fromLatin1(c.text));
        EXPECT_TRUE(SubtractMathStr(display, QString::fromLatin1(c.operand)));
        EXPECT_EQ(display.text, QString::fromLatin1(c.result)) << c.text << " - " << c.operand;
    }
}

TEST_F(MathStrTest, Products)
{
    // A product is reduced, and a factor or denominator of 1 is left out: pi/4 times 4 is pi.
    // Large products go through a double: 2147483647 squared is 4611686014132420609, which needs
    // more than 53 bits, so the nearest double, ending in 608, is shown.
    const struct
    {
        const char *text;
        int factor;
        const char *result;
    } cases[] = {
        {"pi/4", 2, "pi/2"},
        {"pi/4", 4, "pi"},
        {"pi/4", -4, "-pi"},
        {"2/3", 0, "0"},
        {"0.3", 3, "0.9"},
        {"e/2", 3, "3e/2"},
        {"1000000", 1000000, "1000000000000"},
        {"2147483647", 2147483647, "4611686014132420608"},
        {"x", 2, ""},
    };
    for (const auto &c : cases) {
        KZMathStrDisplay display;
        display.SetText(QString::fromLatin1(c.text));
        MultiplyMathStr(display, c.factor);
        EXPECT_EQ(display.text, QString::fromLatin1(c.result)) << c.text << " * " << c.factor;
    }
}

TEST_F(MathStrTest, Values)
{
    // A missing numerator counts as 1, so /2 is 0.5 and a lone minus is -1. The e in 1e5 is the
    // constant and no exponent: the digits around it join to 15, giving 15 * 2.718281828. An
    // unreadable text is 0, so 2/x divides by zero and yields kEmptyValue, as 1/0 does.
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"3PI/2", 4.712388981},
        {"2,5", 2.5},
        {"-pi", -3.141592654},
        {"/2", 0.5},
        {"", 1.0},
        {"-", -1.0},
        {"x", 0.0},
        {"2/x", kEmptyValue},
        {"1/0", kEmptyValue},
        {"0/0", kEmptyValue},
        {"1e5", 15 * 2.718281828},
        {"-.5", -0.5},
        {"inf", 0.0},
        {"3a", 3.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(MathStrToValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(MathStrTest, LettersTakeTheirSubstitutedValues)
{
    KZSubstitutionValues substitutions;
    substitutions.count = 2;
    substitutions.names[0] = QStringLiteral("a");
    substitutions.values[0] = 2.0;
    substitutions.names[1] = QStringLiteral("m");
    substitutions.values[1] = 5.0;
    // 3 * 2 * 5 / 4 is 7.5; letters written side by side multiply.
    EXPECT_DOUBLE_EQ(MathStrToValue(QStringLiteral("3am/4"), &substitutions), 7.5);
    // Once substitutions are passed, a letter they lack makes the whole value empty instead of
    // counting as 1.
    EXPECT_DOUBLE_EQ(MathStrToValue(QStringLiteral("b"), &substitutions), kEmptyValue);
    // Only the names in use count.
    substitutions.count = 1;
    EXPECT_DOUBLE_EQ(substitutions.GetValue(QStringLiteral("m")), kEmptyValue);
    // A count far above the two names filled in must still find m in second place.
    substitutions.count = 99;
    EXPECT_DOUBLE_EQ(substitutions.GetValue(QStringLiteral("m")), 5.0);
}

TEST_F(MathStrTest, Reduction)
{
    // Both numbers are reduced in place and the sign stays on the numerator. A zero numerator
    // gives 0/1, but a zero denominator leaves the pair untouched. Repeated factors are all taken
    // out: 242 and 363 share 11 twice, which leaves 2/3.
    const struct
    {
        int64_t numerator, denominator, reducedNumerator, reducedDenominator;
    } cases[] = {
        {6, 8, 3, 4}, {-12, 18, -2, 3}, {0, 6, 0, 1},       {2018, 3027, 2018, 3027},
        {0, 0, 0, 0}, {5, 0, 5, 0},     {1024, 4096, 1, 4}, {242, 363, 2, 3},
    };
    for (const auto &c : cases) {
        int64_t numerator = c.numerator;
        int64_t denominator = c.denominator;
        ReduceFraction(numerator, denominator);
        EXPECT_EQ(numerator, c.reducedNumerator) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(denominator, c.reducedDenominator) << c.numerator << "/" << c.denominator;
    }
}

TEST_F(MathStrTest, CanonicalText)
{
    KZMathStrFactors pi;
    pi.pi = true;
    KZMathStrFactors e;
    e.e = true;
    KZMathStrFactors a;
    a.a = true;
    // With every factor set, the text shows the fixed order in which the letters are written.
    KZMathStrFactors all{true, true, true, true, true, true, true};
    EXPECT_EQ(BuildMathStr(3, 2, pi), QLatin1String("3pi/2"));
    EXPECT_EQ(BuildMathStr(-1, 4, pi), QLatin1String("-pi/4"));
    EXPECT_EQ(BuildMathStr(1, 1, {}), QLatin1String("1"));
    EXPECT_EQ(BuildMathStr(2, 1, e), QLatin1String("2e"));
    // Before a the 1 is written out, while pi in the case above drops it.
    EXPECT_EQ(BuildMathStr(1, 1, a), QLatin1String("1a"));
    EXPECT_EQ(BuildMathStr(-1, 3, {}), QLatin1String("-1/3"));
    EXPECT_EQ(BuildMathStr(-2, 5, all), QLatin1String("-2pieabcdm/5"));
    // Zero loses its factors, so 0 times pi reads 0.
    EXPECT_EQ(BuildMathStr(0, 1, pi), QLatin1String("0"));
}

TEST_F(MathStrTest, ClockDisplay)
{
    // The value is a number of hours: 0.0125 * 3600 is 45 seconds. What does not fit the smallest
    // unit shown is cut off, so 11.99, which is 11:59:24, reads 11:59. Hours wrap at 24, turning
    // 26 into 02:00. The twelve-hour form has no leading zero and shows noon as 12 pm but the hour
    // after midnight as 0 am.
    const struct
    {
        const char *text;
        bool twentyFourHour;
        bool withSeconds;
        const char *shown;
    } cases[] = {
        {"1.5", true, false, "01:30"},      {"1.5", false, false, "1:30 am"},
        {"13.25", true, false, "13:15"},    {"13.25", false, false, "1:15 pm"},
        {"0.0125", true, true, "00:00:45"}, {"12.5", false, false, "12:30 pm"},
        {"12", false, true, "12:00:00 pm"}, {"11.99", false, false, "11:59 am"},
        {"0.25", false, false, "0:15 am"},  {"23.75", true, false, "23:45"},
        {"26", true, false, "02:00"},       {"7/4", true, false, "01:45"},
    };
    for (const auto &c : cases) {
        KZMathStrDisplay display;
        display.SetText(QString::fromLatin1(c.text));
        display.showAsTime = true;
        display.twentyFourHour = c.twentyFourHour;
        display.withSeconds = c.withSeconds;
        EXPECT_EQ(display.GetText(), QString::fromLatin1(c.shown)) << c.text;
    }
    // Without showAsTime the text comes back as it was set, factors and all.
    KZMathStrDisplay plain;
    plain.SetText(QStringLiteral("3pi/2"));
    EXPECT_EQ(plain.GetText(), QLatin1String("3pi/2"));
}

TEST_F(MathStrTest, AngleTextsInRadiansReadAsReducedMultiplesOfPi)
{
    // The services are registered before the first FormatAngle call; the fixture's destructor
    // resets the arithmetic afterwards.
    RegisterTypesetServices();
    const double degree = std::acos(-1.0) / 180.0;
    EXPECT_EQ(FormatAngle(45 * degree, kzAngleRadians, 2), QLatin1String("pi/4"));
    EXPECT_EQ(FormatAngle(270 * degree, kzAngleRadians, 2), QLatin1String("3pi/2"));
    EXPECT_EQ(FormatAngle(-30 * degree, kzAngleRadians, 2), QLatin1String("-pi/6"));
    // 0.25 / 180 is 1/720, so quarter degrees still come out as exact fractions of pi.
    EXPECT_EQ(FormatAngle(0.25 * degree, kzAngleRadians, 2), QLatin1String("pi/720"));
    EXPECT_EQ(FormatAngle(0.0, kzAngleRadians, 2), QLatin1String("0"));
}

} // namespace
