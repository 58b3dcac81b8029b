#pragma once

#include <QString>

// The Linux places of the Windows folders the system uses. Paths carry no trailing slash;
// callers append the company folder "Orvanta" where the system puts its files there.
namespace KZFolders {

// %APPDATA%: QStandardPaths::GenericConfigLocation (XDG_CONFIG_HOME, read at each call).
QString UserAppData();
// All-users application data: /etc/xdg (read; written only where permitted).
QString AllUsersAppData();
// %WINDIR%: /etc.
QString WindowsFolder();
// The program folder, where files "next to the program" live (help, galleries, tip pages,
// lang): <prefix>/share/plenmark3 when installed, the source tree's resources when run from
// a build.
QString DataFolder();
// Where the user's own files "next to the program" go (the galleries the user makes):
// QStandardPaths::GenericDataLocation (XDG_DATA_HOME, read at each call).
QString UserData();
// The user's Pictures folder, or the home folder when there is none.
QString Pictures();
// %temp%.
QString Temp();
// My Documents.
QString MyDocuments();

} // namespace KZFolders
