#include "axes/KZOptionAxes2.h"

#include <gtest/gtest.h>

TEST(KZOptionAxes2Test, Builds)
{
    KZOptionAxes2 o;
    EXPECT_EQ(o.PolarRays.GetValue(), 24);
}
