/*
 * Installs and removes a desktop entry and a MIME package under one data home. Registering
 * prepares both contents from the resource folder, with the entry's Exec line pointed at
 * m_program, then writes the two files and runs the desktop's cache updaters. Unregistering
 * deletes the files and runs the same updaters. A failing step stores its message in m_error and
 * hands false up to the public call, which cleared the message at its start.
 */
#include "app/KZShellRegistration.h"

#include "platform/KZFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr QLatin1String kExecKey("Exec=");

// Blocks the caller until the tool ends or kUpdaterTimeout passes. A missing tool or folder is
// skipped and the exit code ignored, so registration does not depend on the updaters.
void RunUpdater(const QString &name, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {folder});
    if (!process.waitForFinished(KZShellRegistration::kUpdaterTimeout))
        process.kill();
    // Reaps a killed child before the QProcess is destroyed; returns at once if the process has
    // already ended.
    process.waitForFinished();
}

} // namespace

QString KZShellRegistration::DataHome(Scope scope)
{
    if (scope == System)
        return QStringLiteral("/usr/local/share");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

KZShellRegistration::KZShellRegistration(const QString &dataHome, const QString &resourceFolder,
                                         const QString &program)
    : m_dataHome(dataHome), m_resourceFolder(resourceFolder), m_program(program)
{
}

KZShellRegistration::KZShellRegistration(Scope scope)
    : KZShellRegistration(DataHome(scope), KZFolders::DataFolder(),
                          QCoreApplication::applicationFilePath())
{
}

bool KZShellRegistration::Register()
{
    m_error.clear();
    QByteArray desktopEntry;
    if (!DesktopEntry(desktopEntry))
        return false;
    const QString mimeSource = m_resourceFolder + QLatin1Char('/') + QLatin1String(kMimePackage);
    QFile mimeFile(mimeSource);
    if (!mimeFile.open(QIODevice::ReadOnly))
        return Fail(mimeSource, mimeFile.errorString());
    const QByteArray mimePackage = mimeFile.readAll();

    const QString packages = MimeFolder() + QStringLiteral("/packages");
    for (const QString &folder : {ApplicationsFolder(), packages}) {
        // Both folders are checked before the first write, so an unwritable second one does not
        // leave the first file installed alone.
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
            return Fail(folder, QStringLiteral("the folder cannot be written"));
    }
    if (!InstallFile(ApplicationsFolder() + QLatin1Char('/') + QLatin1String(kDesktopFile),
                     desktopEntry) ||
        !InstallFile(packages + QLatin1Char('/') + QLatin1String(kMimePackage), mimePackage))
        return false;
    RunUpdaters();
    return true;
}

bool KZShellRegistration::Unregister()
{
    m_error.clear();
    if (!RemoveFile(ApplicationsFolder() + QLatin1Char('/') + QLatin1String(kDesktopFile)) ||
        !RemoveFile(MimeFolder() + QStringLiteral("/packages/") + QLatin1String(kMimePackage)))
        return false;
    RunUpdaters();
    return true;
}

// Escapes in three layers whose order matters: percent signs, Exec quoting, then the entry's
// string escape, which must also double the backslashes that quoting added. The path /opt/a b$
// becomes "/opt/a b\$" and finally "/opt/a b\\$", quotes included.
QString KZShellRegistration::ExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString text = argument;
    text.replace(QLatin1Char('%'), QLatin1String("%%")); // a lone % starts a field code
    bool quote = false;
    for (const QChar c : text)
        quote = quote || reserved.contains(c);
    if (quote) {
        QString quoted;
        for (const QChar c : text) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        text = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    // The desktop entry's own string escape comes on top of the Exec quoting.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return text;
}

QString KZShellRegistration::ApplicationsFolder() const
{
    return m_dataHome + QStringLiteral("/applications");
}

QString KZShellRegistration::MimeFolder() const
{
    return m_dataHome + QStringLiteral("/mime");
}

bool KZShellRegistration::Fail(const QString &path, const QString &reason)
{
    // The two-argument arg() fills both places in one pass, so a path that itself contains %2 is
    // left intact.
    m_error = QStringLiteral("Failed to update the file type registration: %1: %2.")
                  .arg(QDir::toNativeSeparators(path), reason);
    return false;
}

bool KZShellRegistration::InstallFile(const QString &path, const QByteArray &contents)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write keeps the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        return Fail(path, file.errorString());
    return true;
}

bool KZShellRegistration::RemoveFile(const QString &path)
{
    // exists() follows links and is false for a dangling one, hence the second test. A file
    // already gone counts as removed.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    QFile file(path);
    if (!file.remove())
        return Fail(path, file.errorString());
    return true;
}

bool KZShellRegistration::DesktopEntry(QByteArray &entry)
{
    // A newline in the path would end the Exec line and start another entry line.
    for (const QChar c : m_program) {
        if (c.category() == QChar::Other_Control)
            return Fail(m_program, QStringLiteral("the program's path holds a control character"));
    }
    const QString source = m_resourceFolder + QLatin1Char('/') + QLatin1String(kDesktopFile);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(source, file.errorString());

    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool found = false;
    for (QString &line : lines) {
        if (!line.startsWith(kExecKey))
            continue;
        // The template's first word is the program; its field codes stay.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        // Keeps the leading space: "Exec=app %F" has its space at 8 and yields " %F"; without a
        // space nothing is appended.
        const QString fieldCodes = space < 0 ? QString() : line.mid(space);
        line = kExecKey + ExecArgument(m_program) + fieldCodes;
        found = true;
    }
    if (!found)
        return Fail(source, QStringLiteral("the file has no Exec line"));
    entry = lines.join(QLatin1Char('\n')).toUtf8();
    return true;
}

void KZShellRegistration::RunUpdaters() const
{
    RunUpdater(QStringLiteral("update-desktop-database"), ApplicationsFolder());
    // This tool takes the MIME folder itself and finds the packages subfolder on its own.
    RunUpdater(QStringLiteral("update-mime-database"), MimeFolder());
}
