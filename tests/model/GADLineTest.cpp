/*
 * Checks the common shape interface on the bare base class, then the line, the point and the angle
 * mark behind it. A nearest-point query returns a position and may also write into the parameter
 * passed to it, so several tests seed that parameter with unusual values and look at which fields
 * the shape changed. Copy construction, assignment and cloning are covered too, because they treat
 * the part index differently from the geometry.
 */
#include "model/GADLine.h"
#include "model/GADAngle.h"
#include "model/GADArc.h"
#include "model/GADCircle.h"
#include "model/GADEllipse.h"
#include "model/GADPoint.h"
#include "model/KZParameter.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using kztest::PointNear;

namespace {

// One hundred units along x from the origin, so t is x / 100 and the distance to the line is the
// size of y.
const GADLine kAxis({0, 0}, {100, 0});

} // namespace

TEST(GADBaseTest, PlainShapeIsFarFromEverythingAndMeetsNothing)
{
    GADBase base;
    const KZPoint p(12, 34);
    EXPECT_EQ(base.DistanceExtended(p), kGADFarDistance);
    EXPECT_EQ(base.DistanceBounded(p), kGADFarDistance);
    EXPECT_FALSE(base.IsNear(p, 1e6));
    EXPECT_FALSE(base.IsOn(p));
    EXPECT_TRUE(base.IsNull());
    // Distinctive seeds make a stray write visible: the base class returns the query point itself
    // and must leave t and part as they came in.
    KZParameter param(0.7, 0.2, 5);
    EXPECT_TRUE(PointNear(base.NearestPoint(p, param, true), p, 0));
    EXPECT_EQ(param.t, 0.7);
    EXPECT_EQ(param.part, 5);
    EXPECT_TRUE(PointNear(base.PointAt(param), {0, 0}, 0));
    // A shape without edges answers with itself rather than null, whatever index is asked for.
    EXPECT_EQ(base.GetEdge(3), &base);
}

TEST(GADBaseTest, PlainShapeTakesTheKindOfAnotherShape)
{
    GADBase base;
    // The object remains a plain GADBase and only its kind changes. Clone carries that kind over
    // but resets the part index to -1.
    base.CopyBase(GADCircle());
    EXPECT_EQ(base.shapeKind, GADSHAPE_CIRCLE);
    base.partIndex = 3;
    const std::unique_ptr<GADBase> clone = base.Clone();
    EXPECT_EQ(clone->shapeKind, GADSHAPE_CIRCLE);
    EXPECT_EQ(clone->partIndex, -1);
}

TEST(GADBaseTest, DefaultShapesHaveTheirKindAndNullState)
{
    struct Case
    {
        std::unique_ptr<GADBase> shape;
        int kind;
        bool null;
    };
    // Case owns a unique_ptr and cannot be copied. An initializer list would have to copy its
    // elements, so the cases are moved in one at a time.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<GADLine>(), GADSHAPE_LINE, true});
    cases.push_back({std::make_unique<GADCircle>(), GADSHAPE_CIRCLE, true});
    cases.push_back({std::make_unique<GADPoint>(), GADSHAPE_POINT, true});
    cases.push_back({std::make_unique<GADEllipse>(), GADSHAPE_ELLIPSE, true});
    // The arc's axis is (1, 0); the angle mark's points are (0, 0), not the no-point.
    cases.push_back({std::make_unique<GADArc>(), GADSHAPE_ARC, false});
    cases.push_back({std::make_unique<GADAngle>(), GADSHAPE_ANGLE, false});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.shape->shapeKind, c.kind);
        EXPECT_EQ(c.shape->partIndex, -1);
        EXPECT_EQ(c.shape->IsNull(), c.null);
        const double d = c.shape->DistanceExtended({10, 20});
        EXPECT_TRUE(std::isfinite(d));
    }

    GADAngle unplaced;
    // A default angle mark is not null, so the null state has to be produced by setting its points
    // to the no-point.
    unplaced.points.fill(NoPoint());
    EXPECT_TRUE(unplaced.IsNull());
}

TEST(GADBaseTest, ClonesKeepTheGeometryAndStartWithNoPart)
{
    GADLine line({0, 0}, {100, 50});
    GADCircle circle({10, 10}, 40);
    GADPoint point({5, 6});
    GADEllipse ellipse;
    ellipse.centre = {3, 4};
    ellipse.axisRadius = 200;
    ellipse.crossRadius = 100;
    ellipse.axis = {1, 1};
    GADArc arc;
    arc.axisRadius = arc.crossRadius = 100;
    arc.startPoint = {100, 0};
    arc.midPoint = {0, 100};
    arc.stopPoint = {-100, 0};
    arc.closing = GADArc::Sector;
    // A half circle of radius 100 over (0, 100). The radii and the three points are in place
    // before the angles are computed.
    arc.ComputeAngles();
    GADAngle angle;
    angle.points = {KZPoint(1, 2), KZPoint(3, 4), KZPoint(5, 6), KZPoint(7, 8)};

    const std::vector<GADBase *> shapes = {&line, &circle, &point, &ellipse, &arc, &angle};
    const KZPoint probe(37, -12);
    for (GADBase *shape : shapes) {
        SCOPED_TRACE(shape->shapeKind);
        shape->partIndex = 2;
        const std::unique_ptr<GADBase> clone = shape->Clone();
        EXPECT_EQ(clone->shapeKind, shape->shapeKind);
        EXPECT_EQ(clone->partIndex, -1);
        // Exact comparison is right here: equal geometry run through the same arithmetic gives the
        // same bits.
        EXPECT_EQ(clone->DistanceExtended(probe), shape->DistanceExtended(probe));
    }
    // The cast throws if the clone is not an arc. The temporary clone lives until the end of the
    // full expression, so the reference stays valid for the read.
    EXPECT_EQ(dynamic_cast<GADArc &>(*arc.Clone()).closing, GADArc::Sector);
}

TEST(GADBaseTest, AssignmentKeepsThePartIndexOfTheTarget)
{
    GADLine target;
    target.partIndex = 3;
    target = GADLine({1, 2}, {3, 4});
    // Assignment replaces the geometry but leaves the target its own place, while the copy
    // constructed below starts at -1.
    EXPECT_EQ(target.partIndex, 3);
    EXPECT_TRUE(PointNear(target.p2, {3, 4}, 0));

    GADLine copy(target);
    EXPECT_EQ(copy.partIndex, -1);
}

TEST(GADLineTest, DistancesToTheLineAndTheSegment)
{
    EXPECT_DOUBLE_EQ(kAxis.DistanceExtended({50, 30}), 30);
    EXPECT_DOUBLE_EQ(kAxis.DistanceExtended({500, 30}), 30);
    EXPECT_DOUBLE_EQ(kAxis.DistanceBounded({50, 30}), 30);
    // The foot (500, 0) is off the segment. The bounded distance is then the far value, not the
    // distance to the end at (100, 0).
    EXPECT_EQ(kAxis.DistanceBounded({500, 30}), kGADFarDistance);
    // The tolerance also applies past the ends: a foot 4 beyond p2 passes with tolerance 5, one 10
    // beyond does not.
    EXPECT_TRUE(kAxis.IsNear({104, 3}, 5));
    EXPECT_FALSE(kAxis.IsNear({110, 3}, 5));
    EXPECT_TRUE(kAxis.IsNearExtended({5000, 3}, 5));
}

TEST(GADLineTest, OnTheSegmentWithinATenthAndOnTheLineWithinAHundredth)
{
    EXPECT_TRUE(kAxis.IsOn({100.05, 0}));
    EXPECT_FALSE(kAxis.IsOn({100.2, 0}));
    EXPECT_TRUE(kAxis.IsOn({50, 0.09}));
    // The endless line is held to a tighter limit: 0.02 off fails here, although 0.09 off passed
    // on the segment.
    EXPECT_TRUE(kAxis.IsOnExtended({500, 0.005}));
    EXPECT_FALSE(kAxis.IsOnExtended({500, 0.02}));
}

TEST(GADLineTest, ZeroLengthLineIsNeverNear)
{
    const GADLine dot({7, 7}, {7, 7});
    EXPECT_EQ(dot.DistanceExtended({7, 8}), kGADFarDistance);
    EXPECT_EQ(dot.DistanceBounded({7, 8}), kGADFarDistance);
    EXPECT_FALSE(dot.IsNear({7, 7}, 1e9));
    KZParameter param;
    // Without a direction there is no foot, so the line answers with its own point and t 0, even
    // though its distances are far.
    EXPECT_TRUE(PointNear(dot.NearestPoint({20, 30}, param, true), {7, 7}, 0));
    EXPECT_EQ(param.t, 0);
}

TEST(GADLineTest, NearestPointIsTheFootWithTheParameterLimited)
{
    struct Case
    {
        GADLine line;
        KZPoint p;
        KZPoint foot;
        double t;
    };
    // The foot may lie beyond the ends while t is held to 0..1: (150, 40) gives the foot (150, 0)
    // but t 1. On the diagonal, (100, 0) gives t = 10000 / 20000 = 0.5.
    const Case cases[] = {
        {kAxis, {150, 40}, {150, 0}, 1.0},
        {kAxis, {-20, 5}, {-20, 0}, 0.0},
        {kAxis, {25, -7}, {25, 0}, 0.25},
        {GADLine({0, 0}, {0, 100}), {30, 40}, {0, 40}, 0.4},
        {GADLine({0, 0}, {100, 100}), {100, 0}, {50, 50}, 0.5},
    };
    for (const Case &c : cases) {
        // Part starts at 7 to show that a line writes 0 there, unlike the base class.
        KZParameter param(0, 0, 7);
        EXPECT_TRUE(PointNear(c.line.NearestPoint(c.p, param, false), c.foot));
        EXPECT_NEAR(param.t, c.t, 1e-12);
        EXPECT_EQ(param.part, 0);
    }
}

TEST(GADLineTest, NearestPointOnANearlyVerticalLineKeepsItsPrecision)
{
    // The slope is about 2e13 and the intercept about -2e17, where neighbouring doubles are 32
    // apart. A foot worked out from slope and intercept would miss the 1e-6 allowed.
    const GADLine line({10000, 0}, {10000 + 1e-9, 20000});
    KZParameter param;
    EXPECT_TRUE(PointNear(line.NearestPoint({10300, 5000}, param, true), {10000, 5000}, 1e-6));
    EXPECT_NEAR(param.t, 0.25, 1e-9);
}

TEST(GADLineTest, PointAtIsNotLimited)
{
    EXPECT_TRUE(PointNear(kAxis.PointAt(KZParameter(1.5, 9, 3)), {150, 0}, 0));
    // As t is not limited here, a t that NearestPoint cut to 1 leads back to the end p2, not to
    // the foot beyond it.
    EXPECT_TRUE(PointNear(kAxis.PointAt(-0.5), {-50, 0}, 0));
}

TEST(GADLineTest, LengthIsMeasuredOnlyByRecalc)
{
    GADLine line({0, 0}, {30, 40});
    EXPECT_EQ(line.length, 0);
    line.Recalc();
    EXPECT_DOUBLE_EQ(line.length, 50);
    line.Set({0, 0}, {6, 8});
    // Set does not touch the stored length: the new segment measures 10, but the field says 50
    // until Recalc runs again.
    EXPECT_DOUBLE_EQ(line.length, 50);
}

TEST(GADLineTest, CollinearityAndEnds)
{
    EXPECT_TRUE(kAxis.IsCollinearWith(GADLine({300, 0}, {400, 0})));
    EXPECT_FALSE(kAxis.IsCollinearWith(GADLine({300, 1}, {400, 1})));
    EXPECT_FALSE(kAxis.IsCollinearWith(GADLine({0, 0}, {100, 1})));
    EXPECT_TRUE(GADLine({5, 0}, {5, 9}).IsCollinearWith(GADLine({5, 20}, {5, 30})));
    EXPECT_TRUE(kAxis.HasEndPoint({100, 1e-9}));
    EXPECT_FALSE(kAxis.HasEndPoint({50, 0}));
    // The direction is p2 - p1 at full length, not a unit vector.
    EXPECT_TRUE(PointNear(KZPoint() + kAxis.GetDirection(), {100, 0}, 0));
}

TEST(GADPointTest, AttractsToItsPosition)
{
    const GADPoint point({10, 20});
    EXPECT_DOUBLE_EQ(point.DistanceExtended({13, 24}), 5);
    EXPECT_TRUE(point.IsOn({10, 20 + 1e-9}));
    EXPECT_FALSE(point.IsOn({10, 20.001}));
    KZParameter param(0.3, 0, 4);
    // A point returns its own position from any query and leaves t and part alone. PointAt does
    // not return that position but the origin.
    EXPECT_TRUE(PointNear(point.NearestPoint({500, 500}, param, true), {10, 20}, 0));
    EXPECT_EQ(param.t, 0.3);
    EXPECT_EQ(param.part, 4);
    EXPECT_TRUE(PointNear(point.PointAt(param), {0, 0}, 0));
}

TEST(GADAngleTest, NearestOfTheFourPointsButAttractsToTheThird)
{
    GADAngle angle;
    angle.points = {KZPoint(0, 0), KZPoint(100, 0), KZPoint(50, 50), KZPoint(0, 100)};
    EXPECT_DOUBLE_EQ(angle.DistanceExtended({103, 4}), 5);
    EXPECT_TRUE(angle.IsOn({0, 100}));
    KZParameter param(0.6, 0, 1);
    // The query sits exactly on the first point, yet the third is returned. Distance and
    // attraction therefore refer to different points.
    EXPECT_TRUE(PointNear(angle.NearestPoint({0, 0}, param, true), {50, 50}, 0));
    EXPECT_EQ(param.t, 0.6);
    EXPECT_TRUE(PointNear(angle.PointAt(param), {0, 0}, 0));
}
