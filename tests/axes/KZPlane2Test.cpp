/*
 * Lays out a coordinate plane for given bounds and checks where values land, how the aspect rules
 * change the axes, and how points are converted, snapped and sampled. The fixture's Layout writes
 * the bounds into the shared options and passes these to the plane with the canvas's context.
 * Options therefore have to be set before Layout, and a change to them is followed by another
 * Layout before the plane is asked again. Expected positions mostly come from the axes' own
 * ValueToPixel, so the tests compare parts of one layout with each other.
 */
#include "axes/KZPlane2.h"
#include "tests/axes/AxesTestSupport.h"

#include "core/KZNumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>

using axestest::Canvas;

namespace {

class KZPlane2Test : public ::testing::Test
{
protected:
    // The plane in a 150 x 100 mm rectangle for the shown bounds.
    bool Layout(const char *x0, const char *x1, const char *y0, const char *y1, int width = 15000,
                int height = 10000)
    {
        // The bounds are texts, not numbers, so that expressions such as "-2pi" can be given.
        options.xMinShowS.SetValue(QLatin1String(x0));
        options.xMaxShowS.SetValue(QLatin1String(x1));
        options.yMinShowS.SetValue(QLatin1String(y0));
        options.yMaxShowS.SetValue(QLatin1String(y1));
        // The height comes before the 0 because y points up: the rectangle's upper edge has the
        // larger coordinate. The result tells whether the label space changed.
        return plane.Layout(0, height, width, 0, 0, 0, 0, 0, options, &canvas.dc);
    }
    // Logical units per unit of value, averaged over ten units so that rounding both ends to whole
    // units hardly shows.
    static double UnitsPerValue(const KZAxis2 &axis)
    {
        return (axis.ValueToPixel(5) - axis.ValueToPixel(-5)) / 10.0;
    }

    // Comes first among the members, so the fixed text sizes are in force before the canvas and
    // plane are built and until both are gone.
    kztest::ScopedFixedTextMeasure measure;
    Canvas canvas;
    KZOptionAxes2 options;
    KZPlane2 plane;
};

TEST_F(KZPlane2Test, AxesCrossAtZeroAndALayoutReportsChangedLabelSpace)
{
    EXPECT_TRUE(Layout("-10", "10", "-10", "10"));
    EXPECT_FALSE(Layout("-10", "10", "-10", "10"));
    EXPECT_EQ(plane.xAxis.axisStart.y(), plane.yAxis.ValueToPixel(0));
    EXPECT_EQ(plane.yAxis.axisStart.x(), plane.xAxis.ValueToPixel(0));
    EXPECT_TRUE(plane.xAxis.isHorizontal);
    EXPECT_FALSE(plane.yAxis.isHorizontal);
    // Grid lines span the requested ranges of the other axis.
    EXPECT_EQ(plane.xAxis.gridFrom, plane.yAxis.ValueToPixel(-10));
    // The grid stops at the requested 10 although the axes run on: below, 11 is still inside the
    // plane and 12 is not.
    EXPECT_EQ(plane.xAxis.gridTo, plane.yAxis.ValueToPixel(10));
    EXPECT_EQ(plane.yAxis.gridTo, plane.xAxis.ValueToPixel(10));
    EXPECT_EQ(plane.GetDeviceRect(), (KZRect{0, 10000, 15000, 0}));
    EXPECT_EQ(plane.GetXMinimum(), plane.xAxis.rangeMin);
    EXPECT_EQ(plane.GetYMaximum(), plane.yAxis.rangeMax);
    EXPECT_TRUE(plane.ContainsValue(11, -11));
    EXPECT_FALSE(plane.ContainsValue(12, 0));
    EXPECT_TRUE(Layout("-10", "10", "-2pi", "2pi")); // the pi numbers are taller
}

TEST_F(KZPlane2Test, NumbersOutsideTheRangeMoveTheVerticalAxisEnds)
{
    options.AllowBreakScales.SetValue(false);
    // The x axis cannot cross at y = 0 in either layout, so it sits at the edge nearest zero. Its
    // numbers need this space there, and the opposite end keeps just the standard gap.
    const int space = KZAxis2::MeasureHorizontalLabelSpace(-10, 10, canvas.dc, options);
    const int gap = options.StandardGap.GetValue();
    Layout("-10", "10", "1", "5");
    EXPECT_EQ(plane.yAxis.givenStart.y(), space);
    EXPECT_EQ(plane.yAxis.givenEnd.y(), 10000 - gap);
    EXPECT_EQ(plane.xAxis.axisStart.y(), plane.yAxis.givenStart.y()); // at the bottom
    Layout("-10", "10", "-5", "-1");
    EXPECT_EQ(plane.yAxis.givenStart.y(), gap);
    EXPECT_EQ(plane.yAxis.givenEnd.y(), 10000 - space);
}

// With equal ranges on a 15000 x 10000 plane the x axis has more room per unit than the y axis. By
// default it is shortened to match, while RectBias keeps it longer and widens its range past
// 11.25.
TEST_F(KZPlane2Test, EqualAspectShrinksTheLongerAxisOrWidensItsRange)
{
    options.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT);
    Layout("-10", "10", "-10", "10");
    const int shrunk = plane.xAxis.axisEnd.x() - plane.xAxis.axisStart.x();
    EXPECT_NEAR(UnitsPerValue(plane.xAxis), UnitsPerValue(plane.yAxis), 1);
    // Shortening the x axis moves its zero, so the y axis has to follow, in device coordinates as
    // well as logical ones.
    EXPECT_EQ(plane.yAxis.axisStart.x(), plane.xAxis.ValueToPixel(0));
    EXPECT_EQ(plane.yAxis.deviceStart, canvas.dc.LPtoDP(plane.yAxis.axisStart));
    EXPECT_NEAR(plane.xAxis.rangeMax, 11.25, 1e-12);

    options.RectBias.SetValue(true);
    Layout("-10", "10", "-10", "10");
    EXPECT_GT(plane.xAxis.axisEnd.x() - plane.xAxis.axisStart.x(), shrunk);
    EXPECT_GT(plane.xAxis.rangeMax, 11.25);
    EXPECT_NEAR(UnitsPerValue(plane.xAxis), UnitsPerValue(plane.yAxis), 1);

    // Only in radians while a function uses trigonometry.
    options.RectBias.SetValue(false);
    // The angle system is still degrees here, so the restriction lapses and the x axis gets its
    // larger scale back. Switching to radians is enough to restore it.
    options.RadiansOnlyAspect = true;
    Layout("-10", "10", "-10", "10");
    EXPECT_GT(UnitsPerValue(plane.xAxis), UnitsPerValue(plane.yAxis) + 10);
    options.AngleSystem.SetValue(KZAS_RADIANS);
    Layout("-10", "10", "-10", "10");
    EXPECT_NEAR(UnitsPerValue(plane.xAxis), UnitsPerValue(plane.yAxis), 1);
}

TEST_F(KZPlane2Test, FixedScaleMapsTheMeasurementPerUnit)
{
    options.ScaleRestriction.SetValue(KZSR_FIXED_SCALE);
    options.xScaleMeasurement.SetValue(500);
    options.yScaleMeasurement.SetValue(300);
    options.SizeFactor = 2;
    // 500 x 2 = 1000 and 300 x 2 = 600 units per value take 10000 and 6000 units for the ten
    // values, so both axes fit into the 30000 square.
    Layout("-5", "5", "-5", "5", 30000, 30000);
    EXPECT_NEAR(UnitsPerValue(plane.xAxis), 1000, 1);
    EXPECT_NEAR(UnitsPerValue(plane.yAxis), 600, 1);
}

TEST_F(KZPlane2Test, PolarMappingInTheThreeAngleSystems)
{
    Layout("-10", "10", "-10", "10");
    EXPECT_DOUBLE_EQ(plane.GetAngleFactor(), kDegreesPerRadian);
    EXPECT_EQ(plane.WorldToPixel(2, 90, true), plane.WorldToPixel(0, 2));
    // The last argument swaps the two coordinates before they are mapped, so here the angle comes
    // first and the radius second. It works for rectangular points too, as the next line shows.
    EXPECT_EQ(plane.WorldToPixel(90, 2, true, true), plane.WorldToPixel(0, 2));
    EXPECT_EQ(plane.WorldToPixel(3, 4, false, true), plane.WorldToPixel(4, 3));
    EXPECT_EQ(plane.WorldToPixel(KZPoint(2, 180), true, false), plane.WorldToPixel(-2, 0));
    const QPoint negative = plane.WorldToPixel(-5, 0);
    const KZPoint polar = plane.PixelToWorld(negative.x(), plane.yAxis.ValueToPixel(0), true);
    EXPECT_NEAR(polar.x, 5, 0.05);
    // The negative x axis is given as -180, not 180.
    EXPECT_NEAR(polar.y, -180.0, 1e-6);
    const QPoint diagonal = plane.WorldToPixel(3, 3);
    EXPECT_NEAR(plane.PixelToWorld(diagonal.x(), diagonal.y(), true).y, 45, 1);

    options.AngleSystem.SetValue(KZAS_GRADS);
    Layout("-10", "10", "-10", "10");
    EXPECT_DOUBLE_EQ(plane.GetAngleFactor(), kGradsPerRadian);
    // 100 grads are a right angle, as 90 degrees are above.
    EXPECT_EQ(plane.WorldToPixel(2, 100, true), plane.WorldToPixel(0, 2));
    options.AngleSystem.SetValue(KZAS_RADIANS);
    Layout("-10", "10", "-10", "10");
    EXPECT_EQ(plane.GetAngleSystem(), KZAS_RADIANS);
    EXPECT_DOUBLE_EQ(plane.GetAngleFactor(), 1.0);
}

// One point to snap and the result expected. On a polar grid a point holds the radius in x and the
// angle in y, in the chosen angle system. With rectangular set, both are rounded to the minor step
// even if the grid is polar.
struct SnapCase
{
    const char *name;
    bool polar;
    int rays;
    const char *minor; // manual minor step of both axes
    int angleSystem;
    KZPoint point;
    bool rectangular;
    KZPoint snapped;
};

// The base fixture is already a gtest Test, so the parameter comes through the interface class.
// TestWithParam would bring in a second Test base.
class KZPlane2SnapTest : public KZPlane2Test, public ::testing::WithParamInterface<SnapCase>
{
};

TEST_P(KZPlane2SnapTest, SnapsToTheGridOrItsRays)
{
    const SnapCase c = GetParam();
    options.UsePolarGrid.SetValue(c.polar);
    options.PolarRays.SetValue(c.rays);
    options.AngleSystem.SetValue(c.angleSystem);
    // The manual step counts only with the automatic one switched off.
    options.AutoxMinor.SetValue(false);
    options.AutoyMinor.SetValue(false);
    options.xMinorS.SetValue(QLatin1String(c.minor));
    options.yMinorS.SetValue(QLatin1String(c.minor));
    Layout("-10", "10", "-10", "10");
    const KZPoint p = plane.SnapToGrid(c.point, c.rectangular);
    EXPECT_NEAR(p.x, c.snapped.x, 1e-9);
    EXPECT_NEAR(p.y, c.snapped.y, 1e-6); // the angle constants carry ten digits
}

// A step of 0.5 takes 1.3 / 0.5 = 2.6 to 3 steps, or 1.5, and a step of zero falls back to whole
// units. 24 rays lie 15 degrees apart, so 50 goes to the third at 45. Four rays in radians lie
// 1.5708 apart, and 1.4 goes to the first. Without rays just the radius is rounded.
INSTANTIATE_TEST_SUITE_P(
    Cases, KZPlane2SnapTest,
    ::testing::Values(
        SnapCase{"Minor", false, 24, "0.5", 0, KZPoint(1.3, -2.2), false, KZPoint(1.5, -2.0)},
        SnapCase{"ZeroMinorWholeUnits", false, 24, "0", 0, KZPoint(1.3, -2.6), false,
                 KZPoint(1, -3)},
        SnapCase{"PolarDegrees", true, 24, "1", 0, KZPoint(2.4, 50), false, KZPoint(2, 45)},
        SnapCase{"PolarRadians", true, 4, "1", 1, KZPoint(2.6, 1.4), false,
                 KZPoint(3, 1.570796327)},
        SnapCase{"PolarAsked", true, 24, "0.5", 0, KZPoint(2.4, 50), true, KZPoint(2.5, 50)},
        SnapCase{"PolarWithoutRaysKeepsTheAngle", true, 0, "1", 0, KZPoint(2.4, 50), false,
                 KZPoint(2, 50)},
        SnapCase{"PolarZeroMinorWholeUnits", true, 24, "0", 0, KZPoint(2.6, 50), false,
                 KZPoint(3, 45)}),
    [](const auto &info) { return std::string(info.param.name); });

// Two subdivisions of the step 1 give 0.5, so 1.3 goes to 1.5 and -2.2 to -2.0. Zero subdivisions
// leave the point as it is.
TEST_F(KZPlane2Test, SnapToSubdivisionOfTheMinorStep)
{
    Layout("-10", "10", "-10", "10"); // minor step 1
    const KZPoint half = plane.SnapToSubdivision(1.3, -2.2, 2);
    EXPECT_DOUBLE_EQ(half.x, 1.5);
    EXPECT_DOUBLE_EQ(half.y, -2.0);
    const KZPoint same = plane.SnapToSubdivision(1.3, -2.2, 0);
    EXPECT_DOUBLE_EQ(same.x, 1.3);
    EXPECT_DOUBLE_EQ(same.y, -2.2);
}

TEST_F(KZPlane2Test, SamplesAndCoarseSamples)
{
    Layout("-10", "10", "-10", "10");
    std::vector<double> xs;
    // The limits lie far outside the plane. What matters is that the samples reach both ends of
    // the axis range, so a curve is not cut short.
    plane.SampleXPositions(xs, -1e9, 1e9);
    EXPECT_LE(xs.front(), plane.xAxis.rangeMin);
    EXPECT_GE(xs.back(), plane.xAxis.rangeMax);
    std::vector<double> ys;
    plane.SampleYPositions(ys, -1e9, 1e9);
    EXPECT_LE(ys.front(), plane.yAxis.rangeMin);
    EXPECT_GE(ys.back(), plane.yAxis.rangeMax);

    std::vector<KZCoarseSample> coarse;
    plane.BuildCoarseXSamples(coarse);
    const int length = plane.xAxis.axisEnd.x() - plane.xAxis.axisStart.x();
    // One sample at the start and one more for each full 70 units, so a length of 10000 would give
    // 142 + 1 = 143. They run along x alone, which is why the world y stays empty.
    ASSERT_EQ(int(coarse.size()), length / 70 + 1);
    EXPECT_EQ(coarse[1].device, QPoint(plane.xAxis.axisStart.x() + 70, 0));
    EXPECT_NEAR(coarse[0].world.x, plane.xAxis.rangeMin, 1e-9);
    EXPECT_EQ(coarse[0].world.y, kEmptyValue);

    // At one sample per 70 units this width would ask for about 28 million, so the count has to
    // stop at the limit. The width still fits an int.
    plane.Layout(0, 1000000, 2000000000, 0, 0, 0, 0, 0, options, &canvas.dc);
    plane.BuildCoarseXSamples(coarse);
    EXPECT_EQ(coarse.size(), size_t(KZPlane2::kMaxCoarseSamples));
}

TEST_F(KZPlane2Test, LayoutWithoutAContextMeasuresOnTheScreen)
{
    options.SizeFactor = 1;
    EXPECT_TRUE(plane.Layout(0, 10000, 15000, 0, 0, 0, 0, 0, options, nullptr));
    // 1.3 x 388 + 150 = 654.4, cut to 654.
    EXPECT_EQ(plane.xLabelSpace, int(1.3 * 388 + 150));
}

} // namespace
