/*
 * Tests the commands that concern the whole application, such as resetting options, leaving an
 * embedded drawing, exit, help, print setup and directories, and a few helpers and dialogs beside
 * them. Commands run either through the router, as a menu would run them, or directly on the
 * command object where the returned result matters. Scripted answers replace the user, and a host
 * object counts or lists what is closed, hidden and updated. MakeFrame has to come before a
 * command is run or its state is asked.
 */
#include "app/KZAboutDialog.h"
#include "app/KZAppCommandsAdministrator.h"
#include "document/KZViewPrinting.h"
#include "platform/KZFolders.h"
#include "tests/app/KZMainFrameTestSupport.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QUrl>

namespace {

using frametest::FrameTest;

// Stands in for the desktop's handler of local files.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // Has to be a slot, because QDesktopServices calls it by its name. That is also why the class
    // carries Q_OBJECT and the moc output is included at the end.
    void Open(const QUrl &url) { opened.append(url); }
};

class KZAppCommandsTest : public FrameTest
{
protected:
    // Uses EXPECT because an ASSERT cannot be used in a constructor. The reset tests depend on
    // this file: its absence afterwards proves the deletion.
    KZAppCommandsTest()
    {
        // A preference file on disk, as every run after the first finds one.
        EXPECT_TRUE(KZPreferenceStore::Main().SavePreferences());
        EXPECT_TRUE(QFile::exists(IniPath()));
    }

    bool Run(int id) { return KZCommandRouter::Instance().Route(id); }

    // An id that no target answers for is reported here with its number, and the returned state is
    // then the default one.
    KZCommandState State(int id)
    {
        KZCommandState state;
        EXPECT_TRUE(KZCommandRouter::Instance().UpdateState(id, state)) << id;
        return state;
    }
};

TEST_F(KZAppCommandsTest, ResetAllOptionsCancelledChangesNothing)
{
    MakeFrame();
    // The second argument marks the drawing as changed, which is what leads to a save question.
    host.AddDocument(QStringLiteral("Drawing1"), true);
    answers = {kzIDCANCEL};
    Run(KZAppCommands::kzCmdResetAllOptions);
    // The first Cancel stops everything, so the changed drawing is not asked about.
    EXPECT_EQ(messages, QStringList{"Are you sure?"});
    EXPECT_EQ(captions, QStringList{"Orvanta"});
    EXPECT_TRUE(QFile::exists(IniPath()));
    EXPECT_EQ(host.closeAllCount, 0);
    EXPECT_TRUE(exitCodes.empty());

    // Cancel at a drawing's save question aborts the whole reset as well.
    messages.clear();
    // Answers are used up in order, one for each box: OK to the reset, then Cancel for Drawing1.
    answers = {kzIDOK, kzIDCANCEL};
    EXPECT_FALSE(commands->OnResetAllOptions());
    EXPECT_EQ(messages, (QStringList{"Are you sure?", "Save changes to Drawing1?"}));
    // The preferences may be deleted only once the drawings are settled, so a late Cancel still
    // finds the file in place.
    EXPECT_TRUE(QFile::exists(IniPath()));
    EXPECT_EQ(host.documents.size(), 1u);
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(KZAppCommandsTest, ResetAllOptionsDeletesThePreferencesAndEndsNormally)
{
    MakeFrame();
    host.AddDocument(QStringLiteral("Drawing1"), true);
    host.AddDocument(QStringLiteral("Drawing2"), false);
    // OK to the reset, No to saving Drawing1, OK to the closing notice. Drawing2 is unchanged and
    // takes no answer.
    answers = {kzIDOK, kzIDNO, kzIDOK};
    EXPECT_TRUE(commands->OnResetAllOptions());
    EXPECT_EQ(messages, (QStringList{"Are you sure?", "Save changes to Drawing1?",
                                     "Plenmark will now close down and must be restarted"}));
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_EQ(host.closeAllCount, 1);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The frame's end must not write the preference file back.
    frame.reset();
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(KZAppCommandsTest, CloseAndReturnUpdatesEmbeddedDrawingsAndCancelAborts)
{
    MakeFrame();
    // The third argument marks the drawing as embedded in a container document.
    host.AddDocument(QStringLiteral("Embedded"), true, true);
    host.AddDocument(QStringLiteral("Plain"), true);
    // Starts from a value other than 2, so that the change to 2 is visible below.
    ModelSettings().gadLevel = 3;

    answers = {kzIDCANCEL};
    EXPECT_FALSE(commands->CloseAndReturn());
    EXPECT_EQ(messages, QStringList{"Save changes to Plain?"}); // the embedded one is not asked
    EXPECT_EQ(host.closeAllCount, 0);
    EXPECT_EQ(host.hideCount, 0);
    EXPECT_TRUE(host.updatedDocuments.isEmpty());
    // The level becomes 2 even though the close was cancelled.
    EXPECT_EQ(ModelSettings().gadLevel, 2);

    // No is the answer for Plain. The embedded drawing is written to its container without a
    // question.
    answers = {kzIDNO};
    EXPECT_TRUE(commands->CloseAndReturn());
    EXPECT_EQ(host.updatedDocuments, QStringList{"Embedded"});
    EXPECT_EQ(host.hideCount, 1);
    EXPECT_EQ(host.closeAllCount, 1);
}

TEST_F(KZAppCommandsTest, ReturnWithoutUpdateWritesNoContainer)
{
    MakeFrame();
    host.AddDocument(QStringLiteral("Embedded"), true, true);
    // The embedded drawing has changes, yet the container is left as it was and the drawings still
    // close.
    EXPECT_TRUE(commands->ReturnWithoutUpdate());
    EXPECT_TRUE(host.updatedDocuments.isEmpty());
    EXPECT_EQ(host.closeAllCount, 1);
}

TEST_F(KZAppCommandsTest, ExitWithAnEmbeddedFirstDrawingAsksAndCancelKeepsRunning)
{
    MakeFrame();
    frame->show();
    host.AddDocument(QStringLiteral("Embedded"), true, true);
    ModelSettings().gadLevel = 0;
    // The answer given by the exit dialog, which takes the place of message boxes when the first
    // drawing is embedded.
    dialogAnswer = PMExitDocument::kCancel;
    Run(KZAppCommands::kzCmdAppExit);
    EXPECT_EQ(host.closeAllCount, 0);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(ModelSettings().gadLevel, 2);
    // Loaded again before reading, so that the saved value is tested. The level is stored although
    // the exit was cancelled.
    KZPreferenceStore::Main().LoadPreferences();
    EXPECT_EQ(
        KZPreferenceStore::Main().GetInt(QStringLiteral("Global"), QStringLiteral("GADLevel")), 2);

    dialogAnswer = PMExitDocument::kYes;
    Run(KZAppCommands::kzCmdAppExit);
    EXPECT_EQ(host.updatedDocuments, QStringList{"Embedded"});
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(KZAppCommandsTest, ReturnCommandsFollowTheActiveDrawing)
{
    MakeFrame();
    KZP3Doc &embedded = host.AddDocument(QStringLiteral("Embedded"), false, true);
    KZP3Doc &plain = host.AddDocument(QStringLiteral("Plain"), false);
    // Both flags are set explicitly, so just one drawing is active at a time. Each of the two
    // return commands is tried in one of the situations.
    embedded.SetActive(true);
    plain.SetActive(false);
    EXPECT_TRUE(State(KZAppCommands::kzCmdCloseAndReturn).enabled);
    embedded.SetActive(false);
    plain.SetActive(true);
    EXPECT_FALSE(State(KZAppCommands::kzCmdReturnWithoutUpdate).enabled);
}

TEST_F(KZAppCommandsTest, HelpDocumentsLieInTheDataFolderAndAreDisabledWhenMissing)
{
    MakeFrame();
    const struct
    {
        int id;
        const char *name;
    } documents[] = {{32856, "plenmark3.html"},
                     {32787, "pm3_manl.pdf"},
                     {33020, "Moving.pdf"},
                     {32739, "pm3_card.pdf"}};
    for (const auto &document : documents) {
        const QString path = KZAppCommands::HelpDocumentPath(document.id);
        EXPECT_EQ(QFileInfo(path).fileName(), QLatin1String(document.name));
        // Compared with the file's actual presence, so the test holds whether or not the document
        // is installed.
        EXPECT_EQ(State(document.id).enabled, QFile::exists(path)) << document.id;
    }
    // An id that is no help document yields an empty path.
    EXPECT_TRUE(KZAppCommands::HelpDocumentPath(57600).isEmpty());
}

// The guide ships with the program and opens in the desktop's handler for its local file.
TEST_F(KZAppCommandsTest, ReadHelpFileOpensTheGuideThatShipsWithTheProgram)
{
    MakeFrame();
    const QString guide = KZAppCommands::HelpDocumentPath(KZAppCommands::kzCmdHelpFile);
    EXPECT_EQ(guide, KZFolders::DataFolder() + QStringLiteral("/help/plenmark3.html"));
    // Everything below needs the file, so the test stops here without it.
    ASSERT_TRUE(QFile::exists(guide));
    EXPECT_TRUE(State(KZAppCommands::kzCmdHelpFile).enabled);
    EXPECT_TRUE(KZCommandRouter::Instance()
                    .Action(KZAppCommands::kzCmdHelpFile)
                    ->shortcuts()
                    .contains(QKeySequence(Qt::Key_F1)));

    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    EXPECT_TRUE(Run(KZAppCommands::kzCmdHelpFile));
    // Taken out before the recorder goes out of scope, because the registration refers to it. It
    // also prepares the second run below.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
    // Success is silent; a message appears only when opening fails.
    EXPECT_TRUE(messages.isEmpty());

    // Without a handler (no browser launcher) the user is told where the guide is.
    EXPECT_TRUE(Run(KZAppCommands::kzCmdHelpFile));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(guide)) << messages[0].toStdString();
}

TEST_F(KZAppCommandsTest, PrintSetupEditsThePrinterEveryLaterPrintUses)
{
    MakeFrame();
    EXPECT_TRUE(State(KZAppCommands::kzCmdPrintSetup).enabled);
    QPrinter *edited = nullptr;
    // Runs in place of showing the dialog and plays a user who picks landscape and accepts. If
    // another kind of dialog came, edited would stay null and the comparison below would fail.
    KZAppCommands::SetDialogRunnerForTesting([&edited](QDialog &dialog) {
        if (auto *setup = qobject_cast<QPageSetupDialog *>(&dialog)) {
            edited = setup->printer();
            edited->setPageOrientation(QPageLayout::Landscape);
        }
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(Run(KZAppCommands::kzCmdPrintSetup));
    // Compares addresses: the dialog must edit the shared printer itself, since changes to a copy
    // would be lost for later prints.
    EXPECT_EQ(edited, &KZViewPrinting::ApplicationPrinter());
    EXPECT_EQ(KZViewPrinting::ApplicationPrinter().pageLayout().orientation(),
              QPageLayout::Landscape);
    // The application's printer outlives this test and would carry the landscape setting into the
    // next ones.
    KZViewPrinting::ResetApplicationPrinter();
}

TEST_F(KZAppCommandsTest, UpdateCheckCommandsAreDisabledWithoutTheirService)
{
    MakeFrame();
    for (const int id : {KZAppCommands::kzCmdCheckForUpdates, KZAppCommands::kzCmdNewsletter,
                         KZAppCommands::kzCmdTutorials})
        EXPECT_FALSE(State(id).enabled) << id;
}

TEST_F(KZAppCommandsTest, DirectoriesDialogWritesBothFoldersBackAfterOk)
{
    MakeFrame();
    EXPECT_FALSE(State(KZAppCommands::kzCmdDirectories).enabled); // no dialog filled in
    bool ok = false;
    // The flag is captured by reference, so the same function first answers Cancel and later OK.
    // It fills in the folders both times, which shows that the values are ignored after a Cancel.
    KZShellDialogs::Instance().directories = [&ok](KZDirectoriesValues &values) {
        values.defaultLocation = QStringLiteral("/home/u/drawings");
        values.galleryLocation = QStringLiteral("/home/u/galleries");
        return ok;
    };
    KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString before = store.GetString(QStringLiteral("Default"), QStringLiteral("Location"));
    Run(KZAppCommands::kzCmdDirectories);
    EXPECT_EQ(store.GetString(QStringLiteral("Default"), QStringLiteral("Location")), before);
    ok = true;
    Run(KZAppCommands::kzCmdDirectories);
    // Reloads the store first, so that the folders are checked as saved.
    store.LoadPreferences();
    EXPECT_EQ(store.GetString(QStringLiteral("Default"), QStringLiteral("Location")),
              QStringLiteral("/home/u/drawings"));
    EXPECT_EQ(store.GetString(QStringLiteral("Galleries"), QStringLiteral("Location")),
              QStringLiteral("/home/u/galleries"));
}

TEST(KZAppCommandsOpenTest, TheOpenDialogStartsInTheGalleriesFolder)
{
    // A folder of fewer than three characters is ignored, so ab gives the bare pattern while abc
    // is used. A slash at the end is not doubled.
    const struct
    {
        const char *folder;
        const char *start;
    } cases[] = {{"/home/u/gal", "/home/u/gal/*.kzp"},
                 {"/home/u/gal/", "/home/u/gal/*.kzp"},
                 {"", "*.kzp"},
                 {"ab", "*.kzp"},
                 {"abc", "abc/*.kzp"}};
    for (const auto &c : cases)
        EXPECT_EQ(KZAppCommands::OpenDialogStartText(QLatin1String(c.folder)),
                  QLatin1String(c.start))
            << c.folder;
}

TEST(KZAboutDialogTest, ShowsTheVersionInItsThreeParts)
{
    // The middle number is padded to three digits, so 12 appears as 012, while the last one stays
    // as it is.
    EXPECT_EQ(CAboutDlg::VersionText(3, 12, 4), QStringLiteral("Plenmark V3.012.4"));
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Plenmark 3"));
    // The labels are looked up by object name, which is the control's number written as text.
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("1061"))->text(), dialog.GetVersionText());
    KZAboutOrvanta orvanta;
    EXPECT_TRUE(orvanta.findChild<QLabel *>(QStringLiteral("1028"))
                    ->text()
                    .contains(QLatin1String(KZAboutOrvanta::kContactPage)));
}

TEST(KZExitDialogTest, EscapeAnswersCancel)
{
    PMExitDocument dialog;
    // open() returns at once, unlike exec(), so the test can go on and reject the dialog itself.
    dialog.open();
    // QDialog calls reject() when Escape is pressed. The result must be the dialog's own kCancel,
    // the answer that keeps the program running.
    dialog.reject();
    EXPECT_EQ(dialog.result(), PMExitDocument::kCancel);
}

TEST(KZAdministratorTest, RootOrAnAdministratorsGroupAndNoAnswerIsNo)
{
    // User id 0 passes whatever its groups are. Others need one group in common with this list:
    // 100 and 27 match through 27, 100 and 1000 do not. An unknown group list counts as no, and so
    // does an empty list of administrator groups.
    const std::vector<gid_t> administrators = {27, 10};
    EXPECT_TRUE(IsAdministratorOf(0, std::nullopt, administrators));
    EXPECT_TRUE(IsAdministratorOf(1000, std::vector<gid_t>{100, 27}, administrators));
    EXPECT_FALSE(IsAdministratorOf(1000, std::vector<gid_t>{100, 1000}, administrators));
    EXPECT_FALSE(IsAdministratorOf(1000, std::nullopt, administrators));
    EXPECT_FALSE(IsAdministratorOf(1000, std::vector<gid_t>{27}, {}));
}

} // namespace

#include "KZMainFrameAppCommandsTest.moc"
