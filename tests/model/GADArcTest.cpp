/*
 * Checks the geometry of circles, ellipses and elliptical arcs: distance to a point, nearest
 * point, and the conversion between points, angles and curve parameters. NearestPoint hands back a
 * point and fills a KZParameter, whose t and part PointAt turns into a point again. An arc's sweep
 * and parameters rest on angles derived from its start, middle and stop points, so ComputeAngles
 * has to run before them. Its closing decides whether a point outside the arc's directions is
 * measured to a radius, to a chord or not at all.
 */
#include "model/GADArc.h"
#include "model/GADCircle.h"
#include "model/GADEllipse.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kztest::IsFinitePoint;
using kztest::PointNear;
using std::numbers::pi;

namespace {

GADArc MakeArc(const KZPoint &start, const KZPoint &mid, const KZPoint &stop, double radius = 1,
               int closing = GADArc::Open)
{
    GADArc arc;
    arc.axisRadius = arc.crossRadius = radius;
    arc.startPoint = start;
    arc.midPoint = mid;
    arc.stopPoint = stop;
    arc.closing = closing;
    // Comes after the points are set, since the angles are derived from them.
    arc.ComputeAngles();
    return arc;
}

KZPoint Polar(double radius, double degrees)
{
    const double a = degrees * pi / 180;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// The first quadrant of the circle of radius 100 about the origin.
GADArc Quarter(int closing)
{
    return MakeArc({100, 0}, Polar(100, 45), {0, 100}, 100, closing);
}

GADEllipse Ellipse(double a, double b, const KZVector &axis)
{
    GADEllipse e;
    e.axisRadius = a;
    e.crossRadius = b;
    e.axis = axis;
    return e;
}

// Sets the shared select tolerance for the length of a test. The destructor resets the model
// settings as a whole rather than restoring the old tolerance, so the end of a nested scope would
// also drop the outer one's value.
class SelectToleranceScope
{
public:
    explicit SelectToleranceScope(int tolerance) { ModelSettings().selectTolerance = tolerance; }
    ~SelectToleranceScope() { ResetModelSettings(); }
};

} // namespace

TEST(GADCircleTest, DistanceNearestPointAndParameter)
{
    const GADCircle circle({0, 0}, 100);
    EXPECT_DOUBLE_EQ(circle.DistanceExtended({0, 30}), 70);
    EXPECT_DOUBLE_EQ(circle.DistanceExtended({0, -130}), 30);
    EXPECT_TRUE(circle.IsOnExtended({0, 100 + 1e-9}));
    EXPECT_TRUE(circle.IsWithinDistance({0, 104}, 5));
    EXPECT_FALSE(circle.IsWithinDistance({0, 106}, 5));

    // Part 3 is planted so that the test sees NearestPoint write part 0.
    KZParameter param(0, 0, 3);
    EXPECT_TRUE(PointNear(circle.NearestPoint({200, 0}, param, true), {100, 0}));
    // The circle counts t from the angle -pi: t = (angle + pi) / (2 pi), so angle 0 gives 0.5 and
    // -pi / 2 gives 0.25.
    EXPECT_NEAR(param.t, 0.5, 1e-9);
    EXPECT_EQ(param.part, 0);
    circle.NearestPoint({0, -5}, param, true);
    EXPECT_NEAR(param.t, 0.25, 1e-9);

    // At the centre the nearest point is the centre and the angle the no-direction.
    EXPECT_TRUE(PointNear(circle.NearestPoint({0, 0}, param, true), {0, 0}, 0));
    // About 159.7, far outside 0 to 1, so code that uses t must be ready for such a value when the
    // point is the centre.
    EXPECT_NEAR(param.t, (1000 + 3.141592654) / 6.283185307, 1e-12);
}

TEST(GADCircleTest, PointAtRunsAnticlockwiseFromMinusPi)
{
    const GADCircle circle({10, 0}, 100);
    EXPECT_TRUE(PointNear(circle.PointAt(KZParameter(0, 0, 0)), {-90, 0}));
    EXPECT_TRUE(PointNear(circle.PointAt(0.25), {10, -100}));
    EXPECT_TRUE(PointNear(circle.PointAt(0.5), {110, 0}));
    EXPECT_TRUE(PointNear(circle.PointAt(0.75), {10, 100}));
}

TEST(GADEllipseTest, RadialDistancesAndNearestPoints)
{
    const GADEllipse e = Ellipse(200, 100, {1, 0});
    // Distances run along the ray from the centre: (0, 150) meets the ellipse at (0, 100), 50
    // away.
    EXPECT_NEAR(e.DistanceExtended({0, 150}), 50, 1e-9);
    EXPECT_NEAR(e.DistanceExtended({300, 0}), 100, 1e-9);
    EXPECT_TRUE(e.IsOn({-200, 0}));
    EXPECT_TRUE(e.IsOnExtended({0, -100}));
    EXPECT_FALSE(e.IsOn({0, 101}));

    KZParameter param(0, 0, 5);
    EXPECT_TRUE(PointNear(e.NearestPoint({300, 0}, param, true), {200, 0}));
    // Unlike the circle, the ellipse counts t from its axis direction, so the axis end is at 0 and
    // the cross end at 0.25.
    EXPECT_NEAR(param.t, 0, 1e-12);
    EXPECT_EQ(param.part, 0);
    EXPECT_TRUE(PointNear(e.NearestPoint({0, 150}, param, true), {0, 100}));
    EXPECT_NEAR(param.t, 0.25, 1e-9);
    EXPECT_TRUE(PointNear(e.NearestPoint({0, -150}, param, true), {0, -100}));
    EXPECT_NEAR(param.t, 0.75, 1e-9);
    // The radial projection, not the normal foot.
    const KZPoint q = e.NearestPoint({300, 300}, param, true);
    // The result stays on the ray x = y, where the ellipse is met at sqrt(8000), about (89.4,
    // 89.4). The foot of the normal would have unequal coordinates.
    EXPECT_NEAR(q.x, q.y, 1e-9);
    EXPECT_TRUE(e.IsOn(q));
}

TEST(GADEllipseTest, TurnedAxisAndPointAt)
{
    // The axis gives a direction only: with length 3 the axis end is still 200 from the centre, at
    // (50, 250). The cross direction is the axis turned a quarter anticlockwise, which puts t =
    // 0.25 at (-50, 50).
    GADEllipse e = Ellipse(200, 100, {0, 3});
    e.centre = {50, 50};
    KZParameter param;
    EXPECT_TRUE(PointNear(e.NearestPoint({50, 400}, param, true), {50, 250}));
    EXPECT_NEAR(param.t, 0, 1e-12);
    EXPECT_TRUE(PointNear(e.PointAt(KZParameter(0, 0, 0)), {50, 250}));
    EXPECT_TRUE(PointNear(e.PointAt(KZParameter(0.25, 0, 0)), {-50, 50}));
    EXPECT_TRUE(PointNear(e.PointAt(KZParameter(0.75, 0, 0)), {150, 50}));
    // One whole turn more gives the same point as 0.75.
    EXPECT_TRUE(PointNear(e.PointAt(KZParameter(1.75, 0, 0)), {150, 50}));
}

TEST(GADEllipseTest, WildParametersAndFlatEllipsesGiveFiniteAnswers)
{
    const GADEllipse e = Ellipse(200, 100, {1, 0});
    // Reducing t to one turn must survive values that no integer type can hold, and the result
    // still has to lie on the ellipse.
    for (double t : {1e300, -1e300, 12345.678}) {
        const KZPoint p = e.PointAt(KZParameter(t, 0, 0));
        EXPECT_TRUE(IsFinitePoint(p));
        EXPECT_NEAR(e.DistanceExtended(p), 0, 1e-6);
    }
    // With a cross radius of 0 a division by it would give infinity or NaN, and the point (0, 0)
    // adds a direction of no length. The answers have to be finite; no particular point is asked
    // for.
    const GADEllipse flat = Ellipse(200, 0, {1, 0});
    KZParameter param;
    for (const KZPoint &p : {KZPoint(300, 0), KZPoint(0, 50), KZPoint(0, 0)}) {
        EXPECT_TRUE(std::isfinite(flat.DistanceExtended(p)));
        EXPECT_TRUE(IsFinitePoint(flat.NearestPoint(p, param, true)));
        EXPECT_TRUE(IsFinitePoint(flat.PointAt(KZParameter(0.1, 0, 0))));
    }
}

TEST(GADArcTest, AnglesSweepAndParametersOfAnUpperHalf)
{
    GADArc arc = MakeArc({1, 0}, {0, 1}, {-1, 0});
    EXPECT_NEAR(arc.startAngle, 0, 1e-12);
    EXPECT_NEAR(arc.midAngle, pi / 2, 1e-9);
    EXPECT_NEAR(arc.stopAngle, pi, 1e-9);
    // runsBetween says that the arc covers the angles lying numerically between start and stop, as
    // it does when the middle angle is one of them.
    EXPECT_TRUE(arc.runsBetween);
    EXPECT_NEAR(arc.GetSweep(), pi, 1e-8);
    EXPECT_NEAR(arc.ParameterOfAngle(pi / 2), 0.5, 1e-8);
    EXPECT_NEAR(arc.AngleAtParameter(0.25), pi / 4, 1e-8);
    // An angle this close to an end snaps to exactly 0 or 1; plain division would give about 3e-10
    // and miss the equality.
    EXPECT_EQ(arc.ParameterOfAngle(1e-9), 0);
    EXPECT_EQ(arc.ParameterOfAngle(pi - 1e-9), 1);
}

TEST(GADArcTest, AnArcThroughTheLowerSideCrossesTheCut)
{
    // The ends have the angles 0 and pi, as in the upper half. The middle, at -pi / 2, isn't
    // between them, so the arc goes down from 0 to -pi, which is the same direction as pi.
    GADArc arc = MakeArc({1, 0}, {0, -1}, {-1, 0});
    EXPECT_FALSE(arc.runsBetween);
    EXPECT_NEAR(arc.GetSweep(), pi, 1e-8);
    EXPECT_NEAR(arc.AngleAtParameter(0.5), -pi / 2, 1e-8);
    EXPECT_NEAR(arc.ParameterOfAngle(-pi / 2), 0.5, 1e-8);
}

TEST(GADArcTest, ParametersAcrossTheAnglePi)
{
    // From 170 degrees through 180 to -170 degrees.
    GADArc arc = MakeArc(Polar(1, 170), Polar(1, 180), Polar(1, -170));
    EXPECT_FALSE(arc.runsBetween);
    EXPECT_NEAR(arc.GetSweep() * 180 / pi, 20, 1e-6);
    // At 175 degrees 5 of the 20 degrees are covered, at -175 it is 15, hence 0.25 and 0.75.
    EXPECT_NEAR(arc.ParameterOfAngle(175 * pi / 180), 0.25, 1e-6);
    EXPECT_NEAR(arc.ParameterOfAngle(-175 * pi / 180), 0.75, 1e-6);
    EXPECT_NEAR(arc.AngleAtParameter(0.75), -175 * pi / 180, 1e-6);
    EXPECT_TRUE(PointNear(arc.PointAt(KZParameter(0.5, 0, 0)), {-1, 0}, 1e-8));
}

TEST(GADArcTest, AngleOfPointOnATurnedEllipse)
{
    GADArc arc;
    arc.axisRadius = 200;
    arc.crossRadius = 100;
    arc.axis = {0, 1};
    struct Case
    {
        KZPoint p;
        double angle;
    };
    // The angle is that of the ellipse's equation, not the visual one: (-70.7, 141.4) is seen 26.6
    // degrees off the axis but has the angle pi / 4, because both coordinates are 0.707 of their
    // radius. (0, 200) and (0, 900) share a direction and so an angle.
    const Case cases[] = {
        {{0, 200}, 0},       {{0, 900}, 0},
        {{-100, 0}, pi / 2}, {{0, -200}, pi},
        {{50, 0}, -pi / 2},  {{-100 * std::sqrt(0.5), 200 * std::sqrt(0.5)}, pi / 4},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(arc.AngleOfPoint(c.p), c.angle, 1e-8) << c.p.x << ", " << c.p.y;
        EXPECT_TRUE(PointNear(arc.PointAtAngle(c.angle), arc.ProjectRadially(c.p), 1e-6));
    }
}

TEST(GADArcTest, AngleMeasuresAndTheLargeFlag)
{
    struct Case
    {
        double start, mid, stop; // degrees
        double startDegrees, sweepDegrees;
        bool large;
    };
    // Sweeps of exactly 180 degrees differ: 135 through 225 to -45 crosses the angle pi and counts
    // as large, while -45 through 0 to 135 doesn't. In the last case 30.004 rounds to 30 and the
    // sweep of 59.996 to 60.
    const Case cases[] = {
        {0, 90, 180, 0, 180, false},
        {135, 225, -45, 135, 180, true},
        {-45, 0, 135, -45, 180, false},
        {0, 45, 90, 0, 90, false},
        {0, 180, -90, 0, 270, true},
        {30.004, 60, 90, 30, 60, false}, // both rounded to hundredths
    };
    for (const Case &c : cases) {
        GADArc arc = MakeArc(Polar(100, c.start), Polar(100, c.mid), Polar(100, c.stop), 100);
        // Starts from the wrong value, so the test shows that GetAngleMeasures sets the flag
        // itself.
        arc.isLarge = !c.large;
        const KZPoint measures = arc.GetAngleMeasures();
        // x carries the start angle and y the sweep, both in degrees.
        EXPECT_DOUBLE_EQ(measures.x, c.startDegrees) << c.start;
        EXPECT_DOUBLE_EQ(measures.y, c.sweepDegrees) << c.start;
        EXPECT_EQ(arc.isLarge, c.large) << c.start;
    }
}

TEST(GADArcTest, DistanceOutsideTheArcDependsOnTheClosing)
{
    const KZPoint outside(-50, -30);
    // An open arc answers with a fixed far value. A sector measures to the line of the nearer
    // radius, here the x axis 30 away, although the foot (-50, 0) isn't on the radius itself. A
    // segment measures to the chord's line x + y = 100, and an unknown closing to the centre.
    EXPECT_EQ(Quarter(GADArc::Open).DistanceExtended(outside), 100000);
    EXPECT_NEAR(Quarter(GADArc::Sector).DistanceExtended(outside), 30, 1e-9);
    EXPECT_NEAR(Quarter(GADArc::Segment).DistanceExtended(outside), 180 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(Quarter(7).DistanceExtended(outside), std::hypot(50, 30), 1e-9);

    // Within the arc's directions, ends included, the closing plays no part: (10, 0) lies on the
    // sector's first radius and still measures 90 to the arc.
    for (int closing : {0, 1, 2}) {
        const GADArc arc = Quarter(closing);
        EXPECT_NEAR(arc.DistanceExtended({100, 100}), std::sqrt(20000.0) - 100, 1e-9);
        EXPECT_NEAR(arc.DistanceExtended({10, 0}), 90, 1e-9); // along the start direction
        EXPECT_TRUE(arc.IsWithinDistance({0, 103}, 5));
    }
    GADArc flat = Quarter(GADArc::Open);
    // Without a cross radius there is no ellipse to project on, and the far distance comes back
    // even for a point in the arc's directions.
    flat.crossRadius = 0;
    EXPECT_EQ(flat.DistanceExtended({10, 10}), kGADFarDistance);
}

TEST(GADArcTest, NearestPointOfAnOpenArc)
{
    const GADArc arc = Quarter(GADArc::Open);
    KZParameter param(0, 0, 4);
    EXPECT_TRUE(PointNear(arc.NearestPoint(Polar(300, 60), param, true), Polar(100, 60)));
    EXPECT_NEAR(param.t, 60.0 / 90, 1e-8);
    EXPECT_EQ(param.part, 0);

    // Along an end's direction the end itself, whatever part the caller's parameter named.
    param = KZParameter(0.5, 0, 4);
    EXPECT_TRUE(PointNear(arc.NearestPoint({300, 0}, param, true), {100, 0}));
    EXPECT_EQ(param.t, 0);
    EXPECT_EQ(param.part, 0);

    // Outside the arc's directions there is no nearest point, and the parameter says so.
    EXPECT_TRUE(IsNoPoint(arc.NearestPoint({-50, -50}, param, true)));
    EXPECT_EQ(param.t, kGADFarDistance);
}

TEST(GADArcTest, NearestPointOfASectorAndASegment)
{
    // NearestPoint takes this tolerance from the model settings. With 5, points 2 or 3 off a
    // radius still catch it, while (-50, -50) is 50 from both lines and doesn't.
    SelectToleranceScope tolerance(5);
    const GADArc sector = Quarter(GADArc::Sector);
    KZParameter param;
    EXPECT_TRUE(PointNear(sector.NearestPoint({50, -2}, param, true), {50, 0}));
    EXPECT_EQ(param.part, 1);
    // Both radii run from the arc's end to the centre: (50, 0) is halfway from (100, 0), and (0,
    // 25) below is 75 of 100 from (0, 100), so its t is 0.75.
    EXPECT_NEAR(param.t, 0.5, 1e-9);
    EXPECT_TRUE(PointNear(sector.NearestPoint({-3, 25}, param, true), {0, 25}));
    EXPECT_EQ(param.part, 2);
    EXPECT_NEAR(param.t, 0.75, 1e-9);
    // Inside, nearer a radius than the arc.
    EXPECT_TRUE(PointNear(sector.NearestPoint({50, 3}, param, true), {50, 0}));
    EXPECT_EQ(param.part, 1);
    // Away from both radii and outside the arc's directions: nothing.
    EXPECT_TRUE(IsNoPoint(sector.NearestPoint({-50, -50}, param, true)));

    const GADArc segment = Quarter(GADArc::Segment);
    EXPECT_TRUE(PointNear(segment.NearestPoint({50, 50}, param, true), {50, 50}));
    EXPECT_EQ(param.part, 1);
    EXPECT_NEAR(param.t, 0.5, 1e-9);
    // The point is 2 from the arc and about 27 from the chord, so the arc, part 0, wins.
    EXPECT_TRUE(PointNear(segment.NearestPoint(Polar(98, 45), param, true), Polar(100, 45)));
    EXPECT_EQ(param.part, 0);
    EXPECT_NEAR(param.t, 0.5, 1e-8);
}

TEST(GADArcTest, PointAtByPart)
{
    struct Case
    {
        int closing;
        KZParameter param;
        KZPoint expected;
    };
    // The inner braces hold t first and the part last. A part that the closing doesn't have gives
    // (0, 0), which is also the centre here.
    const Case cases[] = {
        {GADArc::Open, {0.5, 0, 0}, Polar(100, 45)},
        {GADArc::Open, {1, 0, 0}, {0, 100}},
        {GADArc::Sector, {1, 0, 1}, {0, 0}}, // first radius, start point to centre
        {GADArc::Sector, {0.25, 0, 1}, {75, 0}},
        {GADArc::Sector, {0, 0, 2}, {0, 100}},    // second radius
        {GADArc::Segment, {0.5, 0, 1}, {50, 50}}, // chord
        {GADArc::Segment, {0.5, 0, 2}, {0, 0}},
        {GADArc::Open, {0.5, 0, 1}, {0, 0}},
        {GADArc::Sector, {0.5, 0, -1}, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(PointNear(Quarter(c.closing).PointAt(c.param), c.expected, 1e-9))
            << c.closing << " " << c.param.part << " " << c.param.t;
}

TEST(GADArcTest, DegenerateArcsAndTheirSweep)
{
    // Three equal points leave a sweep of 0. ParameterOfAngle can't divide by that and answers 0.
    GADArc arc = MakeArc({100, 0}, {100, 0}, {100, 0}, 100);
    EXPECT_TRUE(arc.IsDegenerate());
    EXPECT_TRUE(arc.runsBetween);
    EXPECT_EQ(arc.GetSweep(), 0);
    EXPECT_EQ(arc.ParameterOfAngle(1.0), 0);
    EXPECT_FALSE(Quarter(GADArc::Open).IsDegenerate());
}

TEST(GADArcTest, HandleVectorFollowsTheEllipseOnThePage)
{
    const GADArc circle = Quarter(GADArc::Open);
    const double k = 0.5522847498;
    // The handle is k times the derivative by the angle, so on this circle it is (0, 100 k) at
    // angle 0 and (-100 k, 0) a quarter later.
    const KZVector h0 = circle.HandleVectorAt(0);
    EXPECT_NEAR(h0.dx, 0, 1e-12);
    EXPECT_NEAR(h0.dy, 100 * k, 1e-9);
    const KZVector h90 = circle.HandleVectorAt(pi / 2);
    EXPECT_NEAR(h90.dx, -100 * k, 1e-9);

    GADArc turned;
    turned.axisRadius = 200;
    turned.crossRadius = 100;
    turned.axis = {0, 1};
    // At angle 0 the ellipse runs towards u2, which points along -x.
    const KZVector h = turned.HandleVectorAt(0);
    EXPECT_NEAR(h.dx, -100 * k, 1e-9);
    EXPECT_NEAR(h.dy, 0, 1e-9);
}

TEST(GADArcTest, OutlinePoints)
{
    const GADArc arc = Quarter(GADArc::Open);
    std::vector<QPoint> points;
    arc.AppendOutlinePoints(points, 0, 1, 1000);
    // Steps of 0.005 in t make 201 points, or one more through rounding. Point 100 is at t = 0.5,
    // where the coordinates are 70.71.
    ASSERT_GE(points.size(), 201u);
    EXPECT_LE(points.size(), 202u);
    EXPECT_EQ(points.front(), QPoint(100, 0));
    EXPECT_EQ(points.back(), QPoint(0, 100));
    EXPECT_EQ(points[100], QPoint(70, 70)); // truncated towards zero

    std::vector<QPoint> backwards;
    // The range may fall as well as rise; from 1 to 0.5 the points run from the stop back to the
    // middle.
    arc.AppendOutlinePoints(backwards, 1, 0.5, 1000);
    EXPECT_EQ(backwards.front(), QPoint(0, 100));
    EXPECT_EQ(backwards.back(), QPoint(70, 70));

    // The limit counts the points already in the vector: one is there, so nine are added. The
    // second call finds the vector full and must return without adding, however long its range.
    std::vector<QPoint> limited = {QPoint(1, 1)};
    arc.AppendOutlinePoints(limited, 0, 1, 10);
    EXPECT_EQ(limited.size(), 10u);
    arc.AppendOutlinePoints(limited, 0, 1e300, 10);
    EXPECT_EQ(limited.size(), 10u);
}
