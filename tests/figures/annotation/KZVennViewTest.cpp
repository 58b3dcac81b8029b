#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigVenn.h"
#include "figures/annotation/TextRegistration.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/model/GADShapeTestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// The Venn tools driven through the view.
class KZVennViewTest : public kztest::ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        kztest::LoadDocumentPreferences({RegisterLinePreferences, RegisterCirclePreferences,
                                         RegisterNormalCurvePreferences, RegisterTextPreferences});
    }
};

TEST_F(KZVennViewTest, ADragMakesOneDiagramAsOneUndoStepAndAClickSelectsTheWhole)
{
    UseTool(KZFigVenn3::kTypeId);
    const int before = Transactions();
    Drag(1000, 9000, 9000, 2000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto *venn = dynamic_cast<KZFigVenn3 *>(doc->GetFigureAt(0));
    ASSERT_NE(venn, nullptr);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_EQ(venn->GetMemberCount(), 35);
    EXPECT_TRUE(kztest::PointNear(venn->GetControlPoints().GetPoint(2), {9000, 2000}, 1));
    // Circle A's first corner, placed in the frame the drag spans.
    const KZPoint corner = venn->GetMembers()[9]->GetControlPoints().GetPoint(0);
    EXPECT_TRUE(kztest::PointNear(corner, {1000 + 8000 * 0.1, 9000 - 7000 * 0.12}, 1));

    UseTool(kztest::kSelectTool);
    Click(5000, 5500);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_EQ(doc->GetFirstSelected(), venn);
}

} // namespace
