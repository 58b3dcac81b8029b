/*
 * Checks two shapes built from parts: the polygon with its measures and edges, and the rounded
 * rectangle with four straight edges and four corner curves. For the polygon, a distance query
 * stores the nearest edge in the object, and a later nearest-point query can use it, so the order
 * of those calls matters. Nearest-point queries write a part and a t, which PointAt turns back
 * into a position. The model settings are global, and the test that changes them resets them on
 * leaving.
 */
#include "model/GADPolygon.h"
#include "model/GADRoundRect.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

using kztest::PointNear;

namespace {

// ComputeMeasures comes after the last vertex because it works on the vertices added so far, and
// the tests read its results as plain fields.
GADPolygon PolygonOf(const std::vector<KZPoint> &vertices)
{
    GADPolygon polygon;
    for (const KZPoint &v : vertices)
        polygon.AddVertex(v);
    polygon.ComputeMeasures();
    return polygon;
}

const std::vector<KZPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

std::vector<KZPoint> RegularPolygon(int n, double r)
{
    std::vector<KZPoint> v;
    for (int i = 0; i < n; ++i) {
        // The vertices start at angle 0 and go round once. The centre is away from the origin, so
        // a centroid left at zero would be noticed.
        const double a = 2 * std::numbers::pi * i / n;
        v.push_back({5000 + r * std::cos(a), 5000 + r * std::sin(a)});
    }
    return v;
}

// Resets the settings when the test is left, also by a failed ASSERT, so later tests in the
// process do not see its tolerance. It saves no earlier values.
class ScopedModelSettings
{
public:
    ~ScopedModelSettings() { ResetModelSettings(); }
};

} // namespace

struct MeasureCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *name;
    std::vector<KZPoint> vertices;
    double perimeter, area, angleSum;
    KZPoint centroid;
};

class GADPolygonMeasures : public testing::TestWithParam<MeasureCase>
{
};

TEST_P(GADPolygonMeasures, Table)
{
    const MeasureCase &c = GetParam();
    const GADPolygon p = PolygonOf(c.vertices);
    EXPECT_NEAR(p.perimeter, c.perimeter, 1e-6);
    EXPECT_NEAR(p.area, c.area, 1e-6);
    // The sum is (n - 2) * 180 for any count: 720 for the six vertices of the L, -180 for one
    // vertex and -360 for none.
    EXPECT_DOUBLE_EQ(p.angleSum, c.angleSum);
    EXPECT_TRUE(PointNear(p.centroid, c.centroid, 1e-6));
}

// Area is positive in either direction of travel. The L is 200 * 200 less 100 * 100, or 30000, and
// its centroid is (100 * 40000 - 150 * 10000) / 30000 = 250 / 3 in x and y. Two vertices count
// their one side there and back.
INSTANTIATE_TEST_SUITE_P(
    Cases, GADPolygonMeasures,
    testing::Values(
        MeasureCase{"Square", kSquare, 400, 10000, 360, {50, 50}},
        MeasureCase{
            "SquareClockwise", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 400, 10000, 360, {50, 50}},
        MeasureCase{"Triangle",
                    {{0, 0}, {300, 0}, {0, 300}},
                    600 + 300 * std::numbers::sqrt2,
                    45000,
                    180,
                    {100, 100}},
        MeasureCase{"LShape",
                    {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}},
                    800,
                    30000,
                    720,
                    {250.0 / 3, 250.0 / 3}},
        // Without area the centroid is the mean of the vertices.
        MeasureCase{"Collinear", {{0, 0}, {100, 0}, {500, 0}}, 1000, 0, 180, {200, 0}},
        MeasureCase{"TwoVertices", {{10, 10}, {30, 50}}, 2 * std::sqrt(2000.0), 0, 0, {20, 30}},
        MeasureCase{"OneVertex", {{7, 8}}, 0, 0, -180, {7, 8}},
        MeasureCase{"Empty", {}, 0, 0, -360, {0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GADPolygon, ThousandVertices)
{
    const GADPolygon p = PolygonOf(RegularPolygon(1000, 1000));
    EXPECT_DOUBLE_EQ(p.angleSum, 179640);
    // A regular polygon of 1000 sides is about 21 smaller than its circle of radius 1000, hence
    // the wide tolerance.
    EXPECT_NEAR(p.area, std::numbers::pi * 1e6, 50);
    EXPECT_TRUE(PointNear(p.centroid, {5000, 5000}, 1e-4));

    GADPolygon full = p;
    // A thousand vertices is the limit. The throw must leave the count as it was.
    EXPECT_THROW(full.AddVertex({0, 0}), std::invalid_argument);
    EXPECT_EQ(full.vertexCount, 1000);
}

TEST(GADPolygon, SideLengths)
{
    const GADPolygon p = PolygonOf({{0, 0}, {100, 0}, {100, 50}, {0, 100}});
    EXPECT_DOUBLE_EQ(p.GetSideLength(0), 100);
    EXPECT_DOUBLE_EQ(p.GetSideLength(1), 50);
    EXPECT_DOUBLE_EQ(p.GetSideLength(3), 100); // the closing side
    // Side i runs from vertex i to the next, with the last one returning to vertex 0. An index
    // outside that range gives 0 and does not throw.
    EXPECT_EQ(p.GetSideLength(4), 0);
    EXPECT_EQ(p.GetSideLength(-1), 0);
}

TEST(GADPolygon, DistanceRemembersTheEdgeForNearestPoint)
{
    GADPolygon p = PolygonOf(kSquare);
    EXPECT_DOUBLE_EQ(p.DistanceExtended({50, -10}), 10);
    EXPECT_EQ(p.nearestEdge, 0);
    KZParameter param;
    // With true, the polygon takes the edge remembered by the distance query just before and
    // reports it in part.
    EXPECT_TRUE(PointNear(p.NearestPoint({50, -10}, param, true), {50, 0}));
    EXPECT_EQ(param.part, 0);
    EXPECT_DOUBLE_EQ(param.t, 0.5);

    EXPECT_DOUBLE_EQ(p.DistanceExtended({-5, 30}), 5);
    EXPECT_EQ(p.nearestEdge, 3); // the closing edge
    // With false, the caller's part selects the edge. Edge 2 runs from (100, 100) to (0, 100), so
    // x = 30 is 70 along it and t is 0.7.
    KZParameter onSecond(0, 0, 2);
    EXPECT_TRUE(PointNear(p.NearestPoint({30, 80}, onSecond, false), {30, 100}));
    EXPECT_EQ(onSecond.part, 2);
    EXPECT_DOUBLE_EQ(onSecond.t, 0.7);
    EXPECT_TRUE(PointNear(p.PointAt(onSecond), {30, 100}));
    EXPECT_TRUE(PointNear(p.PointAt(KZParameter(0.5, 0, -1)), {0, 0}, 0));

    // A copy has no edge of an earlier query.
    GADPolygon copy;
    copy.CopyFrom(p);
    KZParameter none;
    EXPECT_TRUE(IsNoPoint(copy.NearestPoint({50, -10}, none, true)));
    EXPECT_TRUE(IsNoPoint(GADPolygon().NearestPoint({1, 1}, none, true)));
    // With no edges to lower the minimum, the search returns its starting value.
    EXPECT_EQ(GADPolygon().DistanceExtended({1, 1}), kGADSearchStartDistance);
    KZParameter outside(0, 0, 9);
    EXPECT_TRUE(IsNoPoint(p.NearestPoint({1, 1}, outside, false)));
}

TEST(GADPolygon, EdgeCacheSharesItsLastEntry)
{
    GADPolygon p = PolygonOf(RegularPolygon(30, 100));
    GADBase *e5 = p.GetEdge(5);
    // The casts below are valid only for a real edge, and an index out of range would return the
    // polygon itself.
    ASSERT_NE(e5, &p);
    EXPECT_TRUE(PointNear(static_cast<GADLine *>(e5)->p2, p.GetVertex(6)));
    GADBase *e25 = p.GetEdge(25);
    GADBase *e29 = p.GetEdge(29);
    // High indices share one cache entry, so asking for edge 29 overwrites what e25 points to.
    // Finish with one such edge before asking for the next.
    EXPECT_EQ(e25, e29);
    EXPECT_TRUE(PointNear(static_cast<GADLine *>(e29)->p2, p.GetVertex(0)));
    EXPECT_EQ(p.GetEdge(30), &p);
    EXPECT_EQ(p.GetEdge(-1), &p);
}

TEST(GADPolygon, NullCloneAndSameness)
{
    EXPECT_TRUE(GADPolygon().IsNull());
    const GADPolygon p = PolygonOf(kSquare);
    EXPECT_FALSE(p.IsNull());
    EXPECT_FALSE(p.IsSameAs(p));
    const auto clone = p.Clone();
    const auto *copy = dynamic_cast<GADPolygon *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->vertexCount, 4);
    EXPECT_TRUE(PointNear(copy->GetVertex(2), {100, 100}, 0));
    EXPECT_EQ(copy->nearestEdge, -1);
}

TEST(GADRoundRect, RadiusIsCappedAtHalfTheShorterSide)
{
    GADRoundRect r;
    // The corners are passed row by row, not round the outline. Half of the shorter side is 50, so
    // the radius of 80 is cut to 50 and the straight edges shrink to points.
    const KZPoint start = r.SetFromCorners({0, 0}, {100, 0}, {0, 100}, {100, 100}, 80);
    EXPECT_TRUE(PointNear(start, {50, 0}));
    EXPECT_TRUE(PointNear(r.edges[0].p1, {50, 0}));
    EXPECT_TRUE(PointNear(r.edges[0].p2, {50, 0}));
    const GADBezierCurve &k1 = r.corners[0];
    // A quarter circle drawn as a cubic curve has its inner points 0.5522847498 * r from the ends,
    // which is 0.4477152502 * r, here about 22.4, from the sharp corner.
    const double handle = 0.4477152502 * 50;
    EXPECT_TRUE(PointNear(k1.points[0], {50, 0}));
    EXPECT_TRUE(PointNear(k1.points[1], {handle, 0}));
    EXPECT_TRUE(PointNear(k1.points[2], {0, handle}));
    EXPECT_TRUE(PointNear(k1.points[3], {0, 50}));
}

TEST(GADRoundRect, EdgesAndCornersInOrder)
{
    GADRoundRect r;
    r.SetFromCorners({0, 0}, {1000, 0}, {0, 500}, {1000, 500}, 100);
    // Parts 1 to 4 are the edges in order round the outline. Parts 5 to 8 are the corners, each
    // running from its horizontal edge to its vertical one. Other numbers give the origin.
    const struct
    {
        int part;
        double t;
        KZPoint expected;
    } cases[] = {
        {1, 0, {100, 0}},   {1, 1, {900, 0}},    {2, 0, {1000, 100}}, {2, 1, {1000, 400}},
        {3, 0, {900, 500}}, {3, 1, {100, 500}},  {4, 0, {0, 400}},    {4, 1, {0, 100}},
        {5, 0, {100, 0}},   {5, 1, {0, 100}},    {6, 0, {900, 0}},    {6, 1, {1000, 100}},
        {7, 0, {900, 500}}, {7, 1, {1000, 400}}, {8, 0, {100, 500}},  {8, 1, {0, 400}},
        {0, 0.5, {0, 0}},   {9, 0.5, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(PointNear(r.PointAt(KZParameter(c.t, 0, c.part)), c.expected))
            << "part " << c.part << " t " << c.t;
}

TEST(GADRoundRect, StraightPartsCountOnlyWithinTheSelectionTolerance)
{
    ScopedModelSettings restore;
    GADRoundRect r;
    r.SetFromCorners({0, 0}, {1000, 0}, {0, 500}, {1000, 500}, 100);

    ModelSettings().selectTolerance = 5;
    EXPECT_DOUBLE_EQ(r.DistanceExtended({500, 3}), 3);
    // Inside and far from every edge: only the corner curves measure.
    EXPECT_NEAR(r.DistanceExtended({500, 250}), std::hypot(400, 250), 1e-9);

    // The edges are 250 away and now count. The checks below run under this setting as well.
    ModelSettings().selectTolerance = 300;
    EXPECT_DOUBLE_EQ(r.DistanceExtended({500, 250}), 250);

    EXPECT_TRUE(r.IsOn({500, 0}));
    EXPECT_TRUE(r.IsOn({100, 0}));
    EXPECT_FALSE(r.IsNear({500, 250}, 250)); // strictly below the tolerance
    EXPECT_TRUE(r.IsNear({500, 250}, 250.5));
    EXPECT_FALSE(r.IsNull());
}

TEST(GADRoundRect, NearestPointSearchesAllPartsOrKeepsTheNamedOne)
{
    GADRoundRect r;
    r.SetFromCorners({0, 0}, {1000, 0}, {0, 500}, {1000, 500}, 100);

    KZParameter param;
    // Unlike the polygon, the rectangle needs no distance query first: with true it searches its
    // parts itself.
    EXPECT_TRUE(PointNear(r.NearestPoint({500, -10}, param, true), {500, 0}));
    EXPECT_EQ(param.part, 1);
    EXPECT_DOUBLE_EQ(param.t, 0.5);

    KZParameter corner;
    const KZPoint q = r.NearestPoint({20, 20}, corner, true);
    EXPECT_EQ(corner.part, 5);
    // The curve only approximates a circle about (100, 100), so its radius is checked to 0.1.
    EXPECT_NEAR(PointDistance(q, {100, 100}), 100, 0.1); // on the quarter circle
    EXPECT_TRUE(PointNear(r.PointAt(corner), q, 1.0));

    // The part named stays named, so the position can be found again.
    KZParameter named(0, 0, 6);
    const KZPoint onCorner = r.NearestPoint({980, 20}, named, false);
    EXPECT_EQ(named.part, 6);
    EXPECT_NEAR(PointDistance(onCorner, {900, 100}), 100, 0.1);
    EXPECT_TRUE(PointNear(r.PointAt(named), onCorner, 1.0));

    // Part 0 is neither an edge nor a corner, and a fixed point far outside the rectangle comes
    // back.
    KZParameter unknown(0.5, 0, 0);
    EXPECT_TRUE(PointNear(r.NearestPoint({3, 3}, unknown, false), {1000000, 1000000}, 0));

    const auto clone = r.Clone();
    EXPECT_EQ(clone->shapeKind, GADSHAPE_ROUNDRECT);
    EXPECT_TRUE(
        PointNear(clone->PointAt(KZParameter(0.5, 0, 5)), r.PointAt(KZParameter(0.5, 0, 5)), 0));
}
