#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigAngleMark.h"
#include "tests/view/ViewTestSupport.h"

#include <numbers>

namespace {

// The angle tools driven through the view, over a horizontal and a 45-degree segment that
// cross at (4000, 4000).
class KZAngleMarkViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        AddLine(KZPoint(1000, 4000), KZPoint(9000, 4000));
        AddLine(KZPoint(1000, 1000), KZPoint(9000, 9000));
    }

    KZFigAngleMark *Mark() const
    {
        for (int i = 0; i < doc->GetFigureCount(); ++i)
            if (auto *mark = dynamic_cast<KZFigAngleMark *>(doc->GetFigureAt(i)))
                return mark;
        return nullptr;
    }
};

TEST_F(KZAngleMarkViewTest, ADragFromOneSegmentToTheOtherMarksTheAngleBetween)
{
    UseTool(KZFigAngleMark::kTypeId);
    // Released off the grid: for an angle mark a grid point wins over the segment under it.
    Drag(7000, 4000, 6130, 6130);
    KZFigAngleMark *mark = Mark();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsValid());
    EXPECT_TRUE(mark->IsDrawable());
    EXPECT_NEAR(mark->GetAngleSize(), std::numbers::pi / 4, 1e-6);
}

TEST_F(KZAngleMarkViewTest, APressAtTheCrossingMarksTheAngleThere)
{
    UseTool(KZFigAngleMark::kCrossingTool);
    Click(4300, 4100);
    KZFigAngleMark *mark = Mark();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsValid());
    EXPECT_TRUE(mark->IsDrawable());
    EXPECT_TRUE(PointDistance(mark->GetControlPoints().GetPoint(0), KZPoint(4000, 4000)) < 1);
}

} // namespace
