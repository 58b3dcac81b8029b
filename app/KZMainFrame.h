#pragma once

#include "platform/KZCommandTarget.h"

#include <QMainWindow>
#include <QRect>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class CFOToolBar;
class KZAppCommands;
class KZFillSelect;
class KZIWBToolbar;
class KZLineSelect;
class KZZoomSelect;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The application's main window: the drawings' MDI area, the menus, the twelve toolbars and the
// status bar. It lays the toolbars out for the normal or the interactive-whiteboard layout
// (translucent, bars optionally along the bottom, on-screen keyboard shown), keeps its own
// placement between runs and offers to update embedded drawings on closing.
class KZMainFrame : public QMainWindow, public KZCommandTarget
{
    Q_OBJECT

public:
    // The frame's commands, menus and strings; the menus, toolbars and string table share
    // these numbers.
    enum : int {
        kzCmdSelectToolbars = 32829,
        kzCmdToggleWhiteboard = 33033,
        kzCmdToggleKeyboard = 33035,
        kzCmdToggleMoveToolbars = 33036,
        kzCmdViewToolbar = 59392,
        kzCmdViewStatusBar = 59393,
        kzCmdWindowCascade = 57650,
        kzCmdWindowTile = 57651,
        kzCmdRecentFile = 57616,
        kzPaneStatusText = 101,
        kzIndicatorCaps = 59137,
        kzIndicatorNum = 59138,
        kzIndicatorScroll = 59139,
        kzMenuNoDocument = 128,
        kzMenuDocument = 129,
        kzMenuEmbedded = 5,
        kzIDS_UPDATE_EMBEDDED = 69,
        kzIDS_GRAPH_TOOLS = 38503,
    };
    // Where the graph tools bar floats in the normal layout, in screen coordinates.
    static constexpr QPoint kGraphToolsFloatPos{100, 200};

    explicit KZMainFrame(QWidget *parent = nullptr);
    // Stores the whiteboard values and saves the preference file, unless told not to.
    ~KZMainFrame() override;

    // Restores the placement, makes the menus, the bars and the status bar, the keyboard's
    // hidden window, and lays the bars out. False when a part could not be made.
    bool LoadFrame();

    QMdiArea *GetMdiArea() const { return m_mdiArea; }
    // Not owned. Asked on closing (embedded drawings) and for dropped files.
    void SetAppCommands(KZAppCommands *commands) { m_appCommands = commands; }
    // The recent files the File menu lists (commands 57616 on), most recent first.
    void SetRecentFileSource(std::function<QStringList()> source)
    {
        m_recentFileSource = std::move(source);
    }

    // Lays the bars out for the current mode.
    void RecalcToolbarLayout();
    // Which of menus 128 (no drawing), 129 (a drawing) and 5 (an embedded drawing) shows. The
    // frame picks 128 or 129 itself as drawings open and close.
    void ShowMenu(int menuId);
    int GetShownMenu() const { return m_shownMenu; }

    // The gallery button of the draw tools bar (the gallery's two notices).
    void OnGalleryFigureMode();
    void OnGallerySelectMode();

    // Reset All Options ends the program without the save at destruction, which would write
    // the deleted preference file back.
    void SuppressPreferenceSave() { m_savePreferences = false; }

    // The bars, by their resource ids (128 Standard, 182 Draw Tools, ...).
    QToolBar *GetToolBar(int resourceId) const;
    CFOToolBar *GetDrawToolsBar() const { return m_drawToolsBar; }
    QToolBar *GetGraphToolsBar() const { return m_graphToolsBar; }
    QLabel *GetStatusPane() const { return m_statusPane; }

    // The process-wide whiteboard values.
    bool IsWhiteboardMode() const { return m_whiteboardMode; }
    bool IsMoveToolbars() const { return m_moveToolbars; }
    bool IsKeyboardShown() const { return m_keyboardShown; }
    int GetStartKeyboard() const { return m_startKeyboard; }
    // Alpha, 0-255.
    int GetTransparency() const { return m_transparency; }
    // The whiteboard bar's level taken as the transparency, applied in whiteboard mode.
    void OnTransparencyChange();

    // Placement as "Settings"/"WindowPos" holds it: flags, show command, minimised and
    // maximised positions, normal rectangle. Loading ignores a text that is not ten numbers.
    void SaveWindowPlacement();
    bool LoadWindowPlacement();
    // A rectangle that lies on no screen, moved (and shrunk when needed) onto the nearest.
    static QRect MoveOntoNearestScreen(const QRect &rect, const QList<QRect> &screens);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, KZCommandState &state) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct LockIndicator
    {
        QLabel *pane;
        QString text;         // shown while the lock is on
        QStringList ledFiles; // brightness files of the keyboards' lock lights
    };

    void CreateAccelerators();
    QAction *PrepareAction(int command, const char *tip);
    bool CreateToolBars();
    QToolBar *CreatePlainBar(int resourceId);
    void CreateStatusBar();
    void RegisterFlyouts();
    void ConnectStyleBars();
    void DockRows(Qt::ToolBarArea side);
    void OnToolbars();
    void ToggleKeyboard();
    // What a command the frame takes does, or null; the one list of those commands.
    using CommandHandler = void (*)(KZMainFrame &frame);
    static CommandHandler CommandHandlerOf(int id);
    void ShowKeyboardWindow(bool show);
    void ApplyOpacity();
    void RefreshRecentFiles(QMenu *menu);
    // The open drawings below the Window commands, numbered, the active one checked.
    void RefreshWindowList(QMenu *menu);
    void UpdateMenuForDrawings();
    void UpdateIdleState();

    QMdiArea *m_mdiArea = nullptr;
    KZAppCommands *m_appCommands = nullptr;
    std::function<QStringList()> m_recentFileSource;
    std::map<int, QToolBar *> m_toolBars; // by resource id
    CFOToolBar *m_drawToolsBar = nullptr;
    QAction *m_drawToolsSpacer = nullptr; // pushes the tools to the bar's far end
    KZZoomSelect *m_zoomBar = nullptr;
    KZLineSelect *m_lineBar = nullptr;
    KZFillSelect *m_fillBar = nullptr;
    KZIWBToolbar *m_whiteboardBar = nullptr;
    QToolBar *m_graphToolsBar = nullptr;
    QLabel *m_statusPane = nullptr;
    std::vector<LockIndicator> m_lockIndicators;
    std::vector<QMenu *> m_menuPopups; // of the menu shown
    std::vector<QAction *> m_recentActions;
    std::vector<QAction *> m_windowActions; // the drawings' entries and their separator
    int m_shownMenu = 0;
    bool m_closing = false;

    bool m_whiteboardMode = false;
    bool m_moveToolbars = false;
    bool m_keyboardShown = false;
    int m_startKeyboard = 0;
    int m_transparency = 255;
    bool m_savePreferences = true;
};
