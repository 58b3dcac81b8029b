/*
 * Builds the application window around an MDI area and keeps its menus, tool bars, status bar and
 * on-screen keyboard in step with the program's state. The constructor only reads preferences;
 * LoadFrame must run before the other methods, since it makes the widgets they use unchecked.
 * Menus, plain bars and accelerators share one action per command from KZCommandRouter, whose
 * commands are handled in OnCommand and whose updates drive UpdateIdleState. The whiteboard and
 * move-toolbars flags feed RecalcToolbarLayout, which docks the bars again and sets the keyboard
 * and opacity to match. Closing stores the window placement, and the destructor stores the
 * preferences.
 */
#include "app/KZMainFrame.h"

#include "app/KZAppCommands.h"
#include "app/KZChildFrame.h"
#include "app/KZFlyout.h"
#include "app/KZMainFrameDialogs.h"
#include "app/KZMainFrameImages.h"
#include "app/KZMainFrameTables.h"
#include "app/KZScreenKeyboard.h"
#include "core/KZFillSelect.h"
#include "core/KZIWBToolbar.h"
#include "core/KZLineSelect.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZCurrentFormat.h"
#include "document/KZP3View.h"
#include "document/KZToolsToolBar.h"
#include "document/KZZoomSelect.h"
#include "model/GADFigureKind.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZMessageBox.h"
#include "platform/KZString.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>
#include <set>

namespace T = KZMainFrameTables;

namespace {

const QString kIWB = QStringLiteral("IWB");
const QString kShowKeyboard = QStringLiteral("ShowKeyboard");
const QString kStartKeyboard = QStringLiteral("StartKeyboard");
const QString kMoveToolbars = QStringLiteral("MoveToolbars");
const QString kWindowPosKey = QStringLiteral("Settings/WindowPos");
const QString kClosedByCross = QStringLiteral("Closed By Cross");
// The status text pane is as wide as this row.
const QString kStatusPaneWidth = QStringLiteral("****************************************");

// Window placement values of the stored record.
constexpr unsigned kPlacementRestoreToMaximised = 2;
constexpr unsigned kShowNormal = 1;
constexpr unsigned kShowMaximised = 3;
// Flags, show state, two unused points and the four edges of the normal rectangle: 2 + 4 + 4
// fields.
constexpr int kPlacementFields = 10;

// Commands whose buttons and items show a check mark.
const std::set<int> kCheckedCommands = {32769, 32774, 32771, 32772, 32979, 32952,
                                        32996, 33033, 33035, 33036, 33050, 59392,
                                        59393, 20252, 20253, 20254, 20261};

// The tools of the draw tools bar and its flyouts that make a figure; a tool whose figure kind
// is not built is disabled. Asked for every action at every idle update, so gathered once.
bool IsFigureTool(int command)
{
    // Built on the first call from the draw tools bar and the flyouts. The draw tools bar must be
    // in the table, as the result of the lookup is used unchecked.
    static const std::set<int> tools = [] {
        std::set<int> commands;
        for (const KZToolButtonDef &button : T::FindToolBar(T::kDrawToolsBar)->buttons)
            commands.insert(button.command);
        for (const KZFlyoutDef &flyout : T::Flyouts()) {
            if (flyout.resourceId == T::kGalleryFlyout)
                continue; // the gallery commands choose, they make no figure of their own
            for (const KZToolButtonDef &tool : flyout.tools)
                commands.insert(tool.command);
        }
        // Both stand among the collected buttons but need no figure kind. Left in the set, they
        // would be looked up in the figure kind table by the availability rule of LoadFrame.
        commands.erase(KZShellServices::kzToolSelect);
        commands.erase(32837); // Select From Gallery opens the browser, it makes no figure
        return commands;
    }();
    return tools.count(command) > 0;
}

std::vector<KZToolImage> ToolImages(std::span<const KZToolButtonDef> buttons)
{
    std::vector<KZToolImage> tools;
    for (const KZToolButtonDef &button : buttons)
        tools.push_back({button.command, QString::fromUtf8(button.tip),
                         KZMainFrameImages::ToolImage(button.command)});
    return tools;
}

// The brightness files of the lock lights of every keyboard the kernel knows.
QStringList LockLedFiles(const QString &light)
{
    // The kernel names these entries like input3::capslock, so the pattern finds the light on each
    // keyboard. Where the directory does not exist the list is empty, and the indicator simply
    // stays blank.
    QStringList files;
    const QDir leds(QStringLiteral("/sys/class/leds"));
    for (const QString &name : leds.entryList({QStringLiteral("*::") + light}, QDir::AllEntries))
        files << leds.filePath(name + QStringLiteral("/brightness"));
    return files;
}

// One lit keyboard is enough. The files end in a line break, which is why the content is trimmed
// before it is compared with 0; a file that cannot be opened counts as off.
bool AnyLedOn(const QStringList &files)
{
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed() != "0")
            return true;
    }
    return false;
}

// In doubles: the stored rectangle may lie far beyond every screen.
double DistanceSquared(const QRect &a, const QRect &b)
{
    // The empty space between two ranges, or 0 when they overlap. For 0 to 100 and 150 to 200 the
    // differences are 50 and -200, so the gap is 50; with the ranges swapped the other difference
    // gives the same 50.
    const auto gap = [](double aLow, double aHigh, double bLow, double bHigh) {
        return std::max({0.0, bLow - aHigh, aLow - bHigh});
    };
    const double dx = gap(a.left(), a.right(), b.left(), b.right());
    const double dy = gap(a.top(), a.bottom(), b.top(), b.bottom());
    return dx * dx + dy * dy;
}

} // namespace

KZMainFrame::KZMainFrame(QWidget *parent) : QMainWindow(parent)
{
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    // Only read here. The bars and the keyboard do not exist yet, so LoadFrame applies these
    // values later.
    m_keyboardShown = store.GetBool(kIWB, kShowKeyboard);
    m_startKeyboard = store.GetInt(kIWB, kStartKeyboard);
    m_moveToolbars = store.GetBool(kIWB, kMoveToolbars);
    setAcceptDrops(true);
}

KZMainFrame::~KZMainFrame()
{
    // The MDI area outlives this part of the frame and signals as its windows go.
    if (m_mdiArea)
        disconnect(m_mdiArea, nullptr, this, nullptr);
    // The router is a singleton that outlives the frame, so it must drop its pointer to the frame
    // and the availability rule that LoadFrame installed.
    KZCommandRouter::Instance().RemoveTarget(this);
    KZCommandRouter::Instance().SetAvailability(nullptr);
    if (!m_savePreferences)
        return;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetBool(kIWB, kShowKeyboard, m_keyboardShown);
    store.SetBool(kIWB, kMoveToolbars, m_moveToolbars);
    // Taken from the keyboard, which was given the layout in LoadFrame and holds the current one,
    // and not from the copy read at construction.
    store.SetInt(kIWB, kStartKeyboard, KZScreenKeyboard::Instance().StartLayout());
    store.SavePreferences();
}

bool KZMainFrame::LoadFrame()
{
    // Comes first because PrepareAction looks up tips and prompts while the accelerators, menus
    // and bars below are being built.
    T::RegisterStrings();
    setWindowIcon(QIcon(QPixmap::fromImage(KZMainFrameImages::ToolImage(32940))));
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &KZMainFrame::UpdateMenuForDrawings);

    LoadWindowPlacement();
    CreateAccelerators();
    ShowMenu(kzMenuNoDocument);
    if (!CreateToolBars())
        return false;
    CreateStatusBar();
    ConnectStyleBars();

    // The keyboard's window exists from here on, hidden until the whiteboard layout shows it.
    KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
    keyboard.SetStartLayout(m_startKeyboard);
    keyboard.hide();

    RecalcToolbarLayout();
    RegisterFlyouts();

    KZCommandRouter &router = KZCommandRouter::Instance();
    // A command that is no figure tool is available as far as this rule goes. A figure tool is
    // available only if the global table holds a figure kind with the same number as the command.
    router.SetAvailability([](int id) {
        return !IsFigureTool(id) || GADFigureKindTable::Global().Find(uint32_t(id)) != nullptr;
    });
    connect(&router, &KZCommandRouter::ActionsUpdated, this, &KZMainFrame::UpdateIdleState);
    return true;
}

// Returns the router's shared action for a command with its texts filled in. The string table's
// tip wins over the one passed in, which is only a fallback. The text is set only while it is
// empty, so a menu text given by ShowMenu is kept when a tool bar later prepares the same command.
QAction *KZMainFrame::PrepareAction(int command, const char *tip)
{
    KZCommandRouter &router = KZCommandRouter::Instance();
    QAction *action =
        kCheckedCommands.count(command) ? router.CheckableAction(command) : router.Action(command);
    const QString tipText =
        KZStringTip(command).isEmpty() && tip ? QString::fromUtf8(tip) : KZStringTip(command);
    if (action->text().isEmpty())
        action->setText(tipText);
    if (!tipText.isEmpty())
        action->setToolTip(tipText);
    if (const QString prompt = KZStringPrompt(command); !prompt.isEmpty())
        action->setStatusTip(prompt);
    return action;
}

void KZMainFrame::CreateAccelerators()
{
    // Grouped by command first, because setShortcuts replaces the whole list: setting the keys one
    // at a time would leave a command with two accelerators only its last one.
    std::map<int, QList<QKeySequence>> keys;
    for (const KZAcceleratorDef &accelerator : T::Accelerators())
        keys[accelerator.command] << QKeySequence(QLatin1String(accelerator.keys));
    for (const auto &[command, sequences] : keys) {
        QAction *action = PrepareAction(command, T::ToolTip(command));
        action->setShortcuts(sequences);
        // Held by the frame, so that the keys work with no menu or bar showing the command.
        addAction(action);
    }
}

void KZMainFrame::ShowMenu(int menuId)
{
    const std::span<const KZMenuItemDef> items = T::Menu(menuId);
    // An id without items leaves the present menu in place. Asking for the menu already shown
    // costs nothing, which matters because idle updates lead here.
    if (items.empty() || menuId == m_shownMenu)
        return;
    QMenuBar *bar = menuBar();
    bar->clear();
    // Deleted later, not at once: the switch can be caused by a command chosen in one of these
    // very menus, whose code is then still running.
    for (QMenu *popup : m_menuPopups)
        popup->deleteLater();
    m_menuPopups.clear();
    // The window entries belong to the popups and go with them, so keeping their pointers would
    // leave RefreshWindowList with dead ones. The recent file actions belong to the router and
    // survive.
    m_recentActions.clear();
    m_windowActions.clear();

    // The popups now open, innermost last. A table of popup A, item, popup B, item, end, end puts
    // the first item in A and the second in B, then empties the stack. Items must lie inside a
    // popup and each end must match one, since back() and pop_back() need a non-empty stack.
    std::vector<QMenu *> open;
    for (const KZMenuItemDef &item : items) {
        switch (item.kind) {
        case KZMenuItemDef::kPopup: {
            const QString title = QString::fromUtf8(item.text);
            QMenu *popup = open.empty() ? bar->addMenu(title) : open.back()->addMenu(title);
            m_menuPopups.push_back(popup);
            open.push_back(popup);
            break;
        }
        case KZMenuItemDef::kEnd:
            open.pop_back();
            break;
        case KZMenuItemDef::kItem:
            if (item.command == 0) {
                open.back()->addSeparator();
                break;
            }
            QAction *action = PrepareAction(item.command, nullptr);
            action->setText(QString::fromUtf8(item.text));
            open.back()->addAction(action);
            if (item.command == kzCmdRecentFile) {
                QMenu *menu = open.back();
                // The list is filled each time the menu opens. Capturing the menu is sound because
                // it is also the sender: the connection ends when the menu is deleted.
                connect(menu, &QMenu::aboutToShow, this,
                        [this, menu] { RefreshRecentFiles(menu); });
            }
            if (item.command == kzCmdWindowCascade) {
                QMenu *menu = open.back();
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshWindowList(menu); });
            }
            break;
        }
    }
    m_shownMenu = menuId;
}

void KZMainFrame::RefreshRecentFiles(QMenu *menu)
{
    KZCommandRouter &router = KZCommandRouter::Instance();
    // The first entry's action doubles as the placeholder. It is never removed from the menu,
    // because it marks where the list belongs; only the entries after it are taken out and put
    // back.
    QAction *placeholder = router.Action(kzCmdRecentFile);
    for (QAction *action : m_recentActions) {
        if (action != placeholder)
            menu->removeAction(action);
    }
    m_recentActions.clear();
    const QStringList files = m_recentFileSource ? m_recentFileSource() : QStringList();
    if (files.isEmpty()) {
        placeholder->setText(QStringLiteral("Recent File"));
        placeholder->setStatusTip(QString());
        return;
    }
    const auto actions = menu->actions();
    // The action that follows the placeholder, or null when the placeholder is last, in which case
    // insertAction appends. Inserting each further file before this same action keeps their order:
    // placeholder, second, third, then the rest of the menu.
    QAction *after = actions.value(actions.indexOf(placeholder) + 1);
    for (int i = 0; i < files.size(); ++i) {
        // File i uses the command number kzCmdRecentFile + i, so the numbers following that
        // command must stay free for the list.
        QAction *action = router.Action(kzCmdRecentFile + i);
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
        action->setStatusTip(files[i]);
        if (i > 0)
            menu->insertAction(after, action);
        m_recentActions.push_back(action);
    }
}

void KZMainFrame::RefreshWindowList(QMenu *menu)
{
    // The separator is in this list too, so reopening the menu leaves no stray line behind.
    for (QAction *action : m_windowActions) {
        menu->removeAction(action);
        action->deleteLater();
    }
    m_windowActions.clear();
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowActions.push_back(menu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows[i];
        QString title = window->windowTitle();
        // A single ampersand in a menu text marks the shortcut letter. Doubling turns a title A&B
        // into A&&B, which is shown as A&B.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Only the first nine get a key, as the menu has only nine digits to give.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QAction *action = menu->addAction(number + QLatin1Char(' ') + title);
        action->setCheckable(true);
        action->setChecked(window == m_mdiArea->activeSubWindow());
        // The window is held through a QPointer because it may be gone by the time the entry is
        // chosen; the pointer is then null and nothing happens.
        connect(action, &QAction::triggered, this, [this, window = QPointer(window)] {
            if (window)
                m_mdiArea->setActiveSubWindow(window);
        });
        m_windowActions.push_back(action);
    }
}

// Makes a bar whose buttons are router actions, with command 0 standing for a separator. The id
// must be in the tool bar table, as the definition is used unchecked.
QToolBar *KZMainFrame::CreatePlainBar(int resourceId)
{
    const KZToolBarDef *def = T::FindToolBar(resourceId);
    auto *bar = new KZToolsToolBar(QString::fromUtf8(def->title), this);
    for (const KZToolButtonDef &button : def->buttons) {
        if (button.command == 0) {
            bar->addSeparator();
            continue;
        }
        QAction *action = PrepareAction(button.command, button.tip);
        // The action may already carry an icon from another bar; since it is shared, the first
        // icon set is kept.
        if (action->icon().isNull())
            action->setIcon(
                QIcon(QPixmap::fromImage(KZMainFrameImages::ToolImage(button.command))));
        bar->addAction(action);
    }
    return bar;
}

// Makes one bar for each table entry, as a child of the frame but not yet docked;
// RecalcToolbarLayout does that. The table must hold the draw tools, zoom, line, fill, whiteboard
// and graph bars, because their pointers are used unchecked here and later. The first picker that
// cannot be made stops the rest and makes LoadFrame fail.
bool KZMainFrame::CreateToolBars()
{
    for (const KZToolBarDef &def : T::ToolBars()) {
        const QString title = QString::fromUtf8(def.title);
        QToolBar *bar = nullptr;
        switch (def.resourceId) {
        case T::kDrawToolsBar:
            m_drawToolsBar = new CFOToolBar(title, this);
            m_drawToolsBar->setOrientation(Qt::Vertical);
            for (const KZToolImage &tool : ToolImages(def.buttons))
                m_drawToolsBar->AddButton(tool);
            bar = m_drawToolsBar;
            break;
        case T::kZoomBar:
            m_zoomBar = new KZZoomSelect(title, this);
            m_zoomBar->addAction(PrepareAction(KZZoomSelect::kZoomCommand, "Zoom"));
            bar = m_zoomBar;
            break;
        case T::kLineStyleBar:
            m_lineBar = new KZLineSelect(this);
            m_lineBar->setWindowTitle(title);
            bar = m_lineBar;
            break;
        case T::kFillStyleBar:
            m_fillBar = new KZFillSelect(this);
            m_fillBar->setWindowTitle(title);
            bar = m_fillBar;
            break;
        case T::kWhiteboardBar:
            m_whiteboardBar = new KZIWBToolbar(this);
            m_whiteboardBar->setWindowTitle(title);
            bar = m_whiteboardBar;
            break;
        case T::kGraphToolsBar:
            bar = CreatePlainBar(def.resourceId);
            // Never docked: a small window of its own that the view shows and hides.
            bar->setWindowTitle(KZString(kzIDS_GRAPH_TOOLS));
            bar->setWindowFlags(Qt::Tool);
            bar->setAllowedAreas(Qt::NoToolBarArea);
            bar->setOrientation(Qt::Horizontal);
            bar->hide();
            m_graphToolsBar = bar;
            break;
        default:
            bar = CreatePlainBar(def.resourceId);
            break;
        }
        bar->setObjectName(QString::number(def.resourceId));
        bar->setIconSize(QSize(KZMainFrameImages::kImageSize, KZMainFrameImages::kImageSize));
        m_toolBars[def.resourceId] = bar;
    }
    // The pickers take the places of their buttons.
    return m_zoomBar->CreateZoomCombo() && m_lineBar->CreateControls() &&
           m_fillBar->CreateControls();
}

void KZMainFrame::ConnectStyleBars()
{
    KZCommandRouter &router = KZCommandRouter::Instance();
    connect(m_zoomBar, &KZZoomSelect::ZoomCommand, this,
            [&router] { router.Route(KZZoomSelect::kZoomCommand); });
    // The bars post the new current-style value; the drawing's format command applies it.
    connect(m_lineBar, &KZLineSelect::CommandPosted, this,
            [&router](int command, const QVariant &value) {
                // The value must be stored before the command is routed, as the route carries only
                // the command number and the handler has to find the value in the current format.
                // A command that is none of the three ids is routed with the format unchanged.
                KZCurrentFormat &format = CurrentFormat();
                if (command == KZLineSelect::kLineStyleId)
                    format.lineStyle = value.toInt();
                else if (command == KZLineSelect::kLineThicknessId)
                    format.lineThickness = value.toString();
                else if (command == KZLineSelect::kLineColourId)
                    format.lineColour = KZColorRef(value.toUInt());
                router.Route(command);
            });
    connect(m_fillBar, &KZFillSelect::CommandPosted, this,
            [&router](int command, const QVariant &value) {
                KZCurrentFormat &format = CurrentFormat();
                if (command == KZFillSelect::kFillStyleId)
                    format.fillStyle = value.toInt();
                else if (command == KZFillSelect::kFillColourId)
                    format.fillColour = KZColorRef(value.toUInt());
                router.Route(command);
            });
    connect(m_whiteboardBar, &KZIWBToolbar::CommandPosted, this,
            [&router](int command, const QVariant &) { router.Route(command); });
    connect(m_whiteboardBar, &KZIWBToolbar::TransparencyLevelChanged, this,
            &KZMainFrame::OnTransparencyChange);
}

void KZMainFrame::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    m_statusPane = new QLabel(this);
    m_statusPane->setObjectName(QString::number(kzPaneStatusText));
    m_statusPane->setMinimumWidth(m_statusPane->fontMetrics().horizontalAdvance(kStatusPaneWidth));
    // Added as a permanent widget because QStatusBar hides ordinary ones while it shows a
    // temporary message, such as the status tip of an action under the mouse.
    bar->addPermanentWidget(m_statusPane);
    const struct
    {
        int id;
        const char *text;
        const char *light;
    } indicators[] = {{kzIndicatorCaps, "CAP", "capslock"},
                      {kzIndicatorNum, "NUM", "numlock"},
                      {kzIndicatorScroll, "SCRL", "scrolllock"}};
    for (const auto &indicator : indicators) {
        auto *pane = new QLabel(this);
        pane->setObjectName(QString::number(indicator.id));
        const QString text = QLatin1String(indicator.text);
        // The pane is blank while its light is off, so the width of its text is reserved in
        // advance, plus 8 pixels of room. Without this the row would shift whenever a lock key is
        // pressed.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
        pane->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(pane);
        m_lockIndicators.push_back({pane, text, LockLedFiles(QLatin1String(indicator.light))});
    }
}

void KZMainFrame::RegisterFlyouts()
{
    // Needs the draw tools bar with its buttons already in place, since each flyout is attached by
    // the index of its button.
    for (const KZFlyoutDef &flyout : T::Flyouts())
        m_drawToolsBar->AddFlyout(flyout.buttonIndex, ToolImages(flyout.tools));
    m_drawToolsBar->ExcludeCommand(32837);
    m_drawToolsBar->update();
}

// Null for an id that has no bar. Callers in this class pass ids from the table and use the result
// unchecked.
QToolBar *KZMainFrame::GetToolBar(int resourceId) const
{
    const auto found = m_toolBars.find(resourceId);
    return found != m_toolBars.end() ? found->second : nullptr;
}

// Docks two rows of bars on one side, in the order of the lists. The break starts the second row,
// which the whiteboard bar ends in whiteboard mode. RecalcToolbarLayout removes the bars
// beforehand, so the order does not depend on where the user had dragged them.
void KZMainFrame::DockRows(Qt::ToolBarArea side)
{
    for (int id :
         {T::kStandardBar, T::kZoomBar, T::kLineStyleBar, T::kFillStyleBar, T::kDrawingLevelBar})
        addToolBar(side, GetToolBar(id));
    addToolBarBreak(side);
    for (int id : {T::kLayoutBar, T::kGroupBar, T::kRotateBar, T::kReflectBar})
        addToolBar(side, GetToolBar(id));
    if (m_whiteboardMode)
        addToolBar(side, m_whiteboardBar);
}

void KZMainFrame::RecalcToolbarLayout()
{
    // Switched on is enabled; this step keeps whether each bar shows.
    std::map<QToolBar *, bool> shown;
    // isVisibleTo tells whether a bar would show together with the frame. isVisible would be false
    // for the docked bars while the frame itself is hidden, and they would then be hidden for good
    // below.
    for (const auto &[id, bar] : m_toolBars) {
        bar->setEnabled(true);
        shown[bar] = bar->isVisibleTo(this);
    }
    for (const KZToolBarDef &def : T::ToolBars()) {
        QToolBar *bar = GetToolBar(def.resourceId);
        if (bar == m_graphToolsBar)
            continue;
        bar->setWindowTitle(QString::fromUtf8(def.title));
        bar->setAllowedAreas(bar == m_drawToolsBar ? Qt::LeftToolBarArea : Qt::AllToolBarAreas);
        bar->setFloatable(true);
        // Removing a bar also hides it, which is why the visibility gathered above is put back
        // after docking.
        removeToolBar(bar);
    }

    // The rows go to the bottom only when both flags are set; outside whiteboard mode the move
    // setting is kept but has no effect.
    const bool atBottom = m_whiteboardMode && m_moveToolbars;
    DockRows(atBottom ? Qt::BottomToolBarArea : Qt::TopToolBarArea);
    addToolBar(Qt::LeftToolBarArea, m_drawToolsBar);
    // The draw tools go as far down the left side as they can.
    if (!m_drawToolsSpacer) {
        auto *spacer = new QWidget(m_drawToolsBar);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Made once and put before the first button. On an empty bar value(0) is null and the
        // spacer is appended. The returned action is kept because a widget in a QToolBar is shown
        // and hidden through its action, not directly.
        const QList<QAction *> actions = m_drawToolsBar->actions();
        m_drawToolsSpacer = m_drawToolsBar->insertWidget(actions.value(0), spacer);
    }
    // While visible, the expanding spacer takes up the free height and pushes the buttons to the
    // lower end.
    m_drawToolsSpacer->setVisible(atBottom);

    // Two bars are left out: the graph tools are shown and hidden by the view, and the whiteboard
    // bar follows the mode alone.
    for (const auto &[bar, visible] : shown) {
        if (bar != m_graphToolsBar && bar != m_whiteboardBar)
            bar->setVisible(visible);
    }
    m_whiteboardBar->setVisible(m_whiteboardMode);

    if (!m_whiteboardMode) {
        m_graphToolsBar->setOrientation(Qt::Horizontal);
        m_graphToolsBar->move(kGraphToolsFloatPos);
    }
    ShowKeyboardWindow(m_whiteboardMode && m_keyboardShown);
    ApplyOpacity();
    update();
}

void KZMainFrame::ShowKeyboardWindow(bool show)
{
    KZScreenKeyboard &keyboard = KZScreenKeyboard::Instance();
    if (show) {
        // Built before it is shown, so the window appears with its keys in place. Each showing
        // through here starts from the start layout again.
        keyboard.BuildLayout(keyboard.StartLayout());
        keyboard.show();
    } else {
        keyboard.hide();
    }
}

void KZMainFrame::ApplyOpacity()
{
    // Maps the level 0 to 255 onto 0.0 to 1.0, so 255 is opaque and 51 gives 0.2. Dividing by
    // 255.0 avoids integer division. Outside whiteboard mode the frame is opaque whatever the
    // level.
    setWindowOpacity(m_whiteboardMode ? m_transparency / 255.0 : 1.0);
}

void KZMainFrame::OnTransparencyChange()
{
    // Stored in either mode, so a level received outside whiteboard mode takes effect when the
    // mode is next switched on.
    m_transparency = m_whiteboardBar->TransparencyLevel();
    if (m_whiteboardMode)
        ApplyOpacity();
}

// The flag is the user's wish, not the window's state: RecalcToolbarLayout hides the keyboard
// outside whiteboard mode without clearing it, so the keyboard returns with the mode. The
// destructor stores the flag.
void KZMainFrame::ToggleKeyboard()
{
    m_keyboardShown = !m_keyboardShown;
    ShowKeyboardWindow(m_keyboardShown);
}

void KZMainFrame::OnGalleryFigureMode()
{
    m_drawToolsBar->ReplaceButtonCommand(32837, 32831, 1);
}

void KZMainFrame::OnGallerySelectMode()
{
    m_drawToolsBar->ReplaceButtonCommand(32831, 32837, 0);
}

void KZMainFrame::OnToolbars()
{
    const auto &run = KZShellDialogs::Instance().toolbars;
    if (!run)
        return;
    // Pairs each switch of the dialog with its bar. One list serves both for filling in the
    // switches and for applying them, so the two directions cannot disagree.
    const std::pair<bool KZToolbarSwitches::*, int> bars[] = {
        {&KZToolbarSwitches::standard, T::kStandardBar},
        {&KZToolbarSwitches::drawingTools, T::kDrawToolsBar},
        {&KZToolbarSwitches::fillStyle, T::kFillStyleBar},
        {&KZToolbarSwitches::lineStyle, T::kLineStyleBar},
        {&KZToolbarSwitches::layout, T::kLayoutBar},
        {&KZToolbarSwitches::grouping, T::kGroupBar},
        {&KZToolbarSwitches::gadLevel, T::kDrawingLevelBar},
        {&KZToolbarSwitches::rotate, T::kRotateBar},
        {&KZToolbarSwitches::reflect, T::kReflectBar},
    };
    KZToolbarSwitches switches;
    // Reads the enabled state because that records the choice made in this dialog; the view
    // toolbar command hides the standard bar without changing it.
    for (const auto &[member, id] : bars)
        switches.*member = GetToolBar(id)->isEnabled();
    // The dialog edits the switches in place. A false result leaves the bars as they were.
    if (!run(switches))
        return;
    for (const auto &[member, id] : bars) {
        QToolBar *bar = GetToolBar(id);
        bar->setEnabled(switches.*member);
        bar->setVisible(switches.*member);
    }
    // Comes after the loop because the layout step keeps each bar's visibility, and so must find
    // the choices just made.
    if (switches.resetToolbars)
        RecalcToolbarLayout();
}

// False tells the caller that the command is not one of the frame's own.
bool KZMainFrame::OnCommand(int id)
{
    const CommandHandler run = CommandHandlerOf(id);
    if (!run)
        return false;
    run(*this);
    return true;
}

// Finds the handler without running it. OnCommand calls the result, while OnUpdateCommand only
// asks whether there is one, so a case added here is both carried out and enabled with no further
// entry.
KZMainFrame::CommandHandler KZMainFrame::CommandHandlerOf(int id)
{
    switch (id) {
    case kzCmdSelectToolbars:
        return [](KZMainFrame &frame) { frame.OnToolbars(); };
    case kzCmdToggleWhiteboard:
        return [](KZMainFrame &frame) {
            frame.m_whiteboardMode = !frame.m_whiteboardMode;
            frame.RecalcToolbarLayout();
        };
    case kzCmdToggleKeyboard:
        return [](KZMainFrame &frame) { frame.ToggleKeyboard(); };
    case kzCmdToggleMoveToolbars:
        return [](KZMainFrame &frame) {
            frame.m_moveToolbars = !frame.m_moveToolbars;
            frame.RecalcToolbarLayout();
        };
    case kzCmdViewToolbar:
        return [](KZMainFrame &frame) {
            QToolBar *bar = frame.GetToolBar(T::kStandardBar);
            bar->setVisible(!bar->isVisible());
        };
    case kzCmdViewStatusBar:
        return [](KZMainFrame &frame) {
            frame.statusBar()->setVisible(!frame.statusBar()->isVisible());
        };
    case kzCmdWindowCascade:
        return [](KZMainFrame &frame) { frame.GetMdiArea()->cascadeSubWindows(); };
    case kzCmdWindowTile:
        return [](KZMainFrame &frame) { frame.GetMdiArea()->tileSubWindows(); };
    default:
        return nullptr;
    }
}

bool KZMainFrame::OnUpdateCommand(int id, KZCommandState &state)
{
    switch (id) {
    case kzCmdSelectToolbars:
        // Follows the same test as OnToolbars, which does nothing when no dialog has been set.
        state.enabled = bool(KZShellDialogs::Instance().toolbars);
        return true;
    case kzCmdToggleWhiteboard:
        state.checked = m_whiteboardMode;
        return true;
    case kzCmdToggleKeyboard:
        state.checked = m_keyboardShown;
        return true;
    case kzCmdToggleMoveToolbars:
        state.checked = m_moveToolbars;
        return true;
    case kzCmdViewToolbar:
        state.checked = GetToolBar(T::kStandardBar)->isVisible();
        return true;
    case kzCmdViewStatusBar:
        state.checked = statusBar()->isVisible();
        return true;
    case kzCmdWindowCascade:
    case kzCmdWindowTile:
        // With no drawing open there is nothing to arrange.
        state.enabled = !GetMdiArea()->subWindowList().isEmpty();
        return true;
    case kzCmdRecentFile:
        // Reached only when the list has no first entry: the placeholder.
        state.enabled = false;
        return true;
    default:
        // Taken without a rule of its own: enabled.
        return CommandHandlerOf(id) != nullptr;
    }
}

// Runs after each router update and copies current state into the widgets that no command action
// covers: status text, lock lights, style pickers, zoom and tool buttons. It uses the bars
// unchecked, so it is connected only at the end of LoadFrame.
void KZMainFrame::UpdateIdleState()
{
    m_statusPane->setText(KZShellServices::Instance().StatusText());
    for (const LockIndicator &indicator : m_lockIndicators)
        indicator.pane->setText(AnyLedOn(indicator.ledFiles) ? indicator.text : QString());
    const KZCurrentFormat &format = CurrentFormat();
    m_lineBar->OnUpdateCmdUI(format.lineStyle, format.lineColour, format.lineThickness);
    m_fillBar->OnUpdateCmdUI(format.fillStyle, format.fillColour);
    // With a drawing active, the zoom bar shows that drawing's own zoom; otherwise it goes by the
    // zoom text it can get without one.
    if (auto *child = qobject_cast<KZChildFrame *>(m_mdiArea->activeSubWindow()))
        m_zoomBar->ShowActiveZoom(child->GetView()->GetZoomText());
    else
        m_zoomBar->UpdateFromZoomText();
    m_drawToolsBar->UpdateButtonStates();
    if (QAction *keyboard = m_whiteboardBar->CommandAction(KZIWBToolbar::kOnscreenKeyboardId))
        keyboard->setChecked(m_keyboardShown);
    UpdateMenuForDrawings();
}

// Changes the menu only between having no drawing and having some. A document menu other than
// kzMenuDocument stays as it is while drawings are open. This runs both on window activation and
// at idle, and ShowMenu returns early when nothing changes.
void KZMainFrame::UpdateMenuForDrawings()
{
    if (m_mdiArea->subWindowList().isEmpty())
        ShowMenu(kzMenuNoDocument);
    else if (m_shownMenu == kzMenuNoDocument)
        ShowMenu(kzMenuDocument);
}

void KZMainFrame::SaveWindowPlacement()
{
    const bool maximised = isMaximized();
    // The normal geometry is what the window returns to after being maximised. When Qt has none to
    // give, the present geometry is stored instead.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    const unsigned flags = maximised ? kPlacementRestoreToMaximised : 0;
    const unsigned show = maximised ? kShowMaximised : kShowNormal;
    // Minimised and maximised positions are the system's own choice: none is stored.
    const QString record = QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
                               .arg(flags)
                               .arg(show)
                               .arg(-1)
                               .arg(-1)
                               .arg(-1)
                               .arg(-1)
                               .arg(normal.left())
                               .arg(normal.top())
                               .arg(normal.left() + normal.width())
                               .arg(normal.top() + normal.height());
    QSettings settings;
    settings.setValue(kWindowPosKey, record);
}

bool KZMainFrame::LoadWindowPlacement()
{
    QSettings settings;
    const QStringList fields = settings.value(kWindowPosKey).toString().split(QLatin1Char(','));
    // A missing setting reads as an empty string, which splits into one field and ends here. The
    // window then keeps its default place.
    if (fields.size() < kPlacementFields)
        return false;
    // The ten fields are checked before the window is touched, so a damaged record changes
    // nothing.
    int values[kPlacementFields];
    for (int i = 0; i < kPlacementFields; ++i) {
        bool ok = false;
        values[i] = fields[i].trimmed().toInt(&ok);
        // The first two are unsigned; no window is larger than Qt's widget limit.
        if (!ok || (i < 2 && values[i] < 0) ||
            values[i] < -QWIDGETSIZE_MAX || values[i] > QWIDGETSIZE_MAX)
            return false;
    }
    // The stored right and bottom edges lie one past the rectangle, while QRect counts the last
    // pixel as inside. A window at 100 with width 800 is stored as 100 and 900, and 900 - 1 = 899
    // gives back the width 800.
    const QRect stored(QPoint(values[6], values[7]), QPoint(values[8] - 1, values[9] - 1));
    if (stored.isEmpty())
        return false;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    // Set before maximising, so that restoring the window later returns it to this rectangle.
    setGeometry(MoveOntoNearestScreen(stored, screens));
    // Either value will do: the show state of a window that was maximised, or the flag that it
    // should return to maximised when restored.
    if (unsigned(values[1]) == kShowMaximised ||
        (unsigned(values[0]) & kPlacementRestoreToMaximised))
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// Leaves the rectangle alone if any part of it is on a screen, or if there are no screens.
// Otherwise it goes to the nearest one: a window of 800 by 600 at (3000, 100) with a single screen
// of 1920 by 1080 moves to (1120, 100), since 1919 - 800 + 1 = 1120.
QRect KZMainFrame::MoveOntoNearestScreen(const QRect &rect, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return rect;
    for (const QRect &screen : screens) {
        if (screen.intersects(rect))
            return rect;
    }
    // Nearest by the gap between the rectangles, not between their centres. Of equally near
    // screens the first in the list is taken.
    const QRect nearest =
        *std::min_element(screens.begin(), screens.end(), [&rect](const QRect &a, const QRect &b) {
            return DistanceSquared(rect, a) < DistanceSquared(rect, b);
        });
    // Cut down to the screen's size first. A larger rectangle would give std::clamp an upper bound
    // below its lower one, which is undefined.
    QRect placed(rect.topLeft(), rect.size().boundedTo(nearest.size()));
    placed.moveLeft(
        std::clamp(placed.left(), nearest.left(), nearest.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), nearest.top(), nearest.bottom() - placed.height() + 1));
    return placed;
}

void KZMainFrame::closeEvent(QCloseEvent *event)
{
    // The return commands close the frame themselves once the drawings are gone.
    if (m_closing) {
        event->accept();
        return;
    }
    // Marks a close in progress, so that a close event arriving from within the steps below is
    // accepted at once and does not ask again. Each way out that keeps the frame open must clear
    // it.
    m_closing = true;
    // Stored before the drawings are asked, so the placement is kept even if the close is then
    // refused.
    SaveWindowPlacement();
    if (QMdiSubWindow *child = m_mdiArea->activeSubWindow(); child && child->widget()) {
        child->widget()->setWindowTitle(kClosedByCross);
        child->widget()->update();
        if (m_appCommands && m_appCommands->HasEmbeddedDocument()) {
            const bool update =
                KZMessageBox::Show(KZString(kzIDS_UPDATE_EMBEDDED), QStringLiteral("Plenmark"),
                                   kzMB_YESNO | kzMB_ICONQUESTION) == kzIDYES;
            // Yes updates the embedded document and returns; any other answer returns without
            // updating. If the chosen step fails the frame stays open, and the next attempt to
            // close asks again.
            if (!(update ? m_appCommands->CloseAndReturn()
                         : m_appCommands->ReturnWithoutUpdate())) {
                m_closing = false;
                event->ignore();
                return;
            }
        }
    }
    // Each drawing's frame asks to save it; one that stays open keeps the program running.
    m_mdiArea->closeAllSubWindows();
    // Cleared before the check for remaining drawings, so that after a refused save the next close
    // goes through the questions again.
    m_closing = false;
    if (!m_mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void KZMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file among the dragged items is enough to accept the drag; dropEvent passes over
    // the others.
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void KZMainFrame::dropEvent(QDropEvent *event)
{
    // Without the application commands there is nothing that could open the files, so the drop
    // ends here.
    if (!m_appCommands)
        return;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            m_appCommands->OpenFile(url.toLocalFile());
    }
    event->acceptProposedAction();
    activateWindow();
}
