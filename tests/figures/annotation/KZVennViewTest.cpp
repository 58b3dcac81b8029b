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

// The label arcs lie outside the diagram's frame: moving the diagram must repaint them where
// they were and where they go.
TEST_F(KZVennViewTest, PartialRepaintsOfAMovedDiagramShowItsLabelArcsAsAFullRepaintDoes)
{
    UseTool(KZFigVenn2::kTypeId);
    Drag(4000, 22000, 12000, 16000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto *venn = static_cast<KZFigVenn2 *>(doc->GetFigureAt(0));
    venn->GetVennData().texts[KZEditDataVenn2::kLabelA] = QStringLiteral("A");
    venn->GetVennData().texts[KZEditDataVenn2::kLabelB] = QStringLiteral("B");
    UseTool(kztest::kSelectTool);

    QImage window(view->viewport()->size(), QImage::Format_RGB32);
    const auto paintPending = [&] {
        KZDC dc(&window);
        view->PaintWindow(dc, view->GetPendingRegion());
    };
    view->RepaintNow();
    paintPending();
    Click(8000, 17500);
    ASSERT_EQ(doc->GetFirstSelected(), venn);
    paintPending();
    view->OnLButtonDown(Qt::ControlModifier, Device(8000, 17500));
    for (int i = 1; i <= 3; ++i) {
        view->OnMouseMove(Qt::ControlModifier, Device(8000 + i * 900, 17500 - i * 700));
        paintPending();
        EXPECT_EQ(DifferingFromFull(window), 0) << "moving " << i;
    }
    view->OnLButtonUp(Qt::ControlModifier, Device(10700, 15400));
    paintPending();
    EXPECT_EQ(DifferingFromFull(window), 0) << "released";
}

} // namespace
