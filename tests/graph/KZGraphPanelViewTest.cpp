/*
 * Drives a real view through repaints and a command, and watches when the constants panel and the
 * graph toolbar are visible. Visibility is brought up to date by painting, so each change of
 * selection or definition is followed by a repaint before it is checked.
 */
#include "tests/graph/GraphViewSupport.h"

#include "core/KZShellServices.h"
#include "document/KZConstantsPanel.h"
#include "graph/KZConstantControllerDlg.h"

#include <QDialog>

namespace {

using graphtest::Answer;

// The Constant window and the graph toolbar of a real view, as its paints show and hide them.
class GraphPanelViewTest : public graphtest::GraphToolsTest
{
protected:
    // The controller is installed before the view is created, so it is in place when the view sets
    // up its panel. TearDown removes the factory again for later tests.
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        KZConstantControllerDlg::Install();
        view = std::make_unique<KZP3View>(doc.get());
        view->resize(800, 600);
        view->OnInitialUpdate();
        shell = dynamic_cast<KZDefaultShellServices *>(&KZShellServices::Instance());
    }
    void TearDown() override
    {
        KZConstantsPanel::SetFactory(nullptr);
        GraphToolsTest::TearDown();
    }

    // A missing panel, or one that is not a widget, counts as hidden.
    bool PanelShown() const
    {
        const auto *panel = dynamic_cast<const QWidget *>(view->GetConstantsPanel());
        return panel != nullptr && panel->isVisible();
    }

    KZDefaultShellServices *shell = nullptr;
};

TEST_F(GraphPanelViewTest, PaintShowsThePanelForOneSelectedGraphUsingConstants)
{
    ASSERT_NE(view->GetConstantsPanel(), nullptr);
    Define(0, "y=a*x");
    ShowAndPaint();
    EXPECT_TRUE(PanelShown());
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->IsGraphToolbarShown());

    doc->ClearSelection();
    view->viewport()->repaint();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(shell->IsGraphToolbarShown());

    // Selected again but without a constant in its definition, the graph brings back the toolbar
    // and not the panel.
    doc->AddToSelection(graph);
    Define(0, "y=2x");
    view->viewport()->repaint();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(shell->IsGraphToolbarShown());
}

TEST_F(GraphPanelViewTest, EditPropertiesStopsTheAnimationAndHidesThePanelWhileOpen)
{
    Define(0, "y=a*x");
    graph->Engine().Data.Options.RightClickOnAxes.SetValue(false);
    ShowAndPaint();
    ASSERT_TRUE(PanelShown());
    view->StartConstantAnimation(50);
    ASSERT_TRUE(view->IsConstantAnimationRunning());

    // Both start as true, so the test fails if the dialog never opens.
    bool shownWhileOpen = true;
    bool runningWhileOpen = true;
    // The answer must be prepared before the command, which opens the dialog.
    Answer<QDialog>([&](QDialog &) {
        view->viewport()->repaint();
        shownWhileOpen = PanelShown();
        runningWhileOpen = view->IsConstantAnimationRunning();
    });
    view->OnCommand(kzCmdEditProperties);
    EXPECT_FALSE(shownWhileOpen);
    EXPECT_FALSE(runningWhileOpen);
    EXPECT_FALSE(view->IsConstantAnimationRunning());
    view->viewport()->repaint();
    EXPECT_TRUE(PanelShown());
}

} // namespace
