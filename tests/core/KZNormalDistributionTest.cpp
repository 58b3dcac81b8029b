/*
 * Checks the two tails and the density of the normal distribution against reference values, where
 * the computation changes method, and for symmetry. NormalIntegral returns all three together, and
 * the single-tail functions must agree with it exactly.
 */
#include "core/KZNormalDistribution.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(KZNormalDistribution, KnownValues)
{
    const KZNormalIntegralResult zero = NormalIntegral(0.0);
    EXPECT_DOUBLE_EQ(zero.lower, 0.5);
    EXPECT_DOUBLE_EQ(zero.upper, 0.5);
    // This is about 1.6e-11 below 1/sqrt(2 * pi). EXPECT_DOUBLE_EQ allows only a few units in the
    // last place, so the more exact constant would fail here.
    EXPECT_DOUBLE_EQ(zero.density, 0.398942280385);

    // Reference tails of the exact distribution; the approximation holds to about 1e-9.
    const struct {
        double x;
        double lower;
    } cases[] = {
        {-1.96, 0.024997895148220435}, {1.0, 0.8413447460685429}, {1.28, 0.8997274320455579},
        {2.5, 0.9937903346742238},     {-4.0, 3.1671241833119965e-05}, {6.0, 0.9999999990134123},
    };
    for (const auto &c : cases) {
        const KZNormalIntegralResult r = NormalIntegral(c.x);
        EXPECT_NEAR(r.lower, c.lower, 1e-9) << c.x;
        EXPECT_NEAR(r.upper, 1.0 - c.lower, 1e-9) << c.x;
        EXPECT_NEAR(r.density, std::exp(-c.x * c.x / 2) / std::sqrt(2 * M_PI), 1e-11) << c.x;
        EXPECT_EQ(NormalLowerTail(c.x), r.lower);
        EXPECT_EQ(NormalUpperTail(c.x), r.upper);
    }
}

TEST(KZNormalDistribution, BranchesMeetAtTheirBoundaries)
{
    // 1.28 switches from the rational form to the continued fraction.
    EXPECT_NEAR(NormalUpperTail(1.28), NormalUpperTail(std::nextafter(1.28, 2.0)), 2e-12);

    // 12.7 itself still computes a tail; just beyond it everything is exactly 0.
    const KZNormalIntegralResult at = NormalIntegral(12.7);
    EXPECT_GT(at.upper, 0.0);
    EXPECT_GT(at.density, 0.0);
    const KZNormalIntegralResult beyond = NormalIntegral(12.7000001);
    // Exact comparisons are right here, since these are fixed results and not small computed
    // tails.
    EXPECT_EQ(beyond.lower, 1.0);
    EXPECT_EQ(beyond.upper, 0.0);
    EXPECT_EQ(beyond.density, 0.0);
    const KZNormalIntegralResult below = NormalIntegral(-12.7000001);
    EXPECT_EQ(below.lower, 0.0);
    EXPECT_EQ(below.upper, 1.0);
}

TEST(KZNormalDistribution, TailsAreSymmetric)
{
    // The points lie on, between and beyond the boundaries 1.28 and 12.7; at 20 both sides are
    // exactly 0.
    for (double x : {0.3, 1.28, 1.5, 3.0, 8.0, 12.7, 20.0})
        EXPECT_DOUBLE_EQ(NormalLowerTail(-x), NormalUpperTail(x)) << x;
}
