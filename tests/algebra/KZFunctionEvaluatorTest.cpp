/*
 * Evaluates function programs at chosen points and checks the values and derivatives. Defined
 * compiles a text straight to postfix, without the steps of a full definition, and puts it in the
 * current program slot that EvaluateAt reads. Results are held against values worked out by hand,
 * against the sentinels kOutsideDomain and kUndefinedValue, and against ReferenceEvaluator, which
 * is set up once with today's rule for powers and once with exact powers. The last test alters
 * programs between evaluations to show that a stale compiled form is not used.
 */
#include "AlgebraTestSupport.h"
#include "ReferenceEvaluator.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionPlane.h"
#include "core/KZAngleValue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using algebratest::PowerRule;
using algebratest::ReferenceEvaluator;
using algebratest::ScopedLocale;
using algebratest::TestPlane;

namespace {

// The function of a function text, compiled to postfix with y read as the second variable.
class Defined
{
public:
    // The order matters: Compile fills the program from the text, ToPostfix reorders it in place,
    // and the finished result is then copied into the slot. Without a plane, angles are in
    // radians.
    explicit Defined(const QString &text, KZFunctionPlane *plane = nullptr) : function(plane)
    {
        ASExecArray program;
        function.Compile(text, program);
        function.ToPostfix(program, false);
        function.data.CurrentProgram().CopyFrom(program);
    }

    // When no second value is given, kOutsideDomain stands in for y.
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
        // Two sentinels mark a missing value. asin(1) gives kOutsideDomain, so even the end of its
        // range is shut out, while ln(0) gives kUndefinedValue. The first can be used further like
        // a number, as LN(ASIN(X)) shows by returning its logarithm; the second replaces the whole
        // result, as in LN(X)+5.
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
        // Sentinels must match exactly. Other values get a tolerance that grows with their size
        // but stays at least 1e-9: an expected 1000 could be off by 1e-6, an expected 0 by 1e-9.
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
    // Rounding goes down and not towards zero, so -0.5 gives -1, while the whole number -2 stays
    // -2. The values around 3e9 and -3e9 do not fit a 32-bit int, so a detour through that type
    // would fail.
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
    // Base and exponent are read from the constants a and b, so one program serves the whole table
    // and the x passed to At has no effect.
    Defined power(QStringLiteral("A^B"));
    const struct
    {
        double base;
        double exponent;
        // A negative base needs an exponent recognised as whole or as a fraction with an odd
        // denominator: -8 to 2/3 is (-2)^2 = 4, but to 0.5 it is outside the domain. Recognition
        // has limits, since 1/33 is refused. -1000 to 7/3 is (-10)^7 = -1e7, while -10000 to 7/3,
        // about -2.15e9, gives kOutsideDomain. Zero to the power 0 is expected to be 0.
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
        // Infinity has to be compared exactly, because infinity minus infinity is NaN and
        // EXPECT_NEAR would fail. Where 0 is expected, the tolerance below is 0 as well.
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
    // The plane's unit applies to what sin, cos and tan take and to what their inverses return:
    // sin(90) is 1 in degrees, and acos(0) is 100 in grads.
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

TEST(KZFunctionEvaluator, AnAngleTypedInAUnitIsTheAngleTheFunctionsTake)
{
    const ScopedLocale locale;
    for (const auto &[system, unit] : {std::pair{KZAS_DEGREES, kzAngleDegrees},
                                       std::pair{KZAS_GRADS, kzAngleGrads}}) {
        TestPlane plane(system);
        KZAngleValue angle;
        // The typed 37 names no unit, so the default must be set before parsing.
        angle.defaultUnit = unit;
        angle.ParseAngle(QStringLiteral("37"));
        // angle.value is in radians, as std::sin takes it unchanged. EXPECT_DOUBLE_EQ allows four
        // units in the last place, so the plane and KZAngleValue must convert with practically the
        // same factor.
        EXPECT_DOUBLE_EQ(Defined("Y=SIN(X)", &plane).At(37), std::sin(angle.value)) << system;
    }
}

TEST(KZFunctionEvaluator, VariablesAndConstants)
{
    const ScopedLocale locale;
    Defined reciprocal(QStringLiteral("Y=1/A"));
    reciprocal.function.data.constants.ranges[KZFunctionConstantRanges::kA].value = 1e-300;
    EXPECT_DOUBLE_EQ(reciprocal.At(0), 1e300); // tiny divisors are not zero

    Defined relation(QStringLiteral("X^2+Y^2"));
    EXPECT_DOUBLE_EQ(relation.At(3, 4), 25.0);
    // t reads the first argument just as x does, so 3 gives 6.
    Defined parametric(QStringLiteral("T*2"));
    EXPECT_DOUBLE_EQ(parametric.At(3), 6.0);
    Defined constants(QStringLiteral("A+B+C+D+M"));
    // The constants become 1, 2, 4, 8 and 16, which add up to 31; leaving out any one of them
    // changes the sum.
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
    // A sampleStep of 0 must still give a usable second derivative, though the tolerance is a
    // hundred times wider.
    cube.function.sampleStep = 0.0;
    EXPECT_NEAR(cube.function.SecondDerivative(1), 6.0, 1e-1);

    // A function of size 1,000 with a turning point at x = 2: the slope near it must keep
    // its sign where the old fixed step lost it to round-off.
    Defined large(QStringLiteral("Y=1000+(X-2)^2"));
    // The true slope is 2(x-2), here -0.002 and then 0.002. Doubles near 1000 lie about 1e-13
    // apart, which over a step of about 3e-8 disturbs the slope by some 4e-6, too little to flip
    // its sign.
    EXPECT_LT(large.function.Derivative(2 - 1e-3), 0.0);
    EXPECT_GT(large.function.Derivative(2 + 1e-3), 0.0);
    EXPECT_NEAR(large.function.Derivative(2 + 1e-3), 2e-3, 1e-4);
    // Far from zero the step grows with x.
    EXPECT_NEAR(square.function.Derivative(1e6), 2e6, 1.0);
}

namespace {

// Definitions over every operation, the sentinels and malformed programs; those marked have
// an exponent written as a whole number other than 2, which is now multiplied out instead of
// taken through e^(A ln B).
const struct
{
    const char *text;
    // When set, a result as good as today's is enough; otherwise it must be identical, so a
    // needless mark would hide differences. X^0 and X^-2 are unmarked and have to match exactly.
    // So does X^A, whose exponent is a constant, even where the first constant set makes it 1.
    bool wholePower;
} kDefinitions[] = {
    {"Y=X^2", false},
    {"Y=2*X+1", false},
    {"Y=SIN(X)-1", false},
    {"Y=3*X^3-2*X^2+X-5", true},
    {"Y=1/(X-2)", false},
    {"Y=SQRT(9-X^2)", false},
    {"Y=A*SIN(B*X+C)+D", false},
    {"Y=EXP(-X^2/2)/SQRT(2*P)", false},
    {"Y=ABS(X-1)+GINT(X)", false},
    {"X^2+Y^2=9", true},
    {"Y=(X^2-1)/(X^2+1)", false},
    {"Y=LN(X)+LOG(X)", false},
    {"Y=X^3", true},
    {"Y=X^1", true},
    {"Y=X^0", false},
    {"Y=X^-1", true},
    {"Y=X^-2", false},
    {"Y=X^-3", true},
    {"Y=X^5-X^4", true},
    {"Y=(X-1)^7", true},
    {"Y=X^64+X^65", true},
    {"Y=X^0.5", false},
    {"Y=X^(1/3)", false},
    {"Y=X^(-2/3)", false},
    {"Y=2^X", false},
    {"Y=X^X", false},
    {"Y=A^X+X^B", false},
    {"Y=X^A", false},
    {"Y=(-8)^(1/3)+X", false},
    {"Y=P^2*E", false},
    {"Y=-X^2", false},
    {"Y=3-X", false},
    {"Y=2X-1", false},
    {"Y=1+A*X", false},
    {"Y=X*X-X*2", false},
    {"Y=X-3", false},
    // One step each, which runs alone.
    {"Y=X+A", false},
    {"Y=3*X", false},
    {"Y=1/X", false},
    {"Y=X^4", true},
    {"Y=2/X+X/2", false},
    {"Y=X/(X-1)", false},
    {"Y=A/X-B*X+C-D*M", false},
    {"Y=Y*X-Y/X", false},
    {"Y=TAN(X)+COS(X)", false},
    {"Y=ASIN(X/10)+ACOS(X/10)+ATAN(X)", false},
    {"Y=SIN(ASIN(X))", false},
    {"Y=SEC(X)+COSEC(X)+COT(X)", false},
    {"Y=COSH(X)-SINH(X)+TANH(X)", false},
    {"Y=COSH(X*30)", false},
    {"Y=TANH(X*30)", false},
    {"Y=NORMAL(X)+SGN(X)", false},
    {"Y=SQRT(X)", false},
    {"Y=LN(X-1)*0+5", false},
    {"Y=X/0", false},
    {"Y=LN(-1)+X", false},
    {"Y=SQRT(4)+LN(E)+EXP(1)+ABS(-2)+GINT(2.5)+SGN(-3)+NORMAL(0)", false},
    {"Y=SIN(P/6)+COS(0)", false},
    {"Y=1/(2-2)", false},
    {"Y=(1,2)", false},
    {"Y=(1,X)", false},
    {"Y=+", false},
    {"Y=*X", false},
    {"Y=X)", false},
    {"", false},
    {"3", false},
};

// x positions: a grid with the points where operations change, tiny and huge values and the
// sentinels.
std::vector<double> Positions()
{
    // Multiplying i by 0.05 covers -12 to 12 without the error a running sum would build up. It
    // hits 0, 1 and 2 exactly, where some of the divisors above become zero.
    std::vector<double> x;
    for (int i = -240; i <= 240; ++i)
        x.push_back(i * 0.05);
    for (double v : {1e-300, 1e-10, 1e-5, 0.999999, 1.0000001, 3.0000001, 1e8, 1e200})
        x.insert(x.end(), {v, -v});
    x.insert(x.end(),
             {kOutsideDomain, -kOutsideDomain, kUndefinedValue, -0.0,
              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              std::numeric_limits<double>::quiet_NaN()});
    return x;
}

// NaN is not equal to itself, so a pair of NaNs needs its own test. 0.0 and -0.0 count as the same
// value.
bool SameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Within 1e-15 of today's value, or no farther from the value with exact powers.
bool AsGoodAsToday(double value, double today, double exact)
{
    // Suppose the exact value is 8 and today's is 8.00000000000002. A result of 8 is 2e-14 away
    // from today's, more than the allowed 8e-15, but it passes the second test because its
    // distance from the exact value is 0.
    if (SameValue(value, today) || std::fabs(value - today) <= 1e-15 * std::fabs(today))
        return true;
    return std::fabs(value - exact) <= std::fabs(today - exact);
}

} // namespace

// Every definition against the evaluator as it stood: the same bits everywhere except where
// whole powers are now exact, and there within 1e-15 or closer to the exact value; the
// derivatives follow.
TEST(KZFunctionEvaluator, CompiledProgramsGiveTodaysValues)
{
    const ScopedLocale locale;
    TestPlane degrees(KZAS_DEGREES);
    const std::vector<double> positions = Positions();
    // The second set brings in fractions and negative numbers, so X^B, for example, also runs with
    // the exponent -1.5.
    const std::array<std::array<double, 5>, 2> constantSets = {
        {{1, 1, 1, 1, 1}, {2.5, -1.5, 0.3, -4, 7}}};
    for (const auto &definition : kDefinitions) {
        // The casts give both entries the same type, which a braced list in a range-based for
        // needs. The null plane is matched by an angle factor of 1 below.
        for (KZFunctionPlane *plane :
             {static_cast<KZFunctionPlane *>(nullptr), static_cast<KZFunctionPlane *>(&degrees)}) {
            Defined defined(QString::fromLatin1(definition.text), plane);
            KZFunction3 &function = defined.function;
            const ASExecArray &program = function.data.CurrentProgram();
            for (const auto &constants : constantSets) {
                for (int i = 0; i < KZFunctionConstantRanges::kCount; ++i)
                    function.data.constants.ranges[i].value = constants[size_t(i)];
                const double angleFactor = plane ? plane->GetAngleFactor() : 1.0;
                // The references receive the constants as an argument, so they are built anew for
                // each set, after the function has been given the same values.
                const ReferenceEvaluator today(program, constants, angleFactor, PowerRule::Today);
                const ReferenceEvaluator exact(program, constants, angleFactor, PowerRule::Exact);
                for (double second : {kOutsideDomain, 4.0, -2.5}) {
                    for (double x : positions) {
                        const double value = function.EvaluateAt(x, second).y;
                        const double old = today.At(x, second);
                        if (definition.wholePower)
                            EXPECT_TRUE(AsGoodAsToday(value, old, exact.At(x, second)))
                                << definition.text << " at " << x << ", " << second << ": " << value
                                << " for " << old;
                        else
                            EXPECT_TRUE(SameValue(value, old))
                                << definition.text << " at " << x << ", " << second << ": " << value
                                << " for " << old;
                    }
                }
                for (double x : positions) {
                    // Infinities and NaN have no usable slope, and the limit also leaves out
                    // positions such as 1e8 and 1e200.
                    if (!std::isfinite(x) || std::fabs(x) > 1e6)
                        continue;
                    // Mirrors the backward step that Derivative is expected to take: 1.5e-8,
                    // scaled by |x| once that exceeds 1, so 1.8e-7 at x = 12. Unmarked definitions
                    // need identical slopes, so a change to the step there has to be repeated
                    // here.
                    const double before = x - 1.5e-8 * std::max(1.0, std::fabs(x));
                    // before is rounded to a double, so the distance really covered is measured
                    // and used as the divisor, not the nominal 1.5e-8.
                    const double step = x - before;
                    const auto slope = [&](auto &reference) {
                        return (reference.At(x, kOutsideDomain) -
                                reference.At(before, kOutsideDomain)) /
                               step;
                    };
                    const double derivative = function.Derivative(x);
                    if (definition.wholePower)
                        EXPECT_TRUE(AsGoodAsToday(derivative, slope(today), slope(exact)))
                            << definition.text << " slope at " << x;
                    else
                        EXPECT_TRUE(SameValue(derivative, slope(today)))
                            << definition.text << " slope at " << x;
                }
            }
        }
    }
}

// A program changed in place after an evaluation is compiled again.
TEST(KZFunctionEvaluator, ChangedProgramsAreCompiledAgain)
{
    const ScopedLocale locale;
    Defined defined(QStringLiteral("Y=X+1"));
    KZFunction3 &function = defined.function;
    EXPECT_EQ(defined.At(2), 3.0);
    // In postfix the program is x, 1, add, so index 1 is the number, and 2 + 5 gives 7. The
    // evaluation before each change matters: without it there would be no earlier compiled form to
    // go stale.
    function.data.CurrentProgram()[1].number = 5.0;
    EXPECT_EQ(defined.At(2), 7.0);
    // The two appended tokens turn the program into (x + 5) * 2, which is 14 at x = 2.
    function.data.CurrentProgram().Append(AS_NUMBER, 2.0);
    function.data.CurrentProgram().Append(AS_MULTIPLY);
    EXPECT_EQ(defined.At(2), 14.0);

    Defined other(QStringLiteral("Y=X*10"));
    function.data.CurrentProgram() = other.function.data.CurrentProgram();
    EXPECT_EQ(defined.At(2), 20.0);
    // Moving the program out leaves an empty one in the slot, which evaluates to 0 and not to the
    // earlier 20.
    ASExecArray moved = std::move(function.data.CurrentProgram());
    EXPECT_EQ(defined.At(2), 0.0);
    function.data.CurrentProgram().CopyFrom(moved);
    EXPECT_EQ(defined.At(2), 20.0);

    // Each program slot keeps its own compiled form.
    function.data.programs[KZFP_SECOND].CopyFrom(defined.function.data.programs[KZFP_MAIN]);
    function.data.programs[KZFP_SECOND].Append(AS_NUMBER, 1.0);
    function.data.programs[KZFP_SECOND].Append(AS_ADD);
    // The second slot computes 20 + 1 = 21. Returning to the main slot must give 20 again, which
    // fails if the two slots share one compiled form.
    function.data.SetCurrentProgram(KZFP_SECOND);
    EXPECT_EQ(defined.At(2), 21.0);
    function.data.SetCurrentProgram(KZFP_MAIN);
    EXPECT_EQ(defined.At(2), 20.0);
}
