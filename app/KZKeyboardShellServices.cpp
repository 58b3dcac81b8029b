/*
 * Answers the view's requests by passing them to the KZScreenKeyboard singleton or to the main
 * frame. The notifying overrides run the base class first and then touch the frame; IsWhiteboard
 * uses the base answer only when there is no frame. The keyboard calls need no frame.
 */
#include "app/KZKeyboardShellServices.h"

#include "app/KZMainFrame.h"
#include "app/KZScreenKeyboard.h"

#include <QLabel>
#include <QToolBar>

void KZKeyboardShellServices::SetStatusText(const QString &text)
{
    // The frame's idle update writes StatusText() into this same pane, so a text set on the pane
    // alone would last only until the next update.
    KZDefaultShellServices::SetStatusText(text);
    if (m_frame && m_frame->GetStatusPane())
        m_frame->GetStatusPane()->setText(text);
}

bool KZKeyboardShellServices::IsWhiteboard() const
{
    return m_frame ? m_frame->IsWhiteboardMode() : KZDefaultShellServices::IsWhiteboard();
}

void KZKeyboardShellServices::FadeKeyboard()
{
    KZScreenKeyboard::Instance().Fade();
}

void KZKeyboardShellServices::UnfadeKeyboard()
{
    KZScreenKeyboard::Instance().Unfade();
}

bool KZKeyboardShellServices::IsKeyboardFaded() const
{
    return KZScreenKeyboard::Instance().IsFaded();
}

void KZKeyboardShellServices::EnableKeyboardWindow()
{
    KZScreenKeyboard::Instance().EnableWindow();
}

bool KZKeyboardShellServices::IsKeyboardShown() const
{
    return KZScreenKeyboard::Instance().isVisible();
}

void KZKeyboardShellServices::ShowGalleryFigureButton()
{
    KZDefaultShellServices::ShowGalleryFigureButton();
    if (m_frame)
        m_frame->OnGalleryFigureMode();
}

void KZKeyboardShellServices::ShowSelectFromGalleryButton()
{
    KZDefaultShellServices::ShowSelectFromGalleryButton();
    if (m_frame)
        m_frame->OnGallerySelectMode();
}

void KZKeyboardShellServices::ShowGraphToolbar(bool show)
{
    KZDefaultShellServices::ShowGraphToolbar(show);
    if (m_frame && m_frame->GetGraphToolsBar() && m_frame->GetGraphToolsBar()->isVisible() != show)
        m_frame->GetGraphToolsBar()->setVisible(show);
}
