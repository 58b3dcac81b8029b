/*
 * Draws functions on a canvas and judges the result by its pixels. Draw defines a function, lets
 * Prepare set pen, arrows and asymptotes, and renders it; tests that must change constants,
 * samples or options in between call those steps themselves. Two kinds of check are used: ink near
 * a plane position, and the total ink of two renderings that differ in one option. Drawings add up
 * on the canvas, so Clear has to run between renderings that are compared or that could cover for
 * one another.
 */
#include "tests/axes/FunctionTestSupport.h"

#include <gtest/gtest.h>

using axestest::FunctionPlane;

namespace {

class KZFunctionDrawTest : public ::testing::Test
{
protected:
    // Defined, recalculated and drawn alone in black 0.5 pt without asymptotes, the plane's
    // grid left out.
    KZFunction3 &Draw(const QString &definition, bool arrows = true)
    {
        KZFunction3 &f = graph.Function(definition);
        Prepare(f, arrows);
        f.DrawWithFamily(graph.canvas.dc);
        return f;
    }
    // Takes a function that is already defined, so a test can set a family range or flags after
    // this and before drawing. Asymptotes are switched off because their lines would count as ink.
    static void Prepare(KZFunction3 &f, bool arrows)
    {
        KZLogPen pen = f.data.options.Pen.GetValue();
        pen.colour = 0;
        f.data.options.Pen.SetValue(pen);
        f.data.options.ShowFunctionArrows.SetValue(arrows);
        f.data.options.VAsym.SetValue(false);
    }
    QPoint Device(double x, double y) const { return graph.plane.WorldToPixel(x, y); }
    bool InkAt(double x, double y, int r = 30) const
    {
        const QPoint p = Device(x, y);
        return graph.canvas.InkNear(p.x(), p.y(), r);
    }
    void Clear() { graph.canvas.image.fill(Qt::white); }

    FunctionPlane graph;
};

} // namespace

TEST_F(KZFunctionDrawTest, CurveFollowsItsSamples)
{
    Draw(QStringLiteral("y=0.25x^2"));
    EXPECT_TRUE(InkAt(0, 0));
    EXPECT_TRUE(InkAt(2, 1));
    EXPECT_TRUE(InkAt(-4, 4));
    // A chord closing the parabola between (-4,4) and (4,4) would pass here.
    EXPECT_FALSE(InkAt(0, 4, 100));
    EXPECT_FALSE(InkAt(5, 0, 100));
}

TEST_F(KZFunctionDrawTest, PolesAreNotJoined)
{
    // In so tall a window the curve is still inside close to its pole: 0.01 from x = 2 the first
    // one is at 100 or -100. Samples on both sides can therefore be visible, which is when a wrong
    // join would show.
    graph.Layout("-10", "10", "-1000", "1000");
    // Neither curve comes near y = 0 at its poles; a line joined across one would.
    const struct
    {
        const char *definition;
        std::vector<double> poles;
    } cases[] = {
        {"y=1/(x-2)", {2.0}},
        {"y=tan(x)", {M_PI / 2, 3 * M_PI / 2, -M_PI / 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        Clear();
        Draw(QString::fromLatin1(c.definition));
        // Shows that something was drawn, as the pole checks alone would pass on an empty canvas.
        // The first curve is at -0.5 here, hardly off the axis at this scale.
        EXPECT_TRUE(InkAt(0, 0, 30));
        for (double pole : c.poles)
            EXPECT_FALSE(InkAt(pole, 0, 10)) << pole;
    }
}

TEST_F(KZFunctionDrawTest, EdgeArrowsOnlyInTheOuterBand)
{
    Draw(QStringLiteral("y=x^2"), false);
    const int plain = graph.canvas.InkIn(0, 0, 16000, 11000);
    Clear();
    Draw(QStringLiteral("y=x^2"), true);
    // The margin of 20 asks for a real arrowhead, not a few stray pixels.
    EXPECT_GT(graph.canvas.InkIn(0, 0, 16000, 11000), plain + 20);
    // An exit within the inner 80 % of the window gets none.
    Clear();
    Draw(QStringLiteral("y=x;-5<=x<=5"), false);
    const int inner = graph.canvas.InkIn(0, 0, 16000, 11000);
    Clear();
    Draw(QStringLiteral("y=x;-5<=x<=5"), true);

    // Equal totals mean that asking for arrows changed nothing: the ends at x = -5 and x = 5 lie
    // well inside the inner band.
    EXPECT_EQ(graph.canvas.InkIn(0, 0, 16000, 11000), inner);
    // An end where the curve stops being defined gets none, even in the outer band.
    Clear();
    // This curve stops at x = -10 and x = 10 with y = -5, so its ends are far out but are not
    // exits through the window's edge.
    Draw(QStringLiteral("y=sqrt(100-x^2)-5"), false);
    const int without = graph.canvas.InkIn(0, 0, 16000, 11000);
    Clear();
    Draw(QStringLiteral("y=sqrt(100-x^2)-5"), true);
    EXPECT_EQ(graph.canvas.InkIn(0, 0, 16000, 11000), without);
}

TEST_F(KZFunctionDrawTest, EdgeArrowAimedAtAPointWithNoPlaceStaysAtTheExit)
{
    // Behind the exit at (1, 100) the curve runs below zero, where a log axis has no place.
    graph.options.xLogScale.SetValue(true);
    // Both scales are set before Layout, so that the plane is laid out with logarithmic axes.
    graph.options.yLogScale.SetValue(true);
    graph.Layout("0.1", "100", "0.1", "100");
    // The curve is zero at x = 0.5, inside the x range, and reaches 100 at x = 1. An arrow aimed
    // back along it can therefore meet a value with no logarithm.
    Draw(QStringLiteral("y=200x-100"), false);
    const int plain = graph.canvas.InkIn(0, 0, 16000, 11000);
    Clear();
    Draw(QStringLiteral("y=200x-100"), true);
    EXPECT_GT(graph.canvas.InkIn(0, 0, 16000, 11000), plain);
    EXPECT_TRUE(InkAt(1, 100, 60));
}

TEST_F(KZFunctionDrawTest, ClosedAndOpenDomainEnds)
{
    Draw(QStringLiteral("y=x;x>=1"));
    // The exact centre pixel tells the marks apart: a closed end fills it, an open end leaves it
    // empty with ink around it. The same pixel serves both drawings because both ends are at (1,1)
    // in an unchanged layout.
    const QPoint closed = graph.canvas.Pixel(Device(1, 1).x(), Device(1, 1).y());
    EXPECT_TRUE(graph.canvas.IsInk(graph.canvas.image.pixel(closed)));
    // The origin lies on y = x but outside the domain.
    EXPECT_FALSE(InkAt(0, 0, 30));
    Clear();
    Draw(QStringLiteral("y=x;x>1"));
    EXPECT_FALSE(graph.canvas.IsInk(graph.canvas.image.pixel(closed)));
    EXPECT_TRUE(InkAt(1, 1, 60));
}

TEST_F(KZFunctionDrawTest, FamiliesDrawEveryMemberTransformed)
{
    for (const char *definition : {"y=ax", "x=ay"}) {
        SCOPED_TRACE(definition);
        Clear();
        KZFunction3 &f = graph.Function(QString::fromLatin1(definition));
        Prepare(f, false);
        KZFunctionConstantRange &a = f.data.constants.ranges[KZFunctionConstantRanges::kA];
        a.from = 1;
        a.to = 3;
        a.step = 1;
        f.DrawWithFamily(graph.canvas.dc);
        EXPECT_TRUE(f.data.familyDrawn);
        // Drawing steps the constant itself and leaves it one step past the end: 1, 2, 3, then 4.
        EXPECT_DOUBLE_EQ(a.value, 4.0);
        const bool inverse = definition[0] == 'x';
        for (double value : {1.0, 2.0, 3.0})
            EXPECT_TRUE(inverse ? InkAt(value * 2, 2) : InkAt(2, value * 2)) << value;
        // Catches swapped axes. If y = ax were drawn as x = ay, its member a = 2 would pass
        // through (4,2), and the other way round through (2,4).
        EXPECT_FALSE(inverse ? InkAt(2, 4, 60) : InkAt(4, 2, 60));
    }
}

TEST_F(KZFunctionDrawTest, FamilyOfATinyStepFarFromZeroEnds)
{
    KZFunction3 &f = graph.Function(QStringLiteral("y=a"));
    Prepare(f, false);
    KZFunctionConstantRange &a = f.data.constants.ranges[KZFunctionConstantRanges::kA];
    // Adding 1 to 1e17 leaves it where it is.
    a.from = 1e17;
    // Doubles near 1e17 are 16 apart, so this end is a distinct value while a step of 1 is lost in
    // rounding. A loop that simply added the step would not finish.
    a.to = 1e17 + 512;
    a.step = 1;
    // Without a family the stepping would not run and the check below would say nothing.
    ASSERT_TRUE(a.IsFamily());
    f.DrawWithFamily(graph.canvas.dc);
    EXPECT_GE(a.value, a.to);
}

TEST_F(KZFunctionDrawTest, AsymptotesOnlyInsideTheWindow)
{
    KZFunction3 &f = graph.Function(QStringLiteral("y=1"));
    Prepare(f, false);
    f.data.options.HAsym.SetValue(true);
    f.data.options.VAsym.SetValue(true);
    // Replaces the table with one handmade point and draws without searching for points again, so
    // an asymptote can be put anywhere, even outside the window.
    const auto asymptote = [&](int16_t kind, double x, double y) {
        KZPointOfInterest point;
        point.kind = kind;
        point.x = x;
        point.y = y;
        f.pointsOfInterest.points[0] = point;
        f.pointsOfInterest.count = 1;
        Clear();
        f.Draw(graph.canvas.dc);
    };
    const double right = graph.plane.GetXMaximum();
    const double top = graph.plane.GetYMaximum();
    asymptote(KZPOI_VERTICALASYMPTOTE, 3, 0);
    EXPECT_TRUE(InkAt(3, 5));
    asymptote(KZPOI_VERTICALASYMPTOTE, 50, 0);
    // A position of 50 forced into the window would show up as a line on its edge, so the edge is
    // where to look. The horizontal case below does the same at the top.
    EXPECT_FALSE(InkAt(right, 5));
    asymptote(KZPOI_HORIZONTALASYMPTOTE, 0, 4);
    EXPECT_TRUE(InkAt(-5, 4));
    asymptote(KZPOI_HORIZONTALASYMPTOTE, 0, 50);
    EXPECT_FALSE(InkAt(-5, top));
}

TEST_F(KZFunctionDrawTest, SampleSegmentsAndDerivativeCurvesAreDrawnWhenAsked)
{
    KZFunction3 &f = graph.Function(QStringLiteral("y=0.25x^2"));
    Prepare(f, false);
    // Only the extra drawings: the curve itself far outside the window.
    for (KZFunctionSample &sample : f.CurrentSamples())
        sample.broken = true;
    // With every sample marked broken there is nothing to join, so the plain curve leaves no ink
    // and later ink must come from the extra drawings.
    f.Draw(graph.canvas.dc);
    EXPECT_EQ(graph.canvas.InkIn(0, 0, 16000, 11000), 0);

    f.drawSampleSegments = true;
    f.Draw(graph.canvas.dc);
    EXPECT_TRUE(InkAt(-2, 1));
    // The derivative at x = -2 would be -1.
    EXPECT_FALSE(InkAt(-2, -1, 20)); // no derivative curve

    Clear();
    f.drawSampleSegments = false;
    // The samples are still broken here; the derivative curve appears regardless.
    f.data.showFirstDerivative = true;
    f.Draw(graph.canvas.dc);
    EXPECT_TRUE(InkAt(-4, -2, 40)); // f'(x) = x / 2
    EXPECT_FALSE(InkAt(-2, 1, 20));
}
