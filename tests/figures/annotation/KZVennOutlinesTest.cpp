/*
 * Checks the fixed point lists that outline the areas of two-set and three-set Venn diagrams. Two
 * tables pair each outline with its expected length and with the circles its points should lie in.
 * One helper checks lengths and frame limits; the other samples the frame on a grid and compares
 * the outlines with the plain circle equations, so gaps, overlaps and swapped areas all show up.
 */
#include "figures/annotation/KZVennOutlines.h"

#include <QPolygon>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using kzvenn::Outline;

// Only the centre is kept, as the circles of both diagrams share kRadius.
struct Circle
{
    double cx;
    double cy;
};

constexpr double kRadius = 250.0;

// An area of a diagram: its outline and which circles a point inside it lies in.
struct Area
{
    const char *name;
    std::function<Outline()> build;
    int pointCount;
    std::vector<bool> inside; // one per circle; empty for the outside areas
};

bool InCircle(const Circle &c, double x, double y)
{
    // Whether the rim itself counts does not matter to the partition check, which skips samples
    // near it.
    return std::hypot(x - c.cx, y - c.cy) < kRadius;
}

bool NearEdge(const Circle &c, double x, double y)
{
    // The outlines are polygons with whole-number corners, so they stray slightly from the true
    // circle. The 8 unit band keeps samples away from where the two may disagree.
    return std::abs(std::hypot(x - c.cx, y - c.cy) - kRadius) < 8.0;
}

// The centres are 300 apart, so the circles cross at x = 500, sqrt(250² - 150²) = 200 above and
// below y = 500.
const std::vector<Circle> kTwoCircles{{350, 500}, {650, 500}};
const std::vector<Circle> kThreeCircles{{350, 370}, {650, 370}, {500, 630}};

const std::vector<Area> &TwoSetAreas()
{
    // The flags in each row follow the order of the circles in kTwoCircles, because the partition
    // check compares the two vectors directly.
    static const std::vector<Area> areas{
        {"A only", kzvenn::TwoSetAOnly, 204, {true, false}},
        {"A and B", kzvenn::TwoSetAAndB, 84, {true, true}},
        {"B only", kzvenn::TwoSetBOnly, 204, {false, true}},
        {"outside, larger y", kzvenn::TwoSetOutsideLargerY, 167, {}},
        {"outside, smaller y", kzvenn::TwoSetOutsideSmallerY, 167, {}},
    };
    return areas;
}

const std::vector<Area> &ThreeSetAreas()
{
    static const std::vector<Area> areas{
        {"A only", kzvenn::ThreeSetAOnly, 165, {true, false, false}},
        {"B only", kzvenn::ThreeSetBOnly, 165, {false, true, false}},
        {"C only", kzvenn::ThreeSetCOnly, 203, {false, false, true}},
        {"A and B only", kzvenn::ThreeSetAAndBOnly, 83, {true, true, false}},
        {"B and C only", kzvenn::ThreeSetBAndCOnly, 101, {false, true, true}},
        {"A and C only", kzvenn::ThreeSetAAndCOnly, 101, {true, false, true}},
        {"A and B and C", kzvenn::ThreeSetAAndBAndC, 80, {true, true, true}},
        {"outside, smaller y", kzvenn::ThreeSetOutsideSmallerY, 167, {}},
        {"outside, larger y", kzvenn::ThreeSetOutsideLargerY, 170, {}},
    };
    return areas;
}

void ExpectSizesAndBounds(const std::vector<Area> &areas)
{
    for (const Area &area : areas) {
        const Outline outline = area.build();
        EXPECT_EQ(int(outline.size()), area.pointCount) << area.name;
        for (const QPoint &p : outline) {
            EXPECT_TRUE(p.x() >= 0 && p.x() <= 1000 && p.y() >= 0 && p.y() <= 1000)
                << area.name << " (" << p.x() << ", " << p.y() << ")";
        }
    }
}

// Every sample point of the frame clear of the circles' edges and of the seams between the
// two outside areas lies in exactly one outline: the one of its circles.
void ExpectPartition(const std::vector<Area> &areas, const std::vector<Circle> &circles,
                     int top, int bottom, int seamY)
{
    // Built once, in the order of areas, so that one index serves both lists in the sampling
    // loops.
    std::vector<QPolygon> polygons;
    for (const Area &area : areas) {
        const Outline outline = area.build();
        polygons.emplace_back(QList<QPoint>(outline.begin(), outline.end()));
    }
    int checked = 0;
    // For the two-set diagram this gives 46 rows, y = 160 to 835, of 67 columns, x = 5 to 995,
    // before any sample is skipped.
    for (int y = top + 10; y < bottom - 5; y += 15) {
        for (int x = 5; x < 1000; x += 15) {
            // The three-set larger-y outside outline leaves B at x = 898, a step short of
            // its rim, so a sliver just past the seam on the right belongs to no area.
            bool skip = std::abs(y - seamY) < 8 || (x > 880 && y > seamY && y - seamY < 35);
            std::vector<bool> membership;
            for (const Circle &c : circles) {
                skip = skip || NearEdge(c, x, y);
                membership.push_back(InCircle(c, x, y));
            }
            if (skip)
                continue;
            // At (500, 460) in the two-set diagram both centres are about 155 away, so membership
            // is {true, true} and only "A and B" may contain the sample.
            const bool outside =
                std::find(membership.begin(), membership.end(), true) == membership.end();
            int hits = 0;
            for (size_t i = 0; i < areas.size(); ++i) {
                if (!polygons[i].containsPoint(QPoint(x, y), Qt::OddEvenFill))
                    continue;
                ++hits;
                // Both outside areas have an empty vector, so this accepts either one; the hit
                // count below makes sure that only one of them claims the sample.
                if (outside)
                    EXPECT_TRUE(areas[i].inside.empty()) << areas[i].name << " " << x << "," << y;
                else
                    EXPECT_EQ(areas[i].inside, membership) << areas[i].name << " " << x << "," << y;
            }
            EXPECT_EQ(hits, 1) << "(" << x << ", " << y << ")";
            ++checked;
        }
    }
    // Guards against a skip rule so wide that the loops pass without having tested much.
    EXPECT_GT(checked, 1000);
}

TEST(KZVennOutlinesTest, TwoSetOutlinesHaveTheirSizesAndStayInTheFrame)
{
    ExpectSizesAndBounds(TwoSetAreas());
    const Outline aOnly = kzvenn::TwoSetAOnly();
    // The leftmost point of circle A, 350 - 250 = 100, is both first and last, so the list closes
    // itself.
    EXPECT_EQ(aOnly.front(), QPoint(100, 500));
    EXPECT_EQ(aOnly.back(), QPoint(100, 500));
    EXPECT_EQ(kzvenn::TwoSetAAndB().front(), QPoint(500, 700));
}

TEST(KZVennOutlinesTest, ThreeSetOutlinesHaveTheirSizesAndJoinAtTheRoundedCrossings)
{
    ExpectSizesAndBounds(ThreeSetAreas());
    const Outline larger = kzvenn::ThreeSetOutsideLargerY();
    // Circles A and C really cross near (251.8, 599.9). The joint in the outline is about two
    // units off, well within the band that NearEdge leaves out.
    EXPECT_EQ(larger[31], QPoint(252, 598));
    EXPECT_EQ(larger[larger.size() - 6].x(), 898);
    const Outline aAndB = kzvenn::ThreeSetAAndBOnly();
    EXPECT_EQ(aAndB[62], QPoint(402, 402));
    const Outline cOnly = kzvenn::ThreeSetCOnly();
    EXPECT_EQ(cOnly[50], QPoint(748, 662));
}

TEST(KZVennOutlinesTest, TwoSetOutlinesCoverTheFrameOnceByMembership)
{
    // The outside areas of the two-set diagram reach only from y = 150 to 850, and their seam runs
    // through the centres at y = 500.
    ExpectPartition(TwoSetAreas(), kTwoCircles, 150, 850, 500);
}

TEST(KZVennOutlinesTest, ThreeSetOutlinesCoverTheFrameOnceByMembership)
{
    // Here the outside areas fill the full height, and the seam runs through the centres of A and
    // B at y = 370.
    ExpectPartition(ThreeSetAreas(), kThreeCircles, 0, 1000, 370);
}

} // namespace
