#pragma once

#include "core/KZPoint.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kztest {

// Both coordinates within tolerance, with the two points in the failure message.
inline ::testing::AssertionResult PointNear(const KZPoint &actual, const KZPoint &expected,
                                            double tolerance = 1e-6)
{
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance << " of ("
           << expected.x << ", " << expected.y << ")";
}

inline bool IsFinitePoint(const KZPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Shape queries read the process-wide settings and the attraction options: every test starts
// from their defaults, with the options' names in the string table.
class AttractionOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelSettings();
        RegisterAttractionStrings();
        ResetAttractOptions();
        AttractOptions().SetDefaultAttractOptions();
    }
    void TearDown() override
    {
        ResetAttractOptions();
        ResetModelSettings();
    }
};

} // namespace kztest
