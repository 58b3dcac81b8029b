/*
 * Checks the points that a rectangle and a rounded rectangle append for one part of their outline
 * between two fractions. Parts 1 to 4 are the sides and give a single point at the end fraction;
 * parts 5 to 8 of the rounded rectangle are corner curves and give many. The other part numbers
 * tried add nothing. Points go onto the end of the caller's vector, and the last test fills one
 * nearly to the limit to see that it stops there.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"

#include <QPoint>

#include <cstdlib>

#include <vector>

using kztest::At;

namespace {

constexpr uint32_t kRectangleTool = 32705;
constexpr uint32_t kRoundRectTool = 32798;

// One request and its full answer; an empty expectation means the part adds nothing.
struct OutlineCase
{
    int part;
    double from;
    double to;
    std::vector<QPoint> expected;
};

class RectOutlinePointsTest : public kztest::GeometryTest
{
protected:
    static void ExpectOutline(KZFigure &figure, const OutlineCase &c)
    {
        std::vector<QPoint> points;
        figure.AppendOutlinePoints(points, c.from, c.to, c.part);
        EXPECT_EQ(points, c.expected) << "part " << c.part;
    }
};

TEST_F(RectOutlinePointsTest, ARectangleGivesOneTruncatedPointOfTheSideAtTheEnd)
{
    // Sides 1 and 2 run up from 100, sides 3 and 4 back towards it. Side 1 is 3000 long, so 100 +
    // 899.7 = 999.7 gives 999; side 3 gives 3100 - 899.7 = 2200.3, cut to 2200. The start fraction
    // 0.9 leaves no trace.
    KZFigRectangle *box = Draw<KZFigRectangle>(kRectangleTool, {At(100, 100), At(3100, 2100)});
    // 0.2999 of each side lands just short of a whole unit, so rounding would differ.
    const OutlineCase cases[] = {
        {1, 0.9, 0.2999, {QPoint(999, 100)}},
        {2, 0.9, 0.2999, {QPoint(3100, 699)}},
        {3, 0.9, 0.2999, {QPoint(2200, 2100)}},
        {4, 0.9, 0.2999, {QPoint(100, 1500)}},
        {0, 0.0, 0.5, {}},
        {5, 0.0, 0.5, {}},
        {-1, 0.0, 0.5, {}},
    };
    for (const OutlineCase &c : cases)
        ExpectOutline(*box, c);
}

TEST_F(RectOutlinePointsTest, ARoundedRectangleGivesItsSidesAndCornerCurves)
{
    KZFigRoundRect *round = Draw<KZFigRoundRect>(kRoundRectTool, {At(100, 100), At(5100, 3100)});
    round->GetRoundRectData().cornerRadius = 777;
    // Side 1 now runs from 877 to 4323, a length of 3446, so 0.3 of it ends at 877 + 1033.8 =
    // 1910.8, cut to 1910.
    round->Recalculate();
    // The sides run between the ends of the corner curves, 777 in from each corner.
    const OutlineCase sides[] = {
        {1, 0.0, 0.3, {QPoint(1910, 100)}},
        {2, 0.0, 0.3, {QPoint(5100, 1310)}},
        {3, 0.0, 0.3, {QPoint(3289, 3100)}},
        {4, 0.0, 0.3, {QPoint(100, 1889)}},
        {0, 0.0, 1.0, {}},
        {9, 0.0, 1.0, {}},
    };
    for (const OutlineCase &c : sides)
        ExpectOutline(*round, c);

    // Corner k's curve runs between the ends of its two sides, every point within the
    // corner's square.
    const QPoint corner[] = {{100, 100}, {5100, 100}, {5100, 3100}, {100, 3100}};
    // Every curve starts on a horizontal side and stops on a vertical one, so the turning
    // direction alternates from corner to corner.
    const QPoint start[] = {{877, 100}, {4323, 100}, {4323, 3100}, {877, 3100}};
    const QPoint stop[] = {{100, 877}, {5100, 877}, {5100, 2323}, {100, 2323}};
    for (int k = 0; k < 4; ++k) {
        std::vector<QPoint> points;
        round->AppendOutlinePoints(points, 0.0, 1.0, 5 + k);
        ASSERT_GT(points.size(), 10u) << k;
        EXPECT_EQ(points.front(), start[k]) << k;
        EXPECT_EQ(points.back(), stop[k]) << k;
        for (const QPoint &p : points) {
            EXPECT_LE(std::abs(p.x() - corner[k].x()), 777) << k;
            EXPECT_LE(std::abs(p.y() - corner[k].y()), 777) << k;
        }
        // Swapped fractions must give the same curve from its other end.
        std::vector<QPoint> backwards;
        round->AppendOutlinePoints(backwards, 1.0, 0.0, 5 + k);
        ASSERT_FALSE(backwards.empty()) << k;
        EXPECT_EQ(backwards.front(), stop[k]) << k;
        EXPECT_EQ(backwards.back(), start[k]) << k;
    }
}

TEST_F(RectOutlinePointsTest, AFullBufferNeverGrowsPastTheLimit)
{
    KZFigRectangle *box = Draw<KZFigRectangle>(kRectangleTool, {At(0, 0), At(1000, 1000)});
    KZFigRoundRect *round = Draw<KZFigRoundRect>(kRoundRectTool, {At(0, 0), At(1000, 1000)});
    round->GetRoundRectData().cornerRadius = 200;
    round->Recalculate();
    const size_t limit = size_t(KZFigure::kMaxOutlinePoints);

    // A side's point past the limit takes the last place.
    std::vector<QPoint> points(limit - 1);
    // One place is free: this call fills it, and the next replaces that point with the middle of
    // side 2.
    box->AppendOutlinePoints(points, 0.0, 0.5, 1);
    box->AppendOutlinePoints(points, 0.0, 0.5, 2);
    ASSERT_EQ(points.size(), limit);
    EXPECT_EQ(points.back(), QPoint(1000, 500));
    round->AppendOutlinePoints(points, 0.0, 0.0, 1);
    ASSERT_EQ(points.size(), limit);
    EXPECT_EQ(points.back(), QPoint(200, 0));

    // A corner curve stops at the limit.
    std::vector<QPoint> nearlyFull(limit - 3);
    // Three places are free; equality also rules out a curve that stops short of the limit.
    round->AppendOutlinePoints(nearlyFull, 0.0, 1.0, 5);
    EXPECT_EQ(nearlyFull.size(), limit);
}

} // namespace
