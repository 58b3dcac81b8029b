/*
 * Checks the helpers that turn doubles into ints and compare doubles within a tolerance.
 */
#include "core/KZNumeric.h"

#include <gtest/gtest.h>

#include <limits>

TEST(KZNumeric, SaturateToIntClampsEveryDouble)
{
    // Converting NaN or an out-of-range double to int is undefined in C++, so these inputs need
    // fixed answers: the nearer limit, or 0 for NaN.
    const struct {
        double in;
        int out;
    } cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SaturateToInt(c.in), c.out) << c.in;
}

TEST(KZNumeric, RoundToIntRoundsHalvesUp)
{
    EXPECT_EQ(RoundToInt(2.5), 3);
    // The half goes up to -2, not away from zero to -3.
    EXPECT_EQ(RoundToInt(-2.5), -2);
    EXPECT_EQ(RoundToInt(-2.6), -3);
    EXPECT_EQ(RoundToInt(1e20), std::numeric_limits<int>::max());
}

TEST(KZNumeric, IsNearlyEqualIncludesTheTolerance)
{
    EXPECT_TRUE(IsNearlyEqual(1.0, 1.0, 0.0));
    // The difference is exactly 0.5, so equality with the tolerance counts.
    EXPECT_TRUE(IsNearlyEqual(1.0, 1.5, 0.5));
    EXPECT_FALSE(IsNearlyEqual(0.0, 1e-7, 1e-8));
}
