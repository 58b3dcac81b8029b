/*
 * Checks which snap candidates the shapes offer, in which order, and how each one is named,
 * weighted and linked. A test builds a shape and hands its expected list to ExpectCandidates,
 * which collects the real candidates through AddSnapPoints and compares them one by one with the
 * list and with the current attraction options. The fixture resets those process-wide options and
 * the model settings around each test. Shapes with derived data need their compute or smoothing
 * call after their fields are set and before they are asked for candidates.
 */
#include "model/GADAngle.h"
#include "model/GADArc.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADBezierCurve.h"
#include "model/GADCircle.h"
#include "model/GADEllipse.h"
#include "model/GADFilledRect.h"
#include "model/GADLine.h"
#include "model/GADPoint.h"
#include "model/GADPolygon.h"
#include "model/GADRectangle.h"
#include "model/GADRoundRect.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

using kztest::IsFinitePoint;
using kztest::PointNear;

namespace {

using SnapPointsTest = kztest::AttractionOptionsTest;

// One expected candidate: where it lies, which option names and weighs it, its link.
struct Expected
{
    KZPoint position;
    // Indexes AttractOptions, from which the expected name and strength are read.
    int family;
    int linkKind = KZLL_LOCKEDTOPOINT;
    // Stays 0 for candidates locked to a point. Those linked on the figure carry their position
    // along it, such as 0.25 for the first quarter.
    double linkT = 0.0;
};

// The recorded kind is one value for the whole shape, while name and strength come from the option
// of the single candidate. A line's mid point is thus recorded as KZAK_END_OF_LINE but named by
// KZAK_MID_POINT.
void ExpectCandidates(const GADBase &shape, int figureCount, int recordedKind,
                      const std::vector<Expected> &expected)
{
    GADAttractedPointArray points;
    shape.AddSnapPoints(points, figureCount);
    // Stops before the loop could index past the end of the shorter list. It leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(points.GetCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "candidate " << i);
        const GADAttractedPoint &got = points[int(i)];
        const KZAttractOption &option = AttractOptions()[expected[i].family];
        EXPECT_TRUE(PointNear(got.position, expected[i].position));
        // Without this check two empty names would satisfy the comparison that follows.
        EXPECT_FALSE(option.name.isEmpty());
        EXPECT_EQ(got.name, option.name);
        EXPECT_EQ(got.strength, option.strength);
        EXPECT_EQ(got.attractionKind, recordedKind);
        EXPECT_EQ(got.link.kind, expected[i].linkKind);
        EXPECT_DOUBLE_EQ(got.link.parameter.t, expected[i].linkT);
        EXPECT_EQ(got.firstFigure, nullptr);
    }
}

TEST_F(SnapPointsTest, LineOffersEndsMidPointThirdsAndQuarters)
{
    // The thirds and quarters are plain fractions of the line: 1/3 of (300, 600) is (100, 200) and
    // 3/4 is (225, 450).
    const GADLine line({0, 0}, {300, 600});
    ExpectCandidates(line, 3, KZAK_END_OF_LINE,
                     {{{0, 0}, KZAK_END_OF_LINE},
                      {{300, 600}, KZAK_END_OF_LINE},
                      {{150, 300}, KZAK_MID_POINT},
                      {{100, 200}, KZAK_THIRD, KZLL_ONFIGURE, 1.0 / 3.0},
                      {{200, 400}, KZAK_THIRD, KZLL_ONFIGURE, 2.0 / 3.0},
                      {{75, 150}, KZAK_QUARTER, KZLL_ONFIGURE, 0.25},
                      {{225, 450}, KZAK_QUARTER, KZLL_ONFIGURE, 0.75}});
}

TEST_F(SnapPointsTest, ThirdsAndQuartersGoPastTheirFigureLimit)
{
    // With 3 figures the same line offers seven candidates. With 41 the thirds and quarters drop
    // out, and the ends and the mid point remain.
    const GADLine line({0, 0}, {300, 600});
    ExpectCandidates(
        line, 41, KZAK_END_OF_LINE,
        {{{0, 0}, KZAK_END_OF_LINE}, {{300, 600}, KZAK_END_OF_LINE}, {{150, 300}, KZAK_MID_POINT}});
    // Attraction level 3 lifts every limit.
    ModelSettings().gadLevel = 3;
    GADAttractedPointArray points;
    line.AddSnapPoints(points, 5000);
    EXPECT_EQ(points.GetCount(), 7);
}

TEST_F(SnapPointsTest, ZeroLengthLineOffersEverythingAtItsPoint)
{
    const GADLine line({40, 40}, {40, 40});
    GADAttractedPointArray points;
    line.AddSnapPoints(points, 1);
    // Two ends, one mid point, two thirds and two quarters: coinciding candidates are not merged.
    ASSERT_EQ(points.GetCount(), 7);
    for (const GADAttractedPoint &p : points)
        EXPECT_TRUE(PointNear(p.position, {40, 40}, 0));
}

TEST_F(SnapPointsTest, SinglePointShapes)
{
    ExpectCandidates(GADCircle({10, 20}, 50), 1, KZAK_CENTRE, {{{10, 20}, KZAK_CENTRE}});
    ExpectCandidates(GADPoint({7, 8}), 1, KZAK_POINT, {{{7, 8}, KZAK_POINT}});
    GADAngle angle;
    // Four points are stored, but the fourth, (7, 8), is not offered.
    angle.points = {KZPoint(1, 2), KZPoint(3, 4), KZPoint(5, 6), KZPoint(7, 8)};
    ExpectCandidates(
        angle, 1, KZAK_ANGLE_MARK,
        {{{1, 2}, KZAK_ANGLE_MARK}, {{3, 4}, KZAK_ANGLE_MARK}, {{5, 6}, KZAK_ANGLE_MARK}});
}

TEST_F(SnapPointsTest, RectangleOffersCornersThenSideMidPoints)
{
    GADRectangle rect;
    rect.SetCorners({0, 0}, {400, 0}, {400, 200}, {0, 200});
    // Corners come first in their own order, then the mid points in edge order, starting with the
    // edge from corner 0 to corner 1. A figure count of 100 does not suppress either group.
    ExpectCandidates(rect, 100, KZAK_RECT_VERTEX,
                     {{{0, 0}, KZAK_RECT_VERTEX},
                      {{400, 0}, KZAK_RECT_VERTEX},
                      {{400, 200}, KZAK_RECT_VERTEX},
                      {{0, 200}, KZAK_RECT_VERTEX},
                      {{200, 0}, KZAK_RECT_MID_POINT},
                      {{400, 100}, KZAK_RECT_MID_POINT},
                      {{200, 200}, KZAK_RECT_MID_POINT},
                      {{0, 100}, KZAK_RECT_MID_POINT}});
    GADAttractedPointArray points;
    // The filled variant with the same corners offers nothing.
    GADFilledRect(rect.corners[0], rect.corners[1], rect.corners[2], rect.corners[3])
        .AddSnapPoints(points, 1);
    EXPECT_EQ(points.GetCount(), 0);
}

TEST_F(SnapPointsTest, PolygonInterleavesVerticesAndMidPointsThenCentroid)
{
    GADPolygon triangle;
    for (const KZPoint &v : {KZPoint(0, 0), KZPoint(600, 0), KZPoint(0, 300)})
        triangle.AddVertex(v);
    triangle.ComputeMeasures();
    // Each vertex is followed by the mid point of the edge leaving it, and the last edge closes
    // back to the first vertex, which gives (0, 150). The centroid comes last: 600/3 = 200 and
    // 300/3 = 100.
    ExpectCandidates(triangle, 1, KZAK_POLYGON_VERTEX,
                     {{{0, 0}, KZAK_POLYGON_VERTEX},
                      {{300, 0}, KZAK_POLYGON_MID_POINT},
                      {{600, 0}, KZAK_POLYGON_VERTEX},
                      {{300, 150}, KZAK_POLYGON_MID_POINT},
                      {{0, 300}, KZAK_POLYGON_VERTEX},
                      {{0, 150}, KZAK_POLYGON_MID_POINT},
                      {{200, 100}, KZAK_CENTROID}});

    // The one vertex is its own successor, so its edge has no length, and the mid point and the
    // centroid fall on the vertex.
    GADPolygon single;
    single.AddVertex({5, 5});
    single.ComputeMeasures();
    ExpectCandidates(
        single, 1, KZAK_POLYGON_VERTEX,
        {{{5, 5}, KZAK_POLYGON_VERTEX}, {{5, 5}, KZAK_POLYGON_MID_POINT}, {{5, 5}, KZAK_CENTROID}});

    ExpectCandidates(GADPolygon(), 1, KZAK_POLYGON_VERTEX, {});
}

TEST_F(SnapPointsTest, BezierPathOffersItsFirstAndLastAnchor)
{
    GADBezierCurve path;
    // The middle anchor must not appear among the candidates.
    for (const KZPoint &a : {KZPoint(0, 0), KZPoint(100, 50), KZPoint(200, 0)})
        path.AddAnchor(a);
    path.SmoothThroughAnchors(0, 0.5);
    ExpectCandidates(path, 1, KZAK_END_OF_LINE,
                     {{{0, 0}, KZAK_END_OF_LINE}, {{200, 0}, KZAK_END_OF_LINE}});
    ExpectCandidates(GADBezierCurve(), 1, KZAK_END_OF_LINE, {});
}

TEST_F(SnapPointsTest, EllipseOffersCentreAxisEndsAndFoci)
{
    GADEllipse ellipse;
    ellipse.centre = {1000, 1000};
    ellipse.axisRadius = 500;
    ellipse.crossRadius = 300;
    // Deliberately not of unit length: the axis gives a direction only, so the ends must still lie
    // at 500 and not at 1000 from the centre.
    ellipse.axis = {2, 0};
    // The ends across the axis come before those along it. The foci lie sqrt(500² - 300²) = 400
    // from the centre, at x = 1400 and x = 600.
    ExpectCandidates(ellipse, 1, KZAK_ELLIPSE_CENTRE,
                     {{{1000, 1000}, KZAK_ELLIPSE_CENTRE},
                      {{1000, 1300}, KZAK_END_OF_AXIS},
                      {{1000, 700}, KZAK_END_OF_AXIS},
                      {{500, 1000}, KZAK_END_OF_AXIS},
                      {{1500, 1000}, KZAK_END_OF_AXIS},
                      {{1400, 1000}, KZAK_FOCUS},
                      {{600, 1000}, KZAK_FOCUS}});

    // The longer radius across the axis puts the foci across it too.
    std::swap(ellipse.axisRadius, ellipse.crossRadius);
    GADAttractedPointArray points;
    ellipse.AddSnapPoints(points, 1);
    ASSERT_EQ(points.GetCount(), 7);
    EXPECT_TRUE(PointNear(points[5].position, {1000, 1400}));
    EXPECT_TRUE(PointNear(points[6].position, {1000, 600}));

    // Equal radii make a circle with a focal distance of 0, so both foci fall on the centre but
    // are still offered.
    ellipse.crossRadius = ellipse.axisRadius;
    // Emptied so that indexes 5 and 6 refer to the new candidates and not to those of the previous
    // shape.
    points.RemoveAll();
    ellipse.AddSnapPoints(points, 1);
    EXPECT_TRUE(PointNear(points[5].position, ellipse.centre));
    EXPECT_TRUE(PointNear(points[6].position, ellipse.centre));
}

// Gives an arc of radius 100 about the origin from (100, 0) to (0, 100). The mid point decides
// which way round it runs: (h, h) picks the quarter circle, (-h, -h) the remaining three quarters.
GADArc UnitArc(const KZPoint &mid, int closing)
{
    GADArc arc;
    arc.centre = {0, 0};
    arc.axisRadius = 100;
    arc.crossRadius = 100;
    arc.startPoint = {100, 0};
    arc.midPoint = mid;
    arc.stopPoint = {0, 100};
    arc.closing = closing;
    // Must follow the assignments above, because the angles are derived from those points.
    arc.ComputeAngles();
    return arc;
}

TEST_F(SnapPointsTest, ArcOffersCentreEndsMidPointAndChordMidPointOfASegment)
{
    const double h = 100 / std::sqrt(2.0);
    ExpectCandidates(UnitArc({h, h}, GADArc::Open), 1, KZAK_CENTRE_OF_CURVATURE,
                     {{{0, 0}, KZAK_CENTRE_OF_CURVATURE},
                      {{100, 0}, KZAK_END_OF_ARC},
                      {{0, 100}, KZAK_END_OF_ARC},
                      {{h, h}, KZAK_MID_POINT_OF_ARC}});
    // Closing the arc as a segment adds the middle of its chord, (50, 50), after the four
    // candidates of the open arc.
    ExpectCandidates(UnitArc({h, h}, GADArc::Segment), 1, KZAK_CENTRE_OF_CURVATURE,
                     {{{0, 0}, KZAK_CENTRE_OF_CURVATURE},
                      {{100, 0}, KZAK_END_OF_ARC},
                      {{0, 100}, KZAK_END_OF_ARC},
                      {{h, h}, KZAK_MID_POINT_OF_ARC},
                      {{50, 50}, KZAK_MID_POINT_OF_CHORD}});
    // The long way round: the mid point lies on the drawn arc, opposite the plain mean.
    GADAttractedPointArray points;
    UnitArc({-h, -h}, GADArc::Sector).AddSnapPoints(points, 1);
    // A sector has no chord candidate, so the count stays at four and the arc's mid point is at
    // index 3.
    ASSERT_EQ(points.GetCount(), 4);
    EXPECT_TRUE(PointNear(points[3].position, {-h, -h}, 1e-4));
}

TEST_F(SnapPointsTest, RoundedRectangleOffersItsPartsPoints)
{
    GADRoundRect round;
    // The third corner lies opposite the first across the height, not diagonally as in
    // GADRectangle::SetCorners. The last argument is the corner radius, so the first edge starts
    // at x = 100.
    round.SetFromCorners({0, 0}, {1000, 0}, {0, 600}, {1000, 600}, 100);
    GADAttractedPointArray points;
    round.AddSnapPoints(points, 1);
    // Four edges of seven line points and four corners of two ends each.
    ASSERT_EQ(points.GetCount(), 4 * 7 + 4 * 2);
    // Candidates from the corner parts are recorded with the same kind as those from the edges.
    for (const GADAttractedPoint &p : points)
        EXPECT_EQ(p.attractionKind, KZAK_END_OF_LINE);
    EXPECT_TRUE(PointNear(points[0].position, {100, 0}));
    EXPECT_TRUE(PointNear(points[28].position, {100, 0}));
    EXPECT_TRUE(PointNear(points[29].position, {0, 100}));
}

TEST_F(SnapPointsTest, DegenerateShapesOfferOnlyFiniteCandidates)
{
    // Only the centre is set, so this relies on the default radii and axis giving finite points.
    GADEllipse flat;
    flat.centre = {10, 10};
    GADArc pointArc;
    pointArc.centre = {3, 3};
    pointArc.closing = GADArc::Segment;
    pointArc.ComputeAngles();
    GADPolygon collapsed;
    for (int i = 0; i < 3; ++i)
        collapsed.AddVertex({9, 9});
    // Three equal vertices enclose no area, yet the centroid must come out finite.
    collapsed.ComputeMeasures();
    const GADCircle zero({4, 4}, 0);
    for (const GADBase *shape :
         std::initializer_list<const GADBase *>{&zero, &flat, &pointArc, &collapsed}) {
        GADAttractedPointArray points;
        shape->AddSnapPoints(points, 1);
        // An empty answer would let the loop below pass without checking anything.
        EXPECT_GT(points.GetCount(), 0);
        for (const GADAttractedPoint &p : points)
            EXPECT_TRUE(IsFinitePoint(p.position));
    }
}

} // namespace
