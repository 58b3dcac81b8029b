/*
 * Checks that a box-shaped figure, whose four corners are written straight into its control points
 * without a drawing tool, reports a hit box on those corners and is found by an attraction engine
 * searching a document that holds just that box.
 */
#include "tests/figures/geometry/GeometryTestSupport.h"

#include "figures/geometry/KZFigNoRotateRectBase.h"
#include "tests/model/GADShapeTestSupport.h"

namespace {

// A never-turned box as graphs and graph paper are, placed away from the origin.
class PlacedBox : public KZFigNoRotateRectBase
{
public:
    PlacedBox()
    {
        GetControlPoints().SetCount(kCorners);
        SetPointCount(kCorners);
        const KZPoint corners[] = {{3000, 3000}, {5000, 3000}, {5000, 4000}, {3000, 4000}};
        for (int i = 0; i < kCorners; ++i)
            GetControlPoints().GetPointRef(i) = corners[i];
        // Runs last, once the four slots exist and hold their corners, so that what the figure
        // derives comes from the final positions.
        Recalculate();
    }
};

class KZFigNoRotateRectBaseTest : public kztest::SnappingGeometryTest
{
protected:
    kztest::FigureListDocument m_document;
    GADAttractionEngine m_engine{m_document};
};

TEST_F(KZFigNoRotateRectBaseTest, TheDrawingsSearchFindsPointsOnTheBoxWhereItStands)
{
    PlacedBox box;
    m_document.figures = {&box};
    const GADBounds hitBox = box.GetHitBox();
    EXPECT_TRUE(kztest::PointNear(KZPoint(hitBox.minX, hitBox.minY), KZPoint(3000, 3000)));
    EXPECT_TRUE(kztest::PointNear(KZPoint(hitBox.maxX, hitBox.maxY), KZPoint(5000, 4000)));

    // Inside the filled box the point on it is the mouse itself.
    m_engine.RebuildGad();
    // Y 3010 is only 10 units from the edge at 3000, so a pull onto that edge would miss the
    // expected position.
    const GADAttractedPoint found =
        m_engine.FindAttractedPoint(4250, 3010, KZFigure::kMaxAttractionLevel, nullptr, false, 0);
    EXPECT_EQ(found.firstFigure, &box);
    EXPECT_EQ(found.attractionKind, KZAK_POINT_ON_FIGURE);
    EXPECT_TRUE(kztest::PointNear(found.position, KZPoint(4250, 3010), 1e-6));
}

} // namespace
