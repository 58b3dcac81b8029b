/*
 * Checks how a mouse position picks an attraction point, how a stored link finds its figures
 * again, and which hint is drawn for a chosen point. Candidates score by strength and distance; a
 * search carries the best result and score on from list to list, so the order of searching settles
 * ties. GADCandidateSpots is built from such a list, shares its indices and must choose the same
 * candidate, which is tested by running both searches side by side. The hint tests draw into an
 * image under shared model settings that are reset around each test.
 */
#include "tests/model/AttractionTestKinds.h"

#include "model/GADAttractedPointArray.h"
#include "model/GADCandidateSpots.h"
#include "model/GADRelationshipArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "tests/model/GADShapeTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using kztest::LineFigure;
using kztest::PointNear;

namespace {

// The name repeats the strength as text, so that comparing names can tell copied candidates apart.
GADAttractedPoint Candidate(double x, double y, int strength, KZFigure *figure = nullptr)
{
    GADAttractedPoint point;
    point.position = KZPoint(x, y);
    point.strength = strength;
    point.firstFigure = figure;
    point.name = QString::number(strength);
    return point;
}

// The score is strength squared / (distance squared + 0.05). The small term keeps it finite right
// on the candidate, where strength 300 gives 90000 / 0.05 = 1800000; 100 units away it has fallen
// to about 9.
TEST(GADAttractedPointTest, ScoreFallsWithTheSquaredDistance)
{
    struct Case
    {
        int strength;
        double dx;
        double dy;
        double score;
    } const cases[] = {
        {300, 0, 0, 1800000.0},            // 300 x 300 / 0.05
        {300, 100, 0, 90000.0 / 10000.05}, // about 9
        {300, 60, 80, 90000.0 / 10000.05}, // the same distance in another direction
        {100, 0, 0, 200000.0},
        {0, 0, 0, 0.0},
        {0, 5, 5, 0.0},
    };
    for (const Case &c : cases) {
        const GADAttractedPoint point = Candidate(1000, 2000, c.strength);
        EXPECT_DOUBLE_EQ(point.AttractionStrength(1000 + c.dx, 2000 + c.dy), c.score)
            << c.strength << " at (" << c.dx << ", " << c.dy << ")";
    }
    EXPECT_NEAR(Candidate(0, 0, 300).AttractionStrength(100, 0), 9.0, 1e-4);
}

TEST(GADAttractedPointTest, StrongestCandidateKeepsTheFirstOfEqualScores)
{
    GADAttractedPointArray first;
    first.Add(Candidate(10, 0, 200));
    first.Add(Candidate(-10, 0, 200)); // the same score at the origin
    first.Add(Candidate(500, 0, 300));
    GADAttractedPointArray second;
    second.Add(Candidate(0, 10, 200)); // equal again, in a later list

    // result and best go into and out of each search. A candidate has to beat best, not equal it,
    // so (-10, 0) and the second list's (0, 10), both at 40000 / 100.05, leave (10, 0) in place.
    GADAttractedPoint result;
    double best = 0.0;
    first.FindStrongestAttraction({0, 0}, result, best, nullptr);
    second.FindStrongestAttraction({0, 0}, result, best, nullptr);
    EXPECT_TRUE(PointNear(result.position, {10, 0}));
    EXPECT_DOUBLE_EQ(best, 40000.0 / 100.05);

    // A stronger one later does win.
    second.Add(Candidate(0, 1, 200));
    second.FindStrongestAttraction({0, 0}, result, best, nullptr);
    EXPECT_TRUE(PointNear(result.position, {0, 1}));
}

TEST(GADAttractedPointTest, ExcludedFigureNeverWinsAndAnEmptyListChangesNothing)
{
    KZFigure moving;
    KZFigure other;
    GADAttractedPointArray points;
    points.Add(Candidate(0, 0, 370, &moving));
    points.Add(Candidate(400, 0, 40, &other));

    // Filled with recognisable values, so a search that failed to write its result would show.
    GADAttractedPoint result = Candidate(7, 7, 1);
    double best = 0.0;
    // The excluded figure's candidate lies right under the mouse and is the stronger one; without
    // the exclusion it would beat the other's 1600 / 160000.05, about 0.01.
    points.FindStrongestAttraction({0, 0}, result, best, &moving);
    EXPECT_EQ(result.firstFigure, &other);

    result = Candidate(7, 7, 1);
    best = 0.0;
    points.FindStrongestAttraction({0, 0}, result, best, nullptr);
    EXPECT_EQ(result.firstFigure, &moving);

    GADAttractedPointArray empty;
    const double before = best;
    empty.FindStrongestAttraction({0, 0}, result, best, nullptr);
    EXPECT_EQ(best, before);
    EXPECT_EQ(result.firstFigure, &moving);
    // Strength 0 scores nothing, so nothing wins over an empty best.
    GADAttractedPointArray off;
    off.Add(Candidate(0, 0, 0));
    GADAttractedPoint untouched;
    double none = 0.0;
    off.FindStrongestAttraction({0, 0}, untouched, none, nullptr);
    EXPECT_EQ(untouched.strength, 0);
    EXPECT_EQ(none, 0.0);
}

// The compact copy beside a list must choose as the list itself does: the first of equal
// scores, never the excluded figure's, and nothing switched off.
TEST(GADAttractedPointTest, CandidateSpotsChooseAsTheirList)
{
    KZFigure moving;
    KZFigure other;
    GADAttractedPointArray points;
    points.Add(Candidate(0, 0, 370, &moving));
    points.Add(Candidate(100, 0, 200, &other));
    points.Add(Candidate(-100, 0, 200, &other)); // ties the one before from the origin
    points.Add(Candidate(500, 500, 300));
    points.Add(Candidate(0, 5, 0));
    GADCandidateSpots spots;
    spots.Build(points);

    // Runs both searches from the same starting score. The spots answer with an index into the
    // list they were built from, or -1 when nothing beats the start; in that case the list search
    // must have left its fresh result at strength 0.
    const auto same = [&](const KZPoint &mouse, const KZFigure *excluded, double start) {
        GADAttractedPoint listed;
        double listBest = start;
        points.FindStrongestAttraction(mouse, listed, listBest, excluded);
        double spotBest = start;
        const int i = spots.FindStrongest(mouse, spotBest, excluded);
        EXPECT_EQ(spotBest, listBest);
        if (i < 0)
            EXPECT_EQ(listed.strength, 0);
        else
            EXPECT_EQ(points[i].position, listed.position);
        return i;
    };
    const KZPoint mice[] = {{0, 0}, {0, 100}, {90, 10}, {480, 520}, {-5000, 0}};
    for (const KZPoint &mouse : mice) {
        for (const KZFigure *excluded :
             {static_cast<const KZFigure *>(nullptr), static_cast<const KZFigure *>(&moving)}) {
            same(mouse, excluded, 0.0);
            // Strength 200 at 100 units scores about 4, so a start of 50 makes both searches
            // refuse candidates that win from 0.
            same(mouse, excluded, 50.0);
        }
    }
    // Candidates 1 and 2 tie from the origin and from (0, 100), and the lower index wins. The
    // start of 1e12 is above the highest score possible here, 370 x 370 / 0.05 = 2738000.
    EXPECT_EQ(same({0, 0}, &moving, 0.0), 1);
    EXPECT_EQ(same({0, 100}, &moving, 0.0), 1);
    EXPECT_EQ(same({0, 0}, nullptr, 1e12), -1);

    // The strength has to become 0 in the list and in the copy alike, or the two searches would
    // part.
    spots.SwitchOff(points, 0);
    EXPECT_EQ(points[0].strength, 0);
    EXPECT_EQ(spots[0].strength, 0);
    for (const KZPoint &mouse : mice)
        same(mouse, nullptr, 0.0);
}

// Over lists long enough to be gridded: clusters of equal candidates on shared places (ties),
// a few far outliers, strengths of every family, candidates switched off and an excluded
// figure; searched from inside, between and far outside the clusters, with and without a best
// to beat. The grid must choose exactly as the pass over the list.
TEST(GADAttractedPointTest, GriddedSpotsChooseAsTheirList)
{
    KZFigure excluded;
    KZFigure other;
    // A fixed seed, so that a failing case comes back on the next run.
    std::mt19937 random(41);
    std::uniform_real_distribution<double> page(0, 30000);
    std::uniform_real_distribution<double> jitter(-300, 300);
    std::uniform_int_distribution<int> strength(0, 370);
    struct Case
    {
        const char *name;
        int count;
        bool outliers;
    } const cases[] = {
        {"just gridded", 130, false},
        {"clustered", 3000, false},
        {"with outliers", 3000, true},
    };
    for (const Case &c : cases) {
        GADAttractedPointArray points;
        std::vector<KZPoint> centres;
        for (int k = 0; k < 40; ++k)
            centres.emplace_back(page(random), page(random));
        for (int i = 0; i < c.count; ++i) {
            // The candidates go round the 40 centres in turn, which spreads the clusters through
            // the list instead of storing them one after another.
            const KZPoint &centre = centres[size_t(i) % centres.size()];
            // Every fifth candidate repeats the one before: same place, same strength.
            if (i % 5 == 4) {
                // The twin keeps place, strength and name but may get the other figure, so
                // excluding a figure can leave an equal candidate as the winner.
                GADAttractedPoint twin = points[i - 1];
                twin.firstFigure = i % 2 ? &excluded : &other;
                points.Add(twin);
                continue;
            }
            KZPoint p(std::round(centre.x + jitter(random)), std::round(centre.y + jitter(random)));
            // Coordinates up to 1e9 against a page of 30000 stretch the covered area, so equal
            // cells over it would crowd the clusters into very few of them.
            if (c.outliers && i % 97 == 0)
                p = KZPoint(i % 2 ? 4e7 : -3e6, i % 3 ? 1e9 : -20);
            points.Add(Candidate(p.x, p.y, strength(random), i % 3 ? &other : &excluded));
        }
        GADCandidateSpots spots;
        spots.Build(points);

        // The first two positions lie beyond even the outliers, so the search has to start from
        // outside the covered area.
        std::vector<KZPoint> mice = {{-1e8, -1e8}, {1e12, 5}, {15000, 15000}};
        for (const KZPoint &centre : centres)
            mice.push_back(centre);
        for (int k = 0; k < 40; ++k)
            mice.emplace_back(page(random), page(random));
        for (int k = 0; k < 60; ++k) // exactly on candidates, which ties with their twins
            mice.push_back(points[k * 7 % c.count].position);
        // ASSERT_ returns from this lambda and not from the test, so the lambda has to return
        // void, and the second comparison runs even if the first one fails.
        const auto compare = [&](const char *when) {
            for (const KZPoint &mouse : mice) {
                for (const KZFigure *ex : {static_cast<const KZFigure *>(nullptr),
                                           static_cast<const KZFigure *>(&excluded)}) {
                    // A best of 1e5 can be beaten only from about one unit away or nearer, as 370
                    // x 370 / 1.05 is about 130000. That tests the answer for no winner in the
                    // middle of a cluster, too.
                    for (const double start : {0.0, 5.0, 1e5}) {
                        GADAttractedPoint listed;
                        double listBest = start;
                        points.FindStrongestAttraction(mouse, listed, listBest, ex);
                        double spotBest = start;
                        const int i = spots.FindStrongest(mouse, spotBest, ex);
                        SCOPED_TRACE(testing::Message() << c.name << ", " << when << ", mouse "
                                                        << mouse.x << ", " << mouse.y);
                        // Exact equality is meant: scores that differed in the last digit could
                        // settle a near tie differently in the two searches.
                        ASSERT_EQ(spotBest, listBest);
                        if (i < 0) {
                            ASSERT_EQ(listed.strength, 0);
                        } else {
                            // The very candidate: the list copied it, name and figure too.
                            ASSERT_EQ(points[i].position, listed.position);
                            ASSERT_EQ(points[i].firstFigure, listed.firstFigure);
                            ASSERT_EQ(points[i].name, listed.name);
                        }
                    }
                }
            }
        };
        compare("as built");
        // Build is not called again, so the spots already built have to pass over the candidates
        // switched off here.
        for (int i = 0; i < c.count; i += 3)
            spots.SwitchOff(points, i);
        compare("a third switched off");

        // The candidates at a place, in list order, switched off ones left out.
        for (int k = 0; k < 20; ++k) {
            const KZPoint at = points[k * 11 % c.count].position;
            // Worked out by exact comparison of positions, in rising index order. Candidates given
            // strength 0 at random are left out as well, and the list may be empty if none at the
            // place is left.
            std::vector<int> expected;
            for (int i = 0; i < c.count; ++i) {
                if (points[i].strength > 0 && points[i].position == at)
                    expected.push_back(i);
            }
            EXPECT_EQ(spots.FindAt(at), expected) << c.name;
        }
    }
}

// Gives each test its own factory, so figures registered in one test can't be found in another.
class GADPointLinkLookupTest : public ::testing::Test
{
protected:
    GADFactory m_factory;
};

TEST_F(GADPointLinkLookupTest, LinksFindTheirFiguresAndPartShapesThroughTheTable)
{
    auto *line = new LineFigure;
    m_factory.RegisterFigure(line);
    line->SetEnds({0, 0}, {100, 0});
    auto *plain = new KZFigure;
    m_factory.RegisterFigure(plain);
    plain->SetNoAttraction(true);

    KZPointLink link;
    EXPECT_EQ(link.GetFirstFigure(m_factory), nullptr);
    EXPECT_EQ(link.GetFirstPartShape(m_factory), nullptr);
    // The link holds ids, not pointers, and each lookup goes through the factory it is given. The
    // id 999 belongs to no figure registered here and so yields null.
    link.firstId = line->GetId();
    link.secondId = plain->GetId();
    link.ownerId = 999;
    EXPECT_EQ(link.GetFirstFigure(m_factory), line);
    EXPECT_EQ(link.GetSecondFigure(m_factory), plain);
    EXPECT_EQ(link.GetOwnerFigure(m_factory), nullptr);

    const std::unique_ptr<GADBase> shape = link.GetFirstPartShape(m_factory);
    ASSERT_NE(shape, nullptr);
    // An ASSERT, because the cast below is valid only if the shape really is a line.
    ASSERT_EQ(shape->shapeKind, GADSHAPE_LINE);
    EXPECT_TRUE(PointNear(static_cast<const GADLine &>(*shape).p2, {100, 0}));
    // A figure taking no part in intersections gives no shape.
    EXPECT_EQ(link.GetSecondPartShape(m_factory), nullptr);
}

// Hints drawn into an image at one logical unit per pixel, y down.
class GADRelationHintTest : public ::testing::Test
{
protected:
    // Resets before the test as well as after it: the settings are shared by the whole program,
    // and a marker radius worked out by an earlier drawing would otherwise be carried over.
    void SetUp() override
    {
        ResetModelSettings();
        ModelSettings().attractedColour = KZRGB(255, 0, 0);
        m_image.fill(Qt::white);
    }
    void TearDown() override { ResetModelSettings(); }

    // Counts pixels that are no longer white, so the image has to be filled with white before the
    // drawing.
    int ChangedPixels() const
    {
        int changed = 0;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                changed += m_image.pixel(x, y) != qRgb(255, 255, 255);
        return changed;
    }

    QImage m_image{200, 200, QImage::Format_RGB32};
};

TEST_F(GADRelationHintTest, KindsWithoutHintDrawNothingOrOnlyTheMarker)
{
    struct Case
    {
        int kind;
        bool marker;
    } const cases[] = {{0, false},
                       {39, false},
                       {KZAK_FIGURE_AND_GUIDE, false},
                       {KZAK_END_OF_LINE, true},
                       {KZAK_GRID_POINT, true}};
    for (const Case &c : cases) {
        m_image.fill(Qt::white);
        {
            KZDC dc(&m_image);
            GADAttractedPoint point = Candidate(100, 100, 300);
            point.attractionKind = c.kind;
            // True comes back even for the kinds that draw nothing, so the return value doesn't
            // tell whether a hint was made.
            EXPECT_TRUE(point.DrawRelationHint(dc, 1.0));
        }
        // The marker must be there exactly when the case expects it; for the other kinds the pixel
        // count shows that nothing was drawn elsewhere either.
        EXPECT_EQ(m_image.pixel(100, 100) == qRgb(255, 0, 0), c.marker) << c.kind;
        if (!c.marker) {
            EXPECT_EQ(ChangedPixels(), 0) << c.kind;
        }
    }
}

TEST_F(GADRelationHintTest, IntersectionHighlightsBothFiguresInTheAttractedColour)
{
    LineFigure first;
    LineFigure second;
    GADAttractedPoint point = Candidate(50, 50, 300);
    point.attractionKind = KZAK_INTERSECTION;
    point.firstFigure = &first;
    point.secondFigure = &second;
    {
        KZDC dc(&m_image);
        point.DrawRelationHint(dc, 1.0);
    }
    // Comparing the whole list shows that each figure was drawn exactly once, and in this mode.
    EXPECT_EQ(first.drawnModes, std::vector<int>{kzDrawSingleColour});
    EXPECT_EQ(second.drawnModes, std::vector<int>{kzDrawSingleColour});
    // Drawing modes last one drawing.
    EXPECT_EQ(first.GetDrawMode(), kzDrawNormal);
    EXPECT_EQ(m_image.pixel(50, 50), qRgb(255, 0, 0));
}

TEST_F(GADRelationHintTest, MarkerRadiusIsWorkedOutOnceFromTheHandleSetting)
{
    ModelSettings().cpSize = 150;
    GADAttractedPoint point = Candidate(100, 100, 300);
    point.attractionKind = KZAK_END_OF_LINE;
    {
        KZDC dc(&m_image);
        point.DrawRelationHint(dc, 1.0);
    }
    // 15000 device units over 150.
    EXPECT_EQ(ModelSettings().markerRadius, 100);
    // A size of 75 would give 15000 / 75 = 200, but the radius already stored in the settings is
    // kept for the second drawing.
    ModelSettings().cpSize = 75;
    {
        KZDC dc(&m_image);
        point.DrawRelationHint(dc, 1.0);
    }
    EXPECT_EQ(ModelSettings().markerRadius, 100);
}

} // namespace
