/*
 * Checks how an elliptical arc becomes a drawable outline: cubic Bezier paths from
 * GADArc::ToBezier, integer polylines from DrawArcPolyline and pie slices from DrawArcSector. An
 * arc is given by start, middle and stop points, the middle one choosing which way round it runs.
 * Angles end at pi and resume at -pi, so some tests lay arcs across that cut and one has its path
 * walked backwards. The drawing functions are judged both by the points they record in a KZDC path
 * and by the pixels they leave in an image.
 */
#include "model/GADArcOutline.h"
#include "model/GADArc.h"
#include "model/GADBezierCurve.h"
#include "model/KZParameter.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>

using kztest::PointNear;
using std::numbers::pi;

namespace {

// Slightly above pi / 2, so a quarter arc fits in one step and gives a single cubic.
constexpr double kQuarterStep = 1.570796327;
// Handle length of a quarter arc's cubic, as a fraction of the radius.
constexpr double kHandle = 0.5522847498;

KZPoint Polar(double radius, double degrees, const KZPoint &centre = {0, 0})
{
    const double a = degrees * pi / 180;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// Takes degrees and stores just the points and radii; ToBezier has to work out the angles from
// them.
GADArc CircularArc(double radius, double start, double mid, double stop)
{
    GADArc arc;
    arc.axisRadius = arc.crossRadius = radius;
    arc.startPoint = Polar(radius, start);
    arc.midPoint = Polar(radius, mid);
    arc.stopPoint = Polar(radius, stop);
    return arc;
}

double Length(const KZPoint &a, const KZPoint &b)
{
    return PointDistance(a, b);
}

// The greatest distance from the circle of the path's points at a fine parameter grid.
double WorstRadiusError(const GADBezierCurve &path, double radius)
{
    // The cubic leaves the circle between its anchors, so the whole parameter range 0 to 1 is
    // sampled, both ends included.
    double worst = 0;
    for (int i = 0; i <= 200; ++i)
        worst = std::max(worst, std::fabs(PointDistance(path.PointAt(i / 200.0), {0, 0}) - radius));
    return worst;
}

// The draw functions take stop before mid, and so does this helper. The points are read back from
// the recorded path rather than from pixels, so the 10 x 10 image doesn't limit coordinates such
// as 20000.
QPolygon RecordedPath(void (*draw)(KZDC &, const KZPoint &, const KZPoint &, const KZPoint &,
                                   const KZPoint &),
                      const KZPoint &centre, const KZPoint &start, const KZPoint &stop,
                      const KZPoint &mid)
{
    QImage image(10, 10, QImage::Format_RGB32);
    KZDC dc(&image);
    dc.BeginPath();
    draw(dc, centre, start, stop, mid);
    dc.EndPath();
    return dc.GetPath();
}

// Within two pixels, for the rounding of the device mapping.
bool DarkNear(const QImage &image, int x, int y)
{
    // The 5 x 5 block must lie within the image, so x and y need a margin of two pixels from its
    // edges.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (qGray(image.pixel(x + dx, y + dy)) < 128)
                return true;
    return false;
}

} // namespace

TEST(GADArcBezierTest, QuarterArcIsTheClassicCubic)
{
    GADArc arc = CircularArc(100, 0, 45, 90);
    GADBezierCurve path;
    arc.ToBezier(path, kQuarterStep);
    ASSERT_EQ(path.lastIndex, 3);
    EXPECT_TRUE(PointNear(path.points[0], {100, 0}));
    EXPECT_TRUE(PointNear(path.points[1], {100, 100 * kHandle}, 1e-6));
    EXPECT_TRUE(PointNear(path.points[2], {100 * kHandle, 100}, 1e-6));
    EXPECT_TRUE(PointNear(path.points[3], {0, 100}));
    // A cubic with these handles strays from a circle by about 0.027 percent of the radius, just
    // under the 0.03 allowed here.
    EXPECT_LT(WorstRadiusError(path, 100), 0.03);
    EXPECT_FALSE(arc.bezierReversed);
}

TEST(GADArcBezierTest, TheLastPartialSegmentGetsShorterHandles)
{
    GADArc arc = CircularArc(100, 0, 60, 135);
    GADBezierCurve path;
    arc.ToBezier(path, kQuarterStep);
    // 135 degrees is one step of 90 and a rest of 45. Anchors sit at indices 0, 3 and 6, and the
    // rest, half a step, gets handles half as long: 50 * kHandle, about 27.6.
    ASSERT_EQ(path.lastIndex, 6);
    const auto &p = path.points;
    EXPECT_TRUE(PointNear(p[3], {0, 100}, 1e-6));
    EXPECT_TRUE(PointNear(p[6], Polar(100, 135), 1e-6));
    EXPECT_NEAR(Length(p[0], p[1]), 100 * kHandle, 1e-6);
    EXPECT_NEAR(Length(p[3], p[2]), 100 * kHandle, 1e-6);
    EXPECT_NEAR(Length(p[3], p[4]), 50 * kHandle, 1e-6);
    EXPECT_NEAR(Length(p[6], p[5]), 50 * kHandle, 1e-6);
    // Handles proportional to the angle are a little long for a part of a quarter.
    EXPECT_LT(WorstRadiusError(path, 100), 0.5);
}

TEST(GADArcBezierTest, AnArcAcrossPiIsWalkedThroughPi)
{
    // The stop angle, -170, is numerically below the start, yet the arc is the 20 degrees through
    // 180. Taking the angles between the two numbers would give the other 340 degrees.
    GADArc arc = CircularArc(100, 170, 180, -170);
    GADBezierCurve path;
    arc.ToBezier(path, kQuarterStep);
    // Anchor k is points[3 * k], so with two anchors the path ends at index 3.
    ASSERT_EQ(path.anchorCount, 2);
    EXPECT_TRUE(PointNear(path.points[0], Polar(100, 170), 1e-6));
    EXPECT_TRUE(PointNear(path.points[3], Polar(100, -170), 1e-6));
    EXPECT_TRUE(PointNear(path.PointAt(0.5), {-100, 0}, 0.1));
    EXPECT_FALSE(arc.bezierReversed);
}

TEST(GADArcBezierTest, APathWalkedFromTheStopEndIsReversed)
{
    GADArc arc = CircularArc(100, 90, 45, 0);
    GADBezierCurve path;
    arc.ToBezier(path, kQuarterStep);
    // The walk goes up through the angles, here from 0 to 90, so the path's last point is the
    // arc's start. The two directions stay tied to the arc's own ends, not to the path's.
    EXPECT_TRUE(arc.runsBetween);
    EXPECT_TRUE(arc.bezierReversed);
    EXPECT_TRUE(PointNear(path.points[path.lastIndex], {0, 100}, 1e-6));
    // The arc leaves its start (0, 100) towards +x, so the outward direction is -x.
    EXPECT_LT(path.startDirection.dx, 0);
    EXPECT_NEAR(path.startDirection.dy, 0, 1e-6);
    // At its stop (100, 0) the arc runs towards -y and leaves that way.
    EXPECT_NEAR(path.endDirection.dx, 0, 1e-6);
    EXPECT_LT(path.endDirection.dy, 0);
}

TEST(GADArcBezierTest, FineStepsAndLongArcsStayWithinTheAnchorLimit)
{
    GADArc arc = CircularArc(1000, 10, 180, -10);
    GADBezierCurve path;
    // 170 degrees is 2.967 radians, or 14.8 steps of 0.2, which rounds up to 15 on each side of
    // the cut.
    arc.ToBezier(path, 0.2);
    // 15 steps from 10 degrees up to pi, 15 from -pi up to -10 degrees, then the end.
    EXPECT_EQ(path.anchorCount, 31);
    for (int k = 0; k < path.anchorCount; ++k)
        EXPECT_NEAR(PointDistance(path.points[3 * k], {0, 0}), 1000, 1e-6) << k;
    EXPECT_TRUE(PointNear(path.points[3 * 30], Polar(1000, -10), 1e-6));

    // The 340 degrees would need about 594 steps of 0.01; the count stops at kMaxAnchors, and the
    // path still begins at the arc's start.
    arc.ToBezier(path, 0.01);
    EXPECT_EQ(path.anchorCount, GADBezierCurve::kMaxAnchors);
    EXPECT_TRUE(PointNear(path.points[0], Polar(1000, 10), 1e-6));
}

TEST(GADArcBezierTest, TurnedEllipseEndHandlesFollowTheEllipse)
{
    GADArc arc;
    arc.axisRadius = 200;
    arc.crossRadius = 100;
    arc.axis = {1, 1};
    arc.startPoint = arc.PointAtAngle(0);
    arc.midPoint = arc.PointAtAngle(1);
    arc.stopPoint = arc.PointAtAngle(2);
    GADBezierCurve path;
    arc.ToBezier(path, kQuarterStep);
    ASSERT_EQ(path.lastIndex, 6);
    const auto &p = path.points;
    // The derivative of PointAtAngle by the angle. That angle belongs to the ellipse's equation
    // and isn't the one seen from the centre, so the tangent has to be built from the two radius
    // vectors.
    const auto tangentAt = [&arc](double angle) {
        return arc.AxisVector() * -std::sin(angle) + arc.CrossVector() * std::cos(angle);
    };
    // Sine of the angle between the vectors: 0 when they are parallel, whatever their lengths.
    const auto cross = [](const KZVector &a, const KZVector &b) {
        return (a.dx * b.dy - a.dy * b.dx) / (a.Length() * b.Length());
    };
    EXPECT_NEAR(cross(p[1] - p[0], tangentAt(0)), 0, 1e-9);
    EXPECT_NEAR(cross(p[6] - p[5], tangentAt(2)), 0, 1e-9);
    EXPECT_NEAR(cross(p[4] - p[3], tangentAt(pi / 2)), 0, 1e-9);
    // The full quarter is the affine image of the classic cubic.
    for (int i = 0; i <= 50; ++i)
        EXPECT_LT(arc.DistanceExtended(path.PointAt(i / 100.0)), 0.1) << i;
}

TEST(GADArcOutlineTest, PolylineStepsGrowWithTheRadiusUpToTheCap)
{
    // Truncation may put the far end a unit short: sin(3.141592654) is below 0.
    const QPolygon tiny = RecordedPath(DrawArcPolyline, {10, 10}, {13, 10}, {7, 10}, {10, 13});
    ASSERT_EQ(tiny.size(), 2);
    EXPECT_EQ(tiny[0], QPoint(13, 10));
    EXPECT_LE((tiny[1] - QPoint(7, 10)).manhattanLength(), 1);

    const QPolygon fifty =
        RecordedPath(DrawArcPolyline, {100, 100}, {150, 100}, {50, 100}, {100, 150});
    // Ten steps make the half circle at radius 50, so 11 points, with room for one more that
    // rounding can add. Point 5 is then at 90 degrees, near (100, 150).
    ASSERT_GE(fifty.size(), 11);
    EXPECT_LE(fifty.size(), 12);
    EXPECT_EQ(fifty.first(), QPoint(150, 100));
    EXPECT_LE((fifty.last() - QPoint(50, 100)).manhattanLength(), 1);
    EXPECT_NEAR(fifty[5].y(), 150, 1);

    const QPolygon huge =
        RecordedPath(DrawArcPolyline, {0, 0}, {20000, 0}, {-20000, 0}, {0, 20000});
    // The cap shows as 1990 steps for a half circle; in proportion to the 10 steps at radius 50 it
    // would be 4000.
    EXPECT_GE(huge.size(), 1991);
    EXPECT_LE(huge.size(), 1992);
}

TEST(GADArcOutlineTest, ArcOfNoRadiusIsItsEnds)
{
    // The four points coincide, so there is neither a radius nor a direction to step along, and
    // the call must still end with two points at most.
    const QPolygon none = RecordedPath(DrawArcPolyline, {5, 5}, {5, 5}, {5, 5}, {5, 5});
    EXPECT_LE(none.size(), 2);
}

TEST(GADArcOutlineTest, PolylineDrawsTheSideOfTheMidPoint)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the KZDC before the pixels are read.
        KZDC dc(&image);
        dc.SetAntialiasing(false);
        dc.SelectObject(KZGdiPen{PS_SOLID, 0, KZRGB(0, 0, 0)});
        // y grows downwards in the image, so the middle point (100, 180) picks the lower half,
        // which passes 45 degrees at 100 + 80 * 0.707 = 157. The upper half and the centre must
        // stay white.
        DrawArcPolyline(dc, {100, 100}, {180, 100}, {20, 100}, {100, 180});
    }
    EXPECT_TRUE(DarkNear(image, 100, 180));
    EXPECT_TRUE(DarkNear(image, 157, 157));
    EXPECT_FALSE(DarkNear(image, 100, 20));
    EXPECT_FALSE(DarkNear(image, 100, 100));
}

TEST(GADArcOutlineTest, SectorIsClosedThroughTheCentreAndFilled)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        KZDC dc(&image);
        dc.SetAntialiasing(false);
        // Without a pen, red pixels can come only from the fill.
        dc.SelectObject(StockPen(NULL_PEN));
        dc.SelectObject(KZGdiBrush{BS_SOLID, KZRGB(255, 0, 0), 0});
        // The middle point is about (157, 43), so the slice is the upper right quarter with radius
        // 80. (165, 40) lies in that quarter but about 88 from the centre.
        DrawArcSector(dc, {100, 100}, {180, 100}, {100, 20}, Polar(80, -45, {100, 100}));
    }
    EXPECT_EQ(image.pixel(130, 70), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(160, 90), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(70, 130), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(130, 130), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(165, 40), qRgb(255, 255, 255)); // beyond the radius

    const QPolygon outline =
        RecordedPath(DrawArcSector, {100, 100}, {180, 100}, {100, 20}, Polar(80, -45, {100, 100}));
    EXPECT_TRUE(outline.contains(QPoint(100, 100)));
}
