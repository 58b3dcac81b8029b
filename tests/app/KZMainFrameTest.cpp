/*
 * Exercises the main frame as a whole: its bars and their two layouts, menus, shortcuts, status
 * panes, drops and closing. Tests create the frame through the fixture, send commands through the
 * shared router and read the result from the widgets. Command states are pulled, so a test that
 * changes something often has to call UpdateActions before the widgets show it. Likewise, events
 * must be processed after showing or activating a window, before positions or the current menu can
 * be relied on. Stored preferences that the frame reads at its start have to be set before it is
 * made.
 */
#include "app/KZFlyout.h"
#include "core/KZIWBToolbar.h"
#include "figures/geometry/GeometryRegistration.h"
#include "tests/app/KZMainFrameTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <map>

namespace {

using frametest::FrameTest;

// The commands of a bar's buttons in order, 0 for a separator.
std::vector<int> ButtonCommands(const QToolBar &bar)
{
    std::vector<int> commands;
    for (const QAction *action : bar.actions()) {
        // Separators are tested first because they carry no command. An action that is neither a
        // separator nor has data is left out of the list, so such an entry doesn't show up in a
        // comparison.
        if (action->isSeparator())
            commands.push_back(0);
        else if (action->data().isValid())
            commands.push_back(action->data().toInt());
    }
    return commands;
}

// The texts keep their ampersands, so the expected lists must spell them too, as in "&File".
QStringList MenuTitles(const QMenuBar &bar)
{
    QStringList titles;
    for (const QAction *action : bar.actions())
        titles << action->text();
    return titles;
}

// Matches the raw text, ampersand included, and gives null when no top-level title fits. The menu
// belongs to the bar and may be replaced when the frame shows another menu, so look it up again
// after a switch.
QMenu *TopMenu(const QMenuBar &bar, const QString &title)
{
    for (QAction *action : bar.actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The commands of a menu, a popup inside it as -1.
std::vector<int> MenuCommands(const QMenu &menu)
{
    std::vector<int> commands;
    for (const QAction *action : menu.actions()) {
        // A popup's own action is recognised by its menu and becomes -1 whatever data it has.
        // Separators are dropped here, unlike in ButtonCommands, so these lists don't pin down the
        // grouping.
        if (action->menu())
            commands.push_back(-1);
        else if (!action->isSeparator())
            commands.push_back(action->data().toInt());
    }
    return commands;
}

class KZMainFrameTest : public FrameTest
{
protected:
    // The fixed size gives the bars room to stand in their expected rows, and processing events
    // lets the layout settle before positions are read.
    KZMainFrame &ShownFrame()
    {
        KZMainFrame &f = MakeFrame();
        f.resize(1200, 800);
        f.show();
        QApplication::processEvents();
        return f;
    }

    QToolBar *Bar(int id) const { return frame->GetToolBar(id); }

    // Bars of one row lie side by side from left to right at the same height.
    void ExpectRow(const std::vector<int> &ids, Qt::ToolBarArea area)
    {
        // Switching the layout only requests new positions. They are applied once events are
        // processed, so this has to come before reading x and y.
        QApplication::processEvents();
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(ids[i]);
            EXPECT_EQ(frame->toolBarArea(Bar(ids[i])), area);
            EXPECT_TRUE(Bar(ids[i])->isVisible());
            if (i == 0)
                continue;
            // Height is compared with the first bar of the row and x with the one before. For
            // {139, 141, 177} that means all share the y of 139, and 141 < 177 in x.
            EXPECT_EQ(Bar(ids[i])->y(), Bar(ids[0])->y());
            EXPECT_GT(Bar(ids[i])->x(), Bar(ids[i - 1])->x());
        }
    }

    void Route(int id) { KZCommandRouter::Instance().Route(id); }
};

TEST_F(KZMainFrameTest, MakesTheTwelveBarsWithTheirTitlesAndButtons)
{
    ShownFrame();
    const struct
    {
        int id;
        const char *title;
    } bars[] = {{128, "Standard"},   {182, "Draw Tools"},    {183, "Line Style"},
                {184, "Fill Style"}, {189, "Zoom"},          {136, "Drawing Level"},
                {139, "Layout"},     {180, "Reflect"},       {177, "Rotate"},
                {141, "Group"},      {20298, "Graph Tools"}, {193, "IWB"}};
    // A missing bar ends the test here, before its title is read. The object name is the decimal
    // number, which also identifies a bar in Qt's own saving of window state.
    for (const auto &bar : bars) {
        ASSERT_NE(Bar(bar.id), nullptr) << bar.id;
        EXPECT_EQ(Bar(bar.id)->windowTitle(), QLatin1String(bar.title));
        EXPECT_EQ(Bar(bar.id)->objectName(), QString::number(bar.id));
    }

    EXPECT_EQ(ButtonCommands(*Bar(128)), (std::vector<int>{57600, 57601, 57603, 0, 57635, 57634,
                                                           57637, 0, 57607, 57664, 32794, 32795}));
    EXPECT_EQ(ButtonCommands(*Bar(136)),
              (std::vector<int>{32769, 32774, 32771, 32772, 0, 32979, 33012, 0, 32952}));
    EXPECT_EQ(ButtonCommands(*Bar(139)),
              (std::vector<int>{32778, 32779, 32780, 32781, 0, 32996, 33033}));
    EXPECT_EQ(ButtonCommands(*Bar(177)), (std::vector<int>{32716, 32719, 32718, 32720}));
    EXPECT_EQ(ButtonCommands(*Bar(180)), (std::vector<int>{32849, 32848, 32850, 32852}));
    EXPECT_EQ(ButtonCommands(*Bar(141)), (std::vector<int>{32712, 32714}));
    EXPECT_EQ(ButtonCommands(*Bar(20298)),
              (std::vector<int>{20255, 0, 20253, 20254, 20261, 20252}));
    const int drawTools[] = {32706, 32702, 32733, 32705, 33023, 33001, 32796,
                             32800, 32805, 32933, 32791, 32810, 32837};
    const CFOToolBar *tools = frame->GetDrawToolsBar();
    // The count must match before the loop, since the index is used on both the bar and the
    // expected array.
    ASSERT_EQ(tools->GetButtonCount(), int(std::size(drawTools)));
    for (int i = 0; i < tools->GetButtonCount(); ++i)
        EXPECT_EQ(tools->GetButtonCommand(i), drawTools[i]) << i;
    // Each bar shows its tool tips and images.
    EXPECT_EQ(KZCommandRouter::Instance().Action(32716)->toolTip(),
              QStringLiteral("15° Clockwise"));
    EXPECT_FALSE(KZCommandRouter::Instance().Action(32716)->icon().isNull());
}

TEST_F(KZMainFrameTest, NormalLayoutDocksTheBarsInTwoTopRowsAndTheToolsOnTheLeft)
{
    ShownFrame();
    ExpectRow({128, 189, 183, 184, 136}, Qt::TopToolBarArea);
    ExpectRow({139, 141, 177, 180}, Qt::TopToolBarArea);
    // The break before 139 is what starts the second row. Without it the bars would go on in the
    // first row for as long as there is room.
    EXPECT_TRUE(frame->toolBarBreak(Bar(139)));
    EXPECT_GT(Bar(139)->y(), Bar(128)->y());
    EXPECT_EQ(frame->toolBarArea(Bar(182)), Qt::LeftToolBarArea);
    // The draw tools may only dock on the left, while the standard bar may go to any side.
    EXPECT_EQ(Bar(182)->allowedAreas(), Qt::LeftToolBarArea);
    EXPECT_EQ(Bar(128)->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_FALSE(Bar(193)->isVisible());
    // The graph tools float by themselves, hidden until the view shows them.
    EXPECT_TRUE(Bar(20298)->isWindow());
    EXPECT_FALSE(Bar(20298)->isVisible());
    EXPECT_EQ(Bar(20298)->pos(), KZMainFrame::kGraphToolsFloatPos);
    EXPECT_DOUBLE_EQ(frame->windowOpacity(), 1.0);
}

TEST_F(KZMainFrameTest, WhiteboardLayoutSwitchesOnAndBackBothWays)
{
    // Set before the frame exists, because the frame takes its whiteboard values at start-up.
    KZPreferenceStore::Main().SetBool(QStringLiteral("IWB"), QStringLiteral("ShowKeyboard"), true);
    ShownFrame();
    auto *iwb = qobject_cast<KZIWBToolbar *>(Bar(193));
    ASSERT_NE(iwb, nullptr);
    // The slider sets the opacity as a part of 255, so 180 stands for 180 / 255, about 0.71. In
    // the normal layout the value is kept but not applied.
    iwb->Slider()->setValue(180);
    EXPECT_DOUBLE_EQ(frame->windowOpacity(), 1.0); // translucent only in the whiteboard layout

    for (const bool moveToolbars : {false, true}) {
        SCOPED_TRACE(moveToolbars);
        // The command toggles, so it is sent only when the frame isn't yet in the wanted state.
        // The same frame serves both passes, and the second begins with what the first left.
        if (moveToolbars != frame->IsMoveToolbars())
            Route(KZMainFrame::kzCmdToggleMoveToolbars);
        Route(KZMainFrame::kzCmdToggleWhiteboard);
        ASSERT_TRUE(frame->IsWhiteboardMode());
        const Qt::ToolBarArea side = moveToolbars ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
        ExpectRow({128, 189, 183, 184, 136}, side);
        // The whiteboard bar 193 joins the end of the second row in this layout only. The way back
        // below expects the same row without it.
        ExpectRow({139, 141, 177, 180, 193}, side);
        EXPECT_EQ(frame->toolBarArea(Bar(182)), Qt::LeftToolBarArea);
        if (moveToolbars) {
            // The tools sit at the bottom end of the left side.
            const QWidget *lastTool = frame->GetDrawToolsBar()->GetButtonWidget(12);
            // There are 13 tools, so index 12 is the last. Its position is mapped to the frame
            // because a button's own coordinates are relative to its parent.
            EXPECT_GT(lastTool->mapTo(frame.get(), QPoint(0, 0)).y(), frame->height() / 2);
        }
        // The tolerance allows for a window system that keeps opacity in coarser steps than a
        // double.
        EXPECT_NEAR(frame->windowOpacity(), 180 / 255.0, 0.01);
        EXPECT_TRUE(KZScreenKeyboard::Instance().isVisible());

        Route(KZMainFrame::kzCmdToggleWhiteboard);
        ASSERT_FALSE(frame->IsWhiteboardMode());
        ExpectRow({128, 189, 183, 184, 136}, Qt::TopToolBarArea);
        ExpectRow({139, 141, 177, 180}, Qt::TopToolBarArea);
        EXPECT_FALSE(Bar(193)->isVisible());
        // The graph tools must return to their floating position on each way back, not only at the
        // first start.
        EXPECT_EQ(Bar(20298)->pos(), KZMainFrame::kGraphToolsFloatPos);
        EXPECT_DOUBLE_EQ(frame->windowOpacity(), 1.0);
        EXPECT_FALSE(KZScreenKeyboard::Instance().isVisible());
    }
}

TEST_F(KZMainFrameTest, WhiteboardValuesAreReadAtStartAndStoredAtTheEnd)
{
    KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString iwb = QStringLiteral("IWB");
    // Both values are set explicitly, so the test doesn't depend on the frame's defaults, and each
    // is flipped later to show that it is written back.
    store.SetBool(iwb, QStringLiteral("MoveToolbars"), true);
    store.SetBool(iwb, QStringLiteral("ShowKeyboard"), false);
    MakeFrame();
    EXPECT_TRUE(frame->IsMoveToolbars());
    EXPECT_FALSE(frame->IsWhiteboardMode()); // every start is in the normal layout
    EXPECT_FALSE(frame->IsKeyboardShown());

    Route(KZMainFrame::kzCmdToggleKeyboard);
    EXPECT_TRUE(frame->IsKeyboardShown());
    EXPECT_TRUE(KZScreenKeyboard::Instance().isVisible());
    Route(KZMainFrame::kzCmdToggleMoveToolbars);
    // Destroying the frame is what stores the values. The store is then loaded again, so the two
    // checks see the flipped values as they were saved.
    frame.reset();
    store.LoadPreferences();
    EXPECT_TRUE(store.GetBool(iwb, QStringLiteral("ShowKeyboard")));
    EXPECT_FALSE(store.GetBool(iwb, QStringLiteral("MoveToolbars")));
}

TEST_F(KZMainFrameTest, UpdateHandlersCheckTheWhiteboardCommands)
{
    KZPreferenceStore::Main().SetBool(QStringLiteral("IWB"), QStringLiteral("ShowKeyboard"), false);
    MakeFrame();
    KZCommandRouter &router = KZCommandRouter::Instance();
    // The check marks come from the update handlers, so they are pulled once before the first look
    // at the action.
    router.UpdateActions();
    EXPECT_FALSE(router.Action(KZMainFrame::kzCmdToggleWhiteboard)->isChecked());
    router.Action(KZMainFrame::kzCmdToggleWhiteboard)->trigger();
    EXPECT_TRUE(frame->IsWhiteboardMode());
    EXPECT_TRUE(router.Action(KZMainFrame::kzCmdToggleWhiteboard)->isChecked());
    router.Route(KZMainFrame::kzCmdToggleKeyboard);
    router.UpdateActions();
    KZCommandState keyboard;
    // A true result means that some handler took the question; the answer itself is in the state.
    // The same state must also reach the whiteboard bar's own keyboard button, which is a separate
    // action.
    ASSERT_TRUE(router.UpdateState(KZMainFrame::kzCmdToggleKeyboard, keyboard));
    EXPECT_TRUE(keyboard.checked);
    EXPECT_TRUE(qobject_cast<KZIWBToolbar *>(Bar(193))
                    ->CommandAction(KZIWBToolbar::kOnscreenKeyboardId)
                    ->isChecked());
}

TEST_F(KZMainFrameTest, ToolbarsDialogSwitchesBarsOffAndResetKeepsThemHidden)
{
    ShownFrame();
    KZToolbarSwitches shown;
    bool reset = false;
    // Stands in for the real dialog. It notes the switches it is given, changes them in place and
    // returns true as OK would. It captures by reference, so setting reset later alters what the
    // second run answers.
    KZShellDialogs::Instance().toolbars = [&](KZToolbarSwitches &switches) {
        shown = switches;
        switches.reflect = false;
        switches.resetToolbars = reset;
        return true;
    };
    Route(KZMainFrame::kzCmdSelectToolbars);
    EXPECT_TRUE(shown.reflect && shown.standard && shown.drawingTools);
    // A bar that is switched off is both hidden and disabled. The disabled state is what tells it
    // apart after the reset below.
    EXPECT_FALSE(Bar(180)->isVisible());
    EXPECT_FALSE(Bar(180)->isEnabled());

    reset = true;
    Route(KZMainFrame::kzCmdSelectToolbars);
    // The second run is handed the bar as already off, so the switches reflect the frame's present
    // state. The reset then enables the bar again but doesn't show it, and bar 177, which was
    // never switched off, stays visible.
    EXPECT_FALSE(shown.reflect);
    EXPECT_TRUE(Bar(180)->isEnabled());
    EXPECT_FALSE(Bar(180)->isVisible());
    EXPECT_TRUE(Bar(177)->isVisible());
}

TEST_F(KZMainFrameTest, ToolbarsCommandIsDisabledWithoutItsDialog)
{
    MakeFrame();
    KZCommandState state;
    // The frame still takes the command and answers for it, hence the true result, but it reports
    // it as disabled while no toolbars dialog is installed.
    ASSERT_TRUE(KZCommandRouter::Instance().UpdateState(KZMainFrame::kzCmdSelectToolbars, state));
    EXPECT_FALSE(state.enabled);
}

TEST_F(KZMainFrameTest, MenuItemsThatNothingTakesAreDisabled)
{
    MakeFrame();
    frame->ShowMenu(KZMainFrame::kzMenuDocument);
    KZCommandRouter &router = KZCommandRouter::Instance();
    // Only a document is put in the chain, with no view. Commands that a document or the
    // application handles can then be enabled, while those that need a view stay grey.
    router.SetActiveChain(nullptr, &host.AddDocument(QStringLiteral("Drawing1"), false), nullptr);
    router.UpdateActions();
    std::map<int, bool> enabled;
    // Separators have no data and so land under key 0, which the checks don't look at. Using at()
    // afterwards makes a command missing from the menu fail the test instead of quietly reading
    // false.
    for (const QAction *action : TopMenu(*frame->menuBar(), "&File")->actions())
        enabled[action->data().toInt()] = action->isEnabled();
    EXPECT_FALSE(enabled.at(57609)); // Print Preview, which only a view takes
    EXPECT_TRUE(enabled.at(57606));  // Print Setup, the application's
    EXPECT_TRUE(enabled.at(57601));  // Open, the application's
    EXPECT_TRUE(enabled.at(57603));  // Save, the drawing's
    EXPECT_TRUE(enabled.at(57665));  // Exit
}

TEST_F(KZMainFrameTest, CascadeAndTileArrangeTheDrawingsOnceThereAreAny)
{
    ShownFrame();
    KZCommandRouter &router = KZCommandRouter::Instance();
    KZCommandState state;
    ASSERT_TRUE(router.UpdateState(KZMainFrame::kzCmdWindowTile, state));
    // With no drawing window there is nothing to arrange, so the command is known but disabled.
    EXPECT_FALSE(state.enabled);
    QMdiArea &area = *frame->GetMdiArea();
    QMdiSubWindow *first = area.addSubWindow(new QWidget);
    QMdiSubWindow *second = area.addSubWindow(new QWidget);
    first->show();
    second->show();
    // A fresh state keeps the first answer from leaking into the second.
    state = KZCommandState();
    ASSERT_TRUE(router.UpdateState(KZMainFrame::kzCmdWindowTile, state));
    EXPECT_TRUE(state.enabled);
    ASSERT_TRUE(router.Route(KZMainFrame::kzCmdWindowTile));
    // Tiled windows must not overlap. Cascaded ones must overlap and yet have different top left
    // corners, so the two commands can't be mistaken for one another.
    EXPECT_FALSE(first->geometry().intersects(second->geometry()));
    ASSERT_TRUE(router.Route(KZMainFrame::kzCmdWindowCascade));
    EXPECT_NE(first->geometry().topLeft(), second->geometry().topLeft());
    EXPECT_TRUE(first->geometry().intersects(second->geometry()));
}

TEST_F(KZMainFrameTest, MenusCarryTheirCommandsAndFollowTheDrawings)
{
    ShownFrame();
    const QMenuBar &bar = *frame->menuBar();
    EXPECT_EQ(frame->GetShownMenu(), KZMainFrame::kzMenuNoDocument);
    EXPECT_EQ(MenuTitles(bar),
              (QStringList{"&File", "&Edit", "&View", "&Tools", "&Window", "&Help"}));
    EXPECT_EQ(MenuCommands(*TopMenu(bar, "&View")), (std::vector<int>{59392, 59393}));
    EXPECT_EQ(MenuCommands(*TopMenu(bar, "&Edit")),
              (std::vector<int>{57643, 57644, 57635, 33022, 33048, 57634, 57637, 32707, 57642,
                                32712, 32714}));
    EXPECT_EQ(MenuCommands(*TopMenu(bar, "&Help")),
              (std::vector<int>{32856, 33020, 32739, 33051, 33052, 33050, 57664, 32909}));

    // A plain widget is enough here: the frame changes its menu when a child window becomes
    // active, whatever that window holds. Processing events lets the activation arrive before the
    // menu is checked.
    auto *child = frame->GetMdiArea()->addSubWindow(new QWidget);
    child->show();
    frame->GetMdiArea()->setActiveSubWindow(child);
    QApplication::processEvents();
    EXPECT_EQ(frame->GetShownMenu(), KZMainFrame::kzMenuDocument);
    EXPECT_EQ(MenuTitles(bar), (QStringList{"&File", "&Edit", "&Tools", "&Window", "&Help"}));
    EXPECT_EQ(MenuCommands(*TopMenu(bar, "&File")),
              (std::vector<int>{57600, 57601, 57602, 57603, 57604, 32838, 32859, 57607, 57609,
                                57606, 57616, 57665}));
    const QMenu *tools = TopMenu(bar, "&Tools");
    // The -1 is the popup at index 1, whose own commands are read in the next check. This works
    // because no separator stands before it.
    EXPECT_EQ(MenuCommands(*tools), (std::vector<int>{32827, -1}));
    EXPECT_EQ(MenuCommands(*tools->actions().at(1)->menu()),
              (std::vector<int>{32987, 32985, 32986, 32989, 33016, 32855}));
    EXPECT_EQ(MenuCommands(*TopMenu(bar, "&Window")),
              (std::vector<int>{57648, 57650, 57651, 57649}));
    EXPECT_EQ(MenuCommands(*TopMenu(bar, "&Help")),
              (std::vector<int>{32856, 32787, 33020, 32739, 33051, 33052, 33050, 57664, 32909}));

    // No child window leads to this menu in the test, so it is asked for directly. Its File menu
    // must be without 57603, the Save command of the other two.
    frame->ShowMenu(KZMainFrame::kzMenuEmbedded);
    EXPECT_EQ(MenuCommands(*TopMenu(bar, "&Help")),
              (std::vector<int>{32856, 33020, 32739, 57664, 32909}));
    const std::vector<int> file = MenuCommands(*TopMenu(bar, "&File"));
    EXPECT_EQ(std::count(file.begin(), file.end(), 57603), 0);

    // Deleting the last child takes the frame back to the menu without a document, once the events
    // and the command update have run.
    delete child;
    QApplication::processEvents();
    KZCommandRouter::Instance().UpdateActions();
    EXPECT_EQ(frame->GetShownMenu(), KZMainFrame::kzMenuNoDocument);
}

// As every MDI frame does, the Window menu lists the open drawings below its commands.
TEST_F(KZMainFrameTest, TheWindowMenuListsTheDrawingsAndActivatesTheOneChosen)
{
    ShownFrame();
    QMdiArea &area = *frame->GetMdiArea();
    std::vector<QMdiSubWindow *> windows;
    // The second title holds an ampersand on purpose. In a menu text a single one marks the next
    // letter as the access key, so it has to be doubled to appear as typed: "R&D.kzp" becomes "&2
    // R&&D.kzp".
    for (const char *title : {"Plenmark31", "R&D.kzp"}) {
        windows.push_back(area.addSubWindow(new QWidget));
        windows.back()->setWindowTitle(QLatin1String(title));
        windows.back()->showMaximized();
    }
    area.setActiveSubWindow(windows[1]);
    QApplication::processEvents();
    KZCommandRouter::Instance().UpdateActions();
    QMenu *menu = TopMenu(*frame->menuBar(), "&Window");
    auto entries = [menu] {
        // The window list is renewed when the menu is about to show, so sending that signal stands
        // in for opening it. The first four actions are the menu's fixed commands. A separator may
        // follow them, and what remains are the windows.
        Q_EMIT menu->aboutToShow();
        QList<QAction *> listed = menu->actions().mid(4);
        if (!listed.isEmpty() && listed.front()->isSeparator())
            listed.pop_front();
        return listed;
    };
    QList<QAction *> listed = entries();
    // The size must hold before the entries are used by index. Entries are numbered from 1 in the
    // order the windows were added, and only the active window, the second, is checked.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0]->text(), QStringLiteral("&1 Plenmark31"));
    EXPECT_EQ(listed[1]->text(), QStringLiteral("&2 R&&D.kzp"));
    EXPECT_FALSE(listed[0]->isChecked());
    EXPECT_TRUE(listed[1]->isChecked());

    // The actions in this list may be replaced at the next showing, so the entries are fetched
    // again before they are looked at.
    listed[0]->trigger();
    EXPECT_EQ(area.activeSubWindow(), windows[0]);
    // Shown again, the list follows: one entry each, the new active one checked.
    listed = entries();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0]->isChecked());
    delete windows[1];
    QApplication::processEvents();
    // After a window is deleted, the next showing must no longer offer it.
    EXPECT_EQ(entries().size(), 1);
}

TEST_F(KZMainFrameTest, AcceleratorsAreBoundToTheirCommands)
{
    MakeFrame();
    KZCommandRouter &router = KZCommandRouter::Instance();
    const struct
    {
        int command;
        QList<QKeySequence> keys;
    } cases[] = {
        {57634, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
        {57643, {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
        {33033, {QKeySequence("Ctrl+Alt+Shift+I")}},
        {32716, {QKeySequence("Ctrl+PgDown")}},
        {32719, {QKeySequence("Ctrl+Shift+PgDown")}},
        {32887, {QKeySequence("Ctrl+Down")}},
        {32856, {QKeySequence("F1")}},
    };
    for (const auto &c : cases) {
        // The order of the keys counts in this comparison, as the first one is what a menu shows.
        EXPECT_EQ(router.Action(c.command)->shortcuts(), c.keys) << c.command;
        // A shortcut works only while its action belongs to a widget. Adding the actions to the
        // frame makes the keys work even for commands that no menu lists.
        EXPECT_TRUE(frame->actions().contains(router.Action(c.command))) << c.command;
    }
}

// A menu item shows its action's first key; the other keys work as well.
TEST_F(KZMainFrameTest, TheEditMenuShowsTheDesktopsUsualKeys)
{
    ShownFrame();
    const QMenu *edit = TopMenu(*frame->menuBar(), "&Edit");
    ASSERT_TRUE(edit);
    const struct
    {
        int command;
        const char *shown;
        const char *alsoWorks;
    } cases[] = {{57643, "Ctrl+Z", "Alt+Backspace"},
                 {57635, "Ctrl+X", "Shift+Del"},
                 {57634, "Ctrl+C", "Ctrl+Ins"},
                 {57637, "Ctrl+V", "Shift+Ins"}};
    for (const auto &c : cases) {
        const QList<QAction *> actions = edit->actions();
        // Finds the item by its command number and not by its text, which could carry other
        // wording or keys.
        const auto item = std::find_if(actions.begin(), actions.end(), [&c](QAction *action) {
            return action->data().toInt() == c.command;
        });
        ASSERT_NE(item, actions.end()) << c.command;
        // The shortcut of an action is the first in its list, so this fixes which key the menu
        // displays. The second key only has to be somewhere in the list.
        EXPECT_EQ((*item)->shortcut(), QKeySequence(c.shown)) << c.command;
        EXPECT_TRUE((*item)->shortcuts().contains(QKeySequence(c.alsoWorks))) << c.command;
    }
}

TEST_F(KZMainFrameTest, StatusBarHasItsPanesInOrderAndShowsTheStatusText)
{
    ShownFrame();
    QStringList panes;
    // Labels without an object name are passed over, since only the panes are named. The search
    // gives them in the order they were made, so their x positions are compared separately to
    // prove the order on screen.
    for (const QLabel *label : frame->statusBar()->findChildren<QLabel *>()) {
        if (!label->objectName().isEmpty())
            panes << label->objectName();
    }
    EXPECT_EQ(panes, (QStringList{"101", "59137", "59138", "59139"}));
    QList<int> xs;
    for (const QString &name : panes)
        xs << frame->statusBar()->findChild<QLabel *>(name)->x();
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));

    // The text goes to the shell services first. The pane picks it up at the next command update,
    // so without UpdateActions it would still show the old text.
    KZShellServices::Instance().SetStatusText(QStringLiteral("Line - 12.00mm"));
    KZCommandRouter::Instance().UpdateActions();
    EXPECT_EQ(frame->GetStatusPane()->text(), QStringLiteral("Line - 12.00mm"));
}

TEST_F(KZMainFrameTest, ToolsWithoutABuiltFigureKindAreDisabled)
{
    // The kinds must be registered before the tool states are asked for, because a tool is enabled
    // only if its kind is found in the table.
    RegisterGeometryClasses();
    RegisterGeometryKinds();
    MakeFrame();
    KZCommandRouter &router = KZCommandRouter::Instance();
    // The tools are the drawing's commands: without one open they are all disabled.
    router.UpdateActions();
    const CFOToolBar *tools = frame->GetDrawToolsBar();
    EXPECT_FALSE(tools->GetButtonWidget(0)->isEnabled());
    KZP3Doc &drawing = host.AddDocument(QStringLiteral("Drawing1"), false);
    router.SetActiveChain(nullptr, &drawing, nullptr);
    router.UpdateActions();
    // These two establish the premise: 32702 has a registered kind and 32810 has none. If the
    // second kind is ever registered, the test stops here, and another tool without a kind has to
    // take its place.
    ASSERT_NE(GADFigureKindTable::Global().Find(32702), nullptr);
    ASSERT_EQ(GADFigureKindTable::Global().Find(32810), nullptr);
    EXPECT_TRUE(tools->GetButtonWidget(0)->isEnabled());   // Select
    EXPECT_TRUE(tools->GetButtonWidget(1)->isEnabled());   // Line
    EXPECT_FALSE(tools->GetButtonWidget(11)->isEnabled()); // Function Graph
    // Disabling is more than a grey button: routing the command directly is refused as well.
    EXPECT_FALSE(router.Route(32810));
}

TEST_F(KZMainFrameTest, GalleryNoticesSwitchTheGalleryButton)
{
    MakeFrame();
    CFOToolBar *tools = frame->GetDrawToolsBar();
    frame->OnGalleryFigureMode();
    // The last button changes its command from 32837 to 32831 in figure mode and back in select
    // mode. Code that looks for the gallery button by command must therefore expect either number.
    EXPECT_EQ(tools->GetButtonCommand(12), 32831);
    frame->OnGallerySelectMode();
    EXPECT_EQ(tools->GetButtonCommand(12), 32837);
}

TEST_F(KZMainFrameTest, DroppedFilesOpenThroughTheApplication)
{
    ShownFrame();
    QMimeData data;
    // The middle address is not a local file. The drop is still accepted, and the two local files
    // reach the application as plain paths in their original order, with the web address left out.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.kzp")),
                  QUrl(QStringLiteral("https://example.org/b.kzp")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/c.kzp"))});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events are sent straight to the frame, so no real drag is needed. The data object has to
    // outlive both events, as they only point to it.
    QApplication::sendEvent(frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    EXPECT_EQ(host.openedFiles, (QStringList{"/tmp/a.kzp", "/tmp/c.kzp"}));
}

class KZMainFrameCloseTest : public KZMainFrameTest
{
protected:
    // An active drawing window, as the view's frame would be.
    QWidget *OpenChild()
    {
        auto *view = new QWidget;
        QMdiSubWindow *child = frame->GetMdiArea()->addSubWindow(view);
        child->show();
        frame->GetMdiArea()->setActiveSubWindow(child);
        // The activation must have arrived before a test closes the frame, because the frame asks
        // its questions only when there is an active window.
        QApplication::processEvents();
        return view;
    }
};

TEST_F(KZMainFrameCloseTest, ClosingSignalsTheViewAndAsksAboutEmbeddedDrawings)
{
    ShownFrame();
    host.AddDocument(QStringLiteral("Embedded"), true, true);
    QWidget *view = OpenChild();
    QString viewTitle;
    // The frame tells the view about the closing by changing its window title. The signal catches
    // the text at once, so it can be checked even after the view is gone.
    QObject::connect(view, &QWidget::windowTitleChanged, [&](const QString &t) { viewTitle = t; });
    // A single answer for the single question expected. No skips the update, but closing goes on
    // and all documents are closed once.
    answers = {kzIDNO};
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(viewTitle, QStringLiteral("Closed By Cross"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Update embedded diagrams?"));
    EXPECT_EQ(captions[0], QStringLiteral("Plenmark"));
    EXPECT_TRUE(host.updatedDocuments.isEmpty()); // No returns without updating
    EXPECT_EQ(host.closeAllCount, 1);
}

TEST_F(KZMainFrameCloseTest, CancelInASaveQuestionKeepsTheFrameOpen)
{
    ShownFrame();
    host.AddDocument(QStringLiteral("Embedded"), true, true);
    host.AddDocument(QStringLiteral("Plain"), true);
    OpenChild();
    // Yes answers the question about embedded drawings and Cancel the save question after it. The
    // cancel must stop everything: the frame stays visible, nothing is closed and both documents
    // remain.
    answers = {kzIDYES, kzIDCANCEL};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(host.closeAllCount, 0);
    EXPECT_EQ(host.documents.size(), 2u);
}

TEST_F(KZMainFrameCloseTest, WithoutAnActiveViewNothingIsAsked)
{
    ShownFrame();
    // The same embedded drawing as in the first closing test, but with no child window opened. The
    // frame then closes without the question, which shows that the active view is what brings it
    // up.
    host.AddDocument(QStringLiteral("Embedded"), true, true);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
