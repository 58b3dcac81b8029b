/*
 * Checks the rectangle shapes by building them from four corners and comparing measures, queries
 * and corner edits with numbers worked out by hand. Box supplies an upright rectangle at the
 * origin, with side 1 along x and side 2 along y. Corner results go through HasCorners, which
 * compares the corners in order and then calls Consistent, so an operation that moves corners but
 * leaves the stored sides or edges stale fails as well. The corner edits are rows of one table,
 * and each row starts from a fresh 100 by 50 box.
 */
#include "model/GADRectangle.h"
#include "model/GADFilledRect.h"
#include "model/KZParameter.h"
#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using kztest::PointNear;

namespace {

using Corners = std::array<KZPoint, 4>;

GADRectangle Box(double w, double h)
{
    return GADRectangle({0, 0}, {w, 0}, {w, h}, {0, h});
}

// Sides, unit sides and edges describe the corners.
testing::AssertionResult Consistent(const GADRectangle &r)
{
    // Both sides start at corner 0: side 1 runs to corner 1 and side 2 to corner 3.
    const KZVector s1 = r.corners[1] - r.corners[0];
    const KZVector s2 = r.corners[3] - r.corners[0];
    if (!(r.side1 + -s1).IsZero() || !(r.side2 + -s2).IsZero())
        return testing::AssertionFailure() << "sides do not match the corners";
    for (size_t i = 0; i < 4; ++i) {
        // Edge i runs from corner i to the next one, and the remainder by 4 brings edge 3 back to
        // corner 0.
        if (!(r.edges[i].p1 == r.corners[i]) || !(r.edges[i].p2 == r.corners[(i + 1) % 4]))
            return testing::AssertionFailure() << "edge " << i << " does not match the corners";
    }
    // Perpendicular sides have a dot product of 0. A side of zero length gives 0 too, so flat
    // rectangles pass, as the table rows with a zero side need.
    if (std::fabs(s1.dx * s2.dx + s1.dy * s2.dy) > 1e-6)
        return testing::AssertionFailure() << "not rectangular";
    return testing::AssertionSuccess();
}

// The comparison goes index by index, so the same outline started from another corner, or run the
// other way round, is a failure.
testing::AssertionResult HasCorners(const GADRectangle &r, const Corners &expected,
                                    double tolerance = 1e-6)
{
    for (size_t i = 0; i < 4; ++i) {
        const auto near = PointNear(r.corners[i], expected[i], tolerance);
        if (!near)
            return testing::AssertionFailure() << "corner " << i << ": " << near.message();
    }
    return Consistent(r);
}

} // namespace

TEST(GADRectangleMeasures, InteriorParameterTable)
{
    const GADRectangle r = Box(1000, 500);
    // The whole part of t comes from the position along side 1 and the decimals from the fraction
    // along side 2: {250, 100} gives 250 + 100/500 = 250.2. A second fraction of 1 is held at
    // 0.999, so that it cannot carry into the whole part, hence 1000.999 for the far corner. A
    // point just past the end of side 1 gives 999, while one exactly on the end gives 1000.
    const struct
    {
        KZPoint p;
        double t;
        int part;
    } cases[] = {
        {{250, 100}, 250.2, 0},           {{1000, 500}, 1000.999, 0},
        {{-0.05, 250}, 0.5, 0}, // a fraction of -0.00005 still counts as inside
        {{1000.05, 0}, 999.0, 0},         {{2000, 0}, kGADFarDistance, -1},
        {{500, -1}, kGADFarDistance, -1},
    };
    for (const auto &c : cases) {
        const KZParameter param = r.GetInteriorParameter(c.p);
        EXPECT_NEAR(param.t, c.t, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_EQ(param.part, c.part) << c.p.x << "," << c.p.y;
        EXPECT_EQ(param.second, 0.0);
    }
    // With no sides there is nothing to measure against: part is -1 as for an outside point, but t
    // is 0 instead of kGADFarDistance.
    const KZParameter degenerate = GADRectangle().GetInteriorParameter({1, 1});
    EXPECT_EQ(degenerate.t, 0.0);
    EXPECT_EQ(degenerate.part, -1);
}

TEST(GADRectangleMeasures, FrameMapping)
{
    const GADRectangle r = Box(1000, 500);
    // The frame measures both sides from 0 to 1000 whatever their length: 100 of 500 along side 2
    // is a fraction of 0.2 and maps to 200. MapFromFrame is the inverse and brings 200 back to
    // 100.
    EXPECT_TRUE(PointNear(r.MapToFrame({250, 100}), {250, 200}));
    EXPECT_TRUE(PointNear(r.MapFromFrame(250, 200), {250, 100}));
    EXPECT_TRUE(PointNear(r.MapToFrame({0, 0}), {0, 0}, 0));

    // A zero side maps as frame coordinate 0, never as a division by zero.
    const GADRectangle flat({0, 0}, {1000, 0}, {1000, 0}, {0, 0});
    const KZPoint mapped = flat.MapToFrame({250, 100});
    EXPECT_TRUE(PointNear(mapped, {250, 0}));
    EXPECT_TRUE(PointNear(GADRectangle().MapToFrame({5, 5}), {0, 0}, 0));
}

TEST(GADRectangleMeasures, BoundsCentreAndExtremes)
{
    const GADRectangle r({0.5, 0.5}, {10.5, 0.5}, {10.5, 5.5}, {0.5, 5.5});
    // The integer rectangle is widened outwards so that it still covers the corners: 0.5 goes down
    // to 0, 10.5 up to 11 and 5.5 up to 6.
    EXPECT_EQ(r.GetBoundingRect(), (KZRect{0, 0, 11, 6}));
    EXPECT_TRUE(PointNear(r.GetCentre(), {5.5, 3}));
    EXPECT_TRUE(PointNear(r.GetMinXMinY(), {0.5, 0.5}));
    EXPECT_TRUE(PointNear(r.GetMaxXMinY(), {10.5, 0.5}));
    EXPECT_TRUE(PointNear(r.GetMinXMaxY(), {0.5, 5.5}));
    EXPECT_TRUE(PointNear(r.GetMaxXMaxY(), {10.5, 5.5}));
    EXPECT_DOUBLE_EQ(r.GetWidth(), 10);

    // Side 1 is (30, 40) and side 2 is (-40, 30), both 50 long and perpendicular. GetWidth gives
    // that side length, whereas the bounds span x from 60 to 130 and y from 100 to 170, 70 each
    // way.
    const GADRectangle rotated({100, 100}, {130, 140}, {90, 170}, {60, 130});
    EXPECT_TRUE(Consistent(rotated));
    EXPECT_DOUBLE_EQ(rotated.GetBoundsWidth(), 70);
    EXPECT_DOUBLE_EQ(rotated.GetBoundsHeight(), 70);
    EXPECT_DOUBLE_EQ(rotated.GetWidth(), 50);
    // No corner of the turned rectangle holds both extremes at once: the smallest x belongs to
    // (60, 130) and the smallest y to (100, 100). The getters answer with the origin in that case,
    // so callers cannot tell it from a real corner there.
    for (const KZPoint &p : {rotated.GetMinXMinY(), rotated.GetMaxXMinY(), rotated.GetMinXMaxY(),
                             rotated.GetMaxXMaxY()})
        EXPECT_TRUE(PointNear(p, {0, 0}, 0));
}

TEST(GADRectangleMeasures, ContainsPointWithinFractionSlack)
{
    // The slack is a fraction of the side, not a distance: -0.05 of 1000 is -0.00005 and passes,
    // 500.04 of 500 is 1.00008 and passes, but -0.2 of 1000 is -0.0002 and fails.
    const GADRectangle r = Box(1000, 500);
    EXPECT_TRUE(r.ContainsPoint({500, 250}));
    EXPECT_TRUE(r.ContainsPoint({-0.05, 250}));
    EXPECT_TRUE(r.ContainsPoint({1000.09, 500.04}));
    EXPECT_FALSE(r.ContainsPoint({-0.2, 250}));
    EXPECT_FALSE(r.ContainsPoint({500, 501}));
    EXPECT_FALSE(GADRectangle().ContainsPoint({0, 0}));
}

TEST(GADRectangleQueries, DistanceAndNearestPoint)
{
    GADRectangle r = Box(1000, 500);
    // For a plain rectangle an inside point is measured to the nearest edge line, so (500, 100) is
    // 100 away from the edge on y = 0.
    EXPECT_DOUBLE_EQ(r.DistanceExtended({500, 100}), 100);
    EXPECT_DOUBLE_EQ(r.DistanceExtended({990, 250}), 10);
    // Zero-length sides accept no point.
    EXPECT_EQ(GADRectangle().DistanceExtended({3, 4}), kGADSearchStartDistance);

    // The search takes the nearest infinite edge line: beyond a corner the foot may lie on
    // an edge's extension.
    KZParameter param;
    // The line y = 0 is 50 away and the line x = 1000 is 100 away, so edge 0 wins. The returned
    // point stays on the extension at x = 1100, while t is held at 1 instead of 1.1. The part
    // number counts edges from 1.
    EXPECT_TRUE(PointNear(r.NearestPoint({1100, -50}, param, true), {1100, 0}));
    EXPECT_EQ(param.part, 1);
    EXPECT_EQ(param.t, 1.0);

    // With the last argument false the part given in the parameter picks the edge instead of a
    // search. Part 3 runs from (1000, 500) to (0, 500), so x = 250 lies 750/1000 = 0.75 along it,
    // and PointAt turns that parameter back into the same point.
    KZParameter onThird(0, 0, 3);
    EXPECT_TRUE(PointNear(r.NearestPoint({250, 200}, onThird, false), {250, 500}));
    EXPECT_EQ(onThird.part, 3);
    EXPECT_DOUBLE_EQ(onThird.t, 0.75);
    EXPECT_TRUE(PointNear(r.PointAt(onThird), {250, 500}));

    // Part 0 names no edge, so there is nothing to project on: NearestPoint reports no point and
    // PointAt falls back to the origin.
    KZParameter none(0.5, 0, 0);
    EXPECT_TRUE(IsNoPoint(r.NearestPoint({250, 200}, none, false)));
    EXPECT_TRUE(PointNear(r.PointAt(none), {0, 0}, 0));
}

TEST(GADRectangleQueries, EdgesNullAndClone)
{
    GADRectangle r = Box(1000, 500);
    EXPECT_TRUE(GADRectangle().IsNull());
    EXPECT_FALSE(r.IsNull());
    EXPECT_EQ(r.GetEdge(2), &r.edges[2]);
    // An index outside 0 to 3 gives the rectangle itself rather than null.
    EXPECT_EQ(r.GetEdge(4), &r);
    EXPECT_EQ(r.GetEdge(-1), &r);

    // A part index belongs to the place a shape holds, so the clone must start at -1 even though
    // its source has 3.
    r.partIndex = 3;
    const auto clone = r.Clone();
    // Stops the test on a wrong type, because the static_cast below relies on this check.
    ASSERT_NE(dynamic_cast<GADRectangle *>(clone.get()), nullptr);
    EXPECT_EQ(clone->partIndex, -1);
    EXPECT_EQ(clone->shapeKind, GADSHAPE_RECTANGLE);
    EXPECT_TRUE(HasCorners(static_cast<GADRectangle &>(*clone), r.corners));
}

TEST(GADFilledRect, InteriorAttracts)
{
    const GADFilledRect r({0, 0}, {1000, 0}, {1000, 500}, {0, 500});
    EXPECT_EQ(r.shapeKind, GADSHAPE_RECTANGLE);
    // The same slack as in ContainsPoint applies, so a point 0.05 outside still counts as interior
    // and has distance 0. Beyond it the distance to the edge line is used, 20 for (500, 520).
    EXPECT_EQ(r.DistanceExtended({-0.05, 250}), 0.0);
    EXPECT_EQ(r.DistanceExtended({500, 250}), 0.0);
    EXPECT_DOUBLE_EQ(r.DistanceExtended({500, 520}), 20);

    KZParameter param;
    EXPECT_TRUE(PointNear(r.NearestPoint({250, 100}, param, true), {250, 100}, 0));
    EXPECT_NEAR(param.t, 250.2, 1e-9);
    EXPECT_EQ(param.part, 0);
    // The interior parameter is unpacked again: 250 gives the place along side 1, and 0.2 of 500
    // gives 100 along side 2. Part -1 is accepted here as well as the 0 that NearestPoint writes.
    EXPECT_TRUE(PointNear(r.PointAt(KZParameter(250.2, 0, -1)), {250, 100}, 1e-6));
    EXPECT_TRUE(PointNear(r.PointAt(r.GetInteriorParameter({730, 410})), {730, 410}, 1e-6));

    const auto clone = r.Clone();
    ASSERT_NE(dynamic_cast<GADFilledRect *>(clone.get()), nullptr);
    // A clone reduced to a plain rectangle would answer 250 here, the distance to the nearest
    // edge.
    EXPECT_EQ(clone->DistanceExtended({500, 250}), 0.0);
}

TEST(GADRectangleConstruction, MakeRectangular)
{
    GADRectangle r;
    EXPECT_TRUE(r.SetCorners({0, 0}, {100, 0}, {100, 50}, {0, 50}));
    EXPECT_TRUE(HasCorners(r, {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}));

    // The second side is (50, 100), about 111.8 long. SetCorners keeps the first side, turns the
    // second perpendicular to it without changing its length, and returns false to report that the
    // corners were altered.
    const double l = std::sqrt(50.0 * 50.0 + 100.0 * 100.0);
    EXPECT_FALSE(r.SetCorners({0, 0}, {100, 0}, {150, 100}, {50, 100})); // a rhombus
    EXPECT_TRUE(HasCorners(r, {{{0, 0}, {100, 0}, {100, l}, {0, l}}}));
    EXPECT_TRUE(PointNear(KZPoint(r.unitSide2.dx, r.unitSide2.dy), {0, 1}));
}

struct CornerCase
{
    // Doubles as the test name suffix, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(GADRectangle &r);
    Corners expected;
};

class GADRectangleCornerOperations : public testing::TestWithParam<CornerCase>
{
};

TEST_P(GADRectangleCornerOperations, GiveTheCorners)
{
    const CornerCase &c = GetParam();
    GADRectangle r = Box(100, 50);
    c.apply(r);
    EXPECT_TRUE(HasCorners(r, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GADRectangleCornerOperations,
    testing::Values(CornerCase{"SetFromRect",
                               [](GADRectangle &r) { r.SetFromRect(10, 20, 110, 70); },
                               {{{10, 20}, {110, 20}, {110, 70}, {10, 70}}}},
                    CornerCase{"IncludeInsidePoint",
                               [](GADRectangle &r) {
                                   // Even a point already inside makes the rectangle grow, because
                                   // one unit is added to the far limits: 100 by 50 becomes 101 by
                                   // 51.
                                   r.IncludePoint({30, 30});
                               },
                               {{{0, 0}, {101, 0}, {101, 51}, {0, 51}}}},
                    CornerCase{"IncludeTwice",
                               [](GADRectangle &r) {
                                   r.IncludePoint({30, 30});
                                   // The extra unit is added again on each call, so including the
                                   // same point twice is not the same as including it once.
                                   r.IncludePoint({30, 30});
                               },
                               {{{0, 0}, {102, 0}, {102, 52}, {0, 52}}}},
                    CornerCase{"IncludeTruncatesTowardsZero",
                               [](GADRectangle &r) {
                                   // The low limit drops its fraction, so -2.5 becomes -2 and not
                                   // -3, while the far limits still gain their one unit.
                                   r.IncludePoint({-2.5, 10});
                               },
                               {{{-2, 0}, {101, 0}, {101, 51}, {-2, 51}}}},
                    CornerCase{"Inflate",
                               [](GADRectangle &r) { EXPECT_TRUE(r.Inflate(10, 5)); },
                               {{{-10, -5}, {110, -5}, {110, 55}, {-10, 55}}}},
                    CornerCase{"InflateThenDeflate",
                               [](GADRectangle &r) {
                                   r.Inflate(10, 5);
                                   r.Deflate(10, 5);
                               },
                               {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}},
                    CornerCase{"InflateZeroFirstSide",
                               [](GADRectangle &r) {
                                   // Side 1 has no direction of its own, so it is taken from side
                                   // 2 by a quarter turn: (0, 1) becomes (-1, 0). Corner 0
                                   // therefore ends up at x = 10 and corner 1 at x = -10.
                                   r.SetCorners({0, 0}, {0, 0}, {0, 50}, {0, 50});
                                   r.Inflate(10, 5);
                               },
                               {{{10, -5}, {-10, -5}, {-10, 55}, {10, 55}}}},
                    CornerCase{"MoveCorner0",
                               [](GADRectangle &r) {
                                   // The opposite corner, here (100, 50), stays put and the two
                                   // neighbours follow, each taking one coordinate from the moved
                                   // corner.
                                   r.MoveCorner(0, {-20, -10});
                               },
                               {{{-20, -10}, {100, -10}, {100, 50}, {-20, 50}}}},
                    CornerCase{"MoveCorner1",
                               [](GADRectangle &r) {
                                   r.MoveCorner(1, {150, -10});
                               },
                               {{{0, -10}, {150, -10}, {150, 50}, {0, 50}}}},
                    CornerCase{"MoveCorner2",
                               [](GADRectangle &r) {
                                   r.MoveCorner(2, {200, 80});
                               },
                               {{{0, 0}, {200, 0}, {200, 80}, {0, 80}}}},
                    CornerCase{"MoveCorner3",
                               [](GADRectangle &r) {
                                   r.MoveCorner(3, {-50, 80});
                               },
                               {{{-50, 0}, {100, 0}, {100, 80}, {-50, 80}}}},
                    CornerCase{"MoveCornerBadIndex",
                               [](GADRectangle &r) {
                                   r.MoveCorner(4, {500, 500});
                               },
                               {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}},
                    CornerCase{"MoveCornerKeepAspect",
                               [](GADRectangle &r) {
                                   // The drag asks for a scale of 3 along side 1 and 60/50 = 1.2
                                   // along side 2. The smaller one is used for both, which gives
                                   // 120 by 60.
                                   r.MoveCornerKeepAspect(2, {300, 60});
                               },
                               {{{0, 0}, {120, 0}, {120, 60}, {0, 60}}}},
                    CornerCase{"MoveCornerKeepAspectShortSideFirst",
                               [](GADRectangle &r) {
                                   r.SetCorners({0, 0}, {50, 0}, {50, 100}, {0, 100});
                                   // Same rule with the long side second: 60/50 = 1.2 against
                                   // 300/100 = 3, so 1.2 gives 60 by 120.
                                   r.MoveCornerKeepAspect(2, {60, 300});
                               },
                               {{{0, 0}, {60, 0}, {60, 120}, {0, 120}}}},
                    CornerCase{"MoveCornerKeepAspectZeroSideMovesFreely",
                               [](GADRectangle &r) {
                                   r.SetCorners({0, 0}, {100, 0}, {100, 0}, {0, 0});
                                   // A side of zero length has no ratio to keep, so the corner
                                   // moves as in MoveCorner.
                                   r.MoveCornerKeepAspect(2, {200, 80});
                               },
                               {{{0, 0}, {200, 0}, {200, 80}, {0, 80}}}},
                    CornerCase{"SetAspectRatio",
                               [](GADRectangle &r) {
                                   r.SetCorners({0, 0}, {400, 0}, {400, 100}, {0, 100});
                                   // The area and corner 0 are kept: 400 by 100 is 40000, and a
                                   // ratio of 1 makes that 200 by 200.
                                   r.SetAspectRatio(1);
                               },
                               {{{0, 0}, {200, 0}, {200, 200}, {0, 200}}}},
                    CornerCase{"SetAspectRatioZeroSideUnchanged",
                               [](GADRectangle &r) {
                                   r.SetCorners({0, 0}, {400, 0}, {400, 0}, {0, 0});
                                   r.SetAspectRatio(2);
                               },
                               {{{0, 0}, {400, 0}, {400, 0}, {0, 0}}}},
                    CornerCase{"SetAspectRatioNotPositiveUnchanged",
                               [](GADRectangle &r) { r.SetAspectRatio(0); },
                               {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GADRectangleConstruction, CopiesKeepCornersAndOwnPartIndex)
{
    GADRectangle source = Box(100, 50);
    source.partIndex = 2;
    // Copy construction resets the part index to -1, whereas assignment below leaves the target's
    // own index of 1 untouched. Both take over the corners.
    const GADRectangle copy(source);
    EXPECT_EQ(copy.partIndex, -1);
    EXPECT_TRUE(HasCorners(copy, source.corners));

    GADRectangle target;
    target.partIndex = 1;
    target = source;
    EXPECT_EQ(target.partIndex, 1);
    EXPECT_TRUE(HasCorners(target, source.corners));
}
