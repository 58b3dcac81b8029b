#include "app/KZKeyboardShellServices.h"

#include "app/KZScreenKeyboard.h"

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
