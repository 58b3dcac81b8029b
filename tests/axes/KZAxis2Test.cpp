/*
 * Checks the numbers an axis works out in Layout: its range, step texts, breaks, decades and the
 * mapping between values and positions. The fixture lays out one axis from typed bounds or data,
 * and the tests read its fields afterwards. Fixed text measures make the room for labels and
 * titles exact. Fitting to a scale and building sample positions are checked on top of that, the
 * latter on axes whose fields are set by hand without a layout. An option change takes effect at
 * the next Layout, so tests lay out again after each one.
 */
#include "axes/KZAxis2.h"
#include "tests/axes/AxesTestSupport.h"

#include "core/KZNumeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using axestest::Canvas;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFontHeight = 388; // the default font's size, as the fixed measures give it

class KZAxis2Test : public ::testing::Test
{
protected:
    // A horizontal axis across the canvas for the shown bounds.
    KZAxis2 &Horizontal(const char *lower, const char *upper, double lo = 0, double hi = 0,
                        bool isLog = false)
    {
        // The texts give the bounds unless the automatic flags are on; then lo and hi do.
        options.xMinShowS.SetValue(QLatin1String(lower));
        options.xMaxShowS.SetValue(QLatin1String(upper));
        axis.Layout(1000, 5000, 11000, 5000, lo, hi, false, isLog, canvas.dc, options);
        return axis;
    }

    // Declared before the other members, so it is in force while they are built and is removed
    // after they are gone.
    kztest::ScopedFixedTextMeasure measure;
    Canvas canvas;
    KZOptionAxes2 options;
    KZAxis2 axis;
};

// A margin of one sixteenth of the range is added beyond an end, except at zero or at a break.
// From -10 to 10 the margin is 20 / 16 = 1.25, giving 11.25. From 2 to 8 without breaks, zero is
// included and the top becomes 8 + 8 / 16 = 8.5. From 990 to 1000 with a break, the lower end
// stays and the top becomes 1000.625.
struct LayoutCase
{
    const char *name;
    const char *lower;
    const char *upper;
    bool allowBreaks;
    // With -1000 to -990 from the data the axis runs on to 0 unbroken, although the same bounds
    // typed as texts do break it.
    bool automatic; // both bounds from the data
    double lo, hi;
    // Equal bounds of 3 are widened to (3 + 1) x 1.1 = 4.4 before the margin. Bounds of 5 and -5
    // are not swapped: the top becomes (5 + 1) x 1.1 = 6.6.
    double rangeMin, rangeMax;
    // Steps are compared as texts because a step such as "pi/3" is kept as written. On the wide pi
    // range the major step is larger than the whole range.
    const char *major;
    const char *minor;
    bool broken;
};

class KZAxis2LayoutTest : public KZAxis2Test, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(KZAxis2LayoutTest, BoundsMarginsStepsAndBreaks)
{
    const LayoutCase c = GetParam();
    options.AllowBreakScales.SetValue(c.allowBreaks);
    options.AutoMinx.SetValue(c.automatic);
    options.AutoMaxx.SetValue(c.automatic);
    Horizontal(c.lower, c.upper, c.lo, c.hi);
    // Pi is taken as 3.141592654 in the expected values. At 45 pi the exact constant would differ
    // by about 2e-8 and miss this tolerance.
    EXPECT_NEAR(axis.rangeMin, c.rangeMin, 1e-9);
    EXPECT_NEAR(axis.rangeMax, c.rangeMax, 1e-9);
    EXPECT_EQ(axis.majorText, QLatin1String(c.major));
    EXPECT_EQ(axis.minorText, QLatin1String(c.minor));
    EXPECT_EQ(axis.isBroken, c.broken);
}

// Steps are chosen from the bounds after zero is included, before the margins.
INSTANTIATE_TEST_SUITE_P(
    Cases, KZAxis2LayoutTest,
    ::testing::Values(
        LayoutCase{"Symmetric", "-10", "10", true, false, 0, 0, -11.25, 11.25, "5", "1", false},
        LayoutCase{"ZeroIncluded", "2", "8", false, false, 0, 0, 0, 8.5, "2", "0.5", false},
        LayoutCase{"Sixteen", "0", "16", true, false, 0, 0, 0, 17, "5", "1", false},
        LayoutCase{"BrokenFarFromZero", "990", "1000", true, false, 0, 0, 990, 1000.625, "2", "0.5",
                   true},
        LayoutCase{"NegativeDataNotBroken", "", "", true, true, -1000, -990, -1062.5, 0, "200",
                   "50", false},
        LayoutCase{"EqualBounds", "3", "3", false, false, 0, 0, 0, 4.4 * 17 / 16, "1", "0.2",
                   false},
        // (upper + 1) x 1.1 is no larger bound here: lower + max(1, 0.1 |lower|) is.
        LayoutCase{"EqualNegativeBounds", "-20", "-20", false, false, 0, 0, -21.25, 0, "5", "1",
                   false},
        LayoutCase{"ReversedBounds", "5", "-5", false, false, 0, 0, 0, 6.6 * 17 / 16, "1", "0.2",
                   false},
        LayoutCase{"PiMaximum", "-2pi", "2pi", true, false, 0, 0, -2.25 * 3.141592654,
                   2.25 * 3.141592654, "pi", "pi/3", false},
        LayoutCase{"DegreeMaximum", "0", "360", true, false, 0, 0, 0, 382.5, "60", "30", false},
        LayoutCase{"NotADegreeMaximum", "0", "365", true, false, 0, 0, 0, 365 * 17.0 / 16, "50",
                   "10", false},
        LayoutCase{"WidePiRange", "-40pi", "40pi", true, false, 0, 0, -45 * 3.141592654,
                   45 * 3.141592654, "100000000000000000000000000000000000000000", "2pi", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KZAxis2Test, ALaterLayoutChoosesItsStepsFromItsOwnBounds)
{
    Horizontal("-10", "10");
    // The same axis object is laid out a second time. The steps 5 and 1 of the first layout must
    // not be kept.
    Horizontal("0", "1000");
    EXPECT_EQ(axis.majorText, "200");
    EXPECT_EQ(axis.minorText, "50");
}

TEST_F(KZAxis2Test, ManualStepsAndTableFlags)
{
    options.AutoxMajor.SetValue(false);
    options.xMajorS.SetValue(QStringLiteral("pi/2"));
    Horizontal("-2pi", "2pi");
    EXPECT_EQ(axis.majorText, "pi/2");
    EXPECT_EQ(axis.minorText, "pi/3"); // still automatic: two rows below the table's "pi"
    EXPECT_TRUE(axis.piSteps);
    EXPECT_FALSE(axis.degreeSteps);
    // The digits of 36 begin those of 360, yet they give no degree steps.
    Horizontal("0", "36");
    EXPECT_FALSE(axis.degreeSteps);
    Horizontal("0", "90");
    // The flag follows the bound even though the major step is still the manual "pi/2".
    EXPECT_TRUE(axis.degreeSteps);
}

TEST_F(KZAxis2Test, BrokenAxisLeavesRoomForTheBreak)
{
    Horizontal("990", "1000");
    // The break sits at the end nearer zero: the start for positive bounds, the end for negative
    // ones. The drawn part of the axis begins after the room left for it.
    EXPECT_EQ(axis.breakPoint, axis.givenStart);
    EXPECT_EQ(axis.axisStart.x(), axis.givenStart.x() + 900);
    options.SizeFactor = 2;
    Horizontal("990", "1000");
    EXPECT_EQ(axis.axisStart.x(), axis.givenStart.x() + 1800);
    // Set back because the next layout reads it again.
    options.SizeFactor = 1;
    Horizontal("-1000", "-990");
    EXPECT_TRUE(axis.isBroken);
    EXPECT_EQ(axis.breakPoint, axis.givenEnd);
}

TEST_F(KZAxis2Test, LogAxisMapsTheDecadesIntoTheLastPartOfTheAxis)
{
    options.AutoMinx.SetValue(true);
    options.AutoMaxx.SetValue(true);
    Horizontal("", "", 0.5, 500, true);
    // The range of a log axis starts at 0, while the smallest data value is kept separately in
    // dataMin.
    EXPECT_EQ(axis.rangeMin, 0);
    EXPECT_EQ(axis.dataMin, 0.5);
    // The margin comes first: 500 + 31.25 = 531.25, and half as much again is 796.875.
    EXPECT_NEAR(axis.rangeMax, 1.5 * (500 + 500.0 / 16), 1e-9);
    // The lowest mapped value is exp(ln 0.5 - 0.4), about 0.335. It lands 5 percent along the
    // axis.
    EXPECT_NEAR(axis.logLower, std::log(0.5) - 0.4, 1e-12);
    EXPECT_EQ(axis.topDecade, 5);    // "100"
    EXPECT_EQ(axis.bottomDecade, 2); // "0.1"
    EXPECT_FALSE(axis.isBroken);
    const int at500 = axis.ValueToPixel(500);
    EXPECT_GT(at500, axis.ValueToPixel(0.5));
    EXPECT_LT(at500, axis.axisEnd.x());
    EXPECT_EQ(axis.ValueToPixel(std::exp(axis.logLower)),
              RoundToInt(0.05 * (axis.axisEnd.x() - axis.axisStart.x()) + axis.axisStart.x()));
    // Negative values have no logarithm, and 0.001 lies below the lowest mapped value, so neither
    // has a position.
    EXPECT_EQ(axis.ValueToPixel(-1), kNoPosition);
    EXPECT_EQ(axis.ValueToPixel(0.001), kNoPosition);
    EXPECT_NEAR(axis.PixelToValue(at500), 500, 3);
    // Beyond the end of the axis the answer is -1, which no value on a log axis can be.
    EXPECT_EQ(axis.PixelToValue(axis.axisEnd.x() + 10), -1);
}

TEST_F(KZAxis2Test, LinearMappingAndItsEnds)
{
    // A title would take room at the end of the axis.
    options.xNotate.SetValue(QString());
    Horizontal("-10", "10");
    const int s = axis.axisStart.x();
    const int e = axis.axisEnd.x();
    EXPECT_EQ(axis.ValueToPixel(axis.rangeMin), s);
    EXPECT_EQ(axis.ValueToPixel(axis.rangeMax), e);
    EXPECT_NEAR(axis.ValueToPixel(0), (s + e) / 2, 1);
    // Values outside the range stop at the given ends, not at the ends of the drawn axis, so a
    // curve leaving the range still gets a usable position. NaN has no side to go to and gives
    // kNoPosition.
    EXPECT_EQ(axis.ValueToPixel(-100), axis.givenStart.x());
    EXPECT_EQ(axis.ValueToPixel(100), axis.givenEnd.x());
    EXPECT_EQ(axis.ValueToPixel(std::nan("")), kNoPosition);
    EXPECT_NEAR(axis.PixelToValue(axis.ValueToPixel(3.3)), 3.3, 0.01);
    EXPECT_EQ(axis.PointOnAxis(0), QPoint(axis.ValueToPixel(0), 5000));
    // Ticks are limited to the requested range.
    EXPECT_EQ(axis.firstTickPos, axis.ValueToPixel(-10));
    EXPECT_EQ(axis.lastTickPos, axis.ValueToPixel(10));
}

TEST_F(KZAxis2Test, FitToScaleShrinksTheAxisOrChangesTheRange)
{
    Horizontal("-10", "10");
    const double length = axis.axisEnd.x() - axis.axisStart.x();
    // Device units per unit of value; the range with its margins is 22.5 long.
    const double current = length / 22.5;
    const int zero = axis.ValueToPixel(0);

    int shift = 0;
    // Half the scale needs half the length for the same range. The shift reports how far the
    // position of zero moved.
    axis.FitToScale(current / 2, false, shift, 1.0); // too long: the ends move in
    EXPECT_NEAR(axis.axisEnd.x() - axis.axisStart.x(), length / 2, 2);
    EXPECT_EQ(shift, axis.ValueToPixel(0) - zero);
    EXPECT_NEAR(axis.rangeMax, 11.25, 1e-12);

    Horizontal("-10", "10");
    // An arbitrary mark, which shows below that a call with bias leaves the shift alone.
    shift = 12345;
    axis.FitToScale(current / 2, true, shift, 1.0); // with bias the range grows instead
    EXPECT_EQ(axis.axisEnd.x() - axis.axisStart.x(), length);
    // Half the scale over the same length covers twice the range: 11.25 becomes 22.5, and the
    // requested -10 becomes -20.
    EXPECT_NEAR(axis.rangeMax, 22.5, 1e-9);
    EXPECT_NEAR(axis.niceMin, -20, 1e-9);
    EXPECT_EQ(shift, 12345);
    EXPECT_EQ(axis.majorText, "10"); // steps follow the new range

    Horizontal("2", "8"); // broken: the range stays positive
    const double brokenLength = axis.axisEnd.x() - axis.axisStart.x();
    const double brokenCurrent = brokenLength / (axis.rangeMax - axis.rangeMin);
    // Twice the scale leaves room for half the range. It ran from 2 to 8.375, so it now ends near
    // 5.19, with the start held at 2.
    axis.FitToScale(brokenCurrent * 2, false, shift, 1.0); // too short: the start value stays
    EXPECT_NEAR(axis.rangeMin, 2, 1e-12);
    EXPECT_NEAR((axis.rangeMax - 2) * brokenCurrent * 2, brokenLength, 1e-6);
}

TEST_F(KZAxis2Test, LabelSpacesFollowNumbersTitlesAndPiSteps)
{
    // One row of numbers: 1.3 x 388 + 150 = 654.4, cut to 654.
    EXPECT_EQ(KZAxis2::MeasureHorizontalLabelSpace(-10, 10, canvas.dc, options),
              int(1.3 * kFontHeight + 150));
    options.xMinShowS.SetValue(QStringLiteral("-2pi"));
    options.xMaxShowS.SetValue(QStringLiteral("2pi"));
    // Steps in pi are written as fractions and need twice the height, 1158. The texts decide this,
    // since the bounds passed are still -10 and 10. A middle title then adds one more font height.
    EXPECT_EQ(KZAxis2::MeasureHorizontalLabelSpace(-10, 10, canvas.dc, options),
              int(2.6 * kFontHeight + 150));
    options.xNotateMid.SetValue(QStringLiteral("Time"));
    EXPECT_EQ(KZAxis2::MeasureHorizontalLabelSpace(-10, 10, canvas.dc, options),
              int(2.6 * kFontHeight + 150) + kFontHeight);

    const int narrow = KZAxis2::MeasureVerticalLabelSpace(-10, 10, canvas.dc, options);
    options.yMinShowS.SetValue(QStringLiteral("-10000"));
    const int wide = KZAxis2::MeasureVerticalLabelSpace(-10, 10, canvas.dc, options);
    EXPECT_GT(wide, narrow);
    // A title wider than twice the numbers' room takes half its width.
    options.yNotate.SetValue(QString(60, QLatin1Char('w')));
    // The fixed measure makes each letter half the font height wide, 194 units. Sixty letters take
    // 11640, and half of that is 5820.
    EXPECT_EQ(KZAxis2::MeasureVerticalLabelSpace(-10, 10, canvas.dc, options),
              60 * kFontHeight / 2 / 2);
}

// An axis with its device length and range set directly.
KZAxis2 SampledAxis(bool horizontal, int deviceLength, double lo, double hi)
{
    KZAxis2 axis;
    axis.isHorizontal = horizontal;
    axis.deviceStart = QPoint(0, 0);
    // Both ends are included, so 400 device pixels run from 0 to 399.
    axis.deviceEnd = horizontal ? QPoint(deviceLength - 1, 0) : QPoint(0, deviceLength - 1);
    axis.rangeMin = lo;
    axis.rangeMax = hi;
    return axis;
}

TEST(KZAxis2Samples, HorizontalPositionsRunOneStepBeyondTheRange)
{
    std::vector<double> positions;
    SampledAxis(true, 400, -10, 10).BuildSamplePositions(positions, -1e9, 1e9);
    // The step is 20 / 400 = 0.05, so -10.05 to 10.05 holds 403 positions. Rounding in the sum may
    // add one more.
    EXPECT_GE(positions.size(), 403u);
    EXPECT_LE(positions.size(), 404u);
    EXPECT_NEAR(positions.front(), -10.05, 1e-12);
    EXPECT_NEAR(positions.back(), 10.05, 1e-12);

    // The same vector is passed again and its old contents are replaced. A window inside the range
    // cuts the list exactly at its ends.
    SampledAxis(true, 400, -10, 10).BuildSamplePositions(positions, 0, 1);
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions.back(), 1);

    // One position per pixel would make 100,000 of them, so the limit has to take over.
    SampledAxis(true, 100000, -1e6, 1e6).BuildSamplePositions(positions, -1e9, 1e9);
    EXPECT_LE(positions.size(), size_t(KZAxis2::kMaxSamplePositions));
}

struct VerticalCase
{
    const char *name;
    int deviceLength;
    double lo, hi;
    // Equal values mean that the exact ends are not checked, just that the window is covered.
    double first, last; // expected ends, when ordinary
};

class KZAxis2VerticalSamples : public ::testing::TestWithParam<VerticalCase>
{
};

// Positions always cover the window, with at most 1601 of them.
TEST_P(KZAxis2VerticalSamples, CoverTheWindow)
{
    const VerticalCase c = GetParam();
    std::vector<double> positions;
    SampledAxis(false, c.deviceLength, c.lo, c.hi).BuildSamplePositions(positions, -1e9, 1e9);
    ASSERT_FALSE(positions.empty());
    EXPECT_LE(positions.size(), 1601u);
    EXPECT_LE(positions.front(), c.lo);
    // The tolerance allows for rounding where steps are added up; the first position needs none.
    EXPECT_GE(positions.back(), c.hi - 1e-9);
    if (c.first != c.last) {
        EXPECT_NEAR(positions.front(), c.first, 1e-9);
        EXPECT_NEAR(positions.back(), c.last, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, KZAxis2VerticalSamples,
                         ::testing::Values(VerticalCase{"Ordinary", 400, -10, 10, -11, 11},
                                           VerticalCase{"Narrow", 400, 0, 0.1, 0, 0},
                                           VerticalCase{"Tall", 1600, -1, 1, 0, 0},
                                           VerticalCase{"TallAndNarrow", 1600, 5, 5.001, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
