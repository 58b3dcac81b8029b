/*
 * Feeds senseless options and data to a plane and to triangular axes, and checks that layout and
 * drawing finish in bounded time. Each case fills a fresh option record through its callback; one
 * test body then runs it over the four pairings of lines or dots with a rectangular or polar grid.
 * Options have to be set before Layout, and Layout has to run before Draw. A case passes when both
 * axis ranges are finite, the list of sample positions stays short and the whole run ends within
 * ten seconds.
 */
#include "axes/KZPlane2.h"
#include "axes/KZTriangularAxes.h"
#include "tests/axes/AxesTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cmath>
#include <functional>
#include <limits>

using axestest::Canvas;

namespace {

// Serves as bad data in one case and as the ends of an endless sample window in the test body.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct BadCase
{
    const char *name;
    // Runs on a record whose grid is already switched on, so a case states just what differs from
    // that.
    std::function<void(KZOptionAxes2 &)> set;
    // Data bounds for Layout. They matter to a case that turns on automatic bounds; the others
    // leave them at 0.
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // In the order left, top, right, bottom, with y growing upward: 10500 is above 500. The box is
    // 15000 by 10000 units, which is 150 by 100 mm.
    KZRect box = {500, 10500, 15500, 500};
};

class KZAxesBadInputTest : public ::testing::TestWithParam<BadCase>
{
};

// Typed and stored values that make no sense still lay out and draw, in bounded time, with
// every position the plane gives finite.
TEST_P(KZAxesBadInputTest, LaysOutAndDrawsInBoundedTime)
{
    const BadCase c = GetParam();
    KZOptionAxes2 options;
    options.ShowGrid.SetValue(true);
    c.set(options);
    Canvas canvas;
    QElapsedTimer timer;
    // One clock covers the four plane rounds and the triangle together.
    timer.start();
    for (bool dots : {false, true}) {
        options.ShowGridDots.SetValue(dots);
        for (bool polar : {false, true}) {
            options.UsePolarGrid.SetValue(polar);
            // A new plane for each round keeps the state of an earlier layout from hiding a bad
            // one.
            KZPlane2 plane;
            plane.Layout(c.box.left, c.box.top, c.box.right, c.box.bottom, c.xmin, c.xmax, c.ymin,
                         c.ymax, options, &canvas.dc);
            plane.Draw(canvas.dc);
            EXPECT_TRUE(std::isfinite(plane.xAxis.rangeMin) && std::isfinite(plane.xAxis.rangeMax));
            EXPECT_TRUE(std::isfinite(plane.yAxis.rangeMin) && std::isfinite(plane.yAxis.rangeMax));
            std::vector<double> positions;
            // The window has no ends, so the bound on the list must come from the plane itself.
            plane.SampleYPositions(positions, -kInf, kInf);
            EXPECT_LE(positions.size(), 1601u);
        }
    }
    KZTriangularAxes triangle;
    triangle.Layout(c.box.left, c.box.top, c.box.right, c.box.bottom, options,
                    KZTriangularAxesTitles(), &canvas.dc);
    triangle.Draw(canvas.dc);
    EXPECT_LT(timer.elapsed(), 10000);
}

// Readable numbers can still overflow on the way: -1e308 and 1e308 are both valid doubles, but
// their distance, 2e308, is infinite. A step of 1e-300 between the default bounds -10 and 10 would
// ask for 2e301 ticks, more than a loop could ever finish.
INSTANTIATE_TEST_SUITE_P(
    Cases, KZAxesBadInputTest,
    ::testing::Values(
        BadCase{"UnreadableTexts",
                [](KZOptionAxes2 &o) {
                    o.xMinShowS.SetValue(QStringLiteral("abc"));
                    o.yMaxShowS.SetValue(QStringLiteral("1/0"));
                    o.AutoxMajor.SetValue(false);
                    o.xMajorS.SetValue(QStringLiteral("??"));
                }},
        BadCase{"ZeroAndNegativeSteps",
                [](KZOptionAxes2 &o) {
                    o.AutoxMajor.SetValue(false);
                    o.AutoxMinor.SetValue(false);
                    o.AutoyMajor.SetValue(false);
                    o.xMajorS.SetValue(QStringLiteral("0"));
                    o.xMinorS.SetValue(QStringLiteral("-1"));
                    o.yMajorS.SetValue(QStringLiteral("-0.5"));
                }},
        BadCase{"TinySteps",
                [](KZOptionAxes2 &o) {
                    o.AutoxMajor.SetValue(false);
                    o.AutoyMinor.SetValue(false);
                    o.xMajorS.SetValue(QStringLiteral("1e-300"));
                    o.yMinorS.SetValue(QStringLiteral("0.000000001"));
                }},
        BadCase{"HugeBounds",
                [](KZOptionAxes2 &o) {
                    o.xMinShowS.SetValue(QStringLiteral("-1e308"));
                    o.xMaxShowS.SetValue(QStringLiteral("1e308"));
                    o.yMinShowS.SetValue(QStringLiteral("1e200"));
                    o.yMaxShowS.SetValue(QStringLiteral("1e201"));
                }},
        BadCase{"DataThatIsNotANumber",
                [](KZOptionAxes2 &o) {
                    // Automatic bounds let the NaN and infinite data reach the layout; typed
                    // bounds would take their place.
                    o.AutoMinx.SetValue(true);
                    o.AutoMaxx.SetValue(true);
                    o.AutoMiny.SetValue(true);
                    o.AutoMaxy.SetValue(true);
                    o.yLogScale.SetValue(true);
                },
                std::nan(""), kInf, -kInf, 1e300},
        BadCase{"LogAxisOverAHugeRange",
                [](KZOptionAxes2 &o) {
                    o.AutoMiny.SetValue(true);
                    o.AutoMaxy.SetValue(true);
                    o.yLogScale.SetValue(true);
                    o.xLogScale.SetValue(true);
                },
                0, 0, 1e-300, 1e300},
        BadCase{"BoxTooSmallForItsLabels", [](KZOptionAxes2 &) {}, 0, 0, 0, 0, {0, 100, 100, 0}},
        BadCase{"ReversedBox",
                [](KZOptionAxes2 &o) { o.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT); },
                0,
                0,
                0,
                0,
                {15000, 0, 0, 10000}},
        BadCase{"FixedScaleInAnEmptyBox",
                [](KZOptionAxes2 &o) { o.ScaleRestriction.SetValue(KZSR_FIXED_SCALE); },
                0,
                0,
                0,
                0,
                {500, 500, 500, 500}},
        BadCase{"HugeFontsAndSizes",
                [](KZOptionAxes2 &o) {
                    KZLogFont font;
                    // The smallest int has no positive counterpart, so code that negates it or
                    // takes its absolute value as an int overflows.
                    font.size = std::numeric_limits<int>::min();
                    o.ScaleFont.SetValue(font);
                    font.size = std::numeric_limits<int>::max();
                    o.AxisFont.SetValue(font);
                    o.MajorDotSize.SetValue(32767);
                    o.SizeFactor = 1e6;
                }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
