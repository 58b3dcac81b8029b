/*
 * Finds where pairs of shapes cross and compares the points with coordinates solved by hand. One
 * shape receives the call and the other is passed to it; AddIntersections takes both as drawn,
 * while AddExtendedIntersections takes lines as unbounded. Many pairs are tried both ways round,
 * because the answer can depend on which shape asks. Helpers strip the answers to positions and
 * compare them as sets, so tests that care about repeats also check the number found. The figure
 * count passed in and the level in the shared ModelSettings() decide whether crossings are offered
 * at all.
 */
#include "model/GADAngle.h"
#include "model/GADArc.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADBezierCurve.h"
#include "model/GADCircle.h"
#include "model/GADEllipse.h"
#include "model/GADLine.h"
#include "model/GADPoint.h"
#include "model/GADPolygon.h"
#include "model/GADRectangle.h"
#include "model/GADRoundRect.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using kztest::IsFinitePoint;
using kztest::PointNear;

namespace {

using IntersectionsTest = kztest::AttractionOptionsTest;

const double kRoot3 = std::sqrt(3.0);

// Keeps the order in which the shapes add their points, which the polygon and rectangle tests rely
// on.
std::vector<KZPoint> Crossings(const GADBase &receiver, const GADBase &other, int figureCount = 2)
{
    GADAttractedPointArray points;
    receiver.AddIntersections(&other, points, figureCount);
    std::vector<KZPoint> found;
    for (const GADAttractedPoint &p : points)
        found.push_back(p.position);
    return found;
}

std::vector<KZPoint> ExtendedCrossings(const GADBase &receiver, const GADBase &other)
{
    GADAttractedPointArray points;
    receiver.AddExtendedIntersections(&other, points, 2);
    std::vector<KZPoint> found;
    for (const GADAttractedPoint &p : points)
        found.push_back(p.position);
    return found;
}

// Each expected point found, and nothing else, in any order and any multiplicity.
::testing::AssertionResult SameCrossings(const std::vector<KZPoint> &found,
                                         const std::vector<KZPoint> &expected, double tolerance)
{
    // The tolerance applies to x and y separately. A NaN coordinate is near nothing, so such a
    // point is reported as unexpected.
    const auto near = [&](const KZPoint &a, const KZPoint &b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    // Two passes are needed: this one catches a missing crossing, the next an extra one. With
    // nothing expected this pass does nothing and the next rejects whatever was found. A doubled
    // point passes both.
    for (const KZPoint &e : expected) {
        if (std::none_of(found.begin(), found.end(), [&](const KZPoint &f) { return near(f, e); }))
            return ::testing::AssertionFailure() << "(" << e.x << ", " << e.y << ") not found";
    }
    for (const KZPoint &f : found) {
        if (std::none_of(expected.begin(), expected.end(),
                         [&](const KZPoint &e) { return near(f, e); }))
            return ::testing::AssertionFailure() << "unexpected (" << f.x << ", " << f.y << ")";
    }
    return ::testing::AssertionSuccess();
}

GADBezierCurve StraightPath(const KZPoint &a, const KZPoint &b)
{
    GADBezierCurve path;
    const KZVector d = b - a;
    // Control points at one and two thirds make the cubic run along the straight line at an even
    // pace. From (0, 0) to (300, 0) they are (100, 0) and (200, 0).
    path.SetSegment(a, b, a + d * (1.0 / 3.0), a + d * (2.0 / 3.0));
    return path;
}

GADArc CircularArc(const KZPoint &centre, double r, double start, double mid, double stop,
                   int closing = GADArc::Open)
{
    GADArc arc;
    arc.centre = centre;
    arc.axisRadius = r;
    arc.crossRadius = r;
    const auto at = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return KZPoint(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    };
    arc.startPoint = at(start);
    arc.midPoint = at(mid);
    arc.stopPoint = at(stop);
    arc.closing = closing;
    // Takes no arguments, so the centre, radii and points must be in place before it runs.
    arc.ComputeAngles();
    return arc;
}

GADEllipse Ellipse(const KZPoint &centre, double a, double b, const KZVector &axis)
{
    GADEllipse ellipse;
    ellipse.centre = centre;
    ellipse.axisRadius = a;
    ellipse.crossRadius = b;
    ellipse.axis = axis;
    return ellipse;
}

TEST_F(IntersectionsTest, CandidatesCarryOnlyTheIntersectionOption)
{
    GADAttractedPointArray points;
    const GADLine other({0, 100}, {100, 0});
    GADLine({0, 0}, {100, 100}).AddIntersections(&other, points, 2);
    ASSERT_EQ(points.GetCount(), 1);
    EXPECT_EQ(points[0].name, AttractOptions()[KZAK_INTERSECTION].name);
    EXPECT_EQ(points[0].name, QStringLiteral("Intersection"));
    EXPECT_EQ(points[0].strength, 300);
    // The engine writes the kind and the link.
    EXPECT_EQ(points[0].attractionKind, 0);
    EXPECT_EQ(points[0].link.kind, KZLL_FREE);
}

TEST_F(IntersectionsTest, StraightPairs)
{
    const GADLine a({0, 0}, {100, 100});
    const GADLine b({0, 100}, {100, 0});
    const GADLine shortA({0, 0}, {40, 40});
    EXPECT_TRUE(SameCrossings(Crossings(a, b), {{50, 50}}, 1e-9));
    // shortA ends at (40, 40) and the lines cross at (50, 50), so neither order finds a crossing
    // until shortA is extended.
    EXPECT_TRUE(Crossings(shortA, b).empty());
    EXPECT_TRUE(Crossings(b, shortA).empty());
    EXPECT_TRUE(SameCrossings(ExtendedCrossings(shortA, b), {{50, 50}}, 1e-9));

    GADPolygon triangle;
    for (const KZPoint &v : {KZPoint(0, 0), KZPoint(600, 0), KZPoint(0, 300)})
        triangle.AddVertex(v);
    const GADLine across({-100, 100}, {700, 100});
    // Edges answer in turn. The edge from (600, 0) to (0, 300) is at height 100 where x = 400,
    // then the edge on x = 0 gives (0, 100); the first edge is parallel to the line.
    const std::vector<KZPoint> viaEdges = Crossings(triangle, across);
    ASSERT_EQ(viaEdges.size(), 2u);
    EXPECT_TRUE(PointNear(viaEdges[0], {400, 100}));
    EXPECT_TRUE(PointNear(viaEdges[1], {0, 100}));
    // A polygon as the other shape meets nothing.
    EXPECT_TRUE(Crossings(across, triangle).empty());

    GADRectangle rect;
    rect.SetCorners({0, 0}, {400, 0}, {400, 200}, {0, 200});
    const std::vector<KZPoint> viaSides = Crossings(rect, GADLine({-100, 100}, {500, 100}));
    ASSERT_EQ(viaSides.size(), 2u);
    EXPECT_TRUE(PointNear(viaSides[0], {400, 100}));
    EXPECT_TRUE(PointNear(viaSides[1], {0, 100}));
}

TEST_F(IntersectionsTest, LineAndCircleMeetAlikeWhicheverAsks)
{
    const GADCircle circle({0, 0}, 100);
    struct Case
    {
        const char *what;
        GADLine line;
        std::vector<KZPoint> expected;
    };
    const std::vector<Case> cases = {
        {"through", GADLine({-200, 0}, {200, 0}), {{-100, 0}, {100, 0}}},
        {"ends inside", GADLine({-200, 0}, {0, 0}), {{-100, 0}}},
        {"misses", GADLine({-200, 150}, {200, 150}), {}},
        {"inside", GADLine({-50, 0}, {50, 0}), {}},
        // Its extension touches the circle, but the segment ends short of it.
        {"short of the touching point", GADLine({-150, 100}, {-50, 100}), {}},
        {"reaches the touching point", GADLine({-500, 100}, {0, 100}), {{0, 100}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(SameCrossings(Crossings(c.line, circle), c.expected, 1e-6));
        EXPECT_TRUE(SameCrossings(Crossings(circle, c.line), c.expected, 1e-6));
    }
    // SameCrossings ignores repeats, so the sizes are checked apart: the line that ends inside
    // must not bring its one crossing back twice.
    EXPECT_EQ(Crossings(GADLine({-200, 0}, {0, 0}), circle).size(), 1u);
    EXPECT_EQ(Crossings(circle, GADLine({-200, 0}, {0, 0})).size(), 1u);
}

TEST_F(IntersectionsTest, CirclesAndArcs)
{
    const GADCircle left({0, 0}, 100);
    const GADCircle right({100, 0}, 100);
    // Centres 100 apart with radii of 100 put the crossings halfway, at x = 50, with y =
    // +/-sqrt(100 * 100 - 50 * 50).
    const std::vector<KZPoint> both = {{50, 50 * kRoot3}, {50, -50 * kRoot3}};
    EXPECT_TRUE(SameCrossings(Crossings(left, right), both, 1e-6));
    EXPECT_EQ(Crossings(left, right).size(), 2u);
    EXPECT_TRUE(Crossings(GADCircle({0, 0}, 10), GADCircle({100, 0}, 10)).empty());
    // A circle shares every point with itself, which leaves no single crossing to offer; circles
    // with one centre and different radii share none.
    EXPECT_TRUE(Crossings(left, left).empty());
    EXPECT_TRUE(Crossings(left, GADCircle({0, 0}, 50)).empty());

    // A quarter in the first quadrant and an upper half round (100, 0).
    const GADArc quarter = CircularArc({0, 0}, 100, 0, 45, 90);
    const GADArc upper = CircularArc({100, 0}, 100, 0, 90, 180);
    // The lower crossing, near (50, -86.6), lies on neither arc, and when one of the two is a full
    // circle the arc still filters it out.
    const std::vector<KZPoint> upperOnly = {{50, 50 * kRoot3}};
    EXPECT_TRUE(SameCrossings(Crossings(quarter, upper), upperOnly, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(upper, quarter), upperOnly, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(right, quarter), upperOnly, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(quarter, right), upperOnly, 1e-6));

    const GADLine across({-200, 50}, {200, 50});
    EXPECT_TRUE(SameCrossings(Crossings(across, quarter), {{50 * kRoot3, 50}}, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(quarter, across), {{50 * kRoot3, 50}}, 1e-6));
}

TEST_F(IntersectionsTest, FailedCrossingIsNeverOfferedOnASectorsExtendedRadius)
{
    // The start radius runs along y = x, so its extension through the centre holds the
    // no-point itself, in a direction the sector does not cover.
    GADArc sector;
    sector.centre = {5000, 5000};
    sector.axisRadius = sector.crossRadius = 2000;
    sector.axis = {-1, -1};
    // PointAtAngle depends on the centre, radii and axis, so these are set first.
    sector.startPoint = sector.PointAtAngle(0);
    sector.midPoint = sector.PointAtAngle(0.7);
    sector.stopPoint = sector.PointAtAngle(1.5);
    sector.closing = GADArc::Sector;
    sector.ComputeAngles();
    // The test means something just while the no-point counts as lying on the sector. If this
    // stops holding, the empty results below prove nothing, so the test ends here.
    ASSERT_TRUE(sector.IsWithinDistance(NoPoint(), kGADOnShapeTolerance));
    // Circles of radius 100 and 2000 about one centre do not meet, so the crossing fails and
    // yields the no-point, which must be dropped although the on-shape check would accept it.
    const GADCircle concentric({5000, 5000}, 100);
    EXPECT_TRUE(Crossings(concentric, sector).empty());
    EXPECT_TRUE(Crossings(sector, concentric).empty());
}

TEST_F(IntersectionsTest, BezierPaths)
{
    const GADBezierCurve path = StraightPath({0, 0}, {300, 0});
    const GADLine down({150, -10}, {150, 10});
    EXPECT_TRUE(SameCrossings(Crossings(path, down), {{150, 0}}, 1e-9));
    EXPECT_TRUE(SameCrossings(Crossings(down, path), {{150, 0}}, 1e-9));
    EXPECT_TRUE(Crossings(path, GADLine({150, 10}, {150, 20})).empty());

    const GADCircle circle({150, 0}, 50);
    EXPECT_TRUE(SameCrossings(Crossings(path, circle), {{100, 0}, {200, 0}}, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(circle, path), {{100, 0}, {200, 0}}, 1e-6));
    EXPECT_EQ(Crossings(circle, path).size(), 2u);

    // A path 300 long in 200 even chords has chords of 1.5, so x = 160 falls inside one, and the
    // last chord runs from 298.5 to 300.
    const GADBezierCurve upright = StraightPath({160, -150}, {160, 150});
    EXPECT_TRUE(SameCrossings(Crossings(path, upright), {{160, 0}}, 1e-6));
    EXPECT_EQ(Crossings(path, upright).size(), 1u);

    // A crossing in the last of the path's 200 chords.
    EXPECT_TRUE(SameCrossings(Crossings(path, StraightPath({299.5, -50}, {299.5, 50})),
                              {{299.5, 0}}, 1e-6));

    const GADArc quarter = CircularArc({0, 0}, 100, 0, 45, 90);
    const GADBezierCurve diagonal = StraightPath({0, 0}, {200, 200});
    // On the line y = x a circle of radius 100 is met at 100 / sqrt(2) on both axes, about 70.7.
    const double h = 50 * std::sqrt(2.0);
    EXPECT_TRUE(SameCrossings(Crossings(diagonal, quarter), {{h, h}}, 0.05));
    EXPECT_TRUE(SameCrossings(Crossings(quarter, diagonal), {{h, h}}, 0.05));
}

TEST_F(IntersectionsTest, EllipsesAreRefinedOntoTheCurve)
{
    const GADEllipse e = Ellipse({0, 0}, 200, 100, {1, 0});
    // At x = 50 the ellipse gives y = 100 * sqrt(1 - 50 * 50 / (200 * 200)), about 96.8.
    const double y = 100 * std::sqrt(1 - 0.0625);
    const GADLine upright({50, -300}, {50, 300});
    const std::vector<KZPoint> withLine = Crossings(e, upright);
    EXPECT_TRUE(SameCrossings(withLine, {{50, y}, {50, -y}}, 1e-6));
    EXPECT_EQ(withLine.size(), 2u);
    EXPECT_TRUE(SameCrossings(Crossings(upright, e), {{50, y}, {50, -y}}, 1e-6));
    // A point left on a chord would lie inside the curve; a bound of 1e-9 asks that each point is
    // moved onto the ellipse itself.
    for (const KZPoint &p : withLine)
        EXPECT_LT(e.DistanceExtended(p), 1e-9);

    // In the last of the walk's 100 chords, just below the axis.
    EXPECT_TRUE(SameCrossings(Crossings(e, GADLine({150, -3}, {250, -3})),
                              {{200 * std::sqrt(1 - 9e-4), -3}}, 1e-6));

    // Putting y^2 = 10000 - x^2 / 4 from the ellipse into the circle's (x - 200)^2 + y^2 = 2500
    // leaves 0.75 x^2 - 400 x + 47500 = 0. The smaller root, about 178.5, is the crossing; the
    // other, about 354.9, is beyond the ellipse's end at x = 200.
    const double cx = (400 - std::sqrt(17500.0)) / 1.5;
    const double cy = std::sqrt(10000 - cx * cx / 4);
    const GADCircle circle({200, 0}, 50);
    EXPECT_TRUE(SameCrossings(Crossings(e, circle), {{cx, cy}, {cx, -cy}}, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(circle, e), {{cx, cy}, {cx, -cy}}, 1e-6));
    // A closed path crosses each chord's line twice: the crossing at the chord counts.
    const GADBezierCurve ring = circle.FourAnchorPath();
    // A cubic path follows a circle closely but not exactly, hence the wider tolerance.
    EXPECT_TRUE(SameCrossings(Crossings(e, ring), {{cx, cy}, {cx, -cy}}, 0.05));
    EXPECT_TRUE(SameCrossings(Crossings(ring, e), {{cx, cy}, {cx, -cy}}, 0.05));

    // The two ellipses mirror each other across y = x, so they meet where x and y are equal in
    // size: x^2 / 40000 + x^2 / 10000 = 1 gives x^2 = 8000.
    const double q = std::sqrt(8000.0);
    const GADEllipse turned = Ellipse({0, 0}, 200, 100, {0, 1});
    EXPECT_TRUE(SameCrossings(Crossings(e, turned), {{q, q}, {-q, q}, {-q, -q}, {q, -q}}, 1e-6));

    // Only the crossing that lies on the arc.
    const GADArc quarter = CircularArc({0, 0}, 150, 0, 45, 90);
    // With y^2 = 22500 - x^2 from the circle, the ellipse equation becomes 2.25 - 0.000075 x^2 =
    // 1, so x is about 129.1 and y about 76.4. The other three crossings are mirror images outside
    // the first quadrant.
    const double ax = std::sqrt(1.25 / 0.000075);
    const KZPoint onArc(ax, std::sqrt(22500 - ax * ax));
    EXPECT_TRUE(SameCrossings(Crossings(e, quarter), {onArc}, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(quarter, e), {onArc}, 1e-6));

    const GADBezierCurve path = StraightPath({50, -300}, {50, 300});
    EXPECT_TRUE(SameCrossings(Crossings(e, path), {{50, y}, {50, -y}}, 1e-6));
    EXPECT_TRUE(SameCrossings(Crossings(path, e), {{50, y}, {50, -y}}, 1e-6));
}

TEST_F(IntersectionsTest, EllipticalArcMeetsThroughTheCircleOfItsAxisRadius)
{
    GADArc arc;
    arc.centre = {0, 0};
    arc.axisRadius = 200;
    arc.crossRadius = 100;
    arc.startPoint = {200, 0};
    arc.midPoint = {0, 100};
    arc.stopPoint = {-200, 0};
    arc.ComputeAngles();
    // On the axis the circle and the ellipse agree; above the centre they do not.
    EXPECT_TRUE(SameCrossings(Crossings(GADLine({150, 0}, {250, 0}), arc), {{200, 0}}, 1e-6));
    // The circle of radius 200 is met at (0, 200), which is not on the arc, whose top is at (0,
    // 100), so no crossing is offered.
    EXPECT_TRUE(Crossings(GADLine({0, 50}, {0, 300}), arc).empty());
}

TEST_F(IntersectionsTest, PointOnAShapeIsACrossingOnlyWhenThePointAsks)
{
    const GADPoint point({50, 0});
    const GADLine line({0, 0}, {100, 0});
    // Tolerance 0, because the point answers with exactly its own position.
    EXPECT_TRUE(SameCrossings(Crossings(point, line), {{50, 0}}, 0));
    EXPECT_TRUE(Crossings(line, point).empty());
    EXPECT_TRUE(SameCrossings(Crossings(point, GADCircle({0, 0}, 50)), {{50, 0}}, 0));
    EXPECT_TRUE(Crossings(point, GADCircle({0, 0}, 60)).empty());
    GADAttractedPointArray points;
    point.AddExtendedIntersections(&line, points, 2);
    EXPECT_EQ(points.GetCount(), 0);
}

TEST_F(IntersectionsTest, NoCrossingPastTheFigureLimit)
{
    const GADLine a({0, 0}, {100, 100});
    const GADLine b({0, 100}, {100, 0});
    const GADCircle circle({50, 50}, 20);
    // A count of 25 figures is the last that still gives a crossing.
    EXPECT_EQ(Crossings(a, b, 25).size(), 1u);
    EXPECT_TRUE(Crossings(a, b, 26).empty());
    EXPECT_TRUE(Crossings(circle, a, 26).empty());
    EXPECT_TRUE(ExtendedCrossings(a, b).size() == 1u);
    GADAttractedPointArray points;
    a.AddExtendedIntersections(&b, points, 26);
    EXPECT_EQ(points.GetCount(), 0);
    // Set last, because level 3 lifts the limit that the checks above depend on.
    ModelSettings().gadLevel = 3;
    EXPECT_EQ(Crossings(a, b, 5000).size(), 1u);
}

TEST_F(IntersectionsTest, ExtendedCrossingsTakeLinesAsUnbounded)
{
    const GADCircle circle({0, 0}, 100);
    const GADLine outside({-300, 0}, {-200, 0});
    EXPECT_TRUE(Crossings(outside, circle).empty());
    EXPECT_TRUE(SameCrossings(ExtendedCrossings(outside, circle), {{-100, 0}, {100, 0}}, 1e-6));
    EXPECT_TRUE(SameCrossings(ExtendedCrossings(circle, outside), {{-100, 0}, {100, 0}}, 1e-6));
    EXPECT_EQ(ExtendedCrossings(circle, outside).size(), 2u);
    // Circles with ellipses have no extended form.
    EXPECT_TRUE(ExtendedCrossings(circle, Ellipse({100, 0}, 80, 40, {1, 0})).empty());

    GADRectangle rect;
    rect.SetCorners({0, 0}, {100, 0}, {100, 100}, {0, 100});
    const std::vector<KZPoint> sides = ExtendedCrossings(rect, GADLine({200, 50}, {300, 50}));
    // Sides 0 and 2 run parallel to the line: the no-point, unfiltered, for the solver.
    ASSERT_EQ(sides.size(), 4u);
    // One entry comes back for each side, so the index is the side number; dropping the no-points
    // would lose that match.
    EXPECT_TRUE(IsNoPoint(sides[0]));
    EXPECT_TRUE(PointNear(sides[1], {100, 50}));
    EXPECT_TRUE(IsNoPoint(sides[2]));
    EXPECT_TRUE(PointNear(sides[3], {0, 50}));

    // An ellipse answers as when asked for the crossings as drawn.
    const GADEllipse e = Ellipse({0, 0}, 200, 100, {1, 0});
    const GADLine upright({50, -300}, {50, 300});
    const std::vector<KZPoint> drawn = Crossings(e, upright);
    const std::vector<KZPoint> extended = ExtendedCrossings(e, upright);
    // The answers are compared index by index with no tolerance, so the order has to match too.
    ASSERT_EQ(drawn.size(), extended.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(PointNear(drawn[i], extended[i], 0));
}

TEST_F(IntersectionsTest, DegenerateShapesGiveOnlyFiniteCrossings)
{
    std::vector<std::unique_ptr<GADBase>> shapes;
    shapes.push_back(std::make_unique<GADLine>(KZPoint(50, 50), KZPoint(50, 50)));
    shapes.push_back(std::make_unique<GADLine>(KZPoint(0, 0), KZPoint(100, 100)));
    shapes.push_back(std::make_unique<GADCircle>(KZPoint(50, 50), 0));
    shapes.push_back(std::make_unique<GADCircle>(KZPoint(50, 50), 50));
    shapes.push_back(std::make_unique<GADCircle>(KZPoint(50, 50), 50));
    shapes.push_back(std::make_unique<GADPoint>(KZPoint(50, 50)));
    // No radii and no axis direction: scaling or normalising by one of them would divide by zero.
    auto flat = std::make_unique<GADEllipse>(Ellipse({50, 50}, 0, 0, {0, 0}));
    shapes.push_back(std::move(flat));
    shapes.push_back(std::make_unique<GADEllipse>(Ellipse({50, 50}, 80, 0, {1, 1})));
    auto pointArc = std::make_unique<GADArc>();
    pointArc->centre = {50, 50};
    pointArc->ComputeAngles();
    shapes.push_back(std::move(pointArc));
    shapes.push_back(std::make_unique<GADArc>(CircularArc({50, 50}, 50, 0, 90, 180)));
    auto one = std::make_unique<GADPolygon>();
    one->AddVertex({50, 50});
    shapes.push_back(std::move(one));
    shapes.push_back(std::make_unique<GADPolygon>());
    shapes.push_back(std::make_unique<GADRectangle>());
    shapes.push_back(std::make_unique<GADBezierCurve>());
    auto dot = std::make_unique<GADBezierCurve>();
    dot->AddAnchor({50, 50});
    dot->SmoothThroughAnchors(0, 0.5);
    shapes.push_back(std::move(dot));
    shapes.push_back(std::make_unique<GADBezierCurve>(StraightPath({50, 50}, {50, 50})));
    shapes.push_back(std::make_unique<GADAngle>());
    shapes.push_back(std::make_unique<GADRoundRect>());
    shapes.push_back(std::make_unique<GADBase>());

    // Each of the 19 shapes asks every shape, itself included, which makes 361 ordered pairs. The
    // number of crossings is left open; only their coordinates are checked.
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t k = 0; k < shapes.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "receiver " << i << ", other " << k);
            GADAttractedPointArray drawn;
            shapes[i]->AddIntersections(shapes[k].get(), drawn, 2);
            for (const GADAttractedPoint &p : drawn) {
                EXPECT_TRUE(IsFinitePoint(p.position));
                // The no-point is finite, so it needs its own check. The as-drawn form has to drop
                // it, while the extended form may return it, as it does for parallel sides.
                EXPECT_FALSE(IsNoPoint(p.position));
            }
            GADAttractedPointArray extended;
            shapes[i]->AddExtendedIntersections(shapes[k].get(), extended, 2);
            for (const GADAttractedPoint &p : extended)
                EXPECT_TRUE(IsFinitePoint(p.position));
        }
    }
}

TEST_F(IntersectionsTest, MissingOtherShapeMeetsNothing)
{
    GADAttractedPointArray points;
    GADLine({0, 0}, {1, 1}).AddIntersections(nullptr, points, 2);
    GADCircle({0, 0}, 5).AddExtendedIntersections(nullptr, points, 2);
    GADPoint({0, 0}).AddIntersections(nullptr, points, 2);
    // The three calls add to one array, so this count covers them together.
    EXPECT_EQ(points.GetCount(), 0);
}

} // namespace
