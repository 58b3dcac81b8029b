#include "app/KZMainFrameDialogs.h"

KZShellDialogs &KZShellDialogs::Instance()
{
    static KZShellDialogs dialogs;
    return dialogs;
}

void KZShellDialogs::ResetForTesting()
{
    Instance() = KZShellDialogs();
}
