/*
 * Turns point-and-vector definitions such as "(1, 2) + <3, 4>" into chains and checks them in two
 * ways: as numbers in the function's point-of-interest table, and as ink on a canvas. A definition
 * enters through graph.Function, which already fills the table; drawing is a separate step that
 * the tests start themselves. Ink is looked up by plane coordinates, so a test's Layout call has
 * to come before both the drawing and the lookup. The canvas keeps its ink between drawings in one
 * test, while the next test starts with a new fixture and a new plane.
 */
#include "tests/axes/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

using axestest::FunctionPlane;

namespace {

class KZFunctionChainTest : public ::testing::Test
{
protected:
    // The chain points in table order as "(x,y)", rounded to 3 places.
    static QString ChainPoints(const KZFunction3 &f)
    {
        QStringList parts;
        for (int i = 0; i < f.pointsOfInterest.count; ++i) {
            const KZPointOfInterest &p = f.pointsOfInterest.points[static_cast<size_t>(i)];
            EXPECT_EQ(p.kind, KZPOI_CHAINPOINT);
            EXPECT_TRUE(p.confirmed);
            // Rounding can leave a negative zero: -0.0004 becomes -0.4, then -0, which would print
            // as "-0" and fail the text comparison. Comparing with 0 catches both zeros and prints
            // "0".
            const auto number = [](double v) {
                const double rounded = std::round(v * 1000) / 1000;
                return QString::number(rounded == 0 ? 0.0 : rounded);
            };
            parts << QStringLiteral("(%1,%2)").arg(number(p.x), number(p.y));
        }
        return parts.join(QLatin1Char(' '));
    }
    // Defined, recalculated and drawn alone in black.
    KZFunction3 &Draw(const QString &definition)
    {
        KZFunction3 &f = graph.Function(definition);
        KZLogPen pen = f.data.options.Pen.GetValue();
        pen.colour = 0;
        f.data.options.Pen.SetValue(pen);
        f.DrawWithFamily(graph.canvas.dc);
        return f;
    }
    bool InkAt(double x, double y, int r = 30) const
    {
        const QPoint p = graph.plane.WorldToPixel(x, y);
        return graph.canvas.InkNear(p.x(), p.y(), r);
    }
    int AllInk() const { return graph.canvas.InkIn(0, 0, 16000, 11000); }

    FunctionPlane graph;
};

} // namespace

TEST_F(KZFunctionChainTest, PointsFollowTheModesOfTheChain)
{
    // Vectors move on from the last position while points are absolute: "(1, 2) + <3, 4>" reaches
    // (4,6), but "(1, 2) + (3, 4)" stays at (3,4). A leading vector starts at the origin, so the
    // fourth case runs (1,1), then (1+2, 1+0), then (3, 1-3).
    const struct
    {
        const char *definition;
        int kind;
        const char *points;
    } cases[] = {
        {"(1, 2)", KZFK_POINTS, "(1,2)"},
        {"<3, 4>", KZFK_POINTS, "(3,4)"},
        {"(1, 2) + <3, 4>", KZFK_POINTS, "(1,2) (4,6)"},
        {"<1, 1> + <2, 0> - <0, 3>", KZFK_POINTS, "(1,1) (3,1) (3,-2)"},
        {"(1, 2) + (3, 4)", KZFK_POINTS, "(1,2) (3,4)"},
        // A point keeps the subtracting mode for the vector after it.
        {"(5, 5) - (1, 2) <1, 1>", KZFK_POINTS, "(5,5) (1,2) (0,1)"},
        {"(2/4, sqrt(9)) + <-1, 2*3>", KZFK_POINTS, "(0.5,3) (-0.5,9)"},
        // An item without a number ends its chain: nothing is added on to it.
        {"(1, 2) + (sqrt(-1), 1) + <1, 1>", KZFK_POINTS, "(1,2) (1,1)"},
        // Polar chains are drawn, not offered as points.
        {"(1, 2); p", KZFK_POINTS_MARKED, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(c.definition));
        EXPECT_EQ(f.bits.kind, c.kind);
        EXPECT_TRUE(f.data.valid);
        // A chain has no curve to sample; its results live in the point table alone.
        EXPECT_TRUE(f.CurrentSamples().empty());
        EXPECT_EQ(ChainPoints(f), QLatin1String(c.points));
    }
}

TEST_F(KZFunctionChainTest, ChainsUseTheConstantsCurrentValues)
{
    KZFunction3 &f = graph.Function(QStringLiteral("(a, 2a) + <b, 0>"));
    ASSERT_EQ(f.bits.kind, KZFK_POINTS);
    // The new values reach the table through the two calls below. With a = 2 and b = 3 the chain
    // is (2, 2*2), then (2+3, 4).
    f.data.constants.ranges[KZFunctionConstantRanges::kA].value = 2;
    f.data.constants.ranges[KZFunctionConstantRanges::kB].value = 3;
    f.Resample();
    f.FindAllPointsOfInterest();
    EXPECT_EQ(ChainPoints(f), QStringLiteral("(2,4) (5,4)"));
    EXPECT_TRUE(f.data.usesA);
}

TEST_F(KZFunctionChainTest, PointsAndVectorsAreDrawnWithTheirLinesAndHeads)
{
    Draw(QStringLiteral("(2, 3) + <4, -2>"));
    EXPECT_TRUE(InkAt(2, 3)); // the point's mark
    EXPECT_TRUE(InkAt(4, 2)); // the vector's line from the point
    EXPECT_TRUE(InkAt(6, 1)); // its head
    EXPECT_FALSE(InkAt(0, 0, 100));
    EXPECT_FALSE(InkAt(1, 1.5, 60)); // a point after no "+" is not joined from the origin

    // Both chains run from (2,3) to (6,1), so ink left from the first would satisfy the checks on
    // the second.
    graph.canvas.image.fill(Qt::white);
    Draw(QStringLiteral("(2, 3) + (6, 1)"));
    EXPECT_TRUE(InkAt(4, 2)); // a point after "+" is joined to the one before
    EXPECT_TRUE(InkAt(6, 1));
}

TEST_F(KZFunctionChainTest, PolarChainsTurnByThePlanesAngleUnit)
{
    // In degrees the vector points straight up to (0,6). Read as radians, 90 would end it near
    // (-2.7, 5.4), away from both checked spots.
    graph.Layout("-10", "10", "-10", "10", KZAS_DEGREES);
    Draw(QStringLiteral("<6, 90>; p"));
    EXPECT_TRUE(InkAt(0, 3));
    EXPECT_TRUE(InkAt(0, 6));
    EXPECT_FALSE(InkAt(3, 0, 100));
}

TEST_F(KZFunctionChainTest, LinesEndAtTheWindowAndMarksOutsideItAreLeftOut)
{
    // Mapped through the axes, points outside would sit on the window's edges.
    Draw(QStringLiteral("(20, 20); (-30, 0)"));
    // Zero ink over the whole canvas also shows that the plane draws nothing of its own here,
    // which lets the second chain follow without clearing.
    EXPECT_EQ(AllInk(), 0);

    Draw(QStringLiteral("(0, 0) + (20, 40)"));
    EXPECT_TRUE(InkAt(2.5, 5));
    EXPECT_TRUE(InkAt(4.8, 9.6));
    // The true line has slope 2 and passes (2.5,5). Moving its far end to (10,10) would give it
    // slope 1 and put ink at (5,5).
    EXPECT_FALSE(InkAt(5, 5, 60)); // the line bent towards the corner
    EXPECT_FALSE(InkAt(10, 10, 100));
}

TEST_F(KZFunctionChainTest, FamilyDrawsEachMember)
{
    KZFunction3 &f = graph.Function(QStringLiteral("(a, 1)"));
    KZFunctionConstantRange &a = f.data.constants.ranges[KZFunctionConstantRanges::kA];
    a.from = 1;
    a.to = 3;
    a.step = 1;
    f.DrawWithFamily(graph.canvas.dc);
    for (double x : {1.0, 2.0, 3.0})
        EXPECT_TRUE(InkAt(x, 1)) << x;
    // The value one step past the end of the range must not be drawn.
    EXPECT_FALSE(InkAt(4, 1, 100));
}

TEST_F(KZFunctionChainTest, QueriesFindOnlyTheChainPoints)
{
    KZFunction3 &f = graph.Function(QStringLiteral("(2, 3) + <1, 1>"));
    const QPoint on = graph.plane.WorldToPixel(3, 4);
    KZPointOfInterestTable hits;
    // The click is 40 device units off in both directions, so a near miss still counts. The 4 is
    // handed through and comes back as functionIndex.
    f.HitTestPointsOfInterest(on.x() + 40, on.y() - 40, 4, hits);
    ASSERT_EQ(hits.count, 1);
    EXPECT_EQ(hits.points[0].kind, KZPOI_CHAINPOINT);
    EXPECT_EQ(hits.points[0].functionIndex, 4);
    EXPECT_DOUBLE_EQ(hits.points[0].x, 3);
    // Even exactly on a chain point the curve queries find nothing: they answer with false or a
    // marker value, also when the function is intersected with itself.
    EXPECT_FALSE(f.HitTest(on.x(), on.y()));
    EXPECT_EQ(f.ValueAt(2), kNoValue);
    EXPECT_FALSE(f.SatisfiesInequality(2, 3));
    EXPECT_EQ(f.FindIntersection(f, 2, 3).y, kOutsideDomain);
}
