/*
 * Checks the help that existing shapes offer while another shape is being drawn from a given
 * point. They answer in two ways: AddPointsFromExternalPoint gives single points to snap to, such
 * as the foot of a perpendicular, and AddRelationships gives whole guide shapes, such as
 * construction lines and circles. Two helpers gather each answer into a fresh array, which the
 * tests compare with coordinates worked out by hand. The answers depend on the figure count passed
 * in and on the tolerance and level in the shared ModelSettings(), so a test writes those before
 * it asks.
 */
#include "model/GADAttractedPointArray.h"
#include "model/GADCircle.h"
#include "model/GADLine.h"
#include "model/GADPolygon.h"
#include "model/GADRectangle.h"
#include "model/GADRelationshipArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kztest::IsFinitePoint;
using kztest::PointNear;

namespace {

using GuidesTest = kztest::AttractionOptionsTest;

const double kRoot3 = std::sqrt(3.0);

GADAttractedPointArray PointsFrom(const GADBase &shape, const KZPoint &source,
                                  int drawnKind = GADSHAPE_LINE, int figureCount = 2)
{
    GADAttractedPointArray points;
    shape.AddPointsFromExternalPoint(source, points, drawnKind, figureCount);
    return points;
}

GADRelationshipArray GuidesFrom(const GADBase &shape, const KZPoint &start, const GADBase *drawn,
                                int figureCount = 2)
{
    GADRelationshipArray guides;
    shape.AddRelationships(start, guides, drawn, figureCount);
    return guides;
}

// The result refers into the guide's shape, so the array that owns the guide must outlive its use.
// On a wrong type the expectation fails and a static empty line is returned, which keeps the
// reference valid and lets the test go on.
const GADLine &GuideLine(const GADRelationship &guide)
{
    const auto *line = dynamic_cast<const GADLine *>(guide.shape.get());
    EXPECT_NE(line, nullptr);
    static const GADLine none;
    return line ? *line : none;
}

void ExpectOption(const GADRelationship &guide, int family)
{
    const KZAttractOption &option = AttractOptions()[family];
    EXPECT_EQ(guide.attractionKind, family);
    // Without this, two empty names would pass the comparison below.
    EXPECT_FALSE(option.name.isEmpty());
    EXPECT_EQ(guide.name, option.name);
    EXPECT_EQ(guide.strength, double(option.strength));
}

const GADLine kDrawnLine({0, 0}, {1, 1});
const GADCircle kDrawnCircle({0, 0}, 1);

TEST_F(GuidesTest, FootOfThePerpendicularWhileALineIsDrawn)
{
    const GADLine line({0, 0}, {1000, 0});
    const GADAttractedPointArray points = PointsFrom(line, {400, 2000});
    ASSERT_EQ(points.GetCount(), 1);
    EXPECT_TRUE(PointNear(points[0].position, {400, 0}));
    EXPECT_EQ(points[0].attractionKind, KZAK_PERPENDICULAR);
    EXPECT_EQ(points[0].name, QStringLiteral("Perpendicular to line"));
    EXPECT_EQ(points[0].strength, 170);
    EXPECT_EQ(points[0].link.kind, KZLL_FREE);
    EXPECT_DOUBLE_EQ(points[0].link.parameter.t, 0.4);

    EXPECT_EQ(PointsFrom(line, {400, 2000}, GADSHAPE_CIRCLE).GetCount(), 0);
    EXPECT_EQ(PointsFrom(line, {400, 2000}, GADSHAPE_LINE, 21).GetCount(), 0);
    // Outside the segment, and within the selection tolerance of it.
    EXPECT_EQ(PointsFrom(line, {1500, 2000}).GetCount(), 0);
    EXPECT_EQ(PointsFrom(line, {400, 100}).GetCount(), 0);
    // The source is 100 away from the line: too near under the starting tolerance, far enough once
    // the tolerance is 50.
    ModelSettings().selectTolerance = 50;
    EXPECT_EQ(PointsFrom(line, {400, 100}).GetCount(), 1);
    // A line of no length has no direction to drop a perpendicular on, so it offers no foot.
    EXPECT_EQ(PointsFrom(GADLine({5, 5}, {5, 5}), {400, 2000}).GetCount(), 0);
}

TEST_F(GuidesTest, TangentPointsFromOutsideACircle)
{
    ModelSettings().selectTolerance = 10;
    const GADCircle circle({0, 0}, 100);
    const GADAttractedPointArray points = PointsFrom(circle, {200, 0});
    ASSERT_EQ(points.GetCount(), 2);
    // For radius 100 and distance 200 the tangent points lie at x = 100 * 100 / 200 = 50 and y =
    // +/-sqrt(10000 - 2500), which is 50 * sqrt(3).
    EXPECT_TRUE(PointNear(points[0].position, {50, 50 * kRoot3}));
    EXPECT_TRUE(PointNear(points[1].position, {50, -50 * kRoot3}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(points[i].attractionKind, KZAK_TANGENT);
        EXPECT_EQ(points[i].name, QStringLiteral("Tangent"));
        EXPECT_EQ(points[i].strength, 290);
        EXPECT_EQ(points[i].link.kind, KZLL_LOCKEDTOTANGENTPOINT);
        EXPECT_EQ(points[i].link.choice, i + 1);
    }
    EXPECT_EQ(PointsFrom(circle, {200, 0}, GADSHAPE_CIRCLE).GetCount(), 0);
    EXPECT_EQ(PointsFrom(circle, {200, 0}, GADSHAPE_LINE, 21).GetCount(), 0);
    // Within the selection tolerance of the circle, and inside it.
    EXPECT_EQ(PointsFrom(circle, {105, 0}).GetCount(), 0);
    EXPECT_EQ(PointsFrom(circle, {10, 0}).GetCount(), 0);

    // With radius 0 the number of points is left open; what counts is that none has an infinite or
    // undefined coordinate.
    const GADAttractedPointArray degenerate = PointsFrom(GADCircle({0, 0}, 0), {2000, 0});
    for (const GADAttractedPoint &p : degenerate)
        EXPECT_TRUE(IsFinitePoint(p.position));
}

TEST_F(GuidesTest, ConstructionLinesReach60000EachWay)
{
    struct Case
    {
        const char *what;
        GADLine line;
        // Ends in the order the line stores them, since p1 and p2 are compared one by one.
        KZPoint perpendicular1, perpendicular2, parallel1, parallel2;
    };
    const KZPoint p(10, 20);
    // The reach is 60000 along one axis, and the slope gives the other. The steep line has slope
    // 2, so its parallel steps 60000 in y and 30000 in x: from (10, 20) to (-29990, -59980). The
    // perpendicular of the shallow line has slope -2 but still steps 60000 in x, so y moves by
    // 120000, to 120020.
    const std::vector<Case> cases = {
        {"horizontal",
         GADLine({0, 0}, {100, 0}),
         {10, -59980},
         {10, 60020},
         {-59990, 20},
         {60010, 20}},
        {"vertical",
         GADLine({0, 0}, {0, 100}),
         {-59990, 20},
         {60010, 20},
         {10, -59980},
         {10, 60020}},
        {"steep",
         GADLine({0, 0}, {100, 200}),
         {-59990, 30020},
         {60010, -29980},
         {-29990, -59980},
         {30010, 60020}},
        {"shallow",
         GADLine({0, 0}, {200, 100}),
         {-59990, 120020},
         {60010, -119980},
         {-59990, -29980},
         {60010, 30020}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GADLine perpendicular = c.line.PerpendicularThrough(p);
        const GADLine parallel = c.line.ParallelThrough(p);
        // The vertical line's perpendicular rises by about 1e-16 per unit.
        EXPECT_TRUE(PointNear(perpendicular.p1, c.perpendicular1, 1e-6));
        EXPECT_TRUE(PointNear(perpendicular.p2, c.perpendicular2, 1e-6));
        EXPECT_TRUE(PointNear(parallel.p1, c.parallel1, 1e-6));
        EXPECT_TRUE(PointNear(parallel.p2, c.parallel2, 1e-6));
        EXPECT_DOUBLE_EQ(parallel.length, PointDistance(parallel.p1, parallel.p2));
        EXPECT_DOUBLE_EQ(perpendicular.length, PointDistance(perpendicular.p1, perpendicular.p2));
    }
    // A slope too small for its perpendicular's rise stays finite: as good as horizontal.
    const GADLine tiny({0, 0}, {1, 1e-310});
    // The perpendicular's slope would be -1e310, beyond the range of a double, so the line is
    // treated as horizontal and gets a vertical perpendicular through x = 10.
    const GADLine perpendicular = tiny.PerpendicularThrough(p);
    EXPECT_TRUE(IsFinitePoint(perpendicular.p1));
    EXPECT_TRUE(IsFinitePoint(perpendicular.p2));
    EXPECT_TRUE(PointNear(perpendicular.p1, {10, -59980}, 0));
}

TEST_F(GuidesTest, LineGuidesFromAnEndIncludeTheEqualLengthCircle)
{
    GADLine line({0, 0}, {1000, 0});
    line.partIndex = 3;
    const GADRelationshipArray guides = GuidesFrom(line, {0, 0}, &kDrawnLine);
    ASSERT_EQ(guides.GetCount(), 3);
    ExpectOption(guides[0], KZAK_PERPENDICULAR);
    EXPECT_TRUE(PointNear(GuideLine(guides[0]).p1, {0, -60000}));
    ExpectOption(guides[1], KZAK_PARALLEL);
    EXPECT_TRUE(PointNear(GuideLine(guides[1]).p1, {-60000, 0}));
    const auto *circle = dynamic_cast<const GADCircle *>(guides[2].shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(PointNear(circle->centre, {0, 0}));
    // The start is an end of the line, so the circle is centred there and takes the line's length
    // as its radius; a new line that ends on it is equally long.
    EXPECT_DOUBLE_EQ(circle->radius, 1000);
    EXPECT_EQ(guides[2].attractionKind, KZAK_EQUAL_LENGTH);
    EXPECT_EQ(guides[2].strength, 170.0);
    EXPECT_EQ(guides[2].name, QStringLiteral("Equal length"));
    for (const GADRelationship &guide : guides)
        EXPECT_EQ(guide.partIndex, 3);

    // The equal-length guide has no option and so no limit.
    const GADRelationshipArray big = GuidesFrom(line, {1000, 0}, &kDrawnLine, 5000);
    // Past the limit the perpendicular and parallel guides go, but the circle remains, here
    // centred on the line's other end.
    ASSERT_EQ(big.GetCount(), 1);
    EXPECT_EQ(big[0].attractionKind, KZAK_EQUAL_LENGTH);

    const GADRelationshipArray elsewhere = GuidesFrom(line, {500, 300}, &kDrawnLine);
    ASSERT_EQ(elsewhere.GetCount(), 2);
    EXPECT_EQ(elsewhere[0].attractionKind, KZAK_PERPENDICULAR);
    EXPECT_EQ(elsewhere[1].attractionKind, KZAK_PARALLEL);
    EXPECT_EQ(GuidesFrom(line, {500, 300}, &kDrawnLine, 21).GetCount(), 0);

    // A line of no length gives an equal-length circle of no size, and finite lines.
    const GADRelationshipArray dot = GuidesFrom(GADLine({5, 5}, {5, 5}), {5, 5}, &kDrawnLine);
    ASSERT_EQ(dot.GetCount(), 3);
    EXPECT_TRUE(IsFinitePoint(GuideLine(dot[0]).p1));
    EXPECT_TRUE(IsFinitePoint(GuideLine(dot[1]).p2));
    EXPECT_EQ(dynamic_cast<const GADCircle *>(dot[2].shape.get())->radius, 0.0);
}

TEST_F(GuidesTest, CircleGuidesDependOnWhereTheStartIs)
{
    ModelSettings().selectTolerance = 10;
    GADCircle circle({0, 0}, 100);
    circle.partIndex = 2;
    struct Case
    {
        const char *what;
        KZPoint start;
        const GADBase *drawn;
        // Kinds and choices run in step, one entry for each expected guide. From outside come two
        // tangents with choices 1 and 2, then the line through the centre with choice -1; on the
        // circle a single tangent has choice 0. At the centre there is no direction for a line,
        // and tangents need a line being drawn.
        std::vector<int> kinds;
        std::vector<int> choices;
    };
    const std::vector<Case> cases = {
        {"outside", {200, 0}, &kDrawnLine, {16, 16, 17}, {1, 2, -1}},
        {"on the circle", {100, 0}, &kDrawnLine, {16}, {0}},
        {"inside", {10, 0}, &kDrawnLine, {17}, {-1}},
        {"at the centre", {0, 0}, &kDrawnLine, {}, {}},
        {"drawing a circle", {200, 0}, &kDrawnCircle, {17}, {-1}},
        {"drawing nothing", {200, 0}, nullptr, {17}, {-1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const GADRelationshipArray guides = GuidesFrom(circle, c.start, c.drawn);
        ASSERT_EQ(guides.GetCount(), int(c.kinds.size()));
        for (int i = 0; i < guides.GetCount(); ++i) {
            ExpectOption(guides[i], c.kinds[size_t(i)]);
            EXPECT_EQ(guides[i].link.choice, c.choices[size_t(i)]);
            EXPECT_EQ(guides[i].partIndex, 2);
        }
    }
    EXPECT_EQ(GuidesFrom(circle, {200, 0}, &kDrawnLine, 21).GetCount(), 0);
}

TEST_F(GuidesTest, TangentGuidesTouchTheCircleAndPassTheStart)
{
    ModelSettings().selectTolerance = 10;
    const GADCircle circle({0, 0}, 100);
    const GADRelationshipArray guides = GuidesFrom(circle, {200, 0}, &kDrawnLine);
    ASSERT_EQ(guides.GetCount(), 3);
    for (int i = 0; i < 2; ++i) {
        const GADLine &tangent = GuideLine(guides[i]);
        // A line is tangent when its distance from the centre equals the radius; passing through
        // the start as well ties the guide to this drawing.
        EXPECT_NEAR(tangent.DistanceExtended(circle.centre), 100, 1e-6);
        EXPECT_LT(tangent.DistanceExtended({200, 0}), 1e-6);
    }
    const GADLine &throughCentre = GuideLine(guides[2]);
    EXPECT_TRUE(PointNear(throughCentre.p1, {0, 0}));
    EXPECT_TRUE(PointNear(throughCentre.p2, {200, 0}));

    // On the circle: the tangent at that point.
    const GADRelationshipArray onCircle = GuidesFrom(circle, {100, 0}, &kDrawnLine);
    const GADLine &atPoint = GuideLine(onCircle[0]);
    EXPECT_TRUE(PointNear(atPoint.p1, {100, -60000}));
    EXPECT_TRUE(PointNear(atPoint.p2, {100, 60000}));
    EXPECT_TRUE(circle.TangentLineThrough({150, 0}).IsNull());

    for (const GADRelationship &guide : GuidesFrom(GADCircle({0, 0}, 0), {300, 0}, &kDrawnLine)) {
        EXPECT_TRUE(IsFinitePoint(GuideLine(guide).p1));
        EXPECT_TRUE(IsFinitePoint(GuideLine(guide).p2));
    }
}

TEST_F(GuidesTest, BisectorsOfCrossingSegments)
{
    const GADLine a({0, 0}, {100, 100});
    const GADLine b({0, 100}, {100, 0});
    const auto bisectors = [&](const GADLine &line, const GADBase &other, int figureCount) {
        GADRelationshipArray guides;
        line.AddRelationshipsWith(&other, guides, figureCount);
        return guides;
    };
    const GADRelationshipArray guides = bisectors(a, b, 10);
    ASSERT_EQ(guides.GetCount(), 2);
    for (const GADRelationship &guide : guides)
        ExpectOption(guide, KZAK_ANGLE_BISECTOR);
    // The diagonals cross at (50, 50), so the bisectors are the horizontal and the vertical
    // through it, and each starts 60000 before it: 50 - 60000 = -59950.
    EXPECT_TRUE(PointNear(GuideLine(guides[0]).p1, {-59950, 50}));
    EXPECT_TRUE(PointNear(GuideLine(guides[1]).p1, {50, -59950}));

    EXPECT_EQ(bisectors(a, b, 11).GetCount(), 0);
    // This segment stops at (40, 40), short of the crossing, and its extension does not count.
    EXPECT_EQ(bisectors(GADLine({0, 0}, {40, 40}), b, 2).GetCount(), 0);
    EXPECT_EQ(bisectors(a, GADCircle({50, 50}, 10), 2).GetCount(), 0);
    ModelSettings().gadLevel = 3;
    // Level 3 lifts the figure limit that stopped the pair at 11.
    EXPECT_EQ(bisectors(a, b, 5000).GetCount(), 2);
}

TEST_F(GuidesTest, CompositeShapesNumberTheirEdges)
{
    ModelSettings().selectTolerance = 10;
    GADPolygon triangle;
    for (const KZPoint &v : {KZPoint(0, 0), KZPoint(600, 0), KZPoint(0, 300)})
        triangle.AddVertex(v);
    const GADRelationshipArray fromVertex = GuidesFrom(triangle, {0, 0}, &kDrawnLine);
    std::vector<int> parts;
    std::vector<int> kinds;
    for (const GADRelationship &guide : fromVertex) {
        parts.push_back(guide.partIndex);
        kinds.push_back(guide.attractionKind);
    }
    // Edges 0 and 2 end at (0, 0), so they add the equal-length circle, kind 34, to their two
    // lines; edge 1 does not touch that vertex and gives two guides.
    EXPECT_EQ(parts, (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(kinds, (std::vector<int>{7, 6, 34, 7, 6, 7, 6, 34}));

    const GADAttractedPointArray feet = PointsFrom(triangle, {300, -500});
    ASSERT_EQ(feet.GetCount(), 2);
    EXPECT_TRUE(PointNear(feet[0].position, {300, 0}));
    // Edge 1 runs from (600, 0) by (-600, 300). The source projects to 30000 / 450000 = 1/15 of
    // it, which is (600 - 40, 0 + 20). On edge 2 the foot would be at y = -500, outside the
    // segment.
    EXPECT_TRUE(PointNear(feet[1].position, {560, 20}));

    GADRectangle rect;
    rect.SetCorners({0, 0}, {400, 0}, {400, 200}, {0, 200});
    parts.clear();
    for (const GADRelationship &guide : GuidesFrom(rect, {1000, 1000}, &kDrawnLine))
        parts.push_back(guide.partIndex);
    EXPECT_EQ(parts, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
    const GADAttractedPointArray rectFeet = PointsFrom(rect, {200, -1000});
    // The sides at y = 0 and y = 200 each have a foot; on the upright sides it would fall at y =
    // -1000, beyond their ends.
    ASSERT_EQ(rectFeet.GetCount(), 2);
    EXPECT_TRUE(PointNear(rectFeet[0].position, {200, 0}));
    EXPECT_TRUE(PointNear(rectFeet[1].position, {200, 200}));
}

} // namespace
