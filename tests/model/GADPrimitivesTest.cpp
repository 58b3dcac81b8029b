/*
 * Checks the geometric building blocks of lines and circles: crossings, bisectors, clipping,
 * tangent points, the classification of angles and the roots of cubics. Where a construction has
 * no solution the point functions return the no-point, so callers have to test for it before using
 * the coordinates. Boolean arguments choose between segments and endless lines, or widen a
 * touching case into two crossings. Clipping and bisectors also depend on a global legacy setting,
 * which a guard object switches on for the rest of a test.
 */
#include "model/GADCircle.h"
#include "model/GADGeometry.h"
#include "model/GADLine.h"
#include "model/KZModelSettings.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kztest::IsFinitePoint;
using kztest::PointNear;
using std::numbers::pi;

namespace {

// The flag holds for the lifetime of the object, so it must be a named variable: an unnamed
// temporary would reset it at once. The destructor resets the model settings as a whole, not just
// this flag.
class LegacyWindowsScope
{
public:
    LegacyWindowsScope() { ModelSettings().legacyWindows = true; }
    ~LegacyWindowsScope() { ResetModelSettings(); }
};

// Tests a crossing by its definition, lying on both circles, so the expected coordinates need not
// be worked out.
bool OnBothCircles(const KZPoint &p, const GADCircle &a, const GADCircle &b)
{
    return a.IsWithinDistance(p, 1e-6) && b.IsWithinDistance(p, 1e-6);
}

} // namespace

TEST(GADLinePrimitivesTest, SlopeAndInterceptWithTheVerticalSentinels)
{
    const GADLine sloped({1, 5}, {3, 9});
    EXPECT_DOUBLE_EQ(sloped.Slope(), 2);
    EXPECT_DOUBLE_EQ(sloped.YIntercept(), 3);
    const GADLine vertical({4, 0}, {4, 10});
    // A vertical line has no slope, and fixed values stand in for slope and intercept. They are
    // compared exactly because they are constants, not results.
    EXPECT_EQ(vertical.Slope(), 9733245097332460.0);
    EXPECT_EQ(vertical.YIntercept(), 1000000000001.2);
}

TEST(GADLinePrimitivesTest, CrossingsOfInfiniteLines)
{
    // Lines are endless here, so a crossing may lie off both segments: x + y = 10 meets y = x at
    // (5, 5), although the first segment ends at (1, 1).
    struct Case
    {
        GADLine a;
        GADLine b;
        KZPoint expected; // NoPoint() for none
    };
    const Case cases[] = {
        // identical segments
        {GADLine({0, 0}, {100, 0}), GADLine({0, 0}, {100, 0}), NoPoint()},
        // collinear, sharing only an end
        {GADLine({0, 0}, {100, 0}), GADLine({100, 0}, {200, 0}), {100, 0}},
        {GADLine({0, 0}, {100, 0}), GADLine({-50, 0}, {0, 0}), {0, 0}},
        // parallel and apart
        {GADLine({0, 0}, {100, 0}), GADLine({0, 10}, {100, 10}), NoPoint()},
        // two vertical lines are parallel
        {GADLine({5, 0}, {5, 10}), GADLine({7, 0}, {7, 10}), NoPoint()},
        // vertical with sloped, either way round: the vertical line's x
        {GADLine({5, 0}, {5, 10}), GADLine({0, 0}, {10, 20}), {5, 10}},
        {GADLine({0, 0}, {10, 20}), GADLine({5, 0}, {5, 10}), {5, 10}},
        // beyond both segments
        {GADLine({0, 0}, {1, 1}), GADLine({10, 0}, {9, 1}), {5, 5}},
    };
    for (const Case &c : cases) {
        const KZPoint x = c.a.IntersectLines(c.b);
        if (IsNoPoint(c.expected))
            EXPECT_TRUE(IsNoPoint(x)) << x.x << ", " << x.y;
        else
            EXPECT_TRUE(PointNear(x, c.expected, 1e-9));
    }
}

TEST(GADLinePrimitivesTest, SegmentCrossingsLieOnBothSegments)
{
    const GADLine a({0, 0}, {100, 100});
    EXPECT_TRUE(PointNear(a.IntersectSegments(GADLine({0, 100}, {100, 0})), {50, 50}, 1e-9));
    // The endless lines meet at (200, 200), past the ends of both segments.
    EXPECT_TRUE(IsNoPoint(a.IntersectSegments(GADLine({200, 0}, {200, 50}))));
    // A segment that stops short of the crossing meets it within a tenth, not beyond.
    EXPECT_TRUE(PointNear(a.IntersectSegments(GADLine({0, 100}, {49.95, 50.05})), {50, 50}, 1e-9));
    // This end is about 0.28 from the crossing, while the one before was about 0.07 away.
    EXPECT_TRUE(IsNoPoint(a.IntersectSegments(GADLine({0, 100}, {49.8, 50.2}))));
}

TEST(GADLinePrimitivesTest, SegmentsReachingThreeHundredThousandNeverCross)
{
    const GADLine cross({0, -10}, {0, 10});
    EXPECT_FALSE(IsNoPoint(GADLine({-299999, 0}, {299999, 0}).IntersectSegments(cross)));
    // The segment plainly passes through (0, 0), but a coordinate of size 300000 already rules it
    // out, while 299999 is still accepted.
    EXPECT_TRUE(IsNoPoint(GADLine({-300000, 0}, {100, 0}).IntersectSegments(cross)));
    EXPECT_TRUE(IsNoPoint(GADLine({-100, 0}, {100, -300000}).IntersectSegments(cross)));
}

TEST(GADLinePrimitivesTest, BisectorsRunThroughTheCrossing)
{
    const GADLine a({0, 0}, {100, 0});
    const GADLine b({0, 0}, {0, 100});
    // The directions (1, 0) and (0, 1) add up to (1, 1), and the cross bisector is perpendicular
    // to that. The results are long segments through the crossing, reaching 60000 to either side.
    const GADLine first = a.BisectorWith(b, true);
    EXPECT_TRUE(PointNear(first.p1, {-60000, -60000}, 1e-6));
    EXPECT_TRUE(PointNear(first.p2, {60000, 60000}, 1e-6));
    const GADLine second = a.CrossBisectorWith(b, true);
    EXPECT_TRUE(PointNear(second.p1, {-60000, 60000}, 1e-6));
    EXPECT_TRUE(PointNear(second.p2, {60000, -60000}, 1e-6));

    // Directions that sum to a vertical one give a vertical bisector.
    const GADLine c({0, 0}, {100, 100});
    const GADLine d({0, 0}, {-100, 100});
    // The sum (0, 200) has no slope, so the ends are placed at y = -60000 and 60000 instead of at
    // those x values.
    const GADLine vertical = c.BisectorWith(d, false);
    EXPECT_TRUE(PointNear(vertical.p1, {0, -60000}, 1e-6));
    EXPECT_TRUE(PointNear(vertical.p2, {0, 60000}, 1e-6));
}

TEST(GADLinePrimitivesTest, BisectorsOfSegmentsThatDoNotMeetAreTheZeroLine)
{
    const GADLine a({0, 0}, {100, 0});
    const GADLine b({200, 10}, {200, 100});
    // The endless lines cross at (200, 0), which is on neither segment. With false that means no
    // bisector and a line for which IsNull holds; with true the crossing is accepted.
    EXPECT_TRUE(a.BisectorWith(b, false).IsNull());
    EXPECT_TRUE(a.CrossBisectorWith(b, false).IsNull());
    EXPECT_FALSE(a.BisectorWith(b, true).IsNull());
}

TEST(GADLinePrimitivesTest, ClipToDeviceLimitOnlyForLegacyGraphics)
{
    GADLine line({-1000, -1000}, {40000, 40000});
    // Without the legacy flag this does nothing, so the check has to come before the guard is
    // created.
    line.ClipToDeviceLimit();
    EXPECT_TRUE(PointNear(line.p1, {-1000, -1000}, 0));

    LegacyWindowsScope legacy;
    line.ClipToDeviceLimit();
    // The line y = x enters the square from 0 to 32000 at one corner and leaves it at the opposite
    // one.
    EXPECT_TRUE(PointNear(line.p1, {0, 0}, 1e-6));
    EXPECT_TRUE(PointNear(line.p2, {32000, 32000}, 1e-6));

    GADLine horizontal({-5000, 100}, {50000, 100});
    horizontal.ClipToDeviceLimit();
    // At y = 100 the line meets the left side at x = 0 and the right side at x = 32000; both ends
    // move there.
    EXPECT_TRUE(PointNear(horizontal.p1, {0, 100}, 1e-6));
    EXPECT_TRUE(PointNear(horizontal.p2, {32000, 100}, 1e-6));

    // Fewer than two crossings leave the line as it is.
    GADLine outside({40000, 0}, {50000, 100});
    outside.ClipToDeviceLimit();
    EXPECT_TRUE(PointNear(outside.p1, {40000, 0}, 0));
    EXPECT_TRUE(PointNear(outside.p2, {50000, 100}, 0));

    const GADLine a({100, 100}, {200, 100});
    const GADLine b({100, 100}, {100, 200});
    // The guard is still active, so the bisector is clipped as well: it follows y = x and ends at
    // the square instead of at 60000.
    const GADLine bisector = a.BisectorWith(b, true);
    EXPECT_TRUE(PointNear(bisector.p1, {0, 0}, 1e-6));
    EXPECT_TRUE(PointNear(bisector.p2, {32000, 32000}, 1e-6));
}

TEST(GADCirclePrimitivesTest, TangentPointsFromAPoint)
{
    const GADCircle circle({0, 0}, 100);
    const KZPoint p(200, 0);
    const KZPoint a = circle.TangentPointAnticlockwise(p);
    const KZPoint c = circle.TangentPointClockwise(p);
    // The cosine of the angle at the centre is radius / distance = 100 / 200, so the tangent
    // points lie at 60 degrees either side of the x axis: 100 * 0.5 = 50 across and 50 * sqrt(3)
    // up or down.
    EXPECT_TRUE(PointNear(a, {50, 50 * std::sqrt(3.0)}));
    EXPECT_TRUE(PointNear(c, {50, -50 * std::sqrt(3.0)}));
    for (const KZPoint &t : {a, c}) {
        const KZVector radius = t - circle.centre;
        const KZVector tangent = p - t;
        // A tangent meets the radius at a right angle, so the scalar product has to vanish.
        EXPECT_NEAR(radius.dx * tangent.dx + radius.dy * tangent.dy, 0, 1e-6);
    }

    // On the circle or inside it, the point itself.
    for (const KZPoint &q : {KZPoint(0, 100 + 1e-9), KZPoint(30, 20)}) {
        EXPECT_TRUE(PointNear(circle.TangentPointAnticlockwise(q), q, 0));
        EXPECT_TRUE(PointNear(circle.TangentPointClockwise(q), q, 0));
    }
}

TEST(GADCirclePrimitivesTest, CrossingsOfTwoCircles)
{
    // Centres 2 apart, radius 1: the circles touch.
    const GADCircle a({0, 0}, 1);
    const GADCircle b({2, 0}, 1);
    EXPECT_TRUE(PointNear(a.IntersectCircleAnticlockwise(b, false), {1, 0}));
    EXPECT_TRUE(PointNear(a.IntersectCircleClockwise(b, false), {1, 0}));
    // With true, the touching circles give two separate crossings, above and below (1, 0). With
    // false, both calls return the single touching point.
    const KZPoint up = a.IntersectCircleAnticlockwise(b, true);
    const KZPoint down = a.IntersectCircleClockwise(b, true);
    EXPECT_GT(up.y, 0.01);
    EXPECT_LT(up.y, 0.05);
    EXPECT_LT(down.y, -0.01);
    EXPECT_NEAR(up.x, 1, 0.001);

    const GADCircle c({0, 0}, 100);
    const GADCircle d({100, 0}, 100);
    // Centres and crossing form an equilateral triangle of side 100, which is 50 * sqrt(3) high.
    EXPECT_TRUE(PointNear(c.IntersectCircleAnticlockwise(d, false), {50, 50 * std::sqrt(3.0)}));
    EXPECT_TRUE(PointNear(c.IntersectCircleClockwise(d, false), {50, -50 * std::sqrt(3.0)}));
}

TEST(GADCirclePrimitivesTest, CrossingsBeyondARightAngleAtTheCentreAreFound)
{
    struct Case
    {
        GADCircle a;
        GADCircle b;
    };
    // The cosine at a's centre is (ra^2 + d^2 - rb^2) / (2 * ra * d). The first pair gives (100 +
    // 25 - 144) / 100 = -0.19, so the crossings lie at x = -1.9, behind the centre. The second
    // gives 0 and the third -1, a single touching point at (-10, 0).
    const Case cases[] = {
        // the angle at a's centre is obtuse
        {GADCircle({0, 0}, 10), GADCircle({5, 0}, 12)},
        // and a right angle: the crossings are at (0, +-3)
        {GADCircle({0, 0}, 3), GADCircle({4, 0}, 5)},
        // one circle touching the other from inside
        {GADCircle({0, 0}, 10), GADCircle({5, 0}, 15)},
    };
    for (const Case &c : cases) {
        // With enlarge set, the crossings must still lie within 1e-6 of both circles, also for the
        // pair that touches from inside.
        for (bool enlarge : {false, true}) {
            const KZPoint x = c.a.IntersectCircleAnticlockwise(c.b, enlarge);
            const KZPoint y = c.a.IntersectCircleClockwise(c.b, enlarge);
            EXPECT_TRUE(OnBothCircles(x, c.a, c.b)) << x.x << ", " << x.y;
            EXPECT_TRUE(OnBothCircles(y, c.a, c.b)) << y.x << ", " << y.y;
        }
    }
    EXPECT_TRUE(PointNear(cases[1].a.IntersectCircleAnticlockwise(cases[1].b, false), {0, 3}));
    EXPECT_TRUE(PointNear(cases[1].a.IntersectCircleClockwise(cases[1].b, false), {0, -3}));
}

TEST(GADCirclePrimitivesTest, CirclesThatDoNotMeetGiveNoPoint)
{
    const GADCircle unit({0, 0}, 10);
    const GADCircle cases[] = {
        GADCircle({100, 0}, 10), // apart
        GADCircle({2, 0}, 1),    // inside
        GADCircle({0, 0}, 10),   // concentric
        GADCircle({0, 0}, 5),
    };
    // Enlarging does not bridge a real gap: the first pair is 80 apart. Two equal circles share
    // every point, so there is no single crossing to return.
    for (const GADCircle &other : cases) {
        EXPECT_TRUE(IsNoPoint(unit.IntersectCircleAnticlockwise(other, true)));
        EXPECT_TRUE(IsNoPoint(unit.IntersectCircleClockwise(other, false)));
    }
    // A circle of radius 0 has no crossings, even though its centre lies exactly on the other
    // circle.
    EXPECT_TRUE(IsNoPoint(GADCircle({10, 0}, 0).IntersectCircleClockwise(unit, false)));
}

TEST(GADCirclePrimitivesTest, CrossingsOfALineWithACircle)
{
    const GADCircle circle({0, 0}, 100);
    const GADLine through({-200, 0}, {200, 0});
    // The direction of the line decides which crossing is which: the one near p1 comes first on
    // the way to p2. The first flag treats the line as endless.
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP1(through, false, false), {-100, 0}));
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP2(through, false, false), {100, 0}));

    // A segment that ends inside keeps only the crossing on it, unless extended.
    const GADLine half({0, 0}, {200, 0});
    // This line starts at the centre, so the crossing at (-100, 0) lies behind p1.
    EXPECT_TRUE(IsNoPoint(circle.LineCrossingNearP1(half, false, false)));
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP1(half, true, false), {-100, 0}));
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP2(half, false, false), {100, 0}));
}

TEST(GADCirclePrimitivesTest, MissingAndTouchingLines)
{
    const GADCircle circle({0, 0}, 100);
    const GADLine missing({-200, 150}, {200, 150});
    EXPECT_TRUE(IsNoPoint(circle.LineCrossingNearP1(missing, false, false)));
    EXPECT_TRUE(IsNoPoint(circle.LineCrossingNearP2(missing, false, true)));
    // When the endless line misses the circle, both calls return the foot of the centre on the
    // line. That point is 150 from the centre and not on the circle, so a result here does not
    // prove a crossing.
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP1(missing, true, false), {0, 150}));
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP2(missing, true, false), {0, 150}));

    const GADLine tangent({-200, 100}, {200, 100});
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP1(tangent, false, false), {0, 100}));
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP2(tangent, false, false), {0, 100}));
    const double half = std::sqrt(100000.0) / 2;
    // With the last flag the touching point is replaced by two points on the line, about 158 to
    // either side. They lie outside the circle, roughly 187 from its centre.
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP1(tangent, false, true), {-half, 100}));
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP2(tangent, false, true), {half, 100}));

    // A line of no length on the circle touches it at its one point.
    const GADLine dot({100, 0}, {100, 0});
    EXPECT_TRUE(PointNear(circle.LineCrossingNearP1(dot, false, false), {100, 0}, 0));
}

TEST(GADCirclePrimitivesTest, CrossingNearestToAPoint)
{
    const GADCircle circle({0, 0}, 100);
    const GADLine through({-200, 0}, {200, 0});
    EXPECT_TRUE(PointNear(circle.LineCrossingNearestTo(through, {-90, 5}), {-100, 0}));
    EXPECT_TRUE(PointNear(circle.LineCrossingNearestTo(through, {90, 5}), {100, 0}));
    // A tie goes to the crossing near p2.
    EXPECT_TRUE(PointNear(circle.LineCrossingNearestTo(through, {0, 50}), {100, 0}));
    // A line that misses gives the no-point here, not the foot of the centre.
    EXPECT_TRUE(IsNoPoint(circle.LineCrossingNearestTo(GADLine({-200, 150}, {200, 150}), {0, 0})));
}

TEST(GADCirclePrimitivesTest, CommonTangentPoints)
{
    const GADCircle a({0, 0}, 10);
    const GADCircle b({100, 0}, 10);
    // Equal radii make the outer tangents parallel to the line of centres, so they touch straight
    // above and below the centre. The A points are those on the upper side in this layout.
    EXPECT_TRUE(PointNear(a.OuterTangentPointA(b), {0, 10}));
    EXPECT_TRUE(PointNear(a.OuterTangentPointB(b), {0, -10}));
    // For an inner tangent the cosine is (10 + 10) / 100 = 0.2, so the touching point is at x = 10
    // * 0.2 = 2 and its y is 10 times the sine, sqrt(1 - 0.2^2).
    const double s = std::sqrt(1 - 0.04);
    EXPECT_TRUE(PointNear(a.InnerTangentPointA(b), {2, 10 * s}));
    EXPECT_TRUE(PointNear(a.InnerTangentPointB(b), {2, -10 * s}));

    // The inner tangent passes through the centre of similitude between the circles.
    const KZPoint t = a.InnerTangentPointA(b);
    const KZVector radius = t - a.centre;
    // With equal radii the centre of similitude is halfway between the centres. The product is 2 *
    // 48 - 100 * 0.96 = 0.
    const KZVector along = KZPoint(50, 0) - t;
    EXPECT_NEAR(radius.dx * along.dx + radius.dy * along.dy, 0, 1e-9);
}

TEST(GADCirclePrimitivesTest, NoPointWhereARootWouldBeImaginaryOrADistanceZero)
{
    const GADCircle a({0, 0}, 10);
    // overlapping: no inner tangent; nested: no tangent at all; concentric: no direction
    const GADCircle overlapping({15, 0}, 10);
    const GADCircle nested({2, 0}, 3);
    const GADCircle concentric({0, 0}, 4);
    EXPECT_TRUE(IsNoPoint(a.InnerTangentPointA(overlapping)));
    EXPECT_TRUE(IsNoPoint(a.InnerTangentPointB(overlapping)));
    EXPECT_FALSE(IsNoPoint(a.OuterTangentPointA(overlapping)));
    EXPECT_TRUE(IsNoPoint(a.OuterTangentPointA(nested)));
    EXPECT_TRUE(IsNoPoint(a.OuterTangentPointB(concentric)));
    EXPECT_TRUE(IsNoPoint(a.InnerTangentPointA(concentric)));

    // A negative radius gives no tangent point instead of NaN.
    const GADCircle inverted({0, 0}, -5);
    EXPECT_TRUE(IsNoPoint(inverted.TangentPointAnticlockwise({3, 0})));
    // From 30 away the root is real even for radius -5, so a finite point is required.
    EXPECT_TRUE(IsFinitePoint(inverted.TangentPointClockwise({30, 0})));
}

TEST(GADAngleRangeTest, ClassifyAngleRange)
{
    struct Case
    {
        // The directions of two rays and of a probe, in radians. The code tells where the probe
        // lies: 0 in the angle below pi, 1 in the one above it, 3 or 4 on either side of a
        // straight line, and 2 when there is no answer.
        double a, b, c;
        int code;
        double angle;
    };
    // For rays at 0 and 4, a probe at 2 lies in the range of size 4, while one at 5 lies in the
    // remaining 6.283185308 - 4. That constant is a full turn rounded up, about 8e-10 above 2 *
    // pi, which the tolerance of 1e-9 just covers.
    const Case cases[] = {
        {0, pi / 2, pi / 4, 0, pi / 2},
        {pi / 2, 0, pi / 4, 0, pi / 2},
        {0, pi / 2, pi, 1, 6.283185308 - pi / 2},
        {0, 4, 2, 1, 4},
        {0, 4, 5, 0, 6.283185308 - 4},
        {0, pi, pi / 2, 3, pi},
        {0, pi, -pi / 2, 4, 6.283185308 - pi},
        {1000, 0, 1, 2, 0}, // a zero ray
        {0, 1000, 1, 2, 0},
        {0, 1, 0, 2, 0}, // along a ray
        {0, 1, 1, 2, 0},
    };
    for (const Case &c : cases) {
        // No case expects -1, so a call that leaves the angle unwritten fails the check below.
        double angle = -1;
        EXPECT_EQ(ClassifyAngleRange(c.a, c.b, c.c, angle), c.code)
            << c.a << " " << c.b << " " << c.c;
        EXPECT_NEAR(angle, c.angle, 1e-9);
    }
}

TEST(GADAngleRangeTest, AngleBetweenCrossingLines)
{
    const GADLine horizontal({-100, 0}, {100, 0});
    const GADLine vertical({0, -100}, {0, 100});
    struct Case
    {
        GADLine a, b;
        KZPoint p;
        // The number names the pair of half lines around p, where 1 and 2 after a letter stand for
        // the side of p1 or p2. A negative number means the same pair but its reflex angle. With 0
        // the angle is set to 7, more than a full turn and so never a real result.
        int code;
        double angle;
    };
    const GADLine right({0, 0}, {100, 0});
    const GADLine up({0, 0}, {0, 100});
    const Case cases[] = {
        {horizontal, vertical, {50, 50}, 3, pi / 2},   // (A2, B2)
        {horizontal, vertical, {-50, 50}, 2, pi / 2},  // (A1, B2)
        {horizontal, vertical, {-50, -50}, 1, pi / 2}, // (A1, B1)
        {horizontal, vertical, {50, -50}, 4, pi / 2},  // (A2, B1)
        // Lines that meet at their ends: the convex and the reflex angle of (A2, B2).
        {right, up, {30, 30}, 3, pi / 2},
        {right, up, {-30, -30}, -3, 6.283185308 - pi / 2},
        // Along a ray there is no answer.
        {right, up, {50, 0}, 0, 7},
    };
    for (const Case &c : cases) {
        double angle = 0;
        EXPECT_EQ(GetAngleBetweenLines(c.a, c.b, c.p, angle), c.code) << c.p.x << ", " << c.p.y;
        EXPECT_NEAR(angle, c.angle, 1e-8);
    }
}

TEST(GADAngleRangeTest, NoAngleWithoutACrossing)
{
    double angle = 0;
    // Extended, these lines would meet at (-100, 0), but the segments do not reach that far and no
    // angle is given.
    EXPECT_EQ(GetAngleBetweenLines(GADLine({0, 0}, {100, 0}), GADLine({0, 10}, {100, 20}), {50, 50},
                                   angle),
              0);
    EXPECT_EQ(angle, 7);
    // These lines do cross, at the origin, but without a place to choose one of the four angles
    // there is no answer either.
    EXPECT_EQ(GetAngleBetweenLines(GADLine({-100, 0}, {100, 0}), GADLine({0, -100}, {0, 100}),
                                   NoPoint(), angle),
              0);
}

TEST(GADCubicTest, RootsInTheirOrder)
{
    struct Case
    {
        // Coefficients go from the constant term up, so {-1, 0, 1, 0} is t^2 - 1. Zero leading
        // ones lower the degree, and with all four zero no roots are reported.
        GADCubic cubic;
        // The order is that of the solver, not ascending, and callers who need sorted roots must
        // sort them. A double root of a quadratic is listed twice, but the triple root of (t -
        // 2)^3 once.
        std::vector<double> roots;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {}},
        {{-1, 1, 0, 0}, {1}},
        {{-1, 0, 1, 0}, {-1, 1}},     // t^2 - 1
        {{1, 0, 1, 0}, {}},           // t^2 + 1
        {{1, -2, 1, 0}, {1, 1}},      // (t - 1)^2
        {{0, -1, 0, 1}, {1, -1, 0}},  // t^3 - t
        {{-6, 11, -6, 1}, {3, 1, 2}}, // (t - 1)(t - 2)(t - 3)
        {{-1, 0, 0, 1}, {1}},         // t^3 - 1
        {{-8, 12, -6, 1}, {2}},       // (t - 2)^3
        {{4, 0, 0, 2}, {-std::cbrt(2.0)}},
        {{1, 1, 0, 1}, {-0.6823278038280193}},
    };
    for (const Case &c : cases) {
        std::array<double, 3> roots = {};
        const int count = SolveCubic(c.cubic, roots);
        // Stops here when the count is wrong, as the loop below would otherwise read past the end
        // of the expected roots.
        ASSERT_EQ(count, static_cast<int>(c.roots.size()))
            << c.cubic.a0 << " " << c.cubic.a1 << " " << c.cubic.a2 << " " << c.cubic.a3;
        for (int k = 0; k < count; ++k)
            EXPECT_NEAR(roots[k], c.roots[k], 1e-7) << k;
    }
}
