/*
 * These tests drive the graph engine's recalculation and check what it leaves behind: boundary
 * relations, intersection tables, constants, the order of functions and one drawn curve. Texts go
 * into the function slots and Update() compiles and computes them; a few tests call
 * ApplyConstants, RecompileFunctions or Recalculate themselves to look at a single stage.
 * Data.RecalcPending links the stages: changes set it to 2, and recalculation does nothing while
 * it is 0.
 */
#include "tests/graph/GraphEngineSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class GraphEngineTest : public ::testing::Test, public graphtest::EngineFixture
{
protected:
    GraphEngineTest() { SetWindow("-10", "10", "-10", "10"); }

    // Takes a slot index and a constant's position in the function's own list, which differs from
    // the document's numbering used in requests.
    const KZFunctionConstantRange &Range(int function, int constant) const
    {
        return engine.Data.Functions[size_t(function)].data.constants.ranges[size_t(constant)];
    }
};

TEST_F(GraphEngineTest, BoundaryFunctionsFollowTheWindowInTheCLocale)
{
    // A user's decimal comma must not change the compiled texts.
    const graphtest::ScopedLocale comma(49, QLatin1Char(','));
    // The expected texts sit a little inside the window. In the first case they are xmin * 0.93 =
    // -9.3, xmax * 0.94 = 9.4, ymin * 0.94 = -4.7 and ymax * 0.93 = 7.44. Scaling cannot move a
    // bound of 0, so in the second case the lower bounds become 0.001 and 0.002, while an upper
    // bound of 0 stays 0.
    struct Case
    {
        const char *xmin, *xmax, *ymin, *ymax;
        std::array<const char *, 4> texts;
    };
    const Case cases[] = {
        {"-10", "10", "-5", "8", {"x>-9.300000", "x<9.400000", "y>-4.700000", "y<7.440000"}},
        {"0", "0", "0", "8", {"x>0.001000", "x<0.000000", "y>0.002000", "y<7.440000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xmin);
        engine.Plane.xAxis.rangeMin = std::atof(c.xmin);
        engine.Plane.xAxis.rangeMax = std::atof(c.xmax);
        engine.Plane.yAxis.rangeMin = std::atof(c.ymin);
        engine.Plane.yAxis.rangeMax = std::atof(c.ymax);
        const std::array<QString, 4> texts = engine.BoundaryTexts();
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(texts[k], QLatin1String(c.texts[k]));
    }

    // Only an inequality brings the boundaries in; they are defined after the user functions.
    SetText(0, QStringLiteral("y=x"));
    Update();
    EXPECT_EQ(engine.CountInequalities(), 0);
    // Slots 0 to 9 are the user's and 10 to 13 the four boundaries, in the order of
    // BoundaryTexts(). Slot 13 is therefore the upper y bound.
    EXPECT_TRUE(engine.Data.Functions[10].data.definitionText.isEmpty());
    SetText(1, QStringLiteral("y<2"));
    Update();
    EXPECT_EQ(engine.CountInequalities(), 1);
    EXPECT_TRUE(engine.Data.Functions[13].data.definitionText.startsWith(QLatin1String("y<")));
    EXPECT_TRUE(engine.Data.Functions[13].data.valid);
}

// Each crossing is stored three times: once in the shared table and once in the own table of
// either function.
TEST_F(GraphEngineTest, IntersectionsAreRecordedInBothFunctionsAndCappedAtAHundred)
{
    SetText(0, QStringLiteral("y=x"));
    SetText(1, QStringLiteral("y=2-x"));
    SetText(2, QStringLiteral("y=x+50")); // meets the others outside the window only
    SetText(3, QStringLiteral("y=")); // does not compile: takes no part
    Update();
    // y=x and y=2-x meet at (1, 1). y=x+50 is parallel to the first and meets the second at (-24,
    // 26), outside the window.
    ASSERT_EQ(engine.Intersections->count, 1);
    const KZPointOfInterest &row = engine.Intersections->points[0];
    EXPECT_NEAR(row.x, 1.0, 1e-6);
    EXPECT_NEAR(row.y, 1.0, 1e-6);
    EXPECT_EQ(row.kind, KZPOI_INTERSECTION);
    // In the shared row functionIndex is the first function and reserved the second.
    EXPECT_EQ(row.functionIndex, 0);
    EXPECT_EQ(row.reserved, 1);
    EXPECT_EQ(row.index, 0);
    EXPECT_TRUE(row.equationFlag);
    const KZPointOfInterestTable &own0 = engine.Data.Functions[0].intersections;
    const KZPointOfInterestTable &own1 = engine.Data.Functions[1].intersections;
    ASSERT_EQ(own0.count, 1);
    ASSERT_EQ(own1.count, 1);
    // In a function's own table reserved names the partner, so the two rows point at each other.
    EXPECT_EQ(own0.points[0].reserved, 1);
    EXPECT_EQ(own1.points[0].reserved, 0);
    EXPECT_EQ(own1.points[0].index, 0);
    EXPECT_NEAR(own0.points[0].x, 1.0, 1e-6);

    // About 190 crossings inside the window: only the first hundred are kept, and a second
    // recalculation starts the tables afresh.
    SetText(0, QStringLiteral("y=sin(30x)"));
    SetText(1, QStringLiteral("y=0"));
    SetText(2, QString());
    Update();
    EXPECT_EQ(engine.Intersections->count, KZGraph3::kMaxIntersections);
    EXPECT_EQ(engine.Data.Functions[0].intersections.count, KZGraph3::kMaxIntersections);
    Update();
    EXPECT_EQ(engine.Intersections->count, KZGraph3::kMaxIntersections);
    // Which crossings survive the cap is not fixed here; each row only has to solve sin(30x) = 0.
    for (int k = 0; k < engine.Intersections->count; ++k)
        EXPECT_NEAR(std::sin(30 * engine.Intersections->points[size_t(k)].x), 0.0, 1e-6);
}

// Compares the search with crossings computed by formula, so a root missed between two samples
// shows up as a wrong count.
TEST_F(GraphEngineTest, EveryCrossingAtTheSamplingResolutionIsFound)
{
    const double pi = std::acos(-1.0);
    // The crossings of sin(kx) with y = 1/2 inside the window, in increasing order; k = 0
    // for those of y = x^2 - 4 with y = x.
    const auto crossings = [&](int k) {
        // x^2 - 4 = x has the roots (1 -+ sqrt(17)) / 2, about -1.56 and 2.56.
        if (k == 0)
            return std::vector<double>{(1 - std::sqrt(17.0)) / 2, (1 + std::sqrt(17.0)) / 2};
        std::vector<double> xs;
        // More turns than the window can hold: about 1.6k on either side reach x = 10, and the
        // test on x drops the rest. Each turn has two solutions, at pi/6 and 5pi/6.
        for (int turn = -4 * k; turn <= 4 * k; ++turn) {
            for (double phase : {pi / 6, 5 * pi / 6}) {
                const double x = (phase + 2 * pi * turn) / k;
                if (x >= engine.Plane.GetXMinimum() && x <= engine.Plane.GetXMaximum())
                    xs.push_back(x);
            }
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    struct Case
    {
        const char *first, *second;
        int k;
        bool capped; // more crossings than the table's hundred rows
    };
    // sin(8x) meets 1/2 at 51 places, which fit in the table; sin(24x) does so at 153, which do
    // not.
    const Case cases[] = {
        {"y=x^2-4", "y=x", 0, false},
        {"y=sin(8x)", "y=1/2", 8, false},
        {"y=sin(24x)", "y=1/2", 24, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        SetText(0, QLatin1String(c.first));
        SetText(1, QLatin1String(c.second));
        Update();
        std::vector<double> found;
        for (int k = 0; k < engine.Intersections->count; ++k)
            found.push_back(engine.Intersections->points[size_t(k)].x);
        // The formula's list is in increasing order, so the rows are sorted before the two are
        // paired by index.
        std::sort(found.begin(), found.end());
        const std::vector<double> all = crossings(c.k);
        if (c.capped) {
            ASSERT_EQ(found.size(), size_t(KZGraph3::kMaxIntersections));
            // The search stops at the table's end: each row is a crossing, none twice.
            EXPECT_GT(all.size(), 150u);
            // The gaps between neighbouring crossings of sin(24x) alternate between about 0.087
            // and 0.175. A distance under 0.05 would therefore mean the same crossing stored
            // twice.
            for (size_t k = 0; k < found.size(); ++k) {
                EXPECT_NEAR(std::sin(c.k * found[k]), 0.5, 1e-6) << k;
                EXPECT_TRUE(k == 0 || found[k] - found[k - 1] > 0.05) << k;
            }
            continue;
        }
        // An assertion rather than an expectation, because the loop indexes both lists by the same
        // k.
        ASSERT_EQ(found.size(), all.size());
        for (size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k], all[k], 1e-6) << k;
    }
}

// The text describes both halves of a circle of radius 5. Only the lower half reaches y=-4, at x =
// -3 and 3, so those two points prove that the second branch is searched as well.
TEST_F(GraphEngineTest, SecondBranchesMeetTheOtherFunction)
{
    SetText(0, QStringLiteral("y=+-sqrt(25-x^2)"));
    SetText(1, QStringLiteral("y=3"));
    SetText(2, QStringLiteral("y=-4"));
    Update();
    ASSERT_TRUE(engine.Data.Functions[0].hasSecondBranch);
    std::vector<std::pair<long, long>> points;
    for (int k = 0; k < engine.Intersections->count; ++k) {
        const KZPointOfInterest &p = engine.Intersections->points[size_t(k)];
        // Rounding turns the approximate roots into whole numbers, which can then be compared
        // exactly once sorted.
        points.emplace_back(std::lround(p.x), std::lround(p.y));
    }
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<std::pair<long, long>>{{-4, 3}, {-3, -4}, {3, -4}, {4, 3}}));
}

// A request names a constant by the document's index: 0 is m, 1 is a, 2 is b. ApplyConstants
// copies it into the functions only when the substitutions are marked as changed, and its return
// value says whether that was so.
TEST_F(GraphEngineTest, ConstantsFollowTheRequestOnlyWhenItChanged)
{
    SetText(0, QStringLiteral("y=a*x"));
    Update();
    substitutions.SetValue(1, 3.0);
    substitutions.request.mode = KZVariableSubstitutions::kSetValue;
    substitutions.request.index = 1;
    EXPECT_FALSE(engine.ApplyConstants(substitutions));
    EXPECT_EQ(engine.Data.RecalcPending, 0);

    substitutions.SetChanged(true);
    EXPECT_TRUE(engine.ApplyConstants(substitutions));
    EXPECT_EQ(engine.Data.RecalcPending, 2);
    // Index 1 of the document is a; every user function gets it.
    for (int f : {0, 9})
        EXPECT_EQ(Range(f, KZFunctionConstantRanges::kA).value, 3.0);
    EXPECT_EQ(Range(0, KZFunctionConstantRanges::kM).value, 1.0);
    // The pending request lets this run compute with a = 3, so y=a*x gives 6 at x = 2.
    engine.Recalculate(&substitutions);
    EXPECT_NEAR(double(engine.Data.Functions[0].ValueAt(2.0)), 6.0, 1e-9);

    // Index 0 is m.
    substitutions.request.index = 0;
    substitutions.SetValue(0, -2.0);
    engine.ApplyConstants(substitutions);
    EXPECT_EQ(Range(0, KZFunctionConstantRanges::kM).value, -2.0);

    // The index "none" changes no constant, not even past the fifth.
    substitutions.request.index = KZVariableSubstitutions::kMaxEntries;
    // True because the substitutions are still marked as changed, although no constant is touched.
    EXPECT_TRUE(engine.ApplyConstants(substitutions));
    for (int c = 0; c < KZFunctionConstantRanges::kCount; ++c)
        EXPECT_NE(Range(0, c).value, kUndefinedValue);

    // A family request sets the range of the named constant and the family mode.
    substitutions.request.mode = KZVariableSubstitutions::kFamily;
    substitutions.request.index = 2;
    substitutions.request.from = QStringLiteral("-1");
    substitutions.request.to = QStringLiteral("2");
    substitutions.request.step = QStringLiteral("0.5");
    EXPECT_TRUE(engine.ApplyConstants(substitutions));
    EXPECT_TRUE(engine.Data.FamilyMode);
    // The limits arrive as text and are stored as numbers. Slot 4 is empty, so the range too is
    // given to functions without a definition.
    const KZFunctionConstantRange &b = Range(4, KZFunctionConstantRanges::kB);
    EXPECT_EQ(b.from, -1.0);
    EXPECT_EQ(b.to, 2.0);
    EXPECT_EQ(b.step, 0.5);
    // Any family must end when another mode is requested, so the flag is cleared here.
    substitutions.request.mode = KZVariableSubstitutions::kAnimate;
    engine.ApplyConstants(substitutions);
    EXPECT_FALSE(engine.Data.FamilyMode);
}

TEST_F(GraphEngineTest, NothingIsRecalculatedWhileNoneIsPending)
{
    SetText(0, QStringLiteral("y=x"));
    Update();
    ASSERT_EQ(engine.Data.RecalcPending, 0);
    // The text is changed behind the engine's back, with nothing pending. The value at 1 must
    // therefore stay 1; a recompiled function would give 101.
    engine.Data.Functions[0].data.definitionText = QStringLiteral("y=x+100");
    engine.RecompileFunctions();
    engine.Recalculate(&substitutions);
    EXPECT_NEAR(double(engine.Data.Functions[0].ValueAt(1.0)), 1.0, 1e-9);

    // An integral without a first function asks for nothing.
    KZIntegralFunction none;
    engine.AddIntegral(none, false);
    EXPECT_EQ(engine.Data.Integrals.GetCount(), 0);
    EXPECT_EQ(engine.Data.RecalcPending, 0);
    // Naming a second function makes this the area between two curves, and adding it asks for a
    // recalculation.
    KZIntegralFunction between;
    between.Function1 = 0;
    between.Function2 = 1;
    engine.AddIntegral(between, false);
    ASSERT_EQ(engine.Data.Integrals.GetCount(), 1);
    EXPECT_TRUE(engine.Data.Integrals.At(0).BetweenFunctions);
    EXPECT_EQ(engine.Data.RecalcPending, 2);

    KZDerivativeFunction tangent;
    // Cleared so that the request left by the integral cannot hide one made by the tangent.
    engine.Data.RecalcPending = 0;
    EXPECT_EQ(engine.AddTangent(tangent, false), 0);
    EXPECT_EQ(engine.Data.RecalcPending, 0);
}

// At x = -4 the values are 3, undefined, -1 and 3, which gives the order 2, 0, 3. The square root
// and the six empty slots fill the remaining seven places with the marker.
TEST_F(GraphEngineTest, FunctionsAreOrderedByTheirValues)
{
    SetText(0, QStringLiteral("y=3"));
    SetText(1, QStringLiteral("y=sqrt(x)"));
    SetText(2, QStringLiteral("y=-1"));
    SetText(3, QStringLiteral("y=3"));
    Update();
    const KZFunctionOrder order = engine.OrderFunctionsAt(-4.0);
    // Empty and undefined functions come last as the marker 11; equal values keep index order.
    EXPECT_EQ(order.order[0], 2);
    EXPECT_EQ(order.order[1], 0);
    EXPECT_EQ(order.order[2], 3);
    for (size_t p = 3; p < 10; ++p)
        EXPECT_EQ(order.order[p], KZFunctionOrder::kNoValue) << p;
    // equal is indexed by place in the order, not by function. Places 1 and 2 share the value 3
    // and carry the same group number; 0 means no tie.
    EXPECT_EQ(order.equal[0], 0);
    EXPECT_EQ(order.equal[1], 1);
    EXPECT_EQ(order.equal[2], 1);
    EXPECT_EQ(order.equal[3], 0);
}

TEST_F(GraphEngineTest, DrawingPaintsTheCurvesOverThePlane)
{
    SetText(0, QStringLiteral("y=x"));
    Update();
    fixture.image.fill(Qt::white);
    engine.Draw(fixture.dc, 0);
    // The first curve is blue, over the grid along the diagonal.
    const QPoint onCurve = engine.Plane.WorldToPixel(5.0, 5.0);
    // Rounding to pixels and smoothed edges can move the curve slightly, so a block of 5 by 5
    // pixels is searched. The flag goes true at the first strongly blue pixel.
    QPoint device = fixture.dc.LPtoDP(onCurve);
    bool red = false;
    for (int dx = -2; dx <= 2 && !red; ++dx) {
        for (int dy = -2; dy <= 2 && !red; ++dy) {
            const QColor c = fixture.image.pixelColor(device + QPoint(dx, dy));
            red = c.blue() > 200 && c.green() < 80 && c.red() < 80;
        }
    }
    EXPECT_TRUE(red);
}

} // namespace
