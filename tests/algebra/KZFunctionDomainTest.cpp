/*
 * Tests how domain texts such as -2<x<=5 or [0, 5) become bounds. ParseDomainText returns the
 * bounds of a function and also stores them in data.domain, while KZFunctionDomain parses sets on
 * a number line and can exclude a single point. Both take constants such as a and b from their own
 * ranges, so the tests set these before parsing. The last test runs the token searches of
 * ProgramQueries on small programs built by hand.
 */
#include "AlgebraTestSupport.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionDomain.h"
#include "algebra/ProgramQueries.h"

#include <gtest/gtest.h>

using algebratest::ScopedLocale;
using algebratest::TestPlane;

namespace {

// Twice 3.141592654, which is pi rounded to nine places.
constexpr double kTwoPi = 6.283185308;

struct DomainCase
{
    const char *text;
    bool valid;
    double lower = 0;
    // The tables write the kinds as numbers: 1 is the default bound of 100000 in either direction,
    // 6 an end that belongs to the range, 7 an end that does not, and 0 comes from angle brackets
    // as in <0, 10>.
    int lowerKind = 0;
    double upper = 0;
    int upperKind = 0;
};

void ExpectBounds(const KZDomainBounds &bounds, const DomainCase &c)
{
    EXPECT_EQ(bounds.valid, c.valid) << c.text;
    // Cases with a rejected text list no bounds, so there is nothing further to compare.
    if (!c.valid)
        return;
    EXPECT_NEAR(bounds.lower, c.lower, 1e-9) << c.text;
    EXPECT_EQ(bounds.lowerKind, c.lowerKind) << c.text;
    EXPECT_NEAR(bounds.upper, c.upper, 1e-9) << c.text;
    EXPECT_EQ(bounds.upperKind, c.upperKind) << c.text;
}

ASExecArray Program(std::initializer_list<int> codes)
{
    ASExecArray program;
    for (int code : codes)
        program.Append(code);
    return program;
}

} // namespace

TEST(KZFunctionDomain, InequalitiesAndIntervalsOfAFunction)
{
    const ScopedLocale locale;
    const DomainCase cases[] = {
        {"x>2", true, 2, 7, 100000, 1},
        {"2>=x", true, -100000, 1, 2, 6},
        {"x<=-1", true, -100000, 1, -1, 6},
        {"3<x", true, 3, 7, 100000, 1},
        {"-2<x<=5", true, -2, 7, 5, 6},
        {"5>=x>-2", true, -2, 7, 5, 6},
        {"5>x>=-2", true, -2, 6, 5, 7},
        {"0<=t<=2pi", true, 0, 6, kTwoPi, 6},
        {"x>2pi", true, kTwoPi, 7, 100000, 1},
        {"x>a", true, 3, 7, 100000, 1},
        {"5<x<2", false},
        {"1<x>0", false},
        {"x>ln(0)", false},
        {"x^2>1", false},
        {"x>x-1", false},
        {"x+y>0", false},
        {"x>", false},    // no bound is no bound of 0
        {"x>arg", false}, // a word the compiler does not know
        {"x<1<2<3", false},
        {"[0, 5)", true, 0, 6, 5, 7},
        {"(-1, 1)", true, -1, 7, 1, 7},
        {"<0, 10>", true, 0, 0, 10, 0},
        {"[5, 0]", true, 5, 6, 0, 6}, // reversed bounds are kept as they are
        {"(ln(0), 1)", false},
        {"5", true, -100000, 1, 100000, 1}, // no variable and no interval: the default
        {"", true, -100000, 1, 100000, 1},
    };
    for (const DomainCase &c : cases) {
        KZFunction3 function;
        // Gives the text x>a its lower bound of 3. The value has to be in place before parsing,
        // which is when the bound is worked out.
        function.data.constants.ranges[KZFunctionConstantRanges::kA].value = 3.0;
        const KZDomainBounds bounds = function.ParseDomainText(QString::fromLatin1(c.text));
        ExpectBounds(bounds, c);
        EXPECT_EQ(function.data.domain.valid, bounds.valid) << c.text;
        EXPECT_EQ(function.data.domain.lower, bounds.lower) << c.text;
    }
}

TEST(KZFunctionDomain, NaturalRangesOfPolarAndParametricFunctions)
{
    const ScopedLocale locale;
    TestPlane degrees(KZAS_DEGREES);
    TestPlane radians(KZAS_RADIANS);
    TestPlane grads(KZAS_GRADS);
    const struct
    {
        KZFunctionPlane *plane;
        bool polar;
        bool inverse;
        bool xOfT;
        bool angles;
        // Compared exactly, so the radian turn has to be 6.2832 and not a more precise 2 pi. Polar
        // functions get one full turn in the plane's unit, or 10 when inverse. Parametric ones get
        // 20, or a full turn when they use angle functions.
        double upper;
    } cases[] = {
        {&degrees, true, false, false, false, 360},   {&radians, true, false, false, false, 6.2832},
        {&grads, true, false, false, false, 400},     {&degrees, true, true, false, false, 10},
        {&degrees, false, false, true, true, 360},    {&degrees, false, false, true, false, 20},
        {nullptr, true, false, false, false, 6.2832},
    };
    for (const auto &c : cases) {
        KZFunction3 function(c.plane);
        function.bits.isPolar = c.polar;
        function.bits.isInverse = c.inverse;
        function.bits.hasXOfT = c.xOfT;
        function.data.usesAngleFunctions = c.angles;
        const KZDomainBounds bounds = function.ParseDomainText(QString());
        EXPECT_EQ(bounds.lower, 0.0);
        EXPECT_EQ(bounds.upper, c.upper);
        EXPECT_EQ(bounds.lowerKind, KZDE_NATURAL);
        EXPECT_EQ(bounds.upperKind, KZDE_NATURAL);
    }

    // A given range replaces the natural one, and its ends show no marks on the function.
    KZFunction3 parametric(&degrees);
    parametric.bits.hasXOfT = true;
    // The plane measures in degrees, yet 2pi stays the plain number 6.283 and is not turned into
    // 360.
    const KZDomainBounds bounds = parametric.ParseDomainText(QStringLiteral("0<=t<=2pi"));
    EXPECT_NEAR(bounds.upper, kTwoPi, 1e-9);
    EXPECT_EQ(bounds.upperKind, KZDE_CLOSED);
    EXPECT_EQ(parametric.data.domain.lowerKind, KZDE_NATURAL);
    EXPECT_EQ(parametric.data.domain.upperKind, KZDE_NATURAL);
}

TEST(KZFunctionDomain, NumberLineSets)
{
    const ScopedLocale locale;
    const DomainCase cases[] = {
        {"x=3", true, 3, 6, 3, 6},
        {"x!=3", true, 3, 7, 3, 7},
        {"3=x", false},
        {"y>2", false}, // the variable is taken to be x
        {"x>=1", true, 1, 6, 100000, 1},
        {"-1<x<b", true, -1, 7, 4, 7},
        {"x=1<2", false},
        {"[1, 2)", true, 1, 6, 2, 7},
        {"(arg, 1)", false},
    };
    for (const DomainCase &c : cases) {
        KZFunctionDomain domain;
        domain.constants.ranges[KZFunctionConstantRanges::kB].value = 4.0;
        domain.Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(domain.text, QString::fromLatin1(c.text));
        ExpectBounds(domain.bounds, c);
        // QByteArray compares characters, where two char pointers would compare addresses. Both
        // x=3 and x!=3 have their two bounds at 3; this flag and the open ends tell them apart.
        EXPECT_EQ(domain.excludedPoint, QByteArray(c.text) == "x!=3") << c.text;
    }

    // A new parse starts from the defaults.
    KZFunctionDomain domain;
    domain.Parse(QStringLiteral("x!=3"));
    // x<1 gives an upper bound alone, so a lower bound of 3 left over from x!=3 would show up
    // here.
    domain.Parse(QStringLiteral("x<1"));
    EXPECT_FALSE(domain.excludedPoint);
    EXPECT_EQ(domain.bounds.lower, -100000.0);
    EXPECT_EQ(domain.bounds.lowerKind, KZDE_DEFAULT);
}

TEST(KZFunctionDomain, ProgramQueries)
{
    const ASExecArray chain = Program({AS_NUMBER, AS_LESS, AS_X, AS_LESS_EQUAL, AS_NUMBER});
    EXPECT_EQ(FindFirstInequality(chain), 1);
    EXPECT_EQ(CountInequalities(chain), 2);
    // Equals and not-equals count as relations but not as inequalities, so this program has two of
    // the first and none of the second. Positions count from 0.
    const ASExecArray equal = Program({AS_X, AS_EQUAL, AS_NUMBER, AS_NOT_EQUAL, AS_NUMBER});
    EXPECT_EQ(FindFirstInequality(equal), kNoPosition);
    EXPECT_EQ(CountInequalities(equal), 0);
    EXPECT_EQ(FindFirstRelation(equal), 1);
    EXPECT_EQ(CountRelations(equal), 2);
    // The result is the variable's token code, 0 when none qualifies, as with r, and -1 when two
    // different ones occur. Theta used twice is still one variable.
    EXPECT_EQ(FindDomainVariable(chain), AS_X);
    EXPECT_EQ(FindDomainVariable(Program({AS_THETA, AS_THETA})), AS_THETA);
    EXPECT_EQ(FindDomainVariable(Program({AS_NUMBER, AS_R})), 0);
    EXPECT_EQ(FindDomainVariable(Program({AS_T, AS_ADD, AS_Y})), -1);
    // Exactly one of x and y has to occur: both give false, and so does neither. A t beside y
    // makes no difference.
    EXPECT_TRUE(HasOneOfXY(Program({AS_Y, AS_T})));
    EXPECT_FALSE(HasOneOfXY(Program({AS_Y, AS_X})));
    EXPECT_FALSE(HasOneOfXY(Program({AS_T})));
}
