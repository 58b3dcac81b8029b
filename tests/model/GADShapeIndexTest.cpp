/*
 * Compares the answers of a spatial index over bounding boxes with answers found by going through
 * the boxes one by one. The fixture fills a list with 400 random finite boxes and two unbounded
 * ones and builds the index from it, and a box is known afterwards by its position in that list.
 * Box questions must match exactly, while segment and circle questions may return extra boxes but
 * must not miss one that is crossed.
 */
#include "model/GADShapeIndex.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A true result is certain, since a sample lies in or on the box, so the tests rely on that
// direction only.
bool SegmentMeetsBox(const KZPoint &a, const KZPoint &b, const GADBounds &box)
{
    // Dense sampling is enough to find every box a segment passes through.
    for (int i = 0; i <= 4000; ++i) {
        const double t = i / 4000.0;
        const double x = a.x + (b.x - a.x) * t;
        const double y = a.y + (b.y - a.y) * t;
        if (x >= box.minX && x <= box.maxX && y >= box.minY && y <= box.maxY)
            return true;
    }
    return false;
}

class GADShapeIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed seed gives the same boxes on every run of a build, so a failure can be
        // repeated.
        std::mt19937 random(3);
        std::uniform_real_distribution<double> place(0, 30000);
        std::uniform_real_distribution<double> size(0, 2000);
        for (int i = 0; i < 400; ++i) {
            GADBounds box;
            const KZPoint corner(place(random), place(random));
            box.Include(corner);
            box.Include(corner + KZVector(size(random), size(random)));
            m_boxes.push_back(box);
        }
        m_boxes.push_back(GADBounds()); // a shape of unknown reach
        // One infinite side is enough to count as unknown: box 401 ends at x = 10 and is still
        // expected for a question that starts at x = 10000.
        m_boxes.push_back({-GADBounds::kInfinity, 0, 10, 10});
        m_index.Build(m_boxes);
    }

    std::vector<GADBounds> m_boxes;
    GADShapeIndex m_index;
};

TEST_F(GADShapeIndexTest, BoxQuestionsFindExactlyTheMeetingBoxesAndTheUnknownOnes)
{
    const GADBounds query{10000, 10000, 13000, 11000};
    std::vector<int> expected;
    for (int i = 0; i < int(m_boxes.size()); ++i) {
        if (query.Meets(m_boxes[size_t(i)], 1.0) || i >= 400)
            expected.push_back(i);
    }
    // Comparing whole vectors also demands ascending order and no duplicates.
    EXPECT_EQ(m_index.NearBox(query, 1.0), expected);
    // An empty question box could meet anything.
    EXPECT_EQ(m_index.NearBox(GADBounds(), 1.0).size(), m_boxes.size());
}

TEST_F(GADShapeIndexTest, GuideQuestionsMissNoBoxTheGuidePassesThrough)
{
    struct Segment
    {
        KZPoint a, b;
    } const segments[] = {
        {{-60000, -55000}, {60000, 65000}},
        {{15000, -60000}, {15000, 60000}},
        {{-60000, 20000}, {60000, 20000}},
        {{100, 29000}, {29000, 100}},
    };
    for (const Segment &s : segments) {
        const std::vector<int> found = m_index.NearSegment(s.a, s.b, 10.0);
        // The binary searches below are valid only on a sorted answer.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        for (int i = 0; i < 400; ++i) {
            if (SegmentMeetsBox(s.a, s.b, m_boxes[size_t(i)])) {
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << i;
            }
        }
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), 400));
        // The answer is much smaller than the whole list.
        EXPECT_LT(found.size(), m_boxes.size() / 2);
    }

    const KZPoint centre(15000, 15000);
    const std::vector<int> ring = m_index.NearCircle(centre, 5000, 10.0);
    for (int i = 0; i < 400; ++i) {
        const GADBounds &box = m_boxes[size_t(i)];
        bool inside = false;
        bool outside = false;
        for (const KZPoint &corner : {KZPoint(box.minX, box.minY), KZPoint(box.maxX, box.minY),
                                      KZPoint(box.minX, box.maxY), KZPoint(box.maxX, box.maxY)})
            (PointDistance(corner, centre) < 5000 ? inside : outside) = true;
        // Corners on both sides of the circle prove that it crosses the box. Corners all on one
        // side prove nothing, so such boxes are not checked.
        if (inside && outside) {
            EXPECT_TRUE(std::binary_search(ring.begin(), ring.end(), i)) << i;
        }
    }
}

} // namespace
