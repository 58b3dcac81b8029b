/*
 * Drives the tree tool through a view: a drag makes one group figure, and the answer to its
 * properties dialog decides whether it stays a group or falls apart into its lines. SetUp replaces
 * both dialogs with handlers, one supplying the branch description and one returning the fixture's
 * current answer. The handlers sit in a process-wide table, so TearDown has to reset it.
 */
#include "figures/annotation/KZFigTreeDiagram.h"
#include "figures/geometry/KZFigLine.h"
#include "model/KZPropertyEditors.h"
#include "tests/figures/annotation/DiagramViewSupport.h"
#include "tests/model/GADShapeTestSupport.h"

namespace {

using Kind = KZPropertyEditors::KindDialog;

// The tree tool through the view, with its two dialogs answered by the test.
class KZTreeDiagramViewTest : public kztest::DiagramViewTest
{
protected:
    void SetUp() override
    {
        DiagramViewTest::SetUp();
        KZPropertyEditors::Instance().RegisterKindDialog(
            KZFigTreeDiagram::kTypeId, Kind::Creation, [](KZFigure &figure) {
                dynamic_cast<KZFigTreeDiagram &>(figure).Settings().description =
                    QStringLiteral("2,2");
                return int(kzIDOK);
            });
        // The handler captures the fixture and reads answer at each call, so a test can change the
        // reply between two commands.
        KZPropertyEditors::Instance().RegisterKindDialog(
            KZFigTreeDiagram::kTypeId, Kind::Properties, [this](KZFigure &) { return answer; });
    }
    void TearDown() override
    {
        KZPropertyEditors::ResetForTesting();
        DiagramViewTest::TearDown();
    }

    int answer = kzIDOK;
};

TEST_F(KZTreeDiagramViewTest, ADragBuildsTheTreeAndItsPropertiesUngroupIt)
{
    UseTool(KZFigTreeDiagram::kTypeId);
    Drag(1000, 9000, 11000, 3000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto *tree = dynamic_cast<KZFigTreeDiagram *>(doc->GetFigureAt(0));
    ASSERT_NE(tree, nullptr);
    // "2,2" gives 2 + 4 = 6 branches, and each is a sloping line plus its continuation, hence 12
    // members.
    ASSERT_EQ(tree->GetMemberCount(), 12);
    // The root sits in the middle of the press side; band 0 is on the side of the press. The
    // last two lines are the root's second branch and its continuation.
    const KZPoint root = tree->GetMembers().at(10)->GetControlPoints().GetPoint(0);
    EXPECT_TRUE(kztest::PointNear(root, {1000, 6000}, 0.5));
    const KZPoint first = tree->GetMembers().front()->GetControlPoints().GetPoint(1);
    // Each of the two levels is 5000 wide and the slope takes 0.7 of it, so x is 9500. Four leaves
    // share the height of 6000, and band 0 has its middle 750 from the press side, so y is 8250.
    EXPECT_TRUE(kztest::PointNear(first, {1000 + 5000 + 0.7 * 5000, 9000 - 6000 / 8.0}, 0.5));

    UseTool(kztest::kSelectTool);
    doc->AddToSelection(tree);
    answer = kzIDCANCEL;
    view->OnCommand(kzCmdEditProperties);
    EXPECT_EQ(doc->GetFigureCount(), 1);

    doc->ClearSelection();
    doc->AddToSelection(tree);
    answer = kzIDOK;
    view->OnCommand(kzCmdEditProperties);
    // The tree pointer must not be used from here on, since its lines now stand in the document in
    // its place.
    ASSERT_EQ(doc->GetFigureCount(), 12);
    for (int i = 0; i < doc->GetFigureCount(); ++i) {
        EXPECT_NE(dynamic_cast<KZFigLine *>(doc->GetFigureAt(i)), nullptr);
        EXPECT_EQ(doc->GetFigureAt(i)->GetGroupCount(), 0);
    }
    EXPECT_TRUE(
        kztest::PointNear(doc->GetFigureAt(10)->GetControlPoints().GetPoint(0), {1000, 6000}, 0.5));
}

} // namespace
