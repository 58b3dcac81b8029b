#pragma once

#include "core/KZShellServices.h"

// The shell services with the on-screen keyboard's part answered by the real keyboard: the
// view fades it while the user drags, and every modal dialog re-enables it. The rest stays a
// holder of values until the application object takes it over.
class KZKeyboardShellServices : public KZDefaultShellServices
{
public:
    void FadeKeyboard() override;
    void UnfadeKeyboard() override;
    bool IsKeyboardFaded() const override;
    void EnableKeyboardWindow() override;
    bool IsKeyboardShown() const override;
};
