#include "AlgebraTestSupport.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunction3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using algebratest::ScopedLocale;
using algebratest::TestPlane;

namespace {

// The function of a function text, compiled to postfix with y read as the second variable.
class Defined
{
public:
    explicit Defined(const QString &text, KZFunctionPlane *plane = nullptr) : function(plane)
    {
        ASExecArray program;
        function.Compile(text, program);
        function.ToPostfix(program, false);
        function.data.CurrentProgram().CopyFrom(program);
    }

    double At(double x, double second = kOutsideDomain) { return function.EvaluateAt(x, second).y; }

    KZFunction3 function;
};

double Value(const char *text, double x)
{
    return Defined(QString::fromLatin1(text)).At(x);
}

} // namespace

TEST(KZFunctionEvaluator, ValuesAtPoints)
{
    const ScopedLocale locale;
    const struct
    {
        const char *text;
        double x;
        double value;
    } cases[] = {
        {"", 0, 0},
        {"3", 0, 3},
        {"Y=X^2+1", 3, 10},
        {"Y=2X-1", 4, 7},
        {"Y=10-X/4", 2, 9.5},
        {"Y=P", 0, 3.141592654},
        {"Y=E", 0, 2.718281828},
        {"Y=ABS(X)", -2.5, 2.5},
        {"Y=EXP(X)", 1, std::exp(1.0)},
        {"Y=LN(X)", std::exp(2.0), 2},
        {"Y=LOG(X)", 1000, 3},
        {"Y=SQRT(X)", 2.25, 1.5},
        {"Y=COSH(X)", 0, 1},
        {"Y=SINH(X)", 1, std::sinh(1.0)},
        {"Y=TANH(X)", 0.5, std::tanh(0.5)},
        {"Y=SEC(X)", 0, 1},
        {"Y=COT(X)", 1, 1 / std::tan(1.0)},
        {"Y=COSEC(X)", 1, 1 / std::sin(1.0)},
        {"Y=NORMAL(X)", 0, 0.3989422804},
        {"Y=SGN(X)", -0.0, 0},
        {"Y=SGN(X)", -3, -1},
        {"Y=SGN(X)", 3, 1},
        {"Y=ASIN(X)", 0.5, std::asin(0.5)},
        {"Y=ATAN(X)", 1, std::atan(1.0)},
        {"Y=ASIN(X)", 1, kOutsideDomain},
        {"Y=ACOS(X)", -1, kOutsideDomain},
        {"Y=TANH(X)", 201, kOutsideDomain},
        {"Y=SIN(ASIN(X))", 2, kOutsideDomain}, // sin passes the outside value on
        {"Y=X/0", 1, kUndefinedValue},
        {"Y=X/(1-1)", 1, kUndefinedValue},
        {"Y=LN(X)", 0, kUndefinedValue},
        {"Y=LOG(X)", -1, kUndefinedValue},
        {"Y=SQRT(X)", -1, kUndefinedValue},
        {"Y=COSH(X)", 201, kUndefinedValue},
        {"Y=SINH(X)", -201, kUndefinedValue},
        {"Y=COSEC(X)", 0, kUndefinedValue},
        {"Y=COT(X)", 0, kUndefinedValue},
        {"Y=LN(X)+5", 0, kUndefinedValue}, // an undefined step spoils the whole value
        {"Y=LN(ASIN(X))", 1, std::log(kOutsideDomain)},
        {"Y=(1,2)", 0, 2}, // surplus values stay below the top
        {"Y=+", 0, 0},     // missing operands read as 0
    };
    for (const auto &c : cases) {
        const double value = Value(c.text, c.x);
        if (c.value == kOutsideDomain || c.value == kUndefinedValue)
            EXPECT_EQ(value, c.value) << c.text << " at " << c.x;
        else
            EXPECT_NEAR(value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value)))
                << c.text << " at " << c.x;
    }
}

TEST(KZFunctionEvaluator, GreatestIntegerIsTheFloor)
{
    const ScopedLocale locale;
    Defined gint(QStringLiteral("Y=GINT(X)"));
    const struct
    {
        double x;
        double value;
    } cases[] = {{2.7, 2}, {0, 0},   {-0.5, -1}, {-2.5, -3},
                 {-2, -2}, {-3, -3}, {3e9, 3e9}, {-3e9 - 0.5, -3e9 - 1}};
    for (const auto &c : cases)
        EXPECT_EQ(gint.At(c.x), c.value) << c.x;
}

TEST(KZFunctionEvaluator, PowersOfNegativeAndZeroBases)
{
    const ScopedLocale locale;
    Defined power(QStringLiteral("A^B"));
    const struct
    {
        double base;
        double exponent;
        double value;
    } cases[] = {
        {-2, 3, -8},
        {-2, -2, 0.25},
        {-2, 2, 4},
        {0, -1, kOutsideDomain},
        {-8, 1.0 / 3, -2},
        {-8, 2.0 / 3, 4},
        {-8, -1.0 / 3, -0.5},
        {-8, 0.5, kOutsideDomain},
        {-1, 0.5, kOutsideDomain},
        {2, 0, 1},
        {0, 0, 0},
        {0, 2, 0},
        {-2, 1.0 / 3, -std::cbrt(2.0)},
        {-1000, 7.0 / 3, -1e7},
        {-10000, 7.0 / 3, kOutsideDomain},
        // An even whole exponent of any size: no int overflow in the parity test.
        {-2, 1e20, std::numeric_limits<double>::infinity()},
        {-2, 1.0 / 33, kOutsideDomain},
        {1e-5, -2, kOutsideDomain}, // a result of 1e-10 has no reciprocal worth keeping
    };
    for (const auto &c : cases) {
        KZFunction3 &f = power.function;
        f.data.constants.ranges[KZFunctionConstantRanges::kA].value = c.base;
        f.data.constants.ranges[KZFunctionConstantRanges::kB].value = c.exponent;
        const double value = power.At(0);
        if (c.value == kOutsideDomain || std::isinf(c.value))
            EXPECT_EQ(value, c.value) << c.base << "^" << c.exponent;
        else
            EXPECT_NEAR(value, c.value, 1e-9 * std::fabs(c.value)) << c.base << "^" << c.exponent;
    }
}

TEST(KZFunctionEvaluator, AnglesFollowThePlane)
{
    const ScopedLocale locale;
    TestPlane degrees(KZAS_DEGREES);
    TestPlane radians(KZAS_RADIANS);
    TestPlane grads(KZAS_GRADS);
    EXPECT_NEAR(Defined("Y=SIN(X)", &degrees).At(90), 1.0, 1e-9);
    EXPECT_NEAR(Defined("Y=SIN(X)", &radians).At(90), std::sin(90.0), 1e-12);
    EXPECT_NEAR(Defined("Y=SIN(X)").At(90), std::sin(90.0), 1e-12); // no plane: radians
    EXPECT_NEAR(Defined("Y=COS(X)", &grads).At(200), -1.0, 1e-9);
    EXPECT_NEAR(Defined("Y=ASIN(X)", &degrees).At(0.5), 30.0, 1e-7);
    EXPECT_NEAR(Defined("Y=ACOS(X)", &grads).At(0), 100.0, 1e-7);
    EXPECT_NEAR(Defined("Y=ATAN(X)", &degrees).At(1), 45.0, 1e-7);
    EXPECT_NEAR(Defined("Y=TAN(X)", &degrees).At(45), 1.0, 1e-9);
    EXPECT_NEAR(Defined("Y=COSH(X)", &degrees).At(1), std::cosh(1.0), 1e-12); // no angle
}

TEST(KZFunctionEvaluator, VariablesAndConstants)
{
    const ScopedLocale locale;
    Defined reciprocal(QStringLiteral("Y=1/A"));
    reciprocal.function.data.constants.ranges[KZFunctionConstantRanges::kA].value = 1e-300;
    EXPECT_DOUBLE_EQ(reciprocal.At(0), 1e300); // tiny divisors are not zero

    Defined relation(QStringLiteral("X^2+Y^2"));
    EXPECT_DOUBLE_EQ(relation.At(3, 4), 25.0);
    Defined parametric(QStringLiteral("T*2"));
    EXPECT_DOUBLE_EQ(parametric.At(3), 6.0);
    Defined constants(QStringLiteral("A+B+C+D+M"));
    for (int i = 0; i < KZFunctionConstantRanges::kCount; ++i)
        constants.function.data.constants.ranges[i].value = 1 << i;
    EXPECT_DOUBLE_EQ(constants.At(0), 31.0);
    EXPECT_EQ(constants.function.EvaluateAt(7.5, 0).x, 7.5);
}

TEST(KZFunctionEvaluator, Derivatives)
{
    const ScopedLocale locale;
    Defined square(QStringLiteral("Y=X^2"));
    EXPECT_NEAR(square.function.Derivative(3), 6.0, 1e-5);
    Defined cube(QStringLiteral("Y=X^3"));
    cube.function.sampleStep = 0.01;
    EXPECT_NEAR(cube.function.SecondDerivative(1), 6.0, 1e-3);
    cube.function.sampleStep = 0.0;
    EXPECT_NEAR(cube.function.SecondDerivative(1), 6.0, 1e-1);

    // A function of size 1,000 with a turning point at x = 2: the slope near it must keep
    // its sign where the old fixed step lost it to round-off.
    Defined large(QStringLiteral("Y=1000+(X-2)^2"));
    EXPECT_LT(large.function.Derivative(2 - 1e-3), 0.0);
    EXPECT_GT(large.function.Derivative(2 + 1e-3), 0.0);
    EXPECT_NEAR(large.function.Derivative(2 + 1e-3), 2e-3, 1e-4);
    // Far from zero the step grows with x.
    EXPECT_NEAR(square.function.Derivative(1e6), 2e6, 1.0);
}
