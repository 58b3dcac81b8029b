#pragma once

#include <QString>

// The drawing file types made known to the desktop: a .desktop file that opens .kzp drawings
// with this program and a shared-mime-info package for .kzp and .gal, installed under a data
// folder's "applications" and "mime/packages", after which the desktop's own updaters
// rebuild their caches.
class KZShellRegistration
{
public:
    enum Scope { PerUser, System };

    static constexpr const char *kDesktopFile = "plenmark3.desktop";
    static constexpr const char *kMimePackage = "plenmark3-mime.xml";
    static constexpr int kUpdaterTimeout = 30000; // milliseconds for each updater

    // $XDG_DATA_HOME (or ~/.local/share) for the user, /usr/local/share for the system.
    static QString DataHome(Scope scope);

    // The templates come from the resource folder; the installed Exec line names the program.
    KZShellRegistration(const QString &dataHome, const QString &resourceFolder,
                        const QString &program);
    // This program's files installed for the scope.
    explicit KZShellRegistration(Scope scope);

    // Both return false with ErrorText() saying which file and why; nothing is written unless
    // both folders can be. A missing updater is no failure.
    bool Register();
    bool Unregister();
    const QString &ErrorText() const { return m_error; }

    // One argument of an Exec line, quoted and escaped as desktop entries require.
    static QString ExecArgument(const QString &argument);

private:
    QString ApplicationsFolder() const;
    QString MimeFolder() const;
    bool Fail(const QString &path, const QString &reason);
    bool InstallFile(const QString &path, const QByteArray &contents);
    bool RemoveFile(const QString &path);
    // The .desktop template with its Exec line naming the program.
    bool DesktopEntry(QByteArray &entry);
    void RunUpdaters() const;

    QString m_dataHome;
    QString m_resourceFolder;
    QString m_program;
    QString m_error;
};
