#pragma once

#include "core/CIniFile.h"

// Where an ini file lives. The numbers are the ones callers pass and must stay.
enum : int {
    kzIniUserData = 0,      // per-user application data folder + company folder
    kzIniProgramFolder = 1, // the program's data folder
    kzIniWindowsFolder = 2, // the Windows folder's place
    kzIniAllUsers = 3,      // all-users application data folder + company folder
    kzIniParentFolder = 5,  // the folder above the program's data folder
    kzIniLangFolder = 6,    // the "lang" folder of the program's data folder
};

// An ini file whose path is built from a company folder, a file stem and a location kind;
// any other location kind uses the path as last set.
class KZIniFile : public CIniFile
{
public:
    void SetCompanyFolder(const QString &company) { m_companyFolder = company; }
    QString GetCompanyFolder() const { return m_companyFolder; }
    void SetStem(const QString &stem) { m_stem = stem; }
    QString GetStem() const { return m_stem; }
    void SetLocationKind(int kind) { m_locationKind = kind; }
    int GetLocationKind() const { return m_locationKind; }

    bool LoadFile();
    // Writes nothing, and gives false, when the company folder or the stem is empty.
    bool SaveFile();

    static QString UserDataIniPath(const QString &company, const QString &stem);
    static QString ProgramFolderIniPath(const QString &company, const QString &stem);
    static QString WindowsFolderIniPath(const QString &company, const QString &stem);
    static QString AllUsersIniPath(const QString &company, const QString &stem);
    static QString ParentFolderIniPath(const QString &company, const QString &stem);
    static QString LangFolderIniPath(const QString &company, const QString &stem);

    // The application data folder with the company folder and a trailing "/", made when
    // missing; empty when it cannot be made, so that files land in the current directory.
    static QString AppDataFolder(const QString &company, bool allUsers);
    // Appends the company folder to an existing base folder and makes it (one level); false
    // when the base is missing or the folder cannot be made.
    static bool PrepareFolder(QString &base, const QString &company);
    static bool FolderExists(const QString &path);

protected:
    // The path of a location kind, or an empty text for a kind that builds none.
    QString PathOfKind(int kind) const;

private:
    void UsePathOfKind();

    QString m_companyFolder;
    QString m_stem;
    int m_locationKind = kzIniUserData;
};
