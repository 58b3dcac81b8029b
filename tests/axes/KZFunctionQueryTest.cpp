/*
 * Puts questions to functions that are already defined: the value at x, whether an inequality
 * holds at a point, where two curves meet, and what lies under a click. Value and intersection
 * queries report failure through marker numbers such as kNoValue, so the tests compare with those
 * instead of expecting an error. Hit tests take device coordinates, which the tests get from
 * WorldToPixel. Window, angle unit and log scales are set before the functions are defined.
 */
#include "tests/axes/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using axestest::FunctionPlane;

TEST(KZFunctionQuery, ValueAtAnswersWithItsMarker)
{
    FunctionPlane graph;
    // An inverse function is solved for y: 5 = 2y + 1 gives 2. Polar and parametric functions have
    // no single y for an x and answer with the marker.
    const struct
    {
        const char *definition;
        double x;
        double value;
    } cases[] = {
        {"y=x^2", 3, 9},
        {"x=2y+1", 5, 2},
        {"x=y^2-1", 3, kNoValue}, // a zero slope at the start y = 0 does not recover
        {"y=sqrt(x)", -1, kNoValue},
        {"r=2th", 1, kNoValue},
        {"x=cos(t);y=sin(t)", 0, kNoValue},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(c.definition));
        EXPECT_NEAR(double(f.ValueAt(c.x)), c.value, 1e-6);
    }
}

TEST(KZFunctionQuery, InequalitiesHoldOnTheirBoundaryAndOnlyWhereDefined)
{
    FunctionPlane graph;
    graph.Layout("-10", "10", "-10", "10", KZAS_DEGREES);
    // The strict sign also holds on the boundary, as "y>x^2" at (0,0) shows, while an equation
    // holds nowhere, not even on its own curve. For the polar rows the point has r = 1 and th =
    // -180, so -th is 180 and "r<-th" holds; with th = 180 the two answers would swap.
    const struct
    {
        const char *definition;
        double x, y;
        bool holds;
    } cases[] = {
        {"y>=x^2", 0, 0, true},
        {"y>=x^2", 0, -0.001, false},
        {"y>x^2", 0, 0, true},
        {"y<x", 0, 1, false},
        {"y<x", 1, 0, true},
        {"y>sqrt(x)", -4, 5, false}, // no value on the right
        {"sqrt(y)>x", 1, -4, false}, // no value on the left
        {"y=x", 0, 0, false},
        // A point on the negative x axis is tested at -180 degrees.
        {"r<-th", -1, 0, true},
        {"r>-th", -1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(c.definition));
        EXPECT_EQ(f.SatisfiesInequality(c.x, c.y), c.holds) << c.x << ", " << c.y;
    }
}

// A scan down the columns of a grid answers as the point-by-point test, also where a side has
// no value, at both signed zeros, and with sides that read y, x or neither.
TEST(KZFunctionQuery, InequalityScanAnswersAsEachPoint)
{
    FunctionPlane graph;
    graph.Layout("-10", "10", "-10", "10", KZAS_DEGREES);
    const char *const definitions[] = {
        "y<x/2+2",   "y>=x^2-3", "y>sqrt(x)", "sqrt(y)>x", "x>1/y",      "y<1/x",
        "x^2+y^2<9", "x<3",      "2>y",       "y>a*x",     "r<-th",      "y>sin(x)",
        "y<ln(x)",   "y>x; [0, 5)",
    };
    // The signed zeros and the tiny values matter for sides such as 1/y, where the sign of zero
    // decides between plus and minus infinity.
    std::vector<double> coordinates = {-0.0, 0.0, -10.0, 10.0, 1e-300, -1e-300};
    // The step of 0.8125 is exact in binary, so twelve steps from -9.75 land exactly on 0.
    // Together with the six values above this makes 31 coordinates and 961 points for each
    // definition.
    for (double v = -9.75; v < 10.0; v += 0.8125)
        coordinates.push_back(v);
    for (const char *definition : definitions) {
        SCOPED_TRACE(definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(definition));
        // Set before the scan is built, so that the scan and the single test work with the same
        // constant.
        f.data.constants.ranges[KZFunctionConstantRanges::kA].value = -1.5;
        KZFunction3::InequalityScan scan(f);
        int held = 0;
        // x stays fixed while y runs, the column order the scan is meant for. The single test is
        // called on the same function in between, so it must not disturb the scan.
        for (double x : coordinates) {
            for (double y : coordinates) {
                const bool holds = scan.Holds(x, y);
                ASSERT_EQ(holds, f.SatisfiesInequality(x, y)) << x << ", " << y;
                held += holds;
            }
        }
        // Two tests that answered false everywhere would agree as well.
        EXPECT_GT(held, 0);
    }
}

TEST(KZFunctionQuery, Intersections)
{
    FunctionPlane graph;
    // These references are used while further functions are defined, so adding one must not move
    // the earlier ones.
    KZFunction3 &line = graph.Function(QStringLiteral("y=x"));
    KZFunction3 &falling = graph.Function(QStringLiteral("y=2-x"));
    KZPoint p = line.FindIntersection(falling, 0, 0);
    EXPECT_NEAR(p.x, 1, 1e-8);
    EXPECT_NEAR(p.y, 1, 1e-8);
    // Starting far off in y still finds x = 1, but y comes back as the marker. A caller has to
    // check y before using the pair.
    p = line.FindIntersection(falling, 0, 500);
    EXPECT_NEAR(p.x, 1, 1e-8);
    EXPECT_EQ(p.y, kUndefinedValue);

    KZFunction3 &parabola = graph.Function(QStringLiteral("x=y^2"));
    // The curves also meet at (0,0); the start near (1,1) selects the nearer crossing. One side is
    // inverse here, so the two are not both given as y of x.
    p = line.FindIntersection(parabola, 1.05, 1.05);
    EXPECT_NEAR(p.x, 1, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);

    // Parallel lines, and a function without values there, give the failed pair.
    KZFunction3 &parallel = graph.Function(QStringLiteral("y=x+1"));
    KZFunction3 &root = graph.Function(QStringLiteral("y=sqrt(x)-5"));
    // At x = -5 the root has no value, and the parallel line stays 1 away everywhere.
    for (KZFunction3 *other : {&parallel, &root}) {
        p = line.FindIntersection(*other, -5, -5);
        EXPECT_EQ(p.x, kOutsideDomain);
        EXPECT_EQ(p.y, kUndefinedValue);
    }
}

TEST(KZFunctionQuery, CurvesAreHitWithinTwoMillimetres)
{
    FunctionPlane graph;
    KZFunction3 &line = graph.Function(QStringLiteral("y=1"));
    const QPoint on = graph.plane.WorldToPixel(3, 1);
    // The offsets of 150 and 250 device units enclose the tolerance from both sides.
    EXPECT_TRUE(line.HitTest(on.x(), on.y() + 150));
    EXPECT_FALSE(line.HitTest(on.x(), on.y() + 250));

    // Beyond the window nothing is hit, even within the tolerance.
    KZFunction3 &diagonal = graph.Function(QStringLiteral("y=x"));
    const QPoint corner = graph.plane.WorldToPixel(graph.plane.GetXMaximum(),
                                                   graph.plane.GetYMaximum());
    EXPECT_TRUE(diagonal.HitTest(corner.x() - 50, corner.y() - 50));
    // This spot is about 141 units from the corner, less than the 150 that hit above, so distance
    // alone would not rule it out.
    EXPECT_FALSE(diagonal.HitTest(corner.x() + 100, corner.y() + 100));

    KZFunction3 &circle = graph.Function(QStringLiteral("x^2+y^2=9"));
    const QPoint bottom = graph.plane.WorldToPixel(0, -3);
    EXPECT_TRUE(circle.HitTest(bottom.x(), bottom.y()));
    // HitTest records which half of the circle was hit, and the hit on the top below must set the
    // flag back.
    EXPECT_TRUE(circle.hitSecondBranch);
    const QPoint top = graph.plane.WorldToPixel(0, 3);
    EXPECT_TRUE(circle.HitTest(top.x(), top.y()));
    EXPECT_FALSE(circle.hitSecondBranch);

    KZFunction3 &traced = graph.Function(QStringLiteral("sqrt(x^2+y^2)=3"));
    const QPoint left = graph.plane.WorldToPixel(-3, 0);
    EXPECT_TRUE(traced.HitTest(left.x(), left.y()));
    const QPoint centre = graph.plane.WorldToPixel(0, 0);
    // A hit needs the curve itself; the inside of a closed curve does not count. The polar circle
    // is checked at the same centre.
    EXPECT_FALSE(traced.HitTest(centre.x(), centre.y()));

    KZFunction3 &polar = graph.Function(QStringLiteral("r=4"));
    const QPoint onPolar = graph.plane.WorldToPixel(0, -4);
    EXPECT_TRUE(polar.HitTest(onPolar.x(), onPolar.y()));
    EXPECT_FALSE(polar.HitTest(centre.x(), centre.y()));
}

TEST(KZFunctionQuery, CurvesAndPointsWithNoPlaceOnALogAxisAreMissed)
{
    // Values at or below zero on a logarithmic axis have no position: the int range's end.
    FunctionPlane graph;
    // As in the drawing tests, the scales come before Layout.
    graph.options.xLogScale.SetValue(true);
    graph.options.yLogScale.SetValue(true);
    graph.Layout("0.1", "100", "0.1", "100");
    const QPoint mouse = graph.plane.WorldToPixel(1, 1);
    // In the parametric pairs one coordinate is the negative of the other, so no t gives both a
    // place on the log axes.
    for (const char *definition : {"y=-5", "x=-5", "x=t;y=-t", "x=-t;y=t"}) {
        SCOPED_TRACE(definition);
        KZFunction3 &f = graph.Function(QString::fromLatin1(definition));
        EXPECT_FALSE(f.HitTest(mouse.x(), mouse.y()));
    }
    KZFunction3 &f = graph.Function(QStringLiteral("y=x"));
    const auto point = [&](int index, int16_t kind, double x, double y) {
        f.pointsOfInterest.points[size_t(index)].kind = kind;
        f.pointsOfInterest.points[size_t(index)].x = x;
        f.pointsOfInterest.points[size_t(index)].y = y;
    };
    // A vertical asymptote needs just its x and a horizontal one just its y. The other coordinate
    // is -3, without a place on the axis, and must not prevent the hit at (1,1).
    point(0, KZPOI_VERTICALASYMPTOTE, 1, -3);
    point(1, KZPOI_HORIZONTALASYMPTOTE, -3, 1);
    f.pointsOfInterest.count = 2;
    KZPointOfInterestTable list;
    f.HitTestPointsOfInterest(mouse.x(), mouse.y(), 3, list);
    EXPECT_EQ(list.count, 2);
}

TEST(KZFunctionQuery, PointsOfInterestAreHitOnlyInsideTheWindow)
{
    FunctionPlane graph;
    KZFunction3 &f = graph.Function(QStringLiteral("y=1/x"));
    const auto point = [](int16_t kind, double x, double y) {
        KZPointOfInterest p;
        p.kind = kind;
        p.x = x;
        p.y = y;
        return p;
    };
    const double right = graph.plane.GetXMaximum();
    f.pointsOfInterest.points[0] = point(KZPOI_HORIZONTALASYMPTOTE, 0, 2);
    f.pointsOfInterest.points[1] = point(KZPOI_ROOT, 1, 0);
    // Shares its place with the root before it, so a click there must skip the entry without a
    // kind to give a count of 1.
    f.pointsOfInterest.points[2] = point(KZPOI_NONE, 1, 0);
    f.pointsOfInterest.points[3] = point(KZPOI_ROOT, right + 5, 0);
    f.pointsOfInterest.count = 4;

    KZPointOfInterestTable list;
    const QPoint far = graph.plane.WorldToPixel(-8, 2);
    // An asymptote is hit along its whole line: the click is at x = -8 although the stored point
    // has x = 0.
    f.HitTestPointsOfInterest(far.x(), far.y() + 60, 3, list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.points[0].kind, KZPOI_HORIZONTALASYMPTOTE);
    EXPECT_EQ(list.points[0].functionIndex, 3);

    // Emptied so that the next count speaks for the next click alone.
    list.count = 0;
    const QPoint root = graph.plane.WorldToPixel(1, 0);
    f.HitTestPointsOfInterest(root.x() + 50, root.y(), 3, list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.points[0].kind, KZPOI_ROOT);

    // One clamped onto the right edge is not there to hit.
    list.count = 0;
    const QPoint edge = graph.plane.WorldToPixel(right, 0);
    f.HitTestPointsOfInterest(edge.x(), edge.y(), 3, list);
    EXPECT_EQ(list.count, 0);
}
