#pragma once

#include <QString>

// What the lower layers ask of the application shell. The shell (app/) installs its own
// implementation at start-up; until then, and in tests, a plain holder of the values serves.
class KZShellServices
{
public:
    static constexpr int kzToolSelect = 32706; // the current tool at start

    virtual ~KZShellServices() = default;

    // The command id of the current tool, one for all documents.
    virtual int CurrentTool() const = 0;
    virtual void SetCurrentTool(int toolId) = 0;

    // The text of the status-bar pane.
    virtual QString StatusText() const = 0;
    virtual void SetStatusText(const QString &text) = 0;

    // The zoom as shown in the zoom box ("100%").
    virtual QString ZoomText() const = 0;
    virtual void SetZoomText(const QString &text) = 0;

    // The on-screen keyboard: faded while the user drags or draws, shown again after;
    // re-enabled at the end of every modal dialog's initialisation so it stays usable.
    virtual void FadeKeyboard() = 0;
    virtual void UnfadeKeyboard() = 0;
    virtual bool IsKeyboardFaded() const = 0;
    virtual void EnableKeyboardWindow() = 0;

    // Command 32794: hides the application and closes back to the embedding host.
    virtual void CloseAndReturn() = 0;

    // The gallery button of the draw tools: Gallery Figure (32831) once a gallery figure is
    // chosen, Select From Gallery (32837) again when another tool replaces it.
    virtual void ShowGalleryFigureButton() = 0;
    virtual void ShowSelectFromGalleryButton() = 0;

    // The function-graph toolbar, shown while one graph is selected and no property dialog
    // is open.
    virtual void ShowGraphToolbar(bool show) = 0;
    // The whiteboard layout (command 33033) and whether the on-screen keyboard is shown.
    virtual bool IsWhiteboard() const = 0;
    virtual bool IsKeyboardShown() const = 0;

    // The installed services, or the built-in holder when none is installed.
    static KZShellServices &Instance();
    // Not owned; null goes back to the built-in holder.
    static void SetInstance(KZShellServices *services);
    // Uninstalls any services and gives the built-in holder its start values.
    static void ResetForTesting();
};

// Holds the values, so tests and early builds work without the shell; the counters let tests
// see that the keyboard was re-enabled or close-and-return was asked for, and which gallery
// button shows.
class KZDefaultShellServices : public KZShellServices
{
public:
    int CurrentTool() const override { return m_currentTool; }
    void SetCurrentTool(int toolId) override { m_currentTool = toolId; }
    QString StatusText() const override { return m_statusText; }
    void SetStatusText(const QString &text) override { m_statusText = text; }
    QString ZoomText() const override { return m_zoomText; }
    void SetZoomText(const QString &text) override { m_zoomText = text; }
    void FadeKeyboard() override { m_keyboardFaded = true; }
    void UnfadeKeyboard() override { m_keyboardFaded = false; }
    bool IsKeyboardFaded() const override { return m_keyboardFaded; }
    void EnableKeyboardWindow() override { ++m_keyboardEnableCount; }
    void CloseAndReturn() override { ++m_closeAndReturnCount; }
    void ShowGalleryFigureButton() override { m_galleryFigureButton = true; }
    void ShowSelectFromGalleryButton() override { m_galleryFigureButton = false; }
    void ShowGraphToolbar(bool show) override { m_graphToolbar = show; }
    bool IsWhiteboard() const override { return m_whiteboard; }
    bool IsKeyboardShown() const override { return m_keyboardShown; }

    bool IsGraphToolbarShown() const { return m_graphToolbar; }
    void SetWhiteboard(bool on) { m_whiteboard = on; }
    void SetKeyboardShown(bool shown) { m_keyboardShown = shown; }
    int KeyboardEnableCount() const { return m_keyboardEnableCount; }
    int CloseAndReturnCount() const { return m_closeAndReturnCount; }
    bool IsGalleryFigureButtonShown() const { return m_galleryFigureButton; }

private:
    int m_currentTool = kzToolSelect;
    QString m_statusText;
    QString m_zoomText = QStringLiteral("100%");
    bool m_keyboardFaded = false;
    bool m_whiteboard = false;
    bool m_keyboardShown = false;
    int m_keyboardEnableCount = 0;
    int m_closeAndReturnCount = 0;
    bool m_galleryFigureButton = false;
    bool m_graphToolbar = false;
};
