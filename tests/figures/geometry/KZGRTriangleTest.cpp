/*
 * Checks the triangle solver without any figure around it: which three measures define a triangle,
 * what message and flags come back, and the values computed. Solve() fills the given measures,
 * runs SolveTriangle() and hands back the solver with its results. Later tests place a solved
 * triangle on the plane, rotate its labels and use its vertices as a shape with edges, snap points
 * and crossings. The centres are not kept up to date by themselves: ComputeCentres() has to run
 * after the vertices change.
 */
#include "figures/geometry/KZGRTriangle.h"
#include "model/GADAttractedPointArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"
#include "model/ModelRegistration.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using kztest::PointNear;

namespace {

// A measure left at 0 counts as not given. Designated initialisers must name the fields in this
// order: angles, sides, area, perimeter.
struct Given
{
    double A = 0, B = 0, C = 0, a = 0, b = 0, c = 0, area = 0, perimeter = 0;
};

KZGRTriangle Solve(const Given &g, QString *message = nullptr)
{
    KZGRTriangle t;
    t.given.A = g.A;
    t.given.B = g.B;
    t.given.C = g.C;
    t.given.a = g.a;
    t.given.b = g.b;
    t.given.c = g.c;
    t.given.area = g.area;
    t.given.perimeter = g.perimeter;
    // SolveTriangle() returns its message and leaves the flags, the pattern and the computed
    // measures in the object, so both are passed on.
    const QString text = t.SolveTriangle();
    if (message)
        *message = text;
    return t;
}

TEST(KZGRTriangleTest, EachPatternNamesItsCaseAndFlags)
{
    struct Case
    {
        Given given;
        const char *pattern;
        const char *message;
        bool solved;
        bool ambiguous;
    };
    // In a pattern the first group marks the angles A, B, C, the second the sides a, b, c, and the
    // last the area and the perimeter: A, area and perimeter give 100-000-000-11. A = 30, a = 6, b
    // = 10 is ambiguous because sin B = 10 x 0.5 / 6 = 0.83 fits both 56.4 and 123.6 degrees; with
    // a = 2 the side is shorter than the height of 5 and reaches nothing. A perimeter of 8 with
    // sides 3 and 4 leaves 1, which makes a flat figure. Squaring 1e300 overflows a double.
    const Case cases[] = {
        {{}, "000-000-000-00",
         "Not enough information to define a triangle.  You require 3 pieces of information to "
         "define a triangle",
         false, false},
        {{.A = 30, .a = 3, .b = 4, .c = 5}, "100-111-000-00",
         "Too much information.  Only three pieces needed.", false, false},
        {{.A = 60, .B = 60, .C = 60}, "111-000-000-00", "Three angles do not define a triangle.",
         false, false},
        {{.A = 60, .B = 60, .C = 70}, "111-000-000-00",
         "Three angles do not define a triangle. The angles also do not add to 180 degrees.",
         false, false},
        {{.a = 3, .b = 4, .c = 5}, "000-111-000-00", "Unique triangle found (Three sides)", true,
         false},
        {{.a = 1, .b = 2, .c = 3}, "000-111-000-00",
         "Not a triangle.  The three sides you have given cannot be formed into a triangle.",
         false, false},
        {{.B = 50, .a = 4, .c = 6}, "010-101-000-00",
         "Unique triangle found (Two sides and included angle)", true, false},
        {{.A = 40, .C = 60, .b = 5}, "101-010-000-00",
         "Unique triangle found (Two angles and a side)", true, false},
        {{.A = 30, .a = 6, .b = 10}, "100-110-000-00",
         "Ambigous case.  Two triangles fit your data", false, true},
        {{.A = 100, .a = 10, .b = 5}, "100-110-000-00",
         "Unique triangle found (Unambiguous two sides and an angle)", true, false},
        {{.A = 50, .B = 60, .area = 1000}, "110-000-000-10",
         "Unique triangle found (Two angles and the area)", true, false},
        {{.b = 3, .c = 4, .area = 6}, "000-011-000-10",
         "Ambigous case.  Two triangles fit your data", false, true},
        {{.a = 3, .b = 4, .perimeter = 12}, "000-110-000-01",
         "Unique triangle found (Two sides and the perimeter)", true, false},
        {{.A = 30, .area = 10, .perimeter = 20}, "100-000-000-11",
         "I am not able to solve that selection of three measurements", false, false},
        // Data that no triangle fits is named as such, and neither flag is set.
        {{.A = 100, .B = 80, .c = 5}, "110-001-000-00", "Not a triangle.", false, false},
        {{.A = 120, .C = 70, .area = 50}, "101-000-000-10", "Not a triangle.", false, false},
        {{.a = 3, .b = 4, .perimeter = 8}, "000-110-000-01", "Not a triangle.", false, false},
        {{.A = 30, .a = 2, .b = 10}, "100-110-000-00", "Not a triangle.", false, false},
        // Values too large for the formulas give no solved record of infinities.
        {{.B = 50, .a = 1e300, .c = 1e300}, "010-101-000-00", "Not a triangle.", false, false},
        {{.a = 1e300, .b = 1e300, .c = 1e300}, "000-111-000-00",
         "Not a triangle.  The three sides you have given cannot be formed into a triangle.",
         false, false},
    };
    for (const Case &c : cases) {
        QString message;
        const KZGRTriangle t = Solve(c.given, &message);
        EXPECT_EQ(t.pattern, QString::fromLatin1(c.pattern)) << c.pattern;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.pattern;
        EXPECT_EQ(t.solved, c.solved) << c.message;
        EXPECT_EQ(t.ambiguous, c.ambiguous) << c.message;
    }
}

TEST(KZGRTriangleTest, OnABoundaryEachCaseSolvesToATriangleOrIsRefused)
{
    const char *const kSineRule = "Unique triangle found (Unambiguous two sides and an angle)";
    const char *const kNoTriangle = "Not a triangle.";
    struct Case
    {
        const char *name;
        Given given;
        const char *message;
    };
    // The inputs sit where rounding decides the outcome. By the sine rule, A = 30, a = 5, b = 10
    // gives sin B = 1, and a value slightly above 1 would turn asin into NaN. A = 120, a = 5, b =
    // 5.5 gives B = 72.3, which together with A passes 180. A perimeter of 64.6 less 12.4 and 19.9
    // leaves 32.3, exactly the sum of the other two sides.
    const Case cases[] = {
        // The 30-60-90 triangle: sin 30 x 10 / 5 comes out a little above 1.
        {"A, a, b at a right angle", {.A = 30, .a = 5, .b = 10}, kSineRule},
        {"B, b, a at a right angle", {.B = 30, .a = 10, .b = 5}, kSineRule},
        {"A, a, c at a right angle", {.A = 30, .a = 5, .c = 10}, kSineRule},
        {"C, c, a at a right angle", {.C = 30, .a = 10, .c = 5}, kSineRule},
        {"B, b, c at a right angle", {.B = 30, .b = 5, .c = 10}, kSineRule},
        {"C, c, b at a right angle", {.C = 30, .b = 10, .c = 5}, kSineRule},
        {"a right angle beside an obtuse one", {.A = 150, .a = 5, .b = 10}, kNoTriangle},
        {"an obtuse angle whose triangle closes on the wrong side",
         {.A = 120, .a = 5, .b = 5.5},
         kNoTriangle},
        {"a straight angle beside two sides", {.A = 180, .a = 5, .b = 3}, kNoTriangle},
        {"a straight included angle", {.A = 180, .b = 3, .c = 4}, kNoTriangle},
        {"an included angle past straight", {.A = 200, .b = 3, .c = 4}, kNoTriangle},
        {"two angles adding up to 180 with a side", {.B = 90, .C = 90, .a = 5}, kNoTriangle},
        {"two angles adding up to 180 with the area", {.A = 120, .C = 60, .area = 50}, kNoTriangle},
        // 12.4 cm + 19.9 cm read as a little more than 32.3 cm.
        {"one side as long as the other two",
         {.a = 12.4 * 1000, .b = 19.9 * 1000, .c = 32.3 * 1000},
         "Not a triangle.  The three sides you have given cannot be formed into a triangle."},
        {"a perimeter leaving the third side as long as the others",
         {.a = 12.4 * 1000, .b = 19.9 * 1000, .perimeter = 64.6 * 1000},
         kNoTriangle},
    };
    for (const Case &c : cases) {
        QString message;
        const KZGRTriangle t = Solve(c.given, &message);
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.name;
        const KZTriangleMeasures &m = t.computed;
        EXPECT_EQ(t.solved, message.startsWith(QStringLiteral("Unique"))) << c.name;
        // Angles must be finite and not negative even when the data is refused; a solved triangle
        // must also have sides and angles above 0 that add up to 180 degrees.
        for (const double angle : {m.A, m.B, m.C})
            EXPECT_TRUE(std::isfinite(angle) && angle >= 0.0) << c.name << ": angle " << angle;
        if (t.solved) {
            for (const double value : {m.A, m.B, m.C, m.a, m.b, m.c})
                EXPECT_TRUE(std::isfinite(value) && value > 0.0) << c.name << ": " << value;
            EXPECT_NEAR(m.A + m.B + m.C, 180.0, 1e-6) << c.name;
        }
    }
    const KZGRTriangle right = Solve({.A = 30, .a = 5, .b = 10});
    EXPECT_NEAR(right.computed.B, 90.0, 1e-6);
    EXPECT_NEAR(right.computed.C, 60.0, 1e-6);
    EXPECT_NEAR(right.computed.c, 5 * std::sqrt(3.0), 1e-6);
}

TEST(KZGRTriangleTest, SolvedValues)
{
    const KZGRTriangle right = Solve({.a = 3, .b = 4, .c = 5});
    EXPECT_NEAR(right.computed.A, 36.87, 0.005);
    EXPECT_NEAR(right.computed.B, 53.13, 0.005);
    EXPECT_NEAR(right.computed.C, 90, 1e-6);
    EXPECT_NEAR(right.computed.area, 6, 1e-6);
    EXPECT_NEAR(right.computed.perimeter, 12, 1e-9);

    // Refused as a triangle, but the angles are still computed: c = 1 + 2 lies flat, so C is 180.
    const KZGRTriangle flat = Solve({.a = 1, .b = 2, .c = 3});
    EXPECT_NEAR(flat.computed.C, 180, 1e-6);
    EXPECT_NEAR(flat.computed.A, 0, 1e-6);

    // sin C = 10 x sin 40 / 12 = 0.536 gives 32.39 degrees. The other candidate, 147.61, would
    // pass 180 together with B, so the solution is unique.
    const KZGRTriangle ssa = Solve({.B = 40, .b = 12, .c = 10});
    EXPECT_TRUE(ssa.solved);
    EXPECT_NEAR(ssa.computed.C, 32.39, 0.005);
    EXPECT_NEAR(ssa.computed.A, 107.61, 0.005);
    EXPECT_NEAR(ssa.computed.a, 17.79, 0.005);

    const KZGRTriangle obtuse = Solve({.A = 100, .a = 10, .b = 5});
    EXPECT_NEAR(obtuse.computed.B, 29.50, 0.005);
}

TEST(KZGRTriangleTest, PlacingKeepsAAndTheDirectionOfACAndTheSideOfB)
{
    KZGRTriangle t = Solve({.A = 90, .b = 3000, .c = 4000});
    ASSERT_TRUE(t.solved);
    // The old vertices supply only directions: AC points along +y, and B lies at smaller x than A.
    // The lengths come from the solved measures, so C lands 3000 from the new A and B 4000 from
    // it.
    t.vertices = {KZPoint(100, 100), KZPoint(50, -500), KZPoint(100, 900)};
    t.PlaceVertices(KZPoint(1000, 1000));
    EXPECT_TRUE(PointNear(t.vertices[0], KZPoint(1000, 1000), 1e-6));
    EXPECT_TRUE(PointNear(t.vertices[2], KZPoint(1000, 4000), 1e-6));
    // B was to the left of A (x below) seen from A: it stays there.
    EXPECT_TRUE(PointNear(t.vertices[1], KZPoint(-3000, 1000), 1e-3));

    // The vertices are now (1000, 1000), (-3000, 1000) and (1000, 4000). In a right triangle the
    // circumcentre is the middle of the hypotenuse and the orthocentre is the right-angled vertex.
    // The inradius is (3000 + 4000 - 5000) / 2 = 1000, which puts the incentre at (0, 2000).
    t.ComputeCentres();
    EXPECT_TRUE(PointNear(t.centroid, KZPoint(-1000.0 / 3.0, 2000), 1e-6));
    EXPECT_TRUE(PointNear(t.circumcentre, KZPoint(-1000, 2500), 1e-6));
    EXPECT_TRUE(PointNear(t.orthocentre, KZPoint(1000, 1000), 1e-6));
    EXPECT_TRUE(PointNear(t.incentre, KZPoint(0, 2000), 1e-6));
}

TEST(KZGRTriangleTest, ThreeRotationsRestoreEveryMeasurement)
{
    KZGRTriangle t = Solve({.A = 40, .C = 60, .b = 5});
    const KZTriangleMeasures given = t.given;
    const KZTriangleMeasures computed = t.computed;
    t.RotateLabels();
    // Each letter takes the value of the next one, A from B and c from a. Values are moved and not
    // computed again, so three turns must restore them exactly.
    EXPECT_EQ(t.given.A, given.B);
    EXPECT_EQ(t.computed.c, computed.a);
    t.RotateLabels();
    t.RotateLabels();
    EXPECT_EQ(t.given, given);
    EXPECT_EQ(t.computed, computed);
}

class KZGRTriangleShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options and settings are shared by all tests in the program. They are reset first,
        // so that the tolerance set afterwards holds, and TearDown() resets them again.
        RegisterAttractionStrings();
        ResetModelSettings();
        ResetAttractOptions();
        AttractOptions().SetDefaultAttractOptions();
        ModelSettings().selectTolerance = 100;
        triangle.vertices = {KZPoint(0, 0), KZPoint(4000, 0), KZPoint(0, 3000)};
        triangle.ComputeCentres();
    }
    void TearDown() override
    {
        ResetAttractOptions();
        ResetModelSettings();
    }

    KZGRTriangle triangle;
};

TEST_F(KZGRTriangleShapeTest, TenSnapPointsInOrderLockedToThePoint)
{
    GADAttractedPointArray points;
    // The walk goes round the edges, giving each vertex and then the middle of the edge that
    // follows, and ends with the four centres. Points that coincide are kept: the circumcentre
    // equals the middle of BC and the orthocentre equals A, so ten entries lie on eight places.
    triangle.AddSnapPoints(points, 1);
    const std::vector<std::pair<int, KZPoint>> expected = {
        {KZAK_POLYGON_VERTEX, {0, 0}},      {KZAK_POLYGON_MID_POINT, {2000, 0}},
        {KZAK_POLYGON_VERTEX, {4000, 0}},   {KZAK_POLYGON_MID_POINT, {2000, 1500}},
        {KZAK_POLYGON_VERTEX, {0, 3000}},   {KZAK_POLYGON_MID_POINT, {0, 1500}},
        {KZAK_CENTROID, triangle.centroid}, {KZAK_CIRCUMCENTRE, {2000, 1500}},
        {KZAK_INCENTRE, {1000, 1000}},      {KZAK_ORTHOCENTRE, {0, 0}},
    };
    ASSERT_EQ(points.GetCount(), int(expected.size()));
    int i = 0;
    for (const GADAttractedPoint &point : points) {
        EXPECT_EQ(point.attractionKind, expected[size_t(i)].first) << i;
        EXPECT_TRUE(PointNear(point.position, expected[size_t(i)].second, 1e-6)) << i;
        EXPECT_EQ(point.link.kind, KZLL_LOCKEDTOPOINT) << i;
        ++i;
    }
}

TEST_F(KZGRTriangleShapeTest, DistancesAndNearestPointsGoEdgeByEdge)
{
    EXPECT_NEAR(triangle.DistanceExtended(KZPoint(2000, 1530)), 24, 1e-6);
    EXPECT_EQ(triangle.nearestEdge, 1);
    KZParameter param;
    const KZPoint foot = triangle.NearestPoint(KZPoint(2000, 1530), param, true);
    EXPECT_EQ(param.part, 1);
    EXPECT_NEAR(triangle.DistanceExtended(foot), 0, 1e-6);
    // The third argument picks the edge, here CA, and 0.5 its middle.
    EXPECT_TRUE(PointNear(triangle.PointAt(KZParameter(0.5, 0, 2)), KZPoint(0, 1500)));
    EXPECT_TRUE(triangle.IsNear(KZPoint(-50, 1000), 60));

    // The incentre is 1000 from every edge, and the answer is the fixed far value and not that
    // distance. nearestEdge goes back to -1, so no earlier result lingers.
    EXPECT_EQ(triangle.DistanceExtended(KZPoint(1000, 1000)), KZGRTriangle::kFarAway);
    EXPECT_EQ(triangle.nearestEdge, -1);
    // One past the last edge stands for the triangle itself.
    EXPECT_EQ(triangle.GetEdge(3), &triangle);
    const auto *edge = dynamic_cast<GADLine *>(triangle.GetEdge(0));
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(PointNear(edge->PointAt(1.0), KZPoint(4000, 0)));
}

TEST_F(KZGRTriangleShapeTest, ALineCrossesTheEdgesInBothRoles)
{
    // The line x = 1000 crosses AB at (1000, 0) and BC at (1000, 2250). It is parallel to CA, so
    // there is no third point.
    const GADLine line(KZPoint(1000, -1000), KZPoint(1000, 5000));
    GADAttractedPointArray fromTriangle;
    triangle.AddIntersections(&line, fromTriangle, 1);
    ASSERT_EQ(fromTriangle.GetCount(), 2);
    GADAttractedPointArray fromLine;
    for (int i = 0; i < 3; ++i)
        line.AddIntersections(triangle.GetEdge(i), fromLine, 1);
    EXPECT_EQ(fromLine.GetCount(), 2);
    EXPECT_TRUE(PointNear(fromTriangle.begin()->position, KZPoint(1000, 0), 1e-6));
}

} // namespace
