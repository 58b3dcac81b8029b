#include "AlgebraTestSupport.h"

#include "algebra/KZFunction3.h"

#include <gtest/gtest.h>

using algebratest::ScopedLocale;
using algebratest::TestPlane;

namespace {

// A window one unit wide at 1e15, where a hundredth of a sample gap is below the resolution
// of x; the axes would not lay one out, the function engine must still end.
class FarPlane : public TestPlane
{
public:
    double GetXMinimum() const override { return 1e15; }
    double GetXMaximum() const override { return 1e15 + 1; }
    void SampleXPositions(std::vector<double> &positions, double, double) const override
    {
        positions.clear();
        for (int i = 0; i <= 16; ++i)
            positions.push_back(1e15 + i / 16.0);
    }
    bool ContainsValue(double x, double y) const override
    {
        return x >= GetXMinimum() && x <= GetXMaximum() && y >= GetYMinimum() &&
               y <= GetYMaximum();
    }
};

} // namespace

TEST(KZFunctionSampleFar, EdgeRefinementEndsBelowTheResolutionOfItsVariable)
{
    const ScopedLocale locale;
    FarPlane plane;
    KZFunction3 function(&plane);
    function.data.definitionText = QStringLiteral("y=a(x-b)");
    function.Define();
    function.data.constants.ranges[KZFunctionConstantRanges::kA].value = 100;
    function.data.constants.ranges[KZFunctionConstantRanges::kB].value = 1e15 + 0.5;
    function.data.domain.upper = 2e15;
    function.ClipDomain();
    function.Resample();
    const auto &samples = function.CurrentSamples();
    ASSERT_EQ(samples.size(), 17u);
    int visible = 0;
    for (const KZFunctionSample &sample : samples)
        visible += sample.visible ? 1 : 0;
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, 17);
}
