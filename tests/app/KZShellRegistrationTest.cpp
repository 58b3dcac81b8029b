/*
 * Checks that registering writes a desktop entry and a MIME package below a data home and runs the
 * desktop's database updaters, and that unregistering takes both files away again. The fixture
 * points XDG_DATA_HOME and PATH at temporary folders, so the account's own desktop settings stay
 * out of play. InstallFakeUpdaters puts scripts in that PATH which log their calls for
 * UpdaterCalls; a test that does not call it finds no updater. The tests outside the fixture keep
 * the real PATH and skip when a tool is absent.
 */
#include "app/KZShellRegistration.h"

#include "platform/KZFolders.h"
#include "tests/app/ShellTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using shelltest::ScopedEnvironment;

QString ReadText(const QString &path)
{
    // A file that cannot be opened reads as an empty string, so the list of updater calls is
    // simply empty before one has run.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString ExecLine(const QString &desktopFile)
{
    for (const QString &line : ReadText(desktopFile).split('\n')) {
        if (line.startsWith("Exec="))
            return line;
    }
    return QString();
}

QStringList SearchPath()
{
    // Empty entries, which a shell would take for the current folder, are dropped.
    return qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts);
}

// Runs desktop-file-validate, found in the search path, on a file; skips the calling test when
// the tool is absent.
#define EXPECT_VALID_DESKTOP_FILE(path, searchPath)                                                \
    do {                                                                                           \
        const QString validator =                                                                  \
            QStandardPaths::findExecutable("desktop-file-validate", searchPath);                   \
        if (validator.isEmpty())                                                                   \
            GTEST_SKIP() << "desktop-file-validate is not installed";                              \
        QProcess process;                                                                          \
        process.start(validator, {path});                                                          \
        ASSERT_TRUE(process.waitForFinished(30000));                                               \
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();         \
    } while (false)

// A private data home, and a PATH that holds only stand-ins for the desktop's updaters, which
// write down how they were called.
class KZShellRegistrationTest : public ::testing::Test
{
protected:
    // Members are built in the order of their declaration, and this order matters: m_systemPath
    // reads PATH before m_pathEnvironment replaces it, and both folders exist before their paths
    // enter the environment. Destruction runs backwards, so the variables are restored before the
    // folders are removed.
    KZShellRegistrationTest()
        : m_systemPath(SearchPath()),
          m_dataHomeEnvironment("XDG_DATA_HOME", QFile::encodeName(m_data.path())),
          m_pathEnvironment("PATH", QFile::encodeName(m_bin.path()))
    {
    }

    void InstallFakeUpdaters()
    {
        for (const char *name : {"update-desktop-database", "update-mime-database"}) {
            const QString path = m_bin.path() + '/' + name;
            QFile script(path);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // Each call appends one line, the updater's name and its arguments. The script gets by
            // with the shell's own echo and redirection, because the replaced PATH offers no other
            // programs.
            script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2/calls'\n")
                             .arg(name, m_bin.path())
                             .toUtf8());
            script.close();
            ASSERT_TRUE(
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    }
    QStringList UpdaterCalls() const
    {
        return ReadText(m_bin.path() + "/calls").split('\n', Qt::SkipEmptyParts);
    }

    QString DesktopFile() const { return m_data.path() + "/applications/plenmark3.desktop"; }
    QString MimePackage() const { return m_data.path() + "/mime/packages/plenmark3-mime.xml"; }

    QStringList m_systemPath; // PATH as it was before the stand-ins replaced it
    QTemporaryDir m_data;
    QTemporaryDir m_bin;
    ScopedEnvironment m_dataHomeEnvironment;
    ScopedEnvironment m_pathEnvironment;
};

TEST_F(KZShellRegistrationTest, PerUserRegisterInstallsTheFileTypesAndRunsTheUpdaters)
{
    InstallFakeUpdaters();
    EXPECT_EQ(KZShellRegistration::DataHome(KZShellRegistration::PerUser), m_data.path());
    KZShellRegistration registration(KZShellRegistration::PerUser);
    ASSERT_TRUE(registration.Register()) << registration.ErrorText().toStdString();

    // The program registered is the running one, here the test itself. A path without special
    // characters stands unquoted.
    EXPECT_EQ(ExecLine(DesktopFile()), "Exec=" + QCoreApplication::applicationFilePath() + " %F");
    EXPECT_TRUE(ReadText(DesktopFile()).contains("\nMimeType=application/x-plenmark3;\n"));
    EXPECT_EQ(ReadText(MimePackage()), ReadText(KZFolders::DataFolder() + "/plenmark3-mime.xml"));
    // Comparing whole lists fixes the order of the calls too. The MIME updater is given the mime
    // folder, not the packages folder inside it.
    EXPECT_EQ(UpdaterCalls(),
              (QStringList{"update-desktop-database " + m_data.path() + "/applications",
                           "update-mime-database " + m_data.path() + "/mime"}));
    // Last in the test, because the skip inside the macro returns from it and would cut off checks
    // that follow.
    EXPECT_VALID_DESKTOP_FILE(DesktopFile(), m_systemPath);
}

TEST_F(KZShellRegistrationTest, UnregisterRemovesOnlyItsOwnFiles)
{
    ASSERT_TRUE(KZShellRegistration(KZShellRegistration::PerUser).Register());
    QFile other(m_data.path() + "/applications/other.desktop");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    InstallFakeUpdaters();
    KZShellRegistration registration(KZShellRegistration::PerUser);
    ASSERT_TRUE(registration.Unregister()) << registration.ErrorText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(DesktopFile()));
    EXPECT_FALSE(QFileInfo::exists(MimePackage()));
    EXPECT_TRUE(other.exists());
    EXPECT_EQ(UpdaterCalls().size(), 2);

    EXPECT_TRUE(registration.Unregister()); // nothing left to remove is no failure
}

TEST_F(KZShellRegistrationTest, MissingUpdatersAreNoFailure)
{
    // PATH leads to an empty folder here, so neither updater can be found, yet the files are still
    // written and removed.
    KZShellRegistration registration(KZShellRegistration::PerUser);
    EXPECT_TRUE(registration.Register());
    EXPECT_TRUE(QFileInfo::exists(DesktopFile()));
    EXPECT_TRUE(registration.Unregister());
}

TEST_F(KZShellRegistrationTest, ExecLineQuotesAnAwkwardProgramPath)
{
    KZShellRegistration registration(m_data.path(), KZFolders::DataFolder(),
                                     R"(/opt/my apps/plen$mark%3\x)");
    ASSERT_TRUE(registration.Register());
    // The space calls for quotes, and within them $ and the backslash each get a backslash in
    // front. The desktop format then escapes backslashes once more, so \$ becomes \\$ and the
    // single backslash before x ends up as four. A percent sign is doubled, or %3 would be read as
    // a field code like %F.
    EXPECT_EQ(ExecLine(DesktopFile()), R"(Exec="/opt/my apps/plen\\$mark%%3\\\\x" %F)");
    EXPECT_VALID_DESKTOP_FILE(DesktopFile(), m_systemPath);
}

TEST_F(KZShellRegistrationTest, FailuresNameTheFileAndWriteNothing)
{
    // A desktop entry is read line by line, so a program path with a line break cannot go into
    // Exec and is refused before the entry is written.
    KZShellRegistration controlCharacter(m_data.path(), KZFolders::DataFolder(), "/opt/plen\nmark");
    EXPECT_FALSE(controlCharacter.Register());
    EXPECT_TRUE(controlCharacter.ErrorText().contains("/opt/plen\nmark"));
    EXPECT_FALSE(QFileInfo::exists(DesktopFile()));

    KZShellRegistration noTemplates(m_data.path(), m_bin.path() + "/missing", "/opt/plenmark3");
    EXPECT_FALSE(noTemplates.Register());
    EXPECT_TRUE(noTemplates.ErrorText().contains(m_bin.path() + "/missing/plenmark3.desktop"));

    // A data home that is a file cannot hold the folders.
    const QString blocked = m_data.path() + "/blocked";
    // Unlike a folder without write permission, a plain file in the way stops root as well.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    KZShellRegistration notAFolder(blocked, KZFolders::DataFolder(), "/opt/plenmark3");
    EXPECT_FALSE(notAFolder.Register());
    EXPECT_TRUE(notAFolder.ErrorText().contains(blocked + "/applications"));
}

TEST(KZShellRegistrationMimeTest, TheDesktopsMimeDatabaseKnowsBothTypes)
{
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    QTemporaryDir data;
    KZShellRegistration registration(data.path(), KZFolders::DataFolder(), "/opt/plenmark3");
    // PATH is untouched here, so this runs the real updater, which builds globs2 from the
    // installed package. Lines there begin with a weight, as in 50:type:pattern, which the checks
    // below leave open.
    ASSERT_TRUE(registration.Register());
    const QString globs = ReadText(data.path() + "/mime/globs2");
    EXPECT_TRUE(globs.contains("application/x-plenmark3:*.kzp"));
    EXPECT_TRUE(globs.contains("application/x-plenmark3-gallery:*.gal"));
}

TEST(KZShellRegistrationTemplateTest, ShippedDesktopFileIsValid)
{
    // Checks the template as shipped, before Register has put a program path into it.
    EXPECT_VALID_DESKTOP_FILE(KZFolders::DataFolder() + "/plenmark3.desktop", SearchPath());
}

} // namespace
