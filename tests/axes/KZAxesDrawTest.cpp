/*
 * Draws axes and planes on a canvas and looks for ink or colour where ticks, numbers, grid lines,
 * dots, breaks and titles should or should not be. A test sets options, calls DrawAxis or
 * DrawPlane, which lay out and then draw, and turns values into positions through the laid-out
 * axes. Those positions are valid for the latest layout alone. Drawing adds to the canvas, so a
 * test that draws twice and expects a blank spot has to fill the image with white in between.
 */
#include "axes/KZPlane2.h"
#include "tests/axes/AxesTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using axestest::Canvas;

namespace {

constexpr int kAxisY = 5000;
// Distance from the axis line to where the search for numbers starts, in hundredths of a
// millimetre.
constexpr int kPip = 150;

class KZAxesDrawTest : public ::testing::Test
{
protected:
    // An empty title leaves the end of the x axis free, so neither its room nor its ink disturbs
    // the checks there.
    KZAxesDrawTest() { options.xNotate.SetValue(QString()); }

    // A single horizontal axis across the canvas, drawn.
    KZAxis2 &DrawAxis(const char *lower, const char *upper)
    {
        options.xMinShowS.SetValue(QLatin1String(lower));
        options.xMaxShowS.SetValue(QLatin1String(upper));
        // The data bounds are 0 and the log flag is false, so the typed texts decide the range.
        axis.Layout(1000, kAxisY, 15000, kAxisY, 0, 0, false, false, canvas.dc, options);
        axis.Draw(canvas.dc);
        return axis;
    }
    // A plane in a 150 x 100 mm rectangle, -10 to 10 both ways unless set, drawn.
    KZPlane2 &DrawPlane()
    {
        plane.Layout(500, 10500, 15500, 500, 0, 0, 0, 0, options, &canvas.dc);
        plane.Draw(canvas.dc);
        return plane;
    }
    int X(double v) const { return plane.xAxis.ValueToPixel(v); }
    int Y(double v) const { return plane.yAxis.ValueToPixel(v); }
    // Ink in a thin column at x between the values y1 and y2.
    int ColumnInk(double x, double y1, double y2) const
    {
        // The column is 24 units wide, about a quarter of a millimetre, so it catches a line at x
        // and misses its neighbours.
        return canvas.InkIn(X(x) - 12, Y(y1), X(x) + 12, Y(y2));
    }
    // Counts matching pixels in a 9 by 9 patch, 81 at most. Each channel may differ by up to 39,
    // so that blended edge pixels still count.
    int ColourCount(double x, double y, QRgb colour) const
    {
        const QPoint p = canvas.Pixel(X(x), Y(y));
        int count = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const QRgb rgb = canvas.image.pixel(p.x() + dx, p.y() + dy);
                if (qAbs(qRed(rgb) - qRed(colour)) < 40 &&
                    qAbs(qGreen(rgb) - qGreen(colour)) < 40 &&
                    qAbs(qBlue(rgb) - qBlue(colour)) < 40)
                    ++count;
            }
        return count;
    }

    Canvas canvas;
    KZOptionAxes2 options;
    KZAxis2 axis;
    KZPlane2 plane;
};

TEST_F(KZAxesDrawTest, MajorAndMinorTicksAndNumbersExceptAtZero)
{
    DrawAxis("-10", "10"); // steps 5 and 1
    for (int v = -10; v <= 10; ++v) {
        const int p = axis.ValueToPixel(v);
        // The remainder of a negative number is 0 or negative in C++, so the test also holds for
        // -10 and -5.
        const bool major = v % 5 == 0;
        EXPECT_TRUE(canvas.InkNear(p, kAxisY + 50, 12)) << v;
        // At 50 units above the line both kinds of tick have ink; at 125 the major ones alone
        // still do.
        EXPECT_EQ(canvas.InkNear(p, kAxisY + 125, 12), major) << v;
        // The strip lies 210 to 450 units below the axis, clear of the line itself.
        const int number = canvas.InkIn(p - 120, kAxisY - kPip - 60, p + 120, kAxisY - kPip - 300);
        EXPECT_EQ(number > 0, major && v != 0) << v;
    }
    // Open arrowheads at both ends.
    EXPECT_TRUE(canvas.InkNear(axis.axisEnd.x() - 150, kAxisY + 75, 40));
    EXPECT_TRUE(canvas.InkNear(axis.axisStart.x() + 150, kAxisY - 75, 40));
}

TEST_F(KZAxesDrawTest, AtMostTwoHundredTicksFromTheLowerEnd)
{
    options.AutoxMajor.SetValue(false);
    options.AutoxMinor.SetValue(false);
    // From 0 to 10 this asks for 1000 ticks. The first 200 end near 2, which is why ink is
    // expected around 1 and none from 2.1 on. The search stops at 9.5 to stay off the arrowhead.
    options.xMajorS.SetValue(QStringLiteral("0.01"));
    options.xMinorS.SetValue(QStringLiteral("0"));
    DrawAxis("0", "10");
    const auto tickInk = [&](double from, double to) {
        return canvas.InkIn(axis.ValueToPixel(from), kAxisY + 110, axis.ValueToPixel(to),
                            kAxisY + 140);
    };
    EXPECT_GT(tickInk(0.5, 1.5), 0);
    EXPECT_EQ(tickInk(2.1, 9.5), 0);
}

TEST_F(KZAxesDrawTest, DegreeStepsMarkEveryNumber)
{
    options.AutoxMajor.SetValue(false);
    options.xMajorS.SetValue(QStringLiteral("90"));
    const auto numberWidth = [&](const char *upper) {
        canvas.image.fill(Qt::white);
        DrawAxis("0", upper);
        const int p = axis.ValueToPixel(90);
        return canvas.InkBox(p - 600, kAxisY - kPip - 20, p + 600, kAxisY - kPip - 500).width();
    };
    // Both texts mean 360, yet just "360" gives degree steps: the choice depends on how the bound
    // is written, not on its value.
    const int plain = numberWidth("360.0");
    EXPECT_FALSE(axis.degreeSteps);
    const int degrees = numberWidth("360");
    EXPECT_TRUE(axis.degreeSteps);
    // The number at 90 is the same in both drawings, so the extra width is the mark added to it.
    EXPECT_GT(degrees, plain);
}

TEST_F(KZAxesDrawTest, LogAxisLabelsItsDecades)
{
    options.AutoMinx.SetValue(true);
    options.AutoMaxx.SetValue(true);
    // Laid out directly because DrawAxis passes no data and no log flag. The automatic bounds
    // above make the range come from 0.5 to 500, which holds the decades 1, 10 and 100.
    axis.Layout(1000, kAxisY, 15000, kAxisY, 0.5, 500, false, true, canvas.dc, options);
    axis.Draw(canvas.dc);
    for (double v : {1.0, 10.0, 100.0}) {
        const int p = axis.ValueToPixel(v);
        EXPECT_TRUE(canvas.InkNear(p, kAxisY + 125, 12)) << v;
        EXPECT_GT(canvas.InkIn(p - 200, kAxisY - kPip - 60, p + 200, kAxisY - kPip - 300), 0) << v;
    }
    EXPECT_TRUE(canvas.InkNear(axis.ValueToPixel(3), kAxisY + 50, 12)); // a minor tick
}

struct BreakCase
{
    int type;
    // Ink along the axis at 1.5, 4 units from the break point, and off the axis at 2.5 units.
    bool at15, at4, off25;
};

class KZBreakDrawTest : public KZAxesDrawTest, public ::testing::WithParamInterface<BreakCase>
{
};

TEST_P(KZBreakDrawTest, BreakSymbols)
{
    const BreakCase c = GetParam();
    options.BreakType.SetValue(c.type);
    DrawAxis("990", "1000");
    ASSERT_TRUE(axis.isBroken);
    // One unit of the break symbol at size factor 1. The room for the break is 9 such units, so
    // the points at 1.5, 2.5 and 4 units lie inside it and ink there belongs to the symbol, not to
    // the axis line.
    const int u = 100;
    const int r = 150;
    const int bx = axis.breakPoint.x();
    EXPECT_EQ(canvas.InkNear(bx + 3 * u / 2, kAxisY, 12), c.at15);
    EXPECT_EQ(canvas.InkNear(bx + 4 * u, kAxisY, 12), c.at4);
    EXPECT_EQ(canvas.InkNear(bx + 5 * u / 2, kAxisY - r / 2, 12), c.off25);
}

INSTANTIATE_TEST_SUITE_P(Types, KZBreakDrawTest,
                         ::testing::Values(BreakCase{0, true, true, false},
                                           BreakCase{1, true, false, true},
                                           BreakCase{2, true, true, false},
                                           BreakCase{3, false, false, false},
                                           BreakCase{4, true, false, false}));

TEST_F(KZAxesDrawTest, BreakSymbolFillsTheRoomAtAnyScale)
{
    options.BreakType.SetValue(2);
    options.SizeFactor = 2;
    DrawAxis("990", "1000");
    // The room is 900 units at size factor 1 and doubles with it. A symbol that did not scale
    // would leave the second half blank.
    ASSERT_EQ(axis.axisStart.x() - axis.breakPoint.x(), 1800);
    for (int along = 100; along < 1800; along += 100)
        EXPECT_TRUE(canvas.InkNear(axis.breakPoint.x() + along, kAxisY, 12)) << along;
}

TEST_F(KZAxesDrawTest, GridLinesAtEveryStepButZeroAcrossTheRequestedRange)
{
    options.ShowGrid.SetValue(true);
    DrawPlane();
    // The column runs from 2.2 to 2.8 in y, between the horizontal lines at 2 and 3, so that its
    // ink can come from a vertical line alone.
    for (double x : {1.0, 2.0, 4.0, 5.0, 6.0, 10.0, -3.0, -5.0})
        EXPECT_GT(ColumnInk(x, 2.2, 2.8), 0) << x;
    EXPECT_EQ(ColumnInk(0.5, 2.2, 2.8), 0);
    EXPECT_GT(ColumnInk(3, 9.4, 9.9), 0);
    // The axis itself goes on to 11.25, but the grid stops at the requested bound, 10.
    EXPECT_EQ(ColumnInk(3, 10.2, 11), 0);
}

TEST_F(KZAxesDrawTest, AZeroStepTextHidesItsGridLinesButNotItsTicks)
{
    options.ShowGrid.SetValue(true);
    // The automatic flag stays on here: the text "0" removes the minor grid lines, while the ticks
    // keep the automatic step of 1.
    options.xMinorS.SetValue(QStringLiteral("0"));
    DrawPlane();
    EXPECT_EQ(ColumnInk(1, 2.2, 2.8), 0);
    EXPECT_GT(ColumnInk(5, 2.2, 2.8), 0);
    EXPECT_TRUE(canvas.InkNear(X(1), Y(0) + 50, 12));
}

TEST_F(KZAxesDrawTest, AGridOfTooManyLinesIsLeftOut)
{
    options.ShowGrid.SetValue(true);
    options.AutoxMinor.SetValue(false);
    // From -10 to 10 this makes 200,000 minor lines. One of them would fall on 0.5, so a blank
    // column there shows that they were skipped.
    options.xMinorS.SetValue(QStringLiteral("0.0001"));
    QElapsedTimer timer;
    timer.start();
    DrawPlane();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(ColumnInk(0.5, 2.2, 2.8), 0);
    EXPECT_GT(ColumnInk(5, 2.2, 2.8), 0); // the major lines stay
}

TEST_F(KZAxesDrawTest, TooManyCirclesOrDotsAreLeftOut)
{
    options.ShowGrid.SetValue(true);
    options.UsePolarGrid.SetValue(true);
    // Equal scales on both axes keep the circles round, which the polar checks depend on.
    options.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT);
    options.AutoxMinor.SetValue(false);
    options.xMinorS.SetValue(QStringLiteral("0.0001"));
    DrawPlane();
    // Looks for ink at a polar point, with the angle in degrees; 57.29577951 is the number of
    // degrees in a radian.
    const auto ink = [&](double r, double degrees) {
        const double a = degrees / 57.29577951;
        return canvas.InkNear(X(r * std::cos(a)), Y(r * std::sin(a)), 40);
    };
    EXPECT_FALSE(ink(3.5, 7)); // 100,000 minor circles
    EXPECT_TRUE(ink(5, 7));

    canvas.image.fill(Qt::white);
    options.UsePolarGrid.SetValue(false);
    options.ShowGridDots.SetValue(true);
    // The colour is stored with red in the lowest byte, so 0x0000FF is red, while qRgb takes red
    // first.
    options.MinorDotColor.SetValue(0x0000FF);
    options.AutoyMinor.SetValue(false);
    options.yMinorS.SetValue(QStringLiteral("0.01"));
    DrawPlane(); // 225,000 x 2,250 minor dots
    // The point (1, 2) is a multiple of both minor steps, so a dot would fall here if they were
    // drawn.
    EXPECT_EQ(ColourCount(1, 2, qRgb(255, 0, 0)), 0);
}

TEST_F(KZAxesDrawTest, PolarGridCirclesAndRays)
{
    options.ShowGrid.SetValue(true);
    options.UsePolarGrid.SetValue(true);
    options.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT);
    DrawPlane();
    const auto ink = [&](double r, double degrees) {
        const double a = degrees / 57.29577951;
        return canvas.InkNear(X(r * std::cos(a)), Y(r * std::sin(a)), 40);
    };
    EXPECT_TRUE(ink(5, 30));   // a major circle
    EXPECT_TRUE(ink(3, 40));   // a minor circle
    // A radius of 7.5 lies between the circles at 7 and 8, so ink here comes from a ray. Rays
    // stand 15 degrees apart with 24 of them, which leaves 20 degrees blank.
    EXPECT_TRUE(ink(7.5, 15)); // a ray
    EXPECT_FALSE(ink(7.5, 20));

    canvas.image.fill(Qt::white);
    options.PolarRays.SetValue(0);
    DrawPlane();
    EXPECT_FALSE(ink(7.5, 15));
    // With the rays gone, ink at 30 degrees can come from the circle alone.
    EXPECT_TRUE(ink(5, 30));

    // No room on the negative side: radius 0, nothing of the grid.
    canvas.image.fill(Qt::white);
    options.PolarRays.SetValue(24);
    options.xMinShowS.SetValue(QStringLiteral("0"));
    DrawPlane();
    EXPECT_FALSE(ink(5, 30));
    EXPECT_FALSE(ink(7.5, 15));
}

TEST_F(KZAxesDrawTest, RectangularDotsOffTheAxesAndOneDotWhereMajorsMeet)
{
    options.ShowGrid.SetValue(true);
    options.ShowGridDots.SetValue(true);
    options.MinorDot.SetValue(2);
    options.MinorDotColor.SetValue(0x0000FF); // red
    options.MajorDot.SetValue(5);             // square
    options.MajorDotColor.SetValue(0xFF0000); // blue
    options.MajorDotSize.SetValue(200);
    DrawPlane();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_GT(ColourCount(1, 2, red), 0);
    // Minor steps meet at (5, 5) as well, but the major dot takes the place of the minor one.
    EXPECT_EQ(ColourCount(5, 5, red), 0);
    EXPECT_GT(ColourCount(5, 5, blue), 0);
    // Points on either axis line get no dot, of either kind.
    EXPECT_EQ(ColourCount(2, 0, red), 0);
    EXPECT_EQ(ColourCount(0, 5, blue), 0);
}

TEST_F(KZAxesDrawTest, PolarDotsOnCirclesAndRaysButNotTheAxes)
{
    options.ShowGrid.SetValue(true);
    options.ShowGridDots.SetValue(true);
    options.UsePolarGrid.SetValue(true);
    options.PolarRays.SetValue(8);
    options.MinorDotColor.SetValue(0x0000FF);
    options.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT);
    DrawPlane();
    const QRgb red = qRgb(255, 0, 0);
    // With 8 rays, one runs at 45 degrees. The circle of radius 3 crosses it at x = y = 3 /
    // sqrt(2), about 2.12.
    const double d = 3 / std::sqrt(2.0);
    EXPECT_GT(ColourCount(d, d, red), 0);
    EXPECT_EQ(ColourCount(3, 0, red), 0);
}

TEST_F(KZAxesDrawTest, TickStyleThreeDrawsBelowAndToTheRight)
{
    options.TickStyle.SetValue(3);
    DrawPlane();
    // Positions grow upward, so minus 50 is below the x axis. The other styles drawn in these
    // tests tick above it.
    EXPECT_TRUE(canvas.InkNear(X(3), Y(0) - 50, 12));
    EXPECT_FALSE(canvas.InkNear(X(3), Y(0) + 50, 12));
    EXPECT_TRUE(canvas.InkNear(X(0) + 50, Y(3), 12));
    EXPECT_FALSE(canvas.InkNear(X(0) - 50, Y(3), 12));
}

TEST_F(KZAxesDrawTest, TurnedMidTitleAndTypesetTheta)
{
    DrawPlane();
    // Kept as a reference: the pixels that differ after the title is added outline the title. If
    // the title moved the plane, the difference would spread over the picture and fail both
    // checks.
    const QImage without = canvas.image;
    canvas.image.fill(Qt::white);
    options.yNotateMid.SetValue(QStringLiteral("Height"));
    DrawPlane();
    QRect mid;
    for (int y = 0; y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x)
            if (canvas.image.pixel(x, y) != without.pixel(x, y))
                mid |= QRect(x, y, 1, 1);
    // Text turned to run upward is taller than it is wide.
    EXPECT_GT(mid.height(), 2 * mid.width());
    EXPECT_LT(mid.right(), canvas.Pixel(X(0), 0).x());

    const auto titleWidth = [&](const char *title) {
        canvas.image.fill(Qt::white);
        options.xNotate.SetValue(QLatin1String(title));
        DrawPlane();
        const int x = plane.xAxis.axisEnd.x();
        // The box starts 100 units beyond the end of the axis, so the arrowhead does not count
        // towards the width.
        return canvas.InkBox(x + 100, Y(0) + 100, plane.plotRect.right, Y(0) - 800).width();
    };
    // "th" is set as the single letter theta, while "tx" stays two letters and serves as the
    // measure.
    EXPECT_LT(titleWidth("th"), titleWidth("tx") * 3 / 4);
}

TEST_F(KZAxesDrawTest, OriginCircleRadiusByTheMidpointRule)
{
    options.ShowOrigin.SetValue(true);
    options.ShowOriginRadius.SetValue(2500);
    DrawPlane();
    // A point 707 units out both ways is 1000 from the origin, and 1768 both ways is 2500. The
    // circle is found at 1000, not at the radius that was set.
    EXPECT_TRUE(canvas.InkNear(X(0) + 707, Y(0) + 707, 40));
    EXPECT_FALSE(canvas.InkNear(X(0) + 1768, Y(0) + 1768, 40));
}

} // namespace
