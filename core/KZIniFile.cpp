/*
 * Builds the path of an ini file from its location kind, company folder and stem, then lets the
 * base class read or write it. LoadFile() and SaveFile() work out the path again just before the
 * access, so a changed kind, company or stem takes effect at the next call. The company folder
 * enters the path only for the two application data kinds. Building those two paths can create
 * folders on disk, even when the file is only to be read.
 */
#include "core/KZIniFile.h"

#include "platform/KZFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString IniName(const QString &stem)
{
    return stem + QStringLiteral(".ini");
}

QString WithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

bool KZIniFile::LoadFile()
{
    UsePathOfKind();
    return ReadFile();
}

bool KZIniFile::SaveFile()
{
    // Both texts are required for every kind, even for those whose path leaves the company folder
    // out.
    if (m_companyFolder.isEmpty() || m_stem.isEmpty())
        return false;
    UsePathOfKind();
    return WriteFile();
}

void KZIniFile::UsePathOfKind()
{
    // Empty only for a kind outside the switch, such as 4; the path set earlier then stays in use.
    const QString path = PathOfKind(m_locationKind);
    if (!path.isEmpty())
        SetPath(path);
}

QString KZIniFile::PathOfKind(int kind) const
{
    switch (kind) {
    case kzIniUserData:
        return UserDataIniPath(m_companyFolder, m_stem);
    case kzIniProgramFolder:
        return ProgramFolderIniPath(m_companyFolder, m_stem);
    case kzIniWindowsFolder:
        return WindowsFolderIniPath(m_companyFolder, m_stem);
    case kzIniAllUsers:
        return AllUsersIniPath(m_companyFolder, m_stem);
    case kzIniParentFolder:
        return ParentFolderIniPath(m_companyFolder, m_stem);
    case kzIniLangFolder:
        return LangFolderIniPath(m_companyFolder, m_stem);
    default:
        return QString();
    }
}

QString KZIniFile::UserDataIniPath(const QString &company, const QString &stem)
{
    return AppDataFolder(company, false) + IniName(stem);
}

QString KZIniFile::ProgramFolderIniPath(const QString &, const QString &stem)
{
    return WithSlash(KZFolders::DataFolder()) + IniName(stem);
}

QString KZIniFile::WindowsFolderIniPath(const QString &, const QString &stem)
{
    return WithSlash(KZFolders::WindowsFolder()) + IniName(stem);
}

QString KZIniFile::AllUsersIniPath(const QString &company, const QString &stem)
{
    return AppDataFolder(company, true) + IniName(stem);
}

QString KZIniFile::ParentFolderIniPath(const QString &, const QString &stem)
{
    // cleanPath() resolves the ".." in the text itself: a data folder "/a/b" gives "/a/" plus the
    // ini name.
    return WithSlash(QDir::cleanPath(KZFolders::DataFolder() + QStringLiteral("/.."))) +
           IniName(stem);
}

QString KZIniFile::LangFolderIniPath(const QString &, const QString &stem)
{
    return WithSlash(KZFolders::DataFolder()) + QStringLiteral("lang/") + IniName(stem);
}

QString KZIniFile::AppDataFolder(const QString &company, bool allUsers)
{
    QString base = allUsers ? KZFolders::AllUsersAppData() : KZFolders::UserAppData();
    // Unlike %APPDATA%, the per-user configuration folder may be missing on a fresh account;
    // the desktop's rules let a program make it.
    if (!allUsers && !base.isEmpty())
        QDir().mkpath(base);
    // PrepareFolder() changes base in place, so on success it already includes the company folder
    // and the final "/".
    return PrepareFolder(base, company) ? base : QString();
}

bool KZIniFile::PrepareFolder(QString &base, const QString &company)
{
    // Does not create the base: a missing all-users folder fails here, whereas the per-user one
    // has been made by AppDataFolder() where possible.
    if (base.isEmpty() || !FolderExists(base))
        return false;
    QString folder = WithSlash(base);
    // Base "/a" with company "b" gives "/a/b/"; an empty company gives "/a/".
    if (!company.isEmpty())
        folder += company + u'/';
    if (!FolderExists(folder) && !QDir().mkdir(folder))
        return false;
    // Assigned only once the folder exists, so a failed call leaves the caller's text unchanged.
    base = folder;
    return true;
}

bool KZIniFile::FolderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}
