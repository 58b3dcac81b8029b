/*
 * Tests a path of joined cubic Bezier segments from building to drawing. A path is made either by
 * setting one segment directly or by adding anchors and then smoothing, and until one of these is
 * done it is not valid and its queries return fixed fallback values. Anchor k sits at index 3k of
 * the point array, with its in-handle just before it and its out-handle just after. Expected
 * values come from straight segments and near-circles, whose geometry is known exactly or closely.
 * Flattening turns the path into integer device points, which drawing then caches in the curve.
 */
#include "model/GADBezierCurve.h"
#include "model/KZModelSettings.h"
#include "model/KZParameter.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using kztest::PointNear;

namespace {

// P0 (0, 0), C1 (100, 0), C2 (200, 0), P3 (300, 0): a straight segment at constant speed.
GADBezierCurve StraightSegment()
{
    GADBezierCurve curve;
    // The arguments are start, end, then the two control points, which is not the order of the
    // points along the curve. Controls at one and two thirds make x equal to 300 t.
    curve.SetSegment({0, 0}, {300, 0}, {100, 0}, {200, 0});
    return curve;
}

GADBezierCurve Circle(const KZPoint &c, double r)
{
    GADBezierCurve curve;
    curve.AddAnchor({c.x + r, c.y});
    curve.AddAnchor({c.x, c.y + r});
    curve.AddAnchor({c.x - r, c.y});
    curve.AddAnchor({c.x, c.y - r});
    // The first argument of 1 closes the path, so four anchors yield four segments and the last
    // one returns to the first anchor.
    curve.SmoothThroughAnchors(1, kGADCircleHandleFactor);
    return curve;
}

// The least distance from p to a fine sampling of the path.
double SampledDistance(const GADBezierCurve &curve, const KZPoint &p)
{
    // Sampling includes both ends, and the result can only be equal to or above the true distance,
    // because a sample may miss the closest spot.
    double best = 1e300;
    for (int i = 0; i <= 20000; ++i)
        best = std::min(best, PointDistance(p, curve.PointAt(i / 20000.0)));
    return best;
}

// Antialiased one-pixel lines may spread over two rows.
bool DarkNear(const QImage &image, int x, int y)
{
    // Takes the darkest of three rows, so y must be at least one row away from the top and bottom
    // of the image.
    int darkest = 255;
    for (int row = y - 1; row <= y + 1; ++row)
        darkest = std::min(darkest, qGray(image.pixel(x, row)));
    return darkest < 200;
}

// Puts the global settings back to their defaults on leaving the test, even when a failed
// assertion returns early. It does not bring back values that were set before the test.
class ScopedModelSettings
{
public:
    ~ScopedModelSettings() { ResetModelSettings(); }
};

} // namespace

TEST(GADBezierCurveBuild, AnchorsAreIgnoredOnceValidOrFull)
{
    GADBezierCurve curve;
    // The index of the last anchor starts at -3 and grows by 3 per anchor, so the first lands on 0
    // and the 66th on 195.
    EXPECT_EQ(curve.lastIndex, -3);
    EXPECT_EQ(curve.GetEndIndex(), 0);
    // The 67th anchor is dropped, as only 66 can be added by hand. Asking for anchor 66 then gives
    // the origin.
    for (int i = 0; i < 67; ++i)
        curve.AddAnchor({double(i), 0});
    EXPECT_EQ(curve.anchorCount, 66);
    EXPECT_EQ(curve.lastIndex, 195);
    EXPECT_TRUE(PointNear(curve.GetAnchor(65), {65, 0}, 0));
    EXPECT_TRUE(PointNear(curve.GetAnchor(66), {0, 0}, 0));

    curve.SmoothThroughAnchors(1, 0.5);
    EXPECT_EQ(curve.anchorCount, 67); // the closing copy of anchor 0 fits even when full
    EXPECT_TRUE(curve.closed);
    curve.AddAnchor({1000, 1000});
    EXPECT_EQ(curve.anchorCount, 67);
    EXPECT_EQ(curve.GetEndIndex(), 198);
    curve.SmoothThroughAnchors(1, 0.5); // no slot left for a second closing anchor
    EXPECT_EQ(curve.anchorCount, 67);
    // Index 199 is 3 * 66 + 1, the out-handle of the closing anchor. It must equal the out-handle
    // of anchor 0 for the path to join smoothly.
    EXPECT_TRUE(PointNear(curve.points[199], curve.points[1], 1e-9));

    curve.Reset();
    EXPECT_FALSE(curve.valid);
    EXPECT_FALSE(curve.closed);
    EXPECT_EQ(curve.anchorCount, 0);
}

TEST(GADBezierCurveBuild, SmoothingSetsHandlesAndEndDirections)
{
    GADBezierCurve curve;
    curve.AddAnchor({0, 0});
    curve.AddAnchor({100, 0});
    curve.AddAnchor({200, 100});
    curve.SmoothThroughAnchors(0, 0.5);
    ASSERT_TRUE(curve.valid);
    // At an open end the handle is the factor times the only chord there: half of (100, 0) gives
    // (50, 0).
    EXPECT_TRUE(PointNear(curve.points[1], {50, 0}));    // out-handle of the first anchor
    EXPECT_TRUE(PointNear(curve.points[7], {250, 150})); // out-handle past the last anchor
    EXPECT_TRUE(PointNear(curve.points[5], {150, 50}));  // in-handle of the last anchor
    // The middle handles lie on one line along the sum of the two chords, (200, 100).
    EXPECT_TRUE(PointNear(curve.points[2], {60, -20}));
    // The two handle offsets, (-40, -20) and (60, 30), are half the projection of each chord onto
    // (200, 100). They differ in length because the chords do.
    EXPECT_TRUE(PointNear(curve.points[4], {160, 30}));
    // Both end directions point away from the path: the start one is opposite to its out-handle,
    // the end one runs along the handle past the last anchor.
    EXPECT_TRUE(PointNear(KZPoint(curve.startDirection.dx, curve.startDirection.dy), {-50, 0}));
    EXPECT_TRUE(PointNear(KZPoint(curve.endDirection.dx, curve.endDirection.dy), {50, 50}));
}

TEST(GADBezierCurveBuild, SingleAnchorPathIsAPoint)
{
    GADBezierCurve curve;
    curve.AddAnchor({10, 20});
    curve.SmoothThroughAnchors(0, 1);
    EXPECT_TRUE(curve.valid);
    EXPECT_EQ(curve.GetLength(), 0.0);
    EXPECT_TRUE(PointNear(curve.PointAt(0.5), {10, 20}, 0));
    // The offset from the lone anchor is (3, 4), hence a distance of 5.
    EXPECT_DOUBLE_EQ(curve.DistanceExtended({13, 24}), 5);
    std::vector<QPoint> device;
    curve.ToDevicePoints(1, 0, 1, device, 10);
    EXPECT_TRUE(device.empty());
}

// One row of the length table. The tolerance is per row because the straight cases are exact while
// the circular ones only approximate an arc.
struct LengthCase
{
    const char *name;
    GADBezierCurve curve;
    double length;
    double tolerance;
};

class GADBezierCurveLengths : public testing::TestWithParam<LengthCase>
{
};

TEST_P(GADBezierCurveLengths, MatchTheGeometry)
{
    const LengthCase &c = GetParam();
    EXPECT_NEAR(c.curve.GetLength(), c.length, c.tolerance);
}

// The name field becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, GADBezierCurveLengths,
    testing::Values(
        LengthCase{"Straight", StraightSegment(), 300, 1e-9},
        LengthCase{"Circle", Circle({500, 500}, 1000), 2 * std::numbers::pi * 1000, 1.0},
        LengthCase{
            "QuarterCorner",
            [] {
                GADBezierCurve c;
                // The handles run along the axes towards the origin, so this is a near quarter
                // circle of radius 100 about (100, 100), not about the origin. Its length is about
                // 157.08.
                c.SetSegment({100, 0}, {0, 100}, {100 - 55.22847498, 0}, {0, 100 - 55.22847498});
                return c;
            }(),
            std::numbers::pi * 50, 0.1},
        LengthCase{"OpenCollinear",
                   [] {
                       GADBezierCurve c;
                       for (double x : {0.0, 100.0, 250.0})
                           c.AddAnchor({x, 0});
                       // A factor of one third puts the handles at the thirds of each chord, so
                       // the uneven chords of 100 and 150 add up to 250.
                       c.SmoothThroughAnchors(0, 1.0 / 3);
                       return c;
                   }(),
                   250, 1e-6},
        LengthCase{"NotValid",
                   [] {
                       // The anchors are 100 apart, yet the length is 0 because the path was not
                       // smoothed.
                       GADBezierCurve c;
                       c.AddAnchor({0, 0});
                       c.AddAnchor({100, 0});
                       return c;
                   }(),
                   0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GADBezierCurveEvaluation, StraightSegmentPositions)
{
    GADBezierCurve curve = StraightSegment();
    EXPECT_TRUE(PointNear(curve.PointAt(0.5), {150, 0}, 1e-9));
    EXPECT_TRUE(PointNear(curve.PointAt(1.0), {300, 0}, 0));
    // Only t matters for the position; the other two values of the parameter are deliberately odd
    // and must have no effect.
    EXPECT_TRUE(PointNear(curve.PointAt(KZParameter(0.25, 9, 9)), {75, 0}, 1e-9));
    EXPECT_TRUE(kztest::IsFinitePoint(curve.PointAt(-3)));
    EXPECT_TRUE(PointNear(curve.PointAt(2.0), {600, 0}, 1e-9)); // the end segment extended

    // The target is 55% of 300, or 165, but the answer is 170: the path is walked in steps of 10
    // here and the result is the step end past the target. The travel direction is that last step,
    // so it is read after this call.
    EXPECT_TRUE(PointNear(curve.PointAtDistanceFraction(0.55), {170, 0}, 1e-9));
    EXPECT_TRUE(
        PointNear(KZPoint(curve.travelDirection.dx, curve.travelDirection.dy), {10, 0}, 1e-9));
    // Unlike PointAt, a fraction beyond the end is not extended and gives the origin.
    EXPECT_TRUE(PointNear(curve.PointAtDistanceFraction(2.0), {0, 0}, 0));
    // The far sides lie one unit beyond the last point, so a flat segment still has a rectangle
    // that is not empty.
    EXPECT_EQ(curve.GetBoundingRect(), (KZRect{0, 0, 301, 1}));
}

TEST(GADBezierCurveEvaluation, CircleThroughItsAnchors)
{
    const GADBezierCurve curve = Circle({0, 0}, 1000);
    ASSERT_EQ(curve.SegmentCount(), 4);
    // The range of t is shared equally among the segments, so with four of them 0.25 is the second
    // anchor and 0.125 the middle of the first quarter.
    EXPECT_TRUE(PointNear(curve.PointAt(0.25), {0, 1000}, 1e-9));
    const KZPoint mid = curve.PointAt(0.125);
    EXPECT_NEAR(std::hypot(mid.x, mid.y), 1000, 0.3);
    EXPECT_NEAR(std::atan2(mid.y, mid.x), std::numbers::pi / 4, 1e-9);
}

TEST(GADBezierCurveQueries, DistanceAndNearestPointOnStraightSegment)
{
    const GADBezierCurve curve = StraightSegment();
    EXPECT_NEAR(curve.DistanceExtended({150, 40}), 40, 1e-6);
    // The closest spot is the start point, and (30, 40) from it gives 50.
    EXPECT_DOUBLE_EQ(curve.DistanceExtended({-30, -40}), 50);
    EXPECT_TRUE(curve.IsOn({150, 0}));
    EXPECT_TRUE(curve.IsNear({150, 40}, 40.01));
    EXPECT_FALSE(curve.IsNear({150, 41}, 40.5));

    KZParameter param;
    // The search is approximate inside a segment, hence the tolerances on the point and on t.
    // Beyond the end it returns the end point and t = 1 exactly, as checked below.
    EXPECT_TRUE(PointNear(curve.NearestPoint({150, 40}, param, true), {150, 0}, 0.01));
    EXPECT_NEAR(param.t, 0.5, 1e-4);
    EXPECT_EQ(param.part, 0);

    KZParameter end;
    EXPECT_TRUE(PointNear(curve.NearestPoint({400, 10}, end, true), {300, 0}, 0));
    EXPECT_EQ(end.t, 1.0);
}

TEST(GADBezierCurveQueries, NearestPointMatchesSamplingOnACircle)
{
    const GADBezierCurve curve = Circle({5000, 5000}, 1000);
    // The first two probes lie 50 and 100 outside the circle, the others about 78, 57 and 10
    // inside it.
    const KZPoint probes[] = {{6050, 5000}, {5000, 3900}, {5600, 5700}, {4200, 4500}, {5700, 4300}};
    for (const KZPoint &p : probes) {
        KZParameter param;
        const KZPoint q = curve.NearestPoint(p, param, true);
        const double sampled = SampledDistance(curve, p);
        EXPECT_NEAR(PointDistance(p, q), sampled, 0.5) << p.x << "," << p.y;
        // On the path, which lies up to 0.27 outside the circle between the anchors.
        EXPECT_NEAR(PointDistance(q, {5000, 5000}), 1000.13, 0.16) << p.x << "," << p.y;
        // The returned t must lead back to the returned point, since callers may keep only the
        // parameter.
        EXPECT_TRUE(PointNear(curve.PointAt(param.t), q, 1.0)) << "t does not name the result";
        // This tolerance is relative, so a probe about 10 from the path may be off by about 0.5.
        EXPECT_NEAR(curve.DistanceExtended(p), sampled, 0.05 * sampled) << p.x << "," << p.y;
    }
}

TEST(GADBezierCurveQueries, InvalidPathAnswersSentinels)
{
    GADBezierCurve curve;
    curve.AddAnchor({0, 0});
    curve.AddAnchor({100, 0});
    EXPECT_EQ(curve.DistanceExtended({50, 0}), kGADInvalidPathDistance);
    // The part starts at 7 so that its reset to 0 can be seen.
    KZParameter param(0.3, 0, 7);
    EXPECT_TRUE(PointNear(curve.NearestPoint({50, 0}, param, true), {0, 0}, 0));
    EXPECT_EQ(param.part, 0);
    EXPECT_TRUE(PointNear(curve.PointAtDistanceFraction(0.5), {0, 0}, 0));
    // An unfinished path and an empty one both report that they are not null, so this call cannot
    // stand in for the valid flag.
    EXPECT_FALSE(curve.IsNull());
    EXPECT_FALSE(GADBezierCurve().IsNull());
}

TEST(GADBezierCurveQueries, NearestPointFarFromEverythingIsNoPoint)
{
    const GADBezierCurve curve = StraightSegment();
    KZParameter param(0.3, 0, 0);
    // A valid path answers with the no-point value here, not the origin as an invalid one does,
    // and leaves the caller's parameter as it was.
    EXPECT_TRUE(IsNoPoint(curve.NearestPoint({5e6, 5e6}, param, true)));
    EXPECT_EQ(param.t, 0.3);
}

TEST(GADBezierCurveQueries, LineCrossings)
{
    const GADBezierCurve curve = StraightSegment();
    std::array<KZPoint, 4> buffer;

    // The last argument limits the crossing to the drawn part of the line. With false the line
    // extends without end, so the one from y = 10 to 20 below still reaches the segment.
    ASSERT_EQ(curve.IntersectLine(GADLine({150, -10}, {150, 10}), buffer, true), 1);
    EXPECT_TRUE(PointNear(buffer[0], {150, 0}, 1e-9));
    EXPECT_EQ(curve.IntersectLine(GADLine({150, 10}, {150, 20}), buffer, true), 0);
    EXPECT_EQ(curve.IntersectLine(GADLine({150, 10}, {150, 20}), buffer, false), 1);

    ASSERT_EQ(curve.IntersectLine(GADLine({50, 50}, {100, 100}), buffer, false), 1);
    EXPECT_TRUE(PointNear(buffer[0], {0, 0}, 1e-9));

    // Along the segment there is no crossing to solve for; the shared end still counts.
    ASSERT_EQ(curve.IntersectLine(GADLine({0, 0}, {-100, 0}), buffer, false), 1);
    EXPECT_TRUE(PointNear(buffer[0], {0, 0}, 0));

    // The buffer size bounds the result: no room means a count of 0, and room for one gives 1
    // although the circle is crossed twice.
    EXPECT_EQ(curve.IntersectLine(GADLine({150, -10}, {150, 10}), std::span<KZPoint>(), false), 0);

    const GADBezierCurve circle = Circle({0, 0}, 1000);
    ASSERT_EQ(circle.IntersectLine(GADLine({-2000, 500}, {2000, 500}), buffer, true), 2);
    EXPECT_NEAR(buffer[0].y, 500, 1e-6);
    // Comparing absolute values avoids relying on the order in which the two crossings are stored.
    EXPECT_NEAR(std::fabs(buffer[0].x), std::fabs(buffer[1].x), 1e-6);
    EXPECT_EQ(
        circle.IntersectLine(GADLine({-2000, 500}, {2000, 500}), std::span(buffer).first(1), true),
        1);
}

TEST(GADBezierCurveFlattening, StepFollowsTheChord)
{
    GADBezierCurve loop;
    // Start and end coincide, so the chord is 0 and cannot set the step. The largest step, 0.025,
    // applies instead.
    loop.SetSegment({0, 0}, {0, 0}, {100, 100}, {-100, 100});
    std::vector<QPoint> device;
    loop.ToDevicePoints(2, 0, 1, device, 3000);
    EXPECT_EQ(device.size(), 41u); // 40 samples, u = 0 .. 0.975, and the closing point

    const GADBezierCurve straight = StraightSegment();
    device.clear();
    straight.ToDevicePoints(2, 0, 1, device, 3000);
    EXPECT_EQ(device.size(), 41u); // 200 / 300 is coarser than the cap
    EXPECT_EQ(device.back(), QPoint(600, 0));

    GADBezierCurve longLine;
    // A chord of 20000 gives a step of 200 / 20000 = 0.01, hence 100 samples and the closing
    // point.
    longLine.SetSegment({0, 0}, {20000, 0}, {5000, 0}, {15000, 0});
    device.clear();
    longLine.ToDevicePoints(1, 0, 1, device, 3000);
    EXPECT_EQ(device.size(), 101u);

    device.clear();
    straight.ToDevicePoints(1, 1, 0, device, 3000); // backwards
    EXPECT_EQ(device.front(), QPoint(300, 0));
    EXPECT_EQ(device.back(), QPoint(0, 0));

    device.clear();
    // The last argument caps the number of points, so the 41 of this segment are cut to 10.
    straight.ToDevicePoints(1, 0, 1, device, 10);
    EXPECT_EQ(device.size(), 10u);
}

TEST(GADBezierCurveFlattening, DeviceLimits)
{
    ScopedModelSettings restore;
    GADBezierCurve far;
    // The chord of 201000 gives about 1005 points, well under 3000, so the far end is reached and
    // the extremes show the coordinate limits rather than a cut-off path.
    far.SetSegment({-1000, 0}, {200000, 0}, {0, 0}, {100000, 0});
    const auto extremes = [&far](double scale) {
        std::vector<QPoint> device;
        far.ToDevicePoints(scale, 0, 1, device, 3000);
        int lo = 0, hi = 0;
        for (const QPoint &p : device) {
            lo = std::min(lo, p.x());
            hi = std::max(hi, p.x());
        }
        return std::pair(lo, hi);
    };
    // Both ends are clamped: -1000 becomes -300, and the upper limit depends on scale. At scale 2
    // it rises to 300050 unless the legacy setting holds it at 32000.
    EXPECT_EQ(extremes(1.0), std::pair(-300, 32000));
    EXPECT_EQ(extremes(2.0), std::pair(-300, 300050));
    ModelSettings().legacyWindows = true;
    EXPECT_EQ(extremes(2.0), std::pair(-300, 32000));
}

TEST(GADBezierCurveFlattening, ClosedPathEndsWhereItStarted)
{
    GADBezierCurve curve = Circle({1000, 1000}, 500);
    std::vector<QPoint> device;
    curve.ToDevicePoints(1.5, 0, 1, device, 3000);
    ASSERT_GT(device.size(), 4u);
    // The two must match exactly after rounding to integers, or the drawn outline would show a
    // gap.
    EXPECT_EQ(device.back(), device.front());
}

TEST(GADBezierCurveFlattening, OutlinePoints)
{
    const GADBezierCurve curve = StraightSegment();
    std::vector<QPoint> out;
    curve.AppendOutlinePoints(out, 0, 1, 1000);
    ASSERT_EQ(out.size(), 101u);
    // Outline points use a step of 0.01 on this segment, finer than the 0.025 of the device
    // points, so neighbours are 3 apart.
    EXPECT_EQ(out[1], QPoint(3, 0));
    EXPECT_EQ(out.back(), QPoint(300, 0));

    out.clear();
    curve.AppendOutlinePoints(out, 1, 0.5, 1000);
    EXPECT_EQ(out.front(), QPoint(300, 0));
    EXPECT_EQ(out.back(), QPoint(150, 0));

    out.assign(5, QPoint());
    // The cap counts points already in the list: with 5 present and a cap of 8, only 3 are added.
    curve.AppendOutlinePoints(out, 0, 1, 8);
    EXPECT_EQ(out.size(), 8u);
}

namespace {

QImage BlankImage()
{
    QImage image(100, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before white can serve as the
    // untouched background.
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(GADBezierCurveDrawing, FlattensOnceAndDrawsThroughTheDeviceContext)
{
    QImage image = BlankImage();
    GADBezierCurve curve;
    curve.SetSegment({10, 50}, {90, 50}, {30, 50}, {70, 50});
    {
        KZDC dc(&image);
        curve.DrawPolyline(dc, 1.0);
        ASSERT_TRUE(curve.deviceCached);
        // A copy is taken, not a reference, so that the comparison after the second draw can
        // detect a change.
        const std::vector<QPoint> first = curve.devicePoints;
        curve.DrawPolyline(dc, 3.0); // the cache ignores the new scale
        EXPECT_EQ(curve.devicePoints, first);
    }
    EXPECT_TRUE(DarkNear(image, 50, 50));
    EXPECT_EQ(qGray(image.pixel(50, 40)), 255);

    GADBezierCurve copy(curve);
    // Copying keeps the geometry but drops the flattened points, so the copy can be flattened
    // afresh at another scale.
    EXPECT_FALSE(copy.deviceCached);
    EXPECT_TRUE(copy.devicePoints.empty());
    EXPECT_TRUE(PointNear(copy.PointAt(0.5), {50, 50}, 1e-9));
}

TEST(GADBezierCurveDrawing, DoubleLineOffsetsBothSides)
{
    QImage image = BlankImage();
    GADBezierCurve curve;
    curve.SetSegment({10, 50}, {90, 50}, {30, 50}, {70, 50});
    {
        KZDC dc(&image);
        // The offset applies to each side, so 10 puts the lines on rows 40 and 60 and leaves the
        // centre row blank.
        curve.DrawDoubleLine(dc, 10, 1.0);
    }
    EXPECT_TRUE(DarkNear(image, 50, 60));
    EXPECT_TRUE(DarkNear(image, 50, 40));
    EXPECT_EQ(qGray(image.pixel(50, 50)), 255);
}

TEST(GADBezierCurveDrawing, ShapesThatLeaveNoMarkAreRecordedInAPathAllTheSame)
{
    QImage image = BlankImage();
    GADBezierCurve curve;
    curve.SetSegment({10, 50}, {90, 50}, {30, 80}, {70, 80});
    KZDC dc(&image);
    // With a null pen and a null brush nothing would be painted, so a shortcut that skips
    // invisible shapes would leave the path empty.
    dc.SelectObject(KZGdiPen{PS_NULL, 0, 0});
    dc.SelectObject(KZGdiBrush{BS_NULL, 0, 0});
    dc.BeginPath();
    curve.DrawPolygon(dc, 1.0);
    dc.EndPath();
    // The flattened points, and the point that closes the shape.
    EXPECT_EQ(dc.GetPath().size(), qsizetype(curve.devicePoints.size()) + 1);
    // Guards the size check above, which an almost empty point list could also satisfy.
    EXPECT_GT(curve.devicePoints.size(), 10u);
}
