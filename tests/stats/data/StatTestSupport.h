#pragma once

#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatCompatibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace stattest {

// Agreement to about twelve significant digits, or absolutely near zero.
inline ::testing::AssertionResult Close(double actual, double expected)
{
    const double tolerance = 1e-10 * std::max(1.0, std::fabs(expected));
    if (std::fabs(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << actual << " expected " << expected
                                         << " (difference " << actual - expected << ")";
}

// As Close, also allowing for the rounding of values of the given magnitude: a mean of values
// near 1e9 is known only to about 1e-7, and so are the deviations from it.
inline ::testing::AssertionResult CloseForData(double actual, double expected, double magnitude)
{
    if (std::fabs(actual - expected) <= 8 * 2.2e-16 * magnitude)
        return ::testing::AssertionSuccess();
    return Close(actual, expected);
}

// Cells from row 0 on.
template <typename Cells> void Fill(KZStatColumn &column, const Cells &cells)
{
    int row = 0;
    for (const auto &cell : cells)
        column.SetCell(row++, cell.value, cell.frequency);
}

inline void FillValues(KZStatColumn &column, const std::vector<double> &values)
{
    int row = 0;
    for (double v : values)
        column.SetCell(row++, v, 1);
}

// Sets the process-wide conventions for one test and puts the defaults back afterwards.
class ConventionsTest : public ::testing::Test
{
protected:
    ~ConventionsTest() override { KZStatCompatibility::ResetGlobalForTesting(); }

    static void Use(int quartile, int percentile)
    {
        KZStatCompatibility::Global().CalcQuartile = quartile;
        KZStatCompatibility::Global().CalcPercentile = percentile;
    }
};

} // namespace stattest
