/*
 * Tests the lists that collect attraction candidates and guide shapes, and what a figure puts into
 * them. The first two tests drive the lists alone: adding, indexing, emptying, and who holds a
 * guide's shape. The fixture then registers two parallel segments with a factory, which gives them
 * ids, and the tests after it let a figure append snap points, points derived from an outside
 * point, guides and geometry records. Entries are expected to name the figure they came from, so
 * that a link can be made from them later.
 */
#include "tests/model/KZFigureTestKinds.h"

#include "tests/model/GADShapeTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kztest::PointNear;
using kztest::TestSegment;

namespace {

GADAttractedPoint Candidate(double x, int strength)
{
    GADAttractedPoint point;
    point.position = KZPoint(x, 0);
    point.strength = strength;
    point.name = QStringLiteral("End point");
    return point;
}

TEST(GADAttractedPointArrayTest, AddsCopiesAndEmptiesCompletely)
{
    GADAttractedPointArray points;
    // Strengths run from 100 to 105, so finding 105 at index 5 shows that order and values both
    // survive the growth of the list.
    for (int i = 0; i < 6; ++i)
        points.Add(Candidate(i, 100 + i));
    EXPECT_EQ(points.GetCount(), 6);
    EXPECT_EQ(points[5].strength, 105);
    EXPECT_EQ(points[2].name, QStringLiteral("End point"));
    int visited = 0;
    for (const GADAttractedPoint &point : points)
        visited += point.strength > 0;
    EXPECT_EQ(visited, 6);

    points.RemoveAll();
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_THROW(points[0], std::out_of_range);
    EXPECT_EQ(points.begin(), points.end());
    // Filling restarts at index 0. Index 1 held an entry before the list was emptied, so the throw
    // below shows that the range check uses the current count.
    points.Add(Candidate(9, 1));
    EXPECT_EQ(points.GetCount(), 1);
    EXPECT_THROW(points[1], std::out_of_range);
}

TEST(GADRelationshipArrayTest, EntriesOwnTheirGuides)
{
    GADRelationshipArray guides;
    {
        // The scope ends before the list is read, so the checks after it only work if the list
        // itself keeps the shape alive.
        GADRelationship guide;
        guide.shape = std::make_unique<GADLine>(KZPoint(0, 0), KZPoint(10, 0));
        guide.name = QStringLiteral("Parallel to line");
        guide.strength = 150;
        guides.Add(guide);
        // The caller keeps its fields, but not the guide, which the list now holds.
        EXPECT_EQ(guide.shape, nullptr);
        EXPECT_EQ(guide.name, QStringLiteral("Parallel to line"));
    }
    ASSERT_EQ(guides.GetCount(), 1);
    const auto *line = dynamic_cast<const GADLine *>(guides[0].shape.get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(PointNear(line->p2, {10, 0}));
    EXPECT_EQ(guides[0].strength, 150);

    // A copy has a guide of its own.
    GADRelationship copy = guides[0];
    ASSERT_NE(copy.shape, nullptr);
    EXPECT_NE(copy.shape.get(), guides[0].shape.get());
    EXPECT_EQ(copy.shape->shapeKind, GADSHAPE_LINE);

    guides.RemoveAll();
    EXPECT_EQ(guides.GetCount(), 0);
    EXPECT_THROW(guides[0], std::out_of_range);
}

class KZFigureAttractionTest : public ::testing::Test
{
protected:
    KZFigureAttractionTest()
    {
        // The figures are handed to the factory and the fixture never deletes them itself.
        // Registration comes first so that the ids compared in the tests exist.
        m_factory.RegisterFigure(m_figure);
        m_factory.RegisterFigure(m_other);
        m_figure->SetEnds({0, 0}, {100, 0});
        m_other->SetEnds({0, 50}, {100, 50});
    }

    GADFactory m_factory;
    TestSegment *m_figure = new TestSegment;
    TestSegment *m_other = new TestSegment;
};

TEST_F(KZFigureAttractionTest, SnapPointsAreTaggedWithTheFigureAndTheirIndex)
{
    GADAttractedPointArray points;
    // An entry already in the list moves the figure's points to indexes 1 and 2. Their choice must
    // still be 0 and 1, because it numbers the snap points within the figure and not within the
    // list.
    points.Add(Candidate(-1, 1));
    m_figure->AddSnapPoints(points, 4);
    ASSERT_EQ(points.GetCount(), 3);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(points[i].firstFigure, m_figure);
        EXPECT_EQ(points[i].link.firstId, m_figure->GetId());
        EXPECT_EQ(points[i].link.choice, i - 1);
        EXPECT_EQ(points[i].strength, 4);
    }
    EXPECT_TRUE(PointNear(points[2].position, {100, 0}));
    // The figure's own list holds the same, for links locked to a snap point.
    EXPECT_EQ(m_figure->GetOwnPoints().GetCount(), 2);
    EXPECT_EQ(m_figure->GetOwnPoints()[1].link.choice, 1);

    // Rebuilding replaces the own list instead of adding to it, so the count stays at 2, and the
    // strength goes from the 4 passed above to 1.
    m_figure->RebuildOwnSnapPoints();
    EXPECT_EQ(m_figure->GetOwnPoints().GetCount(), 2);
    EXPECT_EQ(m_figure->GetOwnPoints()[0].strength, 1);
}

TEST_F(KZFigureAttractionTest, PointsFromAnOutsidePointCarryTheFigure)
{
    GADAttractedPointArray points;
    // The nearest place to (30, 20) on the segment from (0, 0) to (100, 0) is straight below it,
    // at (30, 0).
    m_figure->AddPointsFromExternalPoint({30, 20}, points, m_other, 1);
    ASSERT_EQ(points.GetCount(), 1);
    EXPECT_TRUE(PointNear(points[0].position, {30, 0}));
    EXPECT_EQ(points[0].firstFigure, m_figure);
    EXPECT_EQ(points[0].secondFigure, nullptr);
    EXPECT_EQ(points[0].link.firstId, m_figure->GetId());
    EXPECT_EQ(points[0].tag, GADSHAPE_LINE); // the drawn figure's shape kind

    // Given itself as the drawn figure, the figure adds nothing, and the count stays at the one
    // entry from the first call.
    m_figure->AddPointsFromExternalPoint({30, 20}, points, m_figure, 1);
    EXPECT_EQ(points.GetCount(), 1);
}

TEST_F(KZFigureAttractionTest, GuidesCarryTheFigureAndNoneComeFromItself)
{
    GADRelationshipArray guides;
    m_figure->AddRelationships({5, 5}, guides, m_other, 1);
    ASSERT_EQ(guides.GetCount(), 1);
    EXPECT_EQ(guides[0].firstFigure, m_figure);
    EXPECT_EQ(guides[0].firstId, m_figure->GetId());
    EXPECT_EQ(guides[0].attractionKind, 6);
    ASSERT_NE(guides[0].shape, nullptr);

    m_figure->AddRelationships({5, 5}, guides, m_figure, 1);
    EXPECT_EQ(guides.GetCount(), 1);
}

TEST_F(KZFigureAttractionTest, GeometryRecordsUnlessAttractionIsOff)
{
    GADRelationshipArray shapes;
    m_figure->AddGeometryTo(shapes, 0);
    ASSERT_EQ(shapes.GetCount(), 1);
    EXPECT_EQ(shapes[0].firstFigure, m_figure);
    EXPECT_EQ(shapes[0].firstId, m_figure->GetId());
    EXPECT_EQ(shapes[0].shape->shapeKind, GADSHAPE_LINE);

    // The switch belongs to the single figure: the record already taken from m_figure stays, and
    // m_other adds none beside it.
    m_other->SetNoAttraction(true);
    m_other->AddGeometryTo(shapes, 0);
    EXPECT_EQ(shapes.GetCount(), 1);
}

TEST_F(KZFigureAttractionTest, PairPointsAreNeverFound)
{
    GADAttractedPointArray points;
    m_figure->AddPairPointsWith(m_other, points, 2);
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_EQ(m_figure->GetPairPoints().GetCount(), 0);
}

} // namespace
