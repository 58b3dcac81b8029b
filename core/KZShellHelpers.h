#pragma once

#include <QString>

// Opens a file or page with the desktop; a refusal or failure is not reported.
void ShellOpen(const QString &pathOrAddress);

// A message box with string-table text and caption (missing entries give empty texts) and a
// Windows box style; returns the Windows id of the button pressed.
int MessageBoxFromIds(int textId, int captionId, int style);
