/*
 * Checks tangents to the graph's user functions, first one at a time and then in a list. Define()
 * puts a function into the fixture's graph, Tangent() prepares a tangent at an x given as text,
 * and Recalculate() or CalculateAll() turns the two into a point, a slope, a line clipped to the
 * window and the display texts. Hit testing and drawing work from those results, so a calculation
 * has to come first and again after each change. Valid tells whether there was a usable value and
 * slope.
 */
#include "document/KZVariableSubstitutions.h"
#include "graph/KZDerivativeList.h"
#include "graph/KZOptionDerivative.h"
#include "tests/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using graphtest::GraphFixture;

class TangentTest : public ::testing::Test, public GraphFixture
{
protected:
    // Gives a tangent that is set up but not calculated; its point, slope and texts mean nothing
    // until Recalculate(). The plane is borrowed from the fixture, which outlives it.
    KZDerivativeFunction Tangent(int function, const char *x)
    {
        KZDerivativeFunction tangent;
        tangent.FunctionIndex = function;
        tangent.XText = QLatin1String(x);
        tangent.Plane = &plane;
        return tangent;
    }
};

TEST_F(TangentTest, PointSlopeInterceptAndTexts)
{
    Define(0, QStringLiteral("y=x^2"));
    KZDerivativeFunction tangent = Tangent(0, "1");
    tangent.Recalculate(graph, nullptr);
    ASSERT_TRUE(tangent.Valid);
    EXPECT_DOUBLE_EQ(tangent.Point.x, 1);
    EXPECT_DOUBLE_EQ(tangent.Point.y, 1);
    EXPECT_NEAR(tangent.Slope, 2, 1e-6);
    // The value less slope times x: 1 - 2 * 1 = -1.
    EXPECT_NEAR(tangent.Intercept, -1, 1e-6);
    EXPECT_EQ(tangent.LineText, QStringLiteral("y = 2x -1"));
    EXPECT_EQ(tangent.EquationText, QStringLiteral("d/dx x^2 (x =1) = 2"));
    // Ends on the window border: y = 2x - 1 leaves through y = 10 and y = -10.
    const double top = plane.GetYMaximum();
    const double bottom = plane.GetYMinimum();
    // Solving y = 2x - 1 for x gives (10 + 1) / 2 = 5.5 at the top and (-10 + 1) / 2 = -4.5 at the
    // bottom. The line starts at the top end.
    EXPECT_NEAR(tangent.LineStart.x, (top + 1) / 2, 1e-6);
    EXPECT_NEAR(tangent.LineEnd.x, (bottom + 1) / 2, 1e-6);

    Define(1, QStringLiteral("y=2x+1"));
    KZVariableSubstitutions constants;
    constants.Add(QStringLiteral("b"), 3);
    KZDerivativeFunction shifted = Tangent(1, "b");
    EXPECT_TRUE(shifted.UsesConstant(QString()));
    shifted.Recalculate(graph, &constants);
    // The spacing depends on the sign: a negative intercept reads "2x -1", a positive one "2x+ 1".
    EXPECT_EQ(shifted.LineText, QStringLiteral("y = 2x+ 1"));
    // XShown has the constant's value, while XText keeps the name b.
    EXPECT_EQ(shifted.XShown, QStringLiteral("3"));
}

TEST_F(TangentTest, AHorizontalTangentSkipsTheBorderCandidatesOfY)
{
    Define(0, QStringLiteral("y=3"));
    KZDerivativeFunction tangent = Tangent(0, "2");
    tangent.Recalculate(graph, nullptr);
    EXPECT_DOUBLE_EQ(tangent.Slope, 0);
    // With slope 0, solving for x at the top or bottom would divide by zero, so the ends come from
    // the left and right borders.
    EXPECT_EQ(tangent.LineStart, KZPoint(plane.GetXMinimum(), 3));
    EXPECT_EQ(tangent.LineEnd, KZPoint(plane.GetXMaximum(), 3));

    // A line that misses the window keeps its previous ends.
    Define(0, QStringLiteral("y=30"));
    tangent.Recalculate(graph, nullptr);
    // Valid speaks for the value and slope, not for whether the line crosses the window, so the
    // ends may be old ones while it is true.
    EXPECT_TRUE(tangent.Valid);
    EXPECT_EQ(tangent.LineStart, KZPoint(plane.GetXMinimum(), 3));
}

TEST_F(TangentTest, NoValueAtThePointLeavesItInvalidUndrawnAndUnhit)
{
    Define(0, QStringLiteral("y=sqrt(x)"));
    KZDerivativeList list;
    list.Add(Tangent(0, "4"), true);
    list.SetPlane(&plane);
    list.CalculateAll(graph, nullptr);
    ASSERT_TRUE(list.At(0).Valid);
    // Taken while the tangent is valid. The same pixel is tried again below, where the old line
    // would still pass through it, so a miss there has to come from Valid.
    const QPoint on = plane.WorldToPixel(list.At(0).Point, false, false);
    EXPECT_EQ(list.HitTest(on.x(), on.y()), 0);
    for (const char *x : {"-4", "1/0", "-0.5"}) {
        list.At(0).XText = QLatin1String(x);
        list.CalculateAll(graph, nullptr);
        EXPECT_FALSE(list.At(0).Valid) << x;
        EXPECT_EQ(list.HitTest(on.x(), on.y()), -1);
    }
    list.DrawAll(dc, 0);
    EXPECT_EQ(image.pixel(dc.LPtoDP(on)), qRgb(255, 255, 255));
    // Indices outside the user functions are never valid.
    list.At(0).FunctionIndex = 10;
    // Back to an x that worked before, so that the index alone can make the tangent invalid.
    list.At(0).XText = QStringLiteral("4");
    list.CalculateAll(graph, nullptr);
    EXPECT_FALSE(list.At(0).Valid);
}

TEST_F(TangentTest, AtAnEndOfTheDomainOnlyASteadyOneSidedSlopeIsTaken)
{
    struct Case
    {
        const char *definition;
        const char *x;
        bool valid;
        double slope;
    };
    // At 0 the quotient of sqrt(x) is 1 / sqrt(h): 10 for h = 0.01 and 100 for h = 0.0001, so it
    // never settles. That of x*sqrt(x) is sqrt(h), 0.1 and then 0.01, which nears 0 too slowly to
    // be accepted. That of x^2*sqrt(x)-2x is h*sqrt(h) - 2, already -1.999 at h = 0.01, and is
    // taken as -2.
    const Case cases[] = {
        {"y=sqrt(x)", "1", true, 0.5},
        {"y=sqrt(x)", "0", false, 0},     // vertical: the quotient from above grows as it shrinks
        {"y=sqrt(-x)", "0", false, 0},    // the same from below
        {"y=x*sqrt(x)", "0", false, 0},   // its quotient's error shrinks as the root of the step
        {"y=x^2*sqrt(x)-2x", "0", true, -2},   // steady from above
        {"y=x^2*sqrt(-x)+3x", "0", true, 3},   // and from below
        {"y=ln(x)", "0", false, 0},
        {"y=sqrt(1-x^2)", "1", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.definition) + " at " + c.x);
        Define(0, QLatin1String(c.definition));
        KZDerivativeFunction tangent = Tangent(0, c.x);
        tangent.Recalculate(graph, nullptr);
        EXPECT_EQ(tangent.Valid, c.valid);
        // The slope in a row marked invalid is a filler and is not compared.
        if (c.valid) {
            EXPECT_NEAR(tangent.Slope, c.slope, 1e-6);
        }
    }
}

TEST_F(TangentTest, NearnessIsTwoHundredUnitsFromTheLine)
{
    Define(0, QStringLiteral("y=3"));
    KZDerivativeFunction tangent = Tangent(0, "0");
    tangent.Recalculate(graph, nullptr);
    // The line is level, so a shift in y is the true distance from it, and 199 and 201 lie on
    // either side of the limit.
    const QPoint on = plane.WorldToPixel(KZPoint(0, 3), false, false);
    EXPECT_TRUE(tangent.IsNear(on.x(), on.y() + 199));
    EXPECT_FALSE(tangent.IsNear(on.x(), on.y() + 201));
    // Never calculated, so it has no line, and the origin must not count as near.
    KZDerivativeFunction degenerate;
    EXPECT_FALSE(degenerate.IsNear(0, 0));
}

TEST_F(TangentTest, ListAddsOnePerFunctionUnlessForcedAndRemovesByFunction)
{
    KZDerivativeList list;
    // Add returns the new index, or -1 when the function already has a tangent and the caller does
    // not insist.
    EXPECT_EQ(list.Add(Tangent(3, "1"), false), 0);
    EXPECT_EQ(list.Add(Tangent(3, "2"), false), -1);
    EXPECT_EQ(list.Add(Tangent(3, "2"), true), 1);
    EXPECT_EQ(list.Add(Tangent(1, "2"), false), 2);
    EXPECT_EQ(list.Add(Tangent(3, "5"), true), 3);
    // Function 3 sits at 0, 1 and 3. The neighbours at 0 and 1 matter: a removal loop that moved
    // on after erasing 0 would skip the next one.
    list.RemoveForFunction(3);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.At(0).FunctionIndex, 1);
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetCount(), 1);
    // The move starts from the calculated point and not from XText, which is still "2": 1.25 + 0.5
    // is written back as "1.75". Index 4 is past the end and is ignored.
    list.At(0).Point.x = 1.25;
    list.MoveTangent(0, 0.5);
    list.MoveTangent(4, 0.5);
    EXPECT_EQ(list.At(0).XText, QStringLiteral("1.75"));
}

TEST_F(TangentTest, ASelectedTangentIsWidenedOnScreenOnly)
{
    Define(0, QStringLiteral("y=0"));
    // Draws the level line afresh on white and counts the dark pixels in one column. The column
    // crosses the line at a right angle, so the count is its thickness.
    const auto thickness = [&](double points, bool selected) {
        image.fill(Qt::white);
        KZDerivativeFunction tangent = Tangent(0, "0");
        tangent.Pen.width = points * kPenUnitsPerPoint;
        tangent.Pen.colour = 0;
        tangent.Selected = selected;
        tangent.Recalculate(graph, nullptr);
        tangent.Draw(dc, 0);
        const QPoint at = dc.LPtoDP(plane.WorldToPixel(KZPoint(5, 0), false, false));
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            ink += qGray(image.pixel(at.x(), y)) < 128 ? 1 : 0;
        return ink;
    };
    // 4 pixels a millimetre: 1.5 pt is about 2 pixels, 5 pt about 7.
    EXPECT_LE(thickness(0.25, false), 1);
    EXPECT_GE(thickness(0.25, true), 2);
    EXPECT_LE(thickness(0.25, true), 3);
    // Without widening, 2 pt is 2 * 0.353 mm * 4, about 2.8 pixels, so a count of six needs the
    // extra width.
    EXPECT_GE(thickness(2, true), 6);
}

TEST_F(TangentTest, CurrentTextsAndOptionsPen)
{
    Define(0, QStringLiteral("y=x^2"));
    KZOptionDerivative options;
    KZDerivativeFunction made(options);
    EXPECT_EQ(made.Pen.colour, 0xFFu);
    EXPECT_DOUBLE_EQ(made.Pen.width, 8.819443875);
    KZDerivativeList list;
    list.Add(Tangent(0, "1.5"), true);
    // No SetPlane() is needed here because the tangent brought its plane along from Tangent().
    list.CalculateAll(graph, nullptr);
    // The texts stay empty until Current picks a tangent, even though one is already calculated.
    EXPECT_TRUE(list.GetCurrentLineText().isEmpty());
    list.Current = 0;
    // At 1.5 the slope of x^2 is 2 * 1.5 = 3 and the intercept 2.25 - 3 * 1.5 = -2.25.
    EXPECT_EQ(list.GetCurrentSlopeText(), QStringLiteral("3"));
    EXPECT_EQ(list.GetCurrentInterceptText(), QStringLiteral("-2.25"));
    EXPECT_EQ(list.GetCurrentFunctionText(), QStringLiteral("x^2"));
    EXPECT_EQ(list.GetCurrentAtText(), QStringLiteral("1.5"));
}

} // namespace
