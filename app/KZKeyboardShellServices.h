#pragma once

#include "core/KZShellServices.h"

class KZMainFrame;

// The application's shell services: the on-screen keyboard's part answered by the real
// keyboard (the view fades it while the user drags, and every modal dialog re-enables it),
// the status text shown in the main frame's status pane, and the whiteboard state read from
// the main frame, and the gallery button swapped on the main frame's draw tools. The current
// tool and the zoom text are held here.
class KZKeyboardShellServices : public KZDefaultShellServices
{
public:
    // Not owned; null while there is no main frame.
    void SetMainFrame(KZMainFrame *frame) { m_frame = frame; }

    void SetStatusText(const QString &text) override;
    bool IsWhiteboard() const override;
    void FadeKeyboard() override;
    void UnfadeKeyboard() override;
    bool IsKeyboardFaded() const override;
    void EnableKeyboardWindow() override;
    bool IsKeyboardShown() const override;
    void ShowGalleryFigureButton() override;
    void ShowSelectFromGalleryButton() override;
    void ShowGraphToolbar(bool show) override;

private:
    KZMainFrame *m_frame = nullptr;
};
