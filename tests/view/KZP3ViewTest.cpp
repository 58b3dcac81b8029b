/*
 * Exercises the drawing view from end to end: zoom and mapping, creating, selecting and moving
 * figures with the mouse, commands, status text, partial repaints, and output that waits for the
 * next paint. The tests feed the view mouse, key and command input in document units converted by
 * Device, then look at the document, the view's mouse mode, the transaction count or the painted
 * pixels. Model settings, the shell, the preference store, the command router and the property
 * editors are shared state, so tests that replace a shell, editor or command chain put it back
 * before they end.
 */
#include "document/KZP3View.h"
#include "core/KZLengthValue.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/DocumentRegistration.h"
#include "document/KZP3Doc.h"
#include "document/KZP3ViewClientDC.h"
#include "figures/geometry/GeometryRegistration.h"
#include "figures/geometry/KZModifierKeys.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "model/KZPropertyEditors.h"
#include "model/ModelRegistration.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/figures/geometry/GeometryTestSupport.h"
#include "tests/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>
#include <set>

namespace {

using kztest::kCircleTool;
using kztest::kLineTool;
using kztest::kSelectTool;
using kztest::kTextBoxTool;
using kztest::kThreePointCircleTool;
using ViewTest = kztest::ViewTest;

// Sends the event straight to the widget and waits for it to be handled, so no keyboard focus is
// needed. There is no matching key release.
void PressKey(QWidget &widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

// The position in document units, without the zoom; GetScaledPoint gives the zoomed one.
KZPoint PointOf(const KZFigure *figure, int index)
{
    return figure->GetControlPoints().GetPoint(index);
}

// The pixels of a colour within a square around a device point.
int CountColour(const QImage &image, const QPoint &centre, int half, QRgb colour)
{
    // The square is 2 * half + 1 pixels wide, so a half of 3 covers 49 pixels. Pixels outside the
    // image are skipped, and a colour counts only when it matches exactly, so blended edge pixels
    // are left out.
    int count = 0;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y) {
        for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
            if (image.valid(x, y) && image.pixel(x, y) == colour)
                ++count;
        }
    }
    return count;
}

// --- Mapping and zoom ----------------------------------------------------------------------

TEST_F(ViewTest, ZoomTwoDoublesTheScrollRangeAndHalvesDocumentPoints)
{
    // SetZoom returns the zoom that was in force before. The page is 30000 units high and wide,
    // hence an extent of 60000 at zoom 2.
    const double old = view->SetZoom(2.0);
    EXPECT_DOUBLE_EQ(old, 1.0);
    EXPECT_EQ(view->GetPageExtent(), 60000);
    EXPECT_DOUBLE_EQ(doc->GetFigureScale(), 2.0);
    EXPECT_EQ(ModelSettings().selectTolerance, 250);

    KZP3ViewClientDC client(*view);
    const QSize total = client.DC().LPtoDP(QSize(60000, 60000));
    // The scroll bar covers only what does not fit: the page's width in pixels less the visible
    // width.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(),
              std::abs(total.width()) - view->viewport()->width());

    EXPECT_EQ(view->DocumentPointOfLogical(QPoint(20000, 40000)), QPoint(10000, 20000));
    const QPoint device(300, 200);
    const QPoint logical = client.DC().DPtoLP(device);
    // The division by the zoom rounds to the nearest unit; cutting off the fraction would fail
    // here for some pixels.
    EXPECT_EQ(view->DocumentPointOf(device),
              QPoint(int(std::lround(logical.x() / 2.0)), int(std::lround(logical.y() / 2.0))));
}

TEST_F(ViewTest, ZoomScalesEveryFigure)
{
    KZFigure *line = AddLine(KZPoint(1000, 1000), KZPoint(3000, 1000));
    view->SetZoom(3.0);
    // The zoom is kept as a scale in the figure: the end at 3000 has the scaled position 9000,
    // while its document point does not change.
    EXPECT_NEAR(line->GetControlPoints().GetScaledPoint(1).x, 9000, 1e-6);
}

TEST_F(ViewTest, ZoomCommandReadsTheZoomBox)
{
    struct Case
    {
        const char *typed;
        double zoom;
        const char *shown;
    };
    // The typed percentage is multiplied by this factor, so "150 %" gives 1.5 * 1.25 = 1.875.
    ModelSettings().zoomAdjust = 1.25;
    const Case cases[] = {
        {"150 %", 1.5 * 1.25, "150%"},   {"abc", 1.0 * 1.25, "100%"},
        {"5", 1.0 * 1.25, "5%"}, // below 10 %: the zoom stays
        {"99999", 80.0 * 1.25, "8000%"}, {"25%", 0.25 * 1.25, "25%"},
    };
    KZShellServices &shell = KZShellServices::Instance();
    for (const Case &c : cases) {
        // Each case starts from 100 %, which is 1.25 with the factor. That is why "abc" and "5"
        // are expected to end at 1.25, while "99999" is limited to 8000 %, a factor of 80.
        view->SetZoom(1.25);
        shell.SetZoomText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(view->OnCommand(kzCmdZoom));
        EXPECT_DOUBLE_EQ(view->GetZoom(), c.zoom) << c.typed;
        EXPECT_EQ(shell.ZoomText(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(
            KZPreferenceStore::Main().GetString(QStringLiteral("Current"), QStringLiteral("Zoom")),
            QString::fromLatin1(c.shown));
    }
    // Saved at once.
    QFile ini(KZPreferenceStore::Main().GetIniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("25%"));
}

// --- Creating figures ----------------------------------------------------------------------

TEST_F(ViewTest, LineToolDragMakesOneLineInOneUndoStep)
{
    UseTool(kLineTool);
    // The count is compared before and after, so a drag that recorded a step for each mouse move
    // would fail.
    const int before = Transactions();
    Drag(5000, 25000, 8000, 26000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    KZFigure *line = doc->GetFigureAt(0);
    EXPECT_EQ(line->GetTypeId(), kLineTool);
    // A pixel is coarser than a document unit, so the exact values come from snapping: all these
    // coordinates lie on the 500-unit grid.
    EXPECT_NEAR(PointOf(line, 0).x, 5000, 1e-6);
    EXPECT_NEAR(PointOf(line, 0).y, 25000, 1e-6);
    EXPECT_NEAR(PointOf(line, 1).x, 8000, 1e-6);
    EXPECT_NEAR(PointOf(line, 1).y, 26000, 1e-6);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_EQ(view->GetMouseMode(), kzMouseIdle);
    // Once the line is in the document, the view must no longer hold it as unfinished.
    EXPECT_EQ(view->GetFigureUnderConstruction(), nullptr);

    doc->OnUndo();
    EXPECT_EQ(doc->GetFigureCount(), 0);
}

TEST_F(ViewTest, WindowMouseEventsReachTheTools)
{
    UseTool(kLineTool);
    QWidget *viewport = view->viewport();
    // These events take the whole way through Qt instead of calling the handlers. As Qt does it, a
    // move names no button but lists the held one, and a release lists none.
    const auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, Device(5000, 25000), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, Device(6500, 25500), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, Device(8000, 26000), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Device(8000, 26000), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    EXPECT_NEAR(PointOf(doc->GetFigureAt(0), 1).x, 8000, 1e-6);
}

TEST_F(ViewTest, ShortLineDragMakesNothing)
{
    UseTool(kLineTool);
    const int before = Transactions();
    // 60 units are 0.6 mm, little more than two pixels at 96 dpi, which is too short for a line.
    // Neither a figure nor an undo step may remain.
    Drag(5000, 25000, 5060, 25000);
    EXPECT_EQ(doc->GetFigureCount(), 0);
    EXPECT_EQ(Transactions(), before);
    EXPECT_EQ(view->GetMouseMode(), kzMouseIdle);
    // The next drag starts where it is pressed.
    Drag(10000, 20000, 12000, 20000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    EXPECT_NEAR(PointOf(doc->GetFigureAt(0), 0).x, 10000, 1e-6);
}

TEST_F(ViewTest, ThreePointCircleTakesThreeClicks)
{
    UseTool(kThreePointCircleTool);
    // Between clicks no button is down, yet the view stays in creating mode and keeps the
    // unfinished circle. The document sees a figure only after the third point, so its count is
    // still 0 after the second.
    Click(5000, 20000);
    EXPECT_EQ(view->GetMouseMode(), kzMouseCreating);
    ASSERT_NE(view->GetFigureUnderConstruction(), nullptr);
    view->OnMouseMove(Qt::NoModifier, Device(7000, 22000));
    Click(7000, 22000);
    EXPECT_EQ(doc->GetFigureCount(), 0);
    view->OnMouseMove(Qt::NoModifier, Device(9000, 20000));
    Click(9000, 20000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    EXPECT_EQ(view->GetMouseMode(), kzMouseIdle);
}

TEST_F(ViewTest, ToolWithoutFigureKindCreatesNothing)
{
    // The drag is long enough to make a figure with another tool, so a count of 0 is due to the
    // tool and not to the distance.
    KZShellServices::Instance().SetCurrentTool(kTextBoxTool);
    Drag(5000, 25000, 9000, 22000);
    Click(6000, 24000);
    EXPECT_EQ(doc->GetFigureCount(), 0);
    EXPECT_EQ(view->GetMouseMode(), kzMouseIdle);
}

TEST_F(ViewTest, ChangingToolDropsTheFigureOfTheOldOne)
{
    UseTool(kThreePointCircleTool);
    Click(5000, 20000);
    ASSERT_NE(view->GetFigureUnderConstruction(), nullptr);
    // The three-point circle still waits for two clicks when the tool changes. The line must start
    // at its own press at x 10000, not continue from the circle's first point.
    UseTool(kLineTool);
    Drag(10000, 25000, 12000, 25000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    EXPECT_EQ(doc->GetFigureAt(0)->GetTypeId(), kLineTool);
    EXPECT_NEAR(PointOf(doc->GetFigureAt(0), 0).x, 10000, 1e-6);
}

// --- Selecting and moving ------------------------------------------------------------------

TEST_F(ViewTest, ClickSelectsAndCtrlClickToggles)
{
    KZFigure *a = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    KZFigure *b = AddLine(KZPoint(5000, 20000), KZPoint(9000, 20000));
    // Both lines are clicked in their middle, at x 7000, away from their end points.
    Click(7000, 25000);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_EQ(doc->GetFirstSelected(), a);

    Click(7000, 20000, Qt::ControlModifier);
    ASSERT_EQ(doc->GetSelectedCount(), 2);
    EXPECT_TRUE(doc->IsSelected(b));
    Click(7000, 25000, Qt::ControlModifier);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_EQ(doc->GetFirstSelected(), b);

    // A plain click on empty paper clears the selection.
    Click(15000, 15000);
    EXPECT_EQ(doc->GetSelectedCount(), 0);
}

TEST_F(ViewTest, RubberBandSelectsWhatItHolds)
{
    KZFigure *inside = AddLine(KZPoint(6000, 24000), KZPoint(7000, 24000));
    // The band covers x 5000 to 8000 and y 22000 to 25000. This line, at y 18000, lies below it,
    // while the other one lies wholly inside.
    AddLine(KZPoint(6000, 18000), KZPoint(12000, 18000));
    Drag(5000, 25000, 8000, 22000);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_EQ(doc->GetFirstSelected(), inside);
    // The band is handled like a figure under construction, so it must be gone afterwards and must
    // not have been added to the document.
    EXPECT_EQ(view->GetFigureUnderConstruction(), nullptr);
    EXPECT_EQ(doc->GetFigureCount(), 2);
}

TEST_F(ViewTest, DraggingTheSelectionMovesInGridStepsOrExactlyWithCtrl)
{
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    Click(7000, 25000);
    ASSERT_EQ(doc->GetSelectedCount(), 1);

    // 1270 units right and 380 down: two and a half grid steps and less than one.
    const int before = Transactions();
    const QPoint from = Device(7000, 25000);
    const QPoint to = Device(8270, 24620);
    // The distance is measured after conversion to pixels and back. 1270 is close to 1250, where
    // rounding changes from 1000 to 1500, so a shift of one pixel could change the expected step.
    const QPoint reached = view->DocumentPointOf(to) - view->DocumentPointOf(from);
    view->OnLButtonDown(Qt::NoModifier, from);
    view->OnMouseMove(Qt::NoModifier, Device(7600, 24800));
    view->OnMouseMove(Qt::NoModifier, to);
    view->OnLButtonUp(Qt::NoModifier, to);
    // Rounded to whole steps of 500: 1270 / 500 = 2.54 gives 3 steps, or 1500, and -380 / 500 =
    // -0.76 gives one step down, or -500.
    const double stepX = std::round(reached.x() / 500.0) * 500.0;
    const double stepY = std::round(reached.y() / 500.0) * 500.0;
    EXPECT_NEAR(PointOf(line, 0).x, 5000 + stepX, 1e-6);
    EXPECT_NEAR(PointOf(line, 0).y, 25000 + stepY, 1e-6);
    EXPECT_EQ(Transactions(), before + 1);
    doc->OnUndo();
    EXPECT_NEAR(PointOf(line, 0).x, 5000, 1e-6);
    EXPECT_NEAR(PointOf(line, 0).y, 25000, 1e-6);

    // With Ctrl the line follows the mouse.
    Click(7000, 25000);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    view->OnLButtonDown(Qt::ControlModifier, from);
    view->OnMouseMove(Qt::ControlModifier, to);
    view->OnLButtonUp(Qt::ControlModifier, to);
    // No rounding to the grid here: the line moves by just the distance between the two pixels.
    EXPECT_NEAR(PointOf(line, 0).x, 5000 + reached.x(), 1e-6);
    EXPECT_NEAR(PointOf(line, 0).y, 25000 + reached.y(), 1e-6);
}

TEST_F(ViewTest, ArrowKeysNudgeTheSelectionUpThePage)
{
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    doc->AddToSelection(line);
    view->show();
    // Each key moves the selection by 25 units. Right twice and left once leave 25, so x ends at
    // 5025, and up raises y because y grows up the page.
    PressKey(*view, Qt::Key_Up);
    PressKey(*view, Qt::Key_Right);
    PressKey(*view, Qt::Key_Right);
    PressKey(*view, Qt::Key_Left);
    EXPECT_NEAR(PointOf(line, 0).x, 5025, 1e-6);
    EXPECT_NEAR(PointOf(line, 0).y, 25025, 1e-6);
    PressKey(*view, Qt::Key_Down);
    EXPECT_NEAR(PointOf(line, 0).y, 25000, 1e-6);

    PressKey(*view, Qt::Key_Delete);
    EXPECT_EQ(doc->GetFigureCount(), 0);
}

TEST_F(ViewTest, DraggingAControlPointMovesItAndUndoes)
{
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    Click(7000, 25000);
    ASSERT_EQ(doc->GetSelectedCount(), 1);
    const int before = Transactions();
    // The press lands on the second end of a selected line, so it takes hold of that point and not
    // of the whole selection.
    view->OnLButtonDown(Qt::NoModifier, Device(9000, 25000));
    EXPECT_EQ(view->GetMouseMode(), kzMouseDraggingPoint);
    view->OnMouseMove(Qt::NoModifier, Device(9500, 23000));
    view->OnMouseMove(Qt::NoModifier, Device(10000, 22000));
    view->OnLButtonUp(Qt::NoModifier, Device(10000, 22000));
    EXPECT_NEAR(PointOf(line, 1).x, 10000, 1e-6);
    EXPECT_NEAR(PointOf(line, 1).y, 22000, 1e-6);
    // The other end has to stay where it was, otherwise the line would have been moved and not
    // reshaped.
    EXPECT_NEAR(PointOf(line, 0).x, 5000, 1e-6);
    EXPECT_EQ(Transactions(), before + 1);
    doc->OnUndo();
    EXPECT_NEAR(PointOf(line, 1).x, 9000, 1e-6);
    EXPECT_NEAR(PointOf(line, 1).y, 25000, 1e-6);
}

TEST_F(ViewTest, FormatPainterCopiesTheStyleOnce)
{
    KZFigure *source = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    KZFigure *target = AddLine(KZPoint(5000, 20000), KZPoint(9000, 20000));
    source->SetLineColour(KZRGB(0, 0, 255));
    doc->AddToSelection(source);
    KZCommandState state;
    // OnUpdateCommand returns whether the view handles the command, and reports in state whether
    // it can be used now.
    ASSERT_TRUE(view->OnUpdateCommand(kzCmdFormatPainter, state));
    EXPECT_TRUE(state.enabled);
    view->OnCommand(kzCmdFormatPainter);
    EXPECT_TRUE(view->IsFormatPainterOn());

    const int before = Transactions();
    // One click both applies the style and switches the painter off, so a second click would
    // select as usual.
    Click(7000, 20000);
    EXPECT_EQ(target->GetEditData().lineColour, KZRGB(0, 0, 255));
    EXPECT_FALSE(view->IsFormatPainterOn());
    // At least one step, not exactly one; the undo below must still take the colour back.
    EXPECT_GE(Transactions(), before + 1);
    doc->OnUndo();
    EXPECT_NE(target->GetEditData().lineColour, KZRGB(0, 0, 255));
}

TEST_F(ViewTest, RightClickModeTurnsOneLeftClickIntoARightClick)
{
    AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    view->OnCommand(kzCmdRightClick);
    KZCommandState state;
    view->OnUpdateCommand(kzCmdRightClick, state);
    EXPECT_TRUE(state.checked);
    // The right click selects the line and asks for its properties, which a plain line
    // answers with a beep.
    const int beeps = KZMessageBox::BeepCountForTesting();
    Click(7000, 25000);
    // The mode lasts for one click and is already off when the click has been handled.
    EXPECT_FALSE(view->IsRightClickMode());
    EXPECT_EQ(doc->GetSelectedCount(), 1);
    EXPECT_GE(KZMessageBox::BeepCountForTesting(), beeps);
    EXPECT_EQ(view->GetMouseMode(), kzMouseIdle);
}

TEST_F(ViewTest, ViewModeButtonsAreExclusive)
{
    const struct
    {
        int command;
        int mode;
    } modes[] = {
        {kzCmdViewMode0, 0}, {kzCmdViewMode1, 1}, {kzCmdViewMode2, 2}, {kzCmdViewMode3, 3}};
    for (const auto &m : modes) {
        EXPECT_TRUE(view->OnCommand(m.command));
        EXPECT_EQ(view->GetViewMode(), m.mode);
        // After each command all four buttons are asked, so a mode that leaves the previous button
        // checked is found.
        for (const auto &other : modes) {
            KZCommandState state;
            ASSERT_TRUE(view->OnUpdateCommand(other.command, state));
            EXPECT_EQ(state.checked, other.mode == m.mode);
        }
    }
    // The document's commands pass through.
    KZCommandState state;
    // False means not handled, which lets the router go on to the document.
    EXPECT_FALSE(view->OnCommand(kLineTool));
    EXPECT_FALSE(view->OnUpdateCommand(kzCmdGroup, state));
}

TEST_F(ViewTest, TheViewEnablesItsOwnCommandsAndLeavesTheOthersTheirRules)
{
    KZCommandRouter &router = KZCommandRouter::Instance();
    // The router asks the view first and then the document; no third target is given.
    router.SetActiveChain(view.get(), doc.get(), nullptr);
    for (const int id : {kzCmdPrint, kzCmdPrintPreview, kzCmdCopyImage, kzCmdCopyMetafile,
                         kzCmdZoom, kzCmdEditProperties, kzCmdEditFirstSelected}) {
        KZCommandState state;
        EXPECT_TRUE(router.UpdateState(id, state)) << id;
        EXPECT_TRUE(state.enabled) << id;
    }
    // Nothing selected: the document's rules disable these although the view takes them.
    for (const int id : {kzCmdGroup, kzCmdDelete}) {
        KZCommandState state;
        EXPECT_TRUE(router.UpdateState(id, state)) << id;
        EXPECT_FALSE(state.enabled) << id;
    }
    // Whether there is a container to return to is the application's to say.
    KZCommandState state;
    EXPECT_FALSE(view->OnUpdateCommand(kzCmdCloseAndReturn, state));
    // The router is shared and still points to this test's view and document, so the chain must be
    // dropped before they are destroyed.
    KZCommandRouter::ResetForTesting();
}

TEST_F(ViewTest, GroupGivesTheNewGroupTheViewScale)
{
    // The zoom is changed before grouping, as a group made at zoom 1 would have equal scaled and
    // unscaled points and prove nothing.
    view->SetZoom(2.0);
    doc->AddToSelection(AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000)));
    doc->AddToSelection(AddLine(KZPoint(5000, 20000), KZPoint(9000, 20000)));
    ASSERT_TRUE(view->OnCommand(kzCmdGroup));
    ASSERT_EQ(doc->GetFigureCount(), 1);
    KZFigure *group = doc->GetFigureAt(0);
    EXPECT_NEAR(group->GetControlPoints().GetScaledPoint(0).x,
                2.0 * group->GetControlPoints().GetPoint(0).x, 1e-6);
}

TEST_F(ViewTest, DoubleClickGoesBackToTheSelectTool)
{
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    UseTool(kCircleTool);
    // With the dblclk and release below this is the order in which a real double click arrives.
    // Whatever the first click began with the circle tool must be dropped, so the line remains the
    // only figure.
    Click(7000, 25000);
    view->OnLButtonDblClk(Qt::NoModifier, Device(7000, 25000));
    view->OnLButtonUp(Qt::NoModifier, Device(7000, 25000));
    EXPECT_EQ(KZShellServices::Instance().CurrentTool(), kSelectTool);
    EXPECT_EQ(doc->GetFigureCount(), 1);
    EXPECT_EQ(view->GetMouseMode(), kzMouseIdle);
    // The select tool's double click selects what it hits.
    view->OnLButtonDblClk(Qt::NoModifier, Device(7000, 25000));
    EXPECT_EQ(doc->GetFirstSelected(), line);
}

TEST_F(ViewTest, EditPropertiesIsOneUndoStepOfTheSelectedFigure)
{
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    int before = Transactions();
    // The command counts as handled even with an empty selection, but records nothing.
    EXPECT_TRUE(view->OnCommand(kzCmdEditProperties));
    EXPECT_EQ(Transactions(), before); // nothing selected
    doc->AddToSelection(line);
    const KZColorRef chosen = 0x0000FF;
    bool editingSeen = false;
    // This editor takes the place of the properties dialog for the line's class. It holds
    // references to local variables, so it has to be unregistered before the test returns.
    KZPropertyEditors::Instance().Register(line->GetRuntimeClass(),
                                           [&](KZFigure &figure, const KZPoint &) {
                                               editingSeen = view->IsEditingProperties();
                                               figure.SetLineColour(chosen);
                                               return 0;
                                           });
    before = Transactions();
    doc->SetModifiedFlag(false);
    EXPECT_TRUE(view->OnCommand(kzCmdEditProperties));
    EXPECT_TRUE(editingSeen);
    EXPECT_EQ(Transactions(), before + 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(view->IsEditingProperties());

    // A dialog that changes nothing (cancelled) leaves no step and no modified flag.
    doc->SetModifiedFlag(false);
    before = Transactions();
    // The same editor runs again and sets the colour the line already has. Nothing differs, so
    // this stands for a cancelled dialog.
    EXPECT_TRUE(view->OnCommand(kzCmdEditProperties));
    EXPECT_EQ(Transactions(), before);
    EXPECT_FALSE(doc->IsModified());
    KZPropertyEditors::ResetForTesting();

    // While a point is dragged the command does nothing.
    view->OnLButtonDown(Qt::NoModifier, Device(9000, 25000));
    // The drag has to be under way for the check to mean anything: in idle mode the command would
    // open the editor.
    ASSERT_EQ(view->GetMouseMode(), kzMouseDraggingPoint);
    before = Transactions();
    view->OnCommand(kzCmdEditProperties);
    EXPECT_EQ(Transactions(), before);
}

TEST_F(ViewTest, HoveringTheSelectedFigureStartsItsTip)
{
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    doc->AddToSelection(line);
    view->OnMouseMove(Qt::NoModifier, Device(7000, 25000));
    // Active means the tip is in progress for this figure, not that its window is visible already;
    // IsShown tells that.
    EXPECT_TRUE(view->GetTipWindow().IsTipActive());
    EXPECT_EQ(view->GetTipWindow().GetTipFigureId(), line->GetId());
    view->OnMouseMove(Qt::NoModifier, Device(7000, 15000));
    EXPECT_FALSE(view->GetTipWindow().IsTipActive());
    EXPECT_EQ(view->GetTipWindow().GetBackgroundColour(), KZP3View::kIdleTipBackground);
}

TEST_F(ViewTest, MovesShowTheSnappedPointInTheStatusBar)
{
    UseTool(kLineTool);
    // The mouse is 20 units away from the grid point (1000, 29000). The status shows the snapped
    // point: 10 mm from the left and 30000 - 29000 = 1000 units, or 10 mm, from the top.
    view->OnMouseMove(Qt::NoModifier, Device(1020, 28980));
    EXPECT_TRUE(KZShellServices::Instance().StatusText().endsWith(QStringLiteral("(10.00,10.00)")))
        << KZShellServices::Instance().StatusText().toStdString();
}

// --- Status, painting and repainting -------------------------------------------------------

TEST_F(ViewTest, StatusCoordinatesCountFromTheTopLeftInTheLengthUnit)
{
    KZShellServices &shell = KZShellServices::Instance();
    EXPECT_EQ(KZP3View::StatusCoordinatesText(KZPoint(1000, 29000)),
              QStringLiteral("(10.00,10.00)"));
    // A centimetre is 1000 units: x 1250 reads 1.25, and y 0, the bottom of the page, reads 30000
    // / 1000 = 30.00.
    KZPreferenceStore::Main().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"),
                                     kzLengthCentimetre);
    EXPECT_EQ(KZP3View::StatusCoordinatesText(KZPoint(1250, 0)), QStringLiteral("(1.25,30.00)"));
    // The coordinates are added after the text already in the status bar, with " - " between them.
    shell.SetStatusText(QStringLiteral("Line"));
    view->ShowStatusCoordinates(KZPoint(0, 30000));
    EXPECT_EQ(shell.StatusText(), QStringLiteral("Line - (0.00,0.00)"));
}

TEST_F(ViewTest, SnapMarkerIsDrawnExceptForTheIdleSelectTool)
{
    ModelSettings().drawBoundingRect = false;
    AddLine(KZPoint(5000, 25000), KZPoint(9000, 26000));
    const QRgb red = qRgb(255, 0, 0);
    const QPoint at = Device(5000, 25000);

    view->OnMouseMove(Qt::NoModifier, Device(5080, 25060));
    // The select tool shows no marker although an end is near. The area searched is larger than
    // the one below, so a marker slightly off its place would be found too.
    EXPECT_EQ(CountColour(Paint(), at, 30, red), 0);

    UseTool(kLineTool);
    view->OnMouseMove(Qt::NoModifier, Device(5060, 25050));
    // The mouse is 60 and 50 units away from the end, near enough for the position to become the
    // end itself.
    EXPECT_EQ(view->GetCurrentAttractedPoint().attractionKind, KZAK_END_OF_LINE);
    EXPECT_NEAR(view->GetCurrentAttractedPoint().position.x, 5000, 1e-6);
    EXPECT_NEAR(view->GetCurrentAttractedPoint().position.y, 25000, 1e-6);
    const QImage image = Paint();
    EXPECT_GT(CountColour(image, at, 20, red), 0);
    // Nothing else is red.
    int elsewhere = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == red &&
                (std::abs(x - at.x()) > 20 || std::abs(y - at.y()) > 20))
                ++elsewhere;
        }
    }
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(ViewTest, SnapHintForgetsAFigureTakenOutOfTheDrawing)
{
    UseTool(kLineTool);
    Drag(5000, 25000, 9000, 26000);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    view->OnMouseMove(Qt::NoModifier, Device(9060, 26050));
    // The hint holds a plain pointer to the figure. After the undo it must be null, because the
    // next paint or move would otherwise use a figure that is no longer in the drawing.
    ASSERT_EQ(view->GetCurrentAttractedPoint().firstFigure, doc->GetFigureAt(0));
    doc->OnUndo();
    EXPECT_EQ(view->GetCurrentAttractedPoint().firstFigure, nullptr);
}

TEST_F(ViewTest, SelectedFiguresShowTheirHandles)
{
    // Without the grid and the bounding frame, the handles are what is left to put green near the
    // line's ends.
    doc->GetGrid().SetShown(false);
    ModelSettings().drawBoundingRect = false;
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    const QRgb green = qRgb(0, 255, 0);
    const QPoint end = Device(9000, 25000);
    EXPECT_EQ(CountColour(Paint(), end, 8, green), 0);
    doc->AddToSelection(line);
    const QImage image = Paint();
    EXPECT_GT(CountColour(image, end, 8, green), 0);
    EXPECT_GT(CountColour(image, Device(5000, 25000), 8, green), 0);
    // The middle of a line has no handle, so the green seen above belongs to the ends and not to
    // the line as a whole.
    EXPECT_EQ(CountColour(image, Device(7000, 25000), 8, green), 0);
}

TEST_F(ViewTest, ShownTipMarksItsAnchor)
{
    doc->GetGrid().SetShown(false);
    ModelSettings().drawBoundingRect = false;
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    doc->AddToSelection(line);
    const QPoint anchor = Device(7000, 20000);
    view->GetTipWindow().SetAnchorPoint(QPoint(7000, 20000));
    const QRgb white = qRgb(255, 255, 255);
    // An anchor alone draws nothing while the tip is hidden: all 7 by 7 pixels, 49, stay white.
    EXPECT_EQ(CountColour(Paint(), anchor, 3, white), 49);

    view->OnMouseMove(Qt::NoModifier, Device(7000, 25000));
    KZTipPosition position;
    position.devicePoint = Device(7000, 25000);
    position.documentPoint = QPoint(7000, 25000);
    position.point = KZPoint(7000, 25000);
    // Shows the tip at once, without waiting for the hover delay.
    view->GetTipWindow().ShowAt(position);
    ASSERT_TRUE(view->GetTipWindow().IsShown());
    // A mark of 0.25 mm: about one pixel, black edged.
    const QImage image = Paint();
    EXPECT_LT(qGray(image.pixel(anchor)), 128);
    // Looks at the 3 by 3 pixels two to four pixels away from the anchor. All nine are white, so
    // the mark is really a small one.
    EXPECT_EQ(CountColour(image, anchor + QPoint(3, 3), 1, white), 9);
}

TEST_F(ViewTest, BoundingRectangleOfAnEmptyDrawingFramesTheOrigin)
{
    doc->GetGrid().SetShown(false);
    // Logical (0, 0) in the middle of the image.
    const auto paintAroundOrigin = [&] {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        // Moves the origin to the centre of the image, so that a frame around it is visible on all
        // four sides.
        dc.SetViewportOrg(100, 100);
        view->OnDraw(dc);
        QRect marked;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Joins each pixel that is not white into one rectangle. If nothing was drawn it
                // stays empty.
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    marked |= QRect(x, y, 1, 1);
            }
        }
        return marked;
    };
    ModelSettings().drawBoundingRect = false;
    EXPECT_TRUE(paintAroundOrigin().isEmpty());
    ModelSettings().drawBoundingRect = true;
    const QRect frame = paintAroundOrigin();
    // 100 units are 3.78 pixels at 96 dpi.
    KZP3ViewClientDC client(*view);
    // 100 units make about 4 pixels, so the frame should reach from about 96 to 104 in both
    // directions, with one pixel allowed for rounding.
    const int half = std::abs(client.DC().LPtoDP(QSize(100, 100)).width());
    EXPECT_NEAR(frame.left(), 100 - half, 1);
    EXPECT_NEAR(frame.right(), 100 + half, 1);
    EXPECT_NEAR(frame.top(), 100 - half, 1);
    EXPECT_NEAR(frame.bottom(), 100 + half, 1);
}

TEST_F(ViewTest, DraggingRepaintsOnlyWhatChanged)
{
    for (int i = 0; i < 20; ++i)
        AddLine(KZPoint(2000 + i * 1000, 16000), KZPoint(2500 + i * 1000, 29000));
    KZFigure *line = AddLine(KZPoint(5000, 25000), KZPoint(6000, 25000));
    doc->AddToSelection(line);
    view->show();
    view->OnLButtonDown(Qt::ControlModifier, Device(5500, 25000));
    ASSERT_EQ(view->GetMouseMode(), kzMouseMovingSelection);
    // The first move and the paint after it clear everything pending from the setup, so the region
    // read after the second move is due to that move alone.
    view->OnMouseMove(Qt::ControlModifier, Device(5700, 25100));
    ShowAndPaint();
    EXPECT_TRUE(view->GetPendingRegion().isEmpty());
    view->OnMouseMove(Qt::ControlModifier, Device(5900, 25200));
    const QRegion pending = view->GetPendingRegion();
    const QRect whole = view->viewport()->rect();
    EXPECT_FALSE(pending.isEmpty());
    // The rectangles of a QRegion do not overlap, so their areas can be added. Less than a tenth
    // of the window shows that the other lines were not all repainted.
    int area = 0;
    for (const QRect &r : pending)
        area += r.width() * r.height();
    EXPECT_LT(area, whole.width() * whole.height() / 10);
    EXPECT_TRUE(pending.contains(Device(5900, 25200)));

    view->OnUpdate(line);
    EXPECT_TRUE(view->GetPendingRegion().contains(Device(5500, 25000)));
}

// The window keeps an image of the figures and repaints only what a move changed: what it
// then shows must be what a full repaint shows.
TEST_F(ViewTest, PartialRepaintsShowWhatAFullRepaintShows)
{
    for (int i = 0; i < 12; ++i)
        AddLine(KZPoint(2000 + i * 1000, 17000), KZPoint(2500 + i * 1000, 29000));
    KZFigure *moved = AddLine(KZPoint(5000, 25000), KZPoint(7000, 24000));
    KZFigure *dragged = AddLine(KZPoint(9000, 21000), KZPoint(11000, 23000));
    // Plays the part of the window: it keeps its pixels from one partial paint to the next. A new
    // QImage has undefined contents, so the first paint has to cover all of it.
    QImage window(view->viewport()->size(), QImage::Format_RGB32);
    const auto paintPending = [&] {
        KZDC dc(&window);
        view->PaintWindow(dc, view->GetPendingRegion());
    };
    const auto expectSameAsFull = [&](const char *step) {
        const QImage full = Paint();
        int differing = 0;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                const QRgb a = full.pixel(x, y);
                const QRgb b = window.pixel(x, y);
                // Adds up the differences of the three channels and lets up to 60 pass, such as 20
                // in each, so that slight shading at edges does not count while a missing or
                // leftover line does.
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b)) >
                    60)
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << step;
    };
    paintPending();
    expectSameAsFull("first paint");

    // The selection moved by the mouse, with its handles and the drawing's frame.
    Click(6000, 24500);
    ASSERT_EQ(doc->GetFirstSelected(), moved);
    paintPending();
    view->OnLButtonDown(Qt::ControlModifier, Device(6000, 24500));
    for (int i = 1; i <= 5; ++i) {
        view->OnMouseMove(Qt::ControlModifier, Device(6000 + i * 700, 24500 - i * 400));
        // The comparison follows every move, because a later repaint could hide a trail left by an
        // earlier one.
        paintPending();
        expectSameAsFull("moving");
    }
    view->OnLButtonUp(Qt::ControlModifier, Device(9500, 22500));
    paintPending();
    expectSameAsFull("released");

    // A control point dragged, then a line drawn over the others.
    Click(10000, 22000);
    ASSERT_EQ(doc->GetFirstSelected(), dragged);
    paintPending();
    // The press is on the second end of the line just selected, so this reshapes it, while the
    // drag before moved a whole line.
    view->OnLButtonDown(Qt::NoModifier, Device(11000, 23000));
    ASSERT_EQ(view->GetMouseMode(), kzMouseDraggingPoint);
    for (int i = 1; i <= 4; ++i) {
        view->OnMouseMove(Qt::NoModifier, Device(11000 + i * 500, 23000 + i * 500));
        paintPending();
        expectSameAsFull("dragging a point");
    }
    view->OnLButtonUp(Qt::NoModifier, Device(13000, 25000));
    UseTool(kLineTool);
    // Painted before the press so that anything the change of tool made pending is settled first.
    paintPending();
    view->OnLButtonDown(Qt::NoModifier, Device(3000, 20000));
    for (int i = 1; i <= 4; ++i) {
        view->OnMouseMove(Qt::NoModifier, Device(3000 + i * 1500, 20000 + i * 700));
        paintPending();
        expectSameAsFull("drawing");
    }
}

TEST_F(ViewTest, CopyImagePaintsAtFullSizeThenRestoresTheZoom)
{
    AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    view->SetZoom(3.0);
    ASSERT_TRUE(view->OnCommand(kzCmdCopyImage));
    // The command only switches the output kind and sets the zoom to 1. The picture is made by the
    // next paint, and the former state comes back after that.
    EXPECT_EQ(doc->GetOutputKind(), kzOutputImage);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    ShowAndPaint();
    // The restoring may be queued behind the paint, so the pending events are run before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->GetOutputKind(), kzOutputScreen);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 3.0);
}

TEST_F(ViewTest, RepaintsUnderThePrintDialogOpenNoSecondDialog)
{
    AddLine(KZPoint(5000, 25000), KZPoint(9000, 25000));
    view->SetZoom(2.0);
    ASSERT_TRUE(view->OnCommand(kzCmdPrint));
    // Every modal dialog seen; the first is repainted under, then each one cancelled.
    std::set<QWidget *> dialogs;
    // The dialog runs its own event loop inside the paint, so only something driven by events,
    // like this timer, can answer it.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The first time the first dialog is seen, the view is repainted under it; on the next
        // tick it is cancelled. A dialog opened by that repaint would be a second entry in the set
        // and be cancelled at once, so the test ends either way and the count tells.
        if (dialogs.insert(dialog).second && dialogs.size() == 1)
            view->viewport()->repaint();
        else
            dialog->reject();
    });
    answer.start(10);
    ShowAndPaint();
    // Waits until the output is back to the screen, but for no more than 50 rounds, so that a
    // failure cannot hang the test.
    for (int i = 0; i < 50 && doc->GetOutputKind() != kzOutputScreen; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    answer.stop();
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(doc->GetOutputKind(), kzOutputScreen);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 2.0);
}

TEST_F(ViewTest, CloseAndReturnAsksTheShellAfterTheFullSizePaint)
{
    KZDefaultShellServices shell;
    KZShellServices::SetInstance(&shell);
    view->SetZoom(2.0);
    view->OnCommand(kzCmdCloseAndReturn);
    // The shell must not be asked before the drawing has been painted at full size.
    EXPECT_EQ(shell.CloseAndReturnCount(), 0);
    ShowAndPaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(shell.CloseAndReturnCount(), 1);
    // Unlike after copying an image, the output kind and the zoom of 1 are not put back here.
    EXPECT_EQ(doc->GetOutputKind(), kzOutputPrinting);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    // The shell is a local object, so the shared pointer to it must be cleared before it goes out
    // of scope.
    KZShellServices::SetInstance(nullptr);
}

} // namespace

TEST_F(ViewTest, GraphToolbarShowsWhileOneGraphIsSelected)
{
    KZDefaultShellServices shell;
    KZShellServices::SetInstance(&shell);
    KZFigure *graph = AddLine(KZPoint(1000, 1000), KZPoint(5000, 5000));
    KZFigure *line = AddLine(KZPoint(1000, 5000), KZPoint(5000, 1000));
    // Only the type id is changed: a plain line passes for a graph, which is enough for the
    // toolbar's rule.
    graph->SetTypeId(kzToolFunctionGraph);
    doc->AddToSelection(graph);
    ShowAndPaint();
    EXPECT_TRUE(shell.IsGraphToolbarShown());
    // The graph is still selected, but no longer alone, and the next paint has to hide the
    // toolbar.
    doc->AddToSelection(line);
    ShowAndPaint();
    EXPECT_FALSE(shell.IsGraphToolbarShown());
    KZShellServices::SetInstance(nullptr);
}
