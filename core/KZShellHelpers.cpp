/*
 * Forwards core calls to the platform layer, turning string-table ids into texts on the way.
 */
#include "core/KZShellHelpers.h"

#include "platform/KZMessageBox.h"
#include "platform/KZShellOpen.h"
#include "platform/KZString.h"

void ShellOpen(const QString &pathOrAddress)
{
    KZShellOpen::Open(pathOrAddress);
}

int MessageBoxFromIds(int textId, int captionId, int style)
{
    return KZMessageBox::Show(KZString(textId), KZString(captionId), style);
}
