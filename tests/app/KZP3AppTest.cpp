/*
 * Runs the whole application object through its start, with private folders and a private socket,
 * and checks what it shows, opens, stores and answers. Start builds the application and calls
 * InitInstance with a command line; the tests then send commands through the shared router or
 * shell commands through the socket, and look at the drawings, frames and recorded messages. Since
 * router, preferences and model settings are shared by the process, the fixture resets them before
 * and after each test. Tests with a second program run it inside WhileServing while the first one,
 * or a bare channel, answers.
 */
#include "app/KZP3App.h"
#include "app/KZChildFrame.h"
#include "app/KZDDEChannel.h"
#include "app/KZDocTemplate.h"
#include "app/KZMainFrame.h"
#include "app/KZShellRegistration.h"
#include "app/KZSingleInstance.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZFigureClipboard.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "model/GADFactory.h"
#include "model/KZModelSettings.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using shelltest::ScopedEnvironment;
using shelltest::WhileServing;

// A program's start in private folders: preferences, settings, the socket of the shell
// commands and the desktop's data folder; no updaters on the search path. Message boxes are
// recorded and answered with OK.
// Counts the paint events a widget gets.
struct PaintCounter : QObject
{
    // The widget must outlive neither this filter nor its use by pointer: Qt drops the filter by
    // itself when either object is destroyed.
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other.
        count += event->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints as usual while it is
        // counted.
        return false;
    }
    int count = 0;
};

class KZP3AppTest : public ::testing::Test
{
protected:
    // The environment variables are set in the initializer list from m_data's path, which works
    // because m_data is declared, and so built, before m_dataHome and m_path.
    KZP3AppTest()
        : m_dataHome("XDG_DATA_HOME", QFile::encodeName(m_data.path())),
          m_path("PATH", QFile::encodeName(m_data.path() + QStringLiteral("/bin")))
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        // A fixed locale keeps the results independent of the settings of the machine that runs
        // the tests.
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        shelltest::ResetProcessState();
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.append(text);
            return kzIDOK;
        });
    }
    ~KZP3AppTest() override
    {
        // A test's application is a local of the test body, so it is already destroyed when the
        // shared state is reset here.
        shelltest::ResetProcessState();
        KZMessageBox::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    // Gives the application back also when InitInstance returns false, so that a test can read its
    // exit code. A wrong result is reported as a failure but does not stop the test.
    std::unique_ptr<KZP3App> Start(const QStringList &arguments, bool expectRunning = true)
    {
        auto app = std::make_unique<KZP3App>();
        // The path has to be set before InitInstance, which looks there for a running program and
        // listens there itself if it finds none.
        app->SetSocketPath(SocketPath());
        EXPECT_EQ(app->InitInstance(arguments), expectRunning);
        return app;
    }

    QString SocketPath() const { return m_runtime.path() + QStringLiteral("/dde"); }

    // Must be called before Start, which reads the file. The QFile is closed on return, so its
    // content is on disk by then. A failed ASSERT leaves this helper only, not the test that
    // called it.
    void WritePreferences(const QByteArray &ini)
    {
        const QString path = m_home.path() + QStringLiteral("/Orvanta/kzp3.ini");
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }

    // Writes an empty drawing through a document of its own, which is gone on return, so the
    // application has not seen the file or the document before.
    QString SavedDrawing(const QString &name)
    {
        const QString path = m_files.filePath(name);
        KZP3Doc document;
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    }

    static QStringList Titles(const KZP3App &app)
    {
        QStringList titles;
        for (KZP3Doc *document : app.Documents())
            titles.append(document->GetTitle());
        return titles;
    }

    // The folders are declared before the two environment guards, so they are destroyed after them
    // and the variables never outlast the folder they name.
    kztest::ScopedConfigHome m_home;
    QTemporaryDir m_settings;
    QTemporaryDir m_runtime;
    QTemporaryDir m_data;
    QTemporaryDir m_files;
    ScopedEnvironment m_dataHome;
    ScopedEnvironment m_path;
    QStringList messages;
};

TEST_F(KZP3AppTest, AFirstStartWithoutAFileUsesEveryDefault)
{
    auto app = Start({});
    const KZModelSettings &settings = ModelSettings();
    EXPECT_EQ(settings.gadLevel, 2);
    EXPECT_EQ(settings.selectTolerance, 500);
    // This is the value without a file; a stored value outside the range gives another one, as the
    // next test shows.
    EXPECT_EQ(settings.cpSize, 100);
    EXPECT_TRUE(settings.useDependencies);
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Orvanta Software"));
    EXPECT_TRUE(messages.isEmpty());
}

// Defaults are registered before the file is read, the file's values replace them, and the
// "Global" values are copied out after that; then the clipboard format and the templates.
TEST_F(KZP3AppTest, StartUpReadsTheFileOverTheDefaultsThenTheGlobalValues)
{
    // Each value here differs from what a start without a file gives, or lies out of range, so
    // that the checks can tell a value that was read from a default.
    WritePreferences("[Global]\nCPSize=500\nGADLevel=1\nSelectTolerance=321\n"
                     "UseDependencies=0\nDrawBoundingRect=0\n[Line]\nStop=5\n"
                     "[IWB]\nStartKeyboard=3\n");
    auto app = Start({});
    KZPreferenceStore &store = KZPreferenceStore::Main();
    EXPECT_TRUE(store.IsRegistrationClosed());
    EXPECT_TRUE(store.FileWasRead());
    EXPECT_EQ(store.GetInt(QStringLiteral("Line"), QStringLiteral("Stop")), 5);
    EXPECT_EQ(store.GetInt(QStringLiteral("IWB"), QStringLiteral("StartKeyboard")), 3);
    const KZModelSettings &settings = ModelSettings();
    // The value that replaces it is 160, not the 100 that a start without a file gives.
    EXPECT_EQ(settings.cpSize, 160); // 500 is outside 20-300
    EXPECT_EQ(settings.gadLevel, 1);
    EXPECT_EQ(settings.selectTolerance, 321);
    EXPECT_FALSE(settings.useDependencies);
    EXPECT_FALSE(settings.drawBoundingRect);

    EXPECT_EQ(app->GetClipboardFormat(), KZFigureClipboard::kMimeType);
    // The texts live in a second store, which must also be filled and closed by the end of the
    // start.
    KZPreferenceStore &international = KZPreferenceStore::International();
    EXPECT_TRUE(international.IsRegistrationClosed());
    EXPECT_FALSE(
        international.GetString(QStringLiteral("Figure"), QStringLiteral("Line")).isEmpty());
}

TEST_F(KZP3AppTest, AnEmptyCommandLineShowsTheWindowWithABlankDrawing)
{
    auto app = Start({});
    ASSERT_TRUE(app->GetMainFrame());
    EXPECT_TRUE(app->GetMainFrame()->isVisible());
    EXPECT_TRUE(app->GetMainFrame()->windowTitle().startsWith(QStringLiteral("Plenmark 3")));
    EXPECT_EQ(Titles(*app), QStringList{QStringLiteral("Plenmark31")});
    EXPECT_TRUE(app->GetChannel().IsListening());

    // File New reaches the application through the command route.
    EXPECT_TRUE(KZCommandRouter::Instance().Route(KZP3App::kzCmdFileNew));
    EXPECT_EQ(Titles(*app),
              (QStringList{QStringLiteral("Plenmark31"), QStringLiteral("Plenmark32")}));
}

// Nothing sends a shell command after "dde" here, so that start is not left waiting hidden.
TEST_F(KZP3AppTest, EmbeddingAutomationAndTheShellsSwitchStartWithABlankDrawing)
{
    for (const QString &option :
         {QStringLiteral("/Embedding"), QStringLiteral("-Automation"), QStringLiteral("/dde")}) {
        SCOPED_TRACE(option.toStdString());
        // The application of the previous turn went out of scope at the end of the loop body, so
        // each option starts on fresh shared state and is expected to give the same single title.
        shelltest::ResetProcessState();
        auto app = Start({option});
        EXPECT_TRUE(app->GetMainFrame()->isVisible());
        EXPECT_EQ(Titles(*app), QStringList{QStringLiteral("Plenmark31")});
    }
}

TEST_F(KZP3AppTest, AFirstStartWithAFileOpensItAndShowsTheWindow)
{
    const QString path = SavedDrawing(QStringLiteral("first.kzp"));
    auto app = Start({path});
    EXPECT_TRUE(app->GetMainFrame()->isVisible());
    ASSERT_EQ(app->Documents().size(), 1u);
    EXPECT_EQ(app->Documents().front()->GetPathName(), path);
    EXPECT_EQ(app->GetRecentFileList().Files(), QStringList{path});
    // The fixture pointed user settings at a private folder, so this reads what the application
    // has just stored there, without waiting for it to close.
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Recent File List/File1")).toString(), path);
}

// Closing signals the view through its window text; the captions never show that text.
TEST_F(KZP3AppTest, CaptionsShowTheDrawingsTitleWhileTheProgramCloses)
{
    auto app = Start({});
    KZChildFrame *frame = app->GetDocTemplate()->ActiveFrame();
    ASSERT_TRUE(frame);
    // Taken before the signals are sent, so that the loop can compare against the caption of a
    // quiet program.
    const QString mainTitle = app->GetMainFrame()->windowTitle();
    for (const char *signal : {"Closed By Cross", "Complete"}) {
        frame->GetView()->setWindowTitle(QLatin1String(signal));
        // Lets posted events run first, so that a caption changed late would be caught as well.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Plenmark31")) << signal;
        EXPECT_EQ(app->GetMainFrame()->windowTitle(), mainTitle) << signal;
        EXPECT_FALSE(mainTitle.contains(QLatin1String(signal))) << signal;
    }
}

// Window, New Window: a line drawn in one view shows in the other, and the drawing closes
// with its last view.
TEST_F(KZP3AppTest, NewWindowShowsTheDrawingInASecondViewThatFollowsEveryChange)
{
    auto app = Start({});
    KZCommandRouter &router = KZCommandRouter::Instance();
    KZDocTemplate &docTemplate = *app->GetDocTemplate();
    KZP3Doc *document = app->Documents().front();
    ASSERT_TRUE(router.Route(KZP3App::kzCmdWindowNew));
    const std::vector<KZChildFrame *> frames = docTemplate.FramesOf(document);
    ASSERT_EQ(frames.size(), 2u);
    // The second frame belongs to the same drawing, so there are two frames but still one
    // document; the numbers :1 and :2 tell the captions apart.
    EXPECT_EQ(app->Documents().size(), 1u);
    EXPECT_EQ(docTemplate.ActiveFrame(), frames[1]);
    EXPECT_EQ(frames[0]->windowTitle(), QStringLiteral("Plenmark31:1"));
    EXPECT_EQ(frames[1]->windowTitle(), QStringLiteral("Plenmark31:2"));

    // Side by side, so that the window system paints both.
    app->GetMainFrame()->GetMdiArea()->tileSubWindows();
    KZP3View *drawing = frames[1]->GetView();
    KZP3View *other = frames[0]->GetView();
    // A scroll area's content is painted on its viewport, so the counter is attached there and not
    // to the view.
    PaintCounter otherPaints(*other->viewport());
    ASSERT_TRUE(router.Route(32702)); // the line tool
    QWidget *viewport = drawing->viewport();
    // A move event names no button that caused it, while press and release name the left one. The
    // last argument lists the buttons held after the event, which is why the release passes none.
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseMove, QPoint(60, 60), Qt::NoButton);
    send(QEvent::MouseButtonPress, QPoint(60, 60), Qt::LeftButton);
    // The four moves run from (90, 80) to (180, 140), the point where the button is then released.
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, QPoint(60 + 30 * i, 60 + 20 * i), Qt::LeftButton);
    // Paints left over from tiling and dragging are worked off before the counter is set to zero,
    // so what it counts afterwards comes from the finished line.
    QCoreApplication::processEvents();
    otherPaints.count = 0;
    send(QEvent::MouseButtonRelease, QPoint(180, 140), Qt::NoButton);
    ASSERT_EQ(document->GetFigureCount(), 1);
    // Paint events may arrive a little later, so this waits up to 20 rounds of at most 10 ms each
    // and stops at the first paint.
    for (int i = 0; i < 20 && otherPaints.count == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(otherPaints.count, 0); // the other view repainted with the new line

    // Closing one view keeps the drawing; its last view closes it, asking to save it first,
    // also when the frames close one right after the other, as on leaving the program.
    ASSERT_TRUE(document->IsModified());
    ASSERT_TRUE(frames[1]->close());
    // With one view left, the number behind the title is dropped again.
    EXPECT_EQ(frames[0]->windowTitle(), QStringLiteral("Plenmark31"));
    // Carries out deletions that were put off with deleteLater, so that the checks below see the
    // state after the closed frame is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(docTemplate.FramesOf(document), std::vector<KZChildFrame *>{frames[0]});
    ASSERT_TRUE(router.Route(KZP3App::kzCmdWindowNew));
    // Answering No lets the closing go on without saving; the fixture's OK is not an answer to
    // this question.
    KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
        messages.append(text);
        return kzIDNO;
    });
    // No deferred deletion runs between the two closes, so the last view has to be recognized
    // while the first frame may still exist. Two frames closing must give one question.
    for (KZChildFrame *frame : docTemplate.FramesOf(document))
        ASSERT_TRUE(frame->close());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Save changes to Plenmark31?")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app->Documents().empty());
    KZCommandState state;
    // Without a drawing there is nothing to open a second window of, so the command is disabled.
    router.UpdateState(KZP3App::kzCmdWindowNew, state);
    EXPECT_FALSE(state.enabled);
}

TEST_F(KZP3AppTest, AFileThatCannotBeOpenedIsReportedAndTheWindowStillShows)
{
    auto app = Start({m_files.filePath(QStringLiteral("missing.kzp"))});
    EXPECT_TRUE(app->GetMainFrame()->isVisible());
    EXPECT_TRUE(app->Documents().empty());
    // One box for the failed file, and no blank drawing takes its place.
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(KZP3AppTest, ARecentFileOpensFromItsCommandAndLeavesTheListWhenItIsGone)
{
    const QString kept = SavedDrawing(QStringLiteral("kept.kzp"));
    const QString gone = SavedDrawing(QStringLiteral("gone.kzp"));
    {
        // The block ends before the start, so the settings object has written its entries by the
        // time the application reads them.
        QSettings settings;
        settings.setValue(QStringLiteral("Recent File List/File1"), gone);
        settings.setValue(QStringLiteral("Recent File List/File2"), kept);
    }
    // The file is deleted before the start, yet its entry stays on the list until someone tries to
    // open it.
    ASSERT_TRUE(QFile::remove(gone));
    auto app = Start({});
    KZCommandRouter &router = KZCommandRouter::Instance();
    // The list starts as gone, kept. Opening the second entry moves kept to the front, so the same
    // command number means gone the next time; that fails with one message and drops the entry.
    EXPECT_TRUE(router.Route(KZRecentFileList::kFirstCommand + 1));
    EXPECT_EQ(app->GetRecentFileList().Files(), (QStringList{kept, gone}));
    EXPECT_TRUE(router.Route(KZRecentFileList::kFirstCommand + 1));
    EXPECT_EQ(app->GetRecentFileList().Files(), QStringList{kept});
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(QSettings().value(QStringLiteral("Recent File List/File2")).toString(), QString());
}

// A new drawing's first save puts it on the list at once, shown in the menu and stored.
TEST_F(KZP3AppTest, AFirstSaveOfANewDrawingEntersTheRecentFileListAtOnce)
{
    auto app = Start({});
    const QString first = m_files.filePath(QStringLiteral("first.kzp"));
    const QString second = m_files.filePath(QStringLiteral("second.kzp"));
    QString chosen = first;
    // The lambda refers to the variable itself, so changing chosen later on changes the answer of
    // the next Save As dialog.
    KZDocumentDialogs::Instance().saveAs = [&chosen](const QString &) { return chosen; };
    KZCommandRouter &router = KZCommandRouter::Instance();
    ASSERT_TRUE(router.Route(57603)); // Save: the Save As dialog, as the drawing has no file
    ASSERT_TRUE(QFile::exists(first));
    EXPECT_EQ(app->GetRecentFileList().Files(), QStringList{first});
    EXPECT_EQ(QSettings().value(QStringLiteral("Recent File List/File1")).toString(), first);

    router.UpdateActions();
    QMenu *file = nullptr;
    for (QAction *action : app->GetMainFrame()->menuBar()->actions()) {
        if (action->text() == QStringLiteral("&File"))
            file = action->menu();
    }
    ASSERT_NE(file, nullptr);
    // The menu is never opened here, so the signal that comes before it shows is sent by hand; the
    // update after it brings the entry's action up to date.
    Q_EMIT file->aboutToShow();
    router.UpdateActions();
    QAction *entry = router.Action(KZRecentFileList::kFirstCommand);
    // The entry shows its place on the list as the access key and the file name without its
    // folder.
    EXPECT_EQ(entry->text(), QStringLiteral("&1 first.kzp"));
    EXPECT_TRUE(entry->isEnabled());

    // Save As under another name puts that first; a second drawing's save goes before both.
    chosen = second;
    // Save As gives second, first. The entry at offset 1 is then first, and opening it turns the
    // order round.
    ASSERT_TRUE(router.Route(57604));
    EXPECT_EQ(app->GetRecentFileList().Files(), (QStringList{second, first}));
    ASSERT_TRUE(router.Route(KZRecentFileList::kFirstCommand + 1));
    EXPECT_EQ(app->GetRecentFileList().Files(), (QStringList{first, second}));
    EXPECT_TRUE(messages.isEmpty());
}

// The zoom box shows the zoom of the drawing that is active, whichever way it got there.
TEST_F(KZP3AppTest, TheZoomBoxFollowsTheActiveDrawing)
{
    auto app = Start({});
    KZCommandRouter &router = KZCommandRouter::Instance();
    // The zoom box is found by its object name, which is a number written as text.
    auto *box = app->GetMainFrame()->findChild<QComboBox *>(QStringLiteral("32975"));
    ASSERT_NE(box, nullptr);
    // Setting the text from code does not emit textEdited, so the signal is sent by hand to act
    // like typing. Events and the router's update then run before the zoom is checked.
    const auto type = [box](const QString &text) {
        box->lineEdit()->setText(text);
        Q_EMIT box->lineEdit()->textEdited(text);
        QCoreApplication::processEvents();
        KZCommandRouter::Instance().UpdateActions();
    };
    type(QStringLiteral("50"));
    KZChildFrame *first = app->GetDocTemplate()->ActiveFrame();
    EXPECT_DOUBLE_EQ(first->GetView()->GetZoom(), 0.5);
    // The second drawing gets a zoom of its own, so that the box has to change whenever the active
    // drawing does.
    ASSERT_TRUE(router.Route(57600)); // New
    KZChildFrame *second = app->GetDocTemplate()->ActiveFrame();
    ASSERT_NE(second, first);
    type(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(second->GetView()->GetZoom(), 1.0);
    app->GetMainFrame()->GetMdiArea()->tileSubWindows();

    // Each step builds on the one before, so their order matters: the 200% set in the second step
    // is what the last one expects to find again. A null active frame skips that check, because
    // the frame made by New Window does not exist yet when the table is built.
    const struct
    {
        const char *name;
        std::function<void()> act;
        KZChildFrame *active;
        const char *shown;
    } steps[] = {
        {"first activated", [&] { app->GetMainFrame()->GetMdiArea()->setActiveSubWindow(first); },
         first, "50%"},
        {"zoomed by the view", [&] { first->GetView()->SetZoom(2.0); }, first, "200%"},
        {"second activated", [&] { app->GetMainFrame()->GetMdiArea()->setActiveSubWindow(second); },
         second, "100%"},
        {"New Window of the first",
         [&] {
             app->GetMainFrame()->GetMdiArea()->setActiveSubWindow(first);
             router.Route(KZP3App::kzCmdWindowNew);
         },
         nullptr, "200%"},
    };
    for (const auto &step : steps) {
        step.act();
        QCoreApplication::processEvents();
        router.UpdateActions();
        if (step.active) {
            EXPECT_EQ(app->GetDocTemplate()->ActiveFrame(), step.active) << step.name;
        }
        EXPECT_EQ(box->currentText(), QLatin1String(step.shown)) << step.name;
    }
    // The box and the view must agree: the new window has taken over the zoom of 2.0 from the view
    // it was opened from.
    EXPECT_DOUBLE_EQ(app->GetDocTemplate()->ActiveFrame()->GetView()->GetZoom(), 2.0);
}

// The running program opens what a later start hands it, shows its window and answers with
// the real result.
TEST_F(KZP3AppTest, TheRunningProgramOpensTheFilesOfALaterStart)
{
    auto app = Start({});
    // Hidden first, so that being visible afterwards proves that the handed-over file brought the
    // window back.
    app->GetMainFrame()->hide();
    const QString path = SavedDrawing(QStringLiteral("handed.kzp"));
    const QString socket = SocketPath();
    // Plays the later start with a channel of its own on the same socket, sending a single Open
    // command and returning how the exchange ended.
    auto handOver = [socket](const QString &file) {
        KZDDEChannel channel;
        return KZSingleInstance(channel, socket).Start({KZDDECommand(KZDDECommand::Open, file)});
    };
    EXPECT_EQ(WhileServing([&] { return handOver(path); }), KZSingleInstance::HandedOver);
    EXPECT_TRUE(app->GetMainFrame()->isVisible());
    EXPECT_EQ(Titles(*app),
              (QStringList{QStringLiteral("Plenmark31"), QStringLiteral("handed.kzp")}));

    const QString missing = m_files.filePath(QStringLiteral("missing.kzp"));
    // The file does not exist, so the later start gets Reported in place of HandedOver: the
    // running program has dealt with the failure itself.
    EXPECT_EQ(WhileServing([&] { return handOver(missing); }), KZSingleInstance::Reported);
    // The box comes after the answer, so pending events have to run before the messages are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.size(), 1); // the running program said why
    EXPECT_EQ(app->Documents().size(), 2u);
}

// The later start has its answer before the running program's box holds it, and ends without
// a box of its own.
TEST_F(KZP3AppTest, AFileThatFailsInTheRunningProgramIsAnsweredBeforeItsBoxShows)
{
    auto app = Start({});
    QFile damaged(m_files.filePath(QStringLiteral("damaged.kzp")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file exists and can be read but holds no drawing, so the failure comes from its content
    // and not from a missing path.
    damaged.write("no drawing");
    damaged.close();
    // The box stays up, as a user reads it, until the later start has ended (or a while).
    std::atomic<bool> secondEnded = false;
    bool answeredBeforeTheBox = false;
    KZMessageBox::SetHandlerForTesting([&](const QString &text, const QString &, int) {
        QElapsedTimer clock;
        clock.start();
        // Had the answer been held back until the box was closed, the later start could not end in
        // the meantime; the loop would run for its full 3000 ms and leave the flag below false.
        while (!secondEnded && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        answeredBeforeTheBox = secondEnded;
        messages.append(text);
        return kzIDOK;
    });
    const QString socket = SocketPath();
    const QString file = damaged.fileName();
    // The second application is destroyed inside the lambda, so its result and exit code are
    // carried out as plain values.
    const auto [runs, exitCode] = WhileServing([&] {
        KZP3App second;
        second.SetSocketPath(socket);
        const bool result = second.InitInstance({file});
        secondEnded = true;
        return std::make_pair(result, second.ExitCode());
    });
    // Gives the running program the chance to finish its work after the answer, so that its box is
    // in the list before the count.
    QCoreApplication::processEvents();
    EXPECT_FALSE(runs);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(messages.size(), 1); // the running program's box only
    EXPECT_TRUE(answeredBeforeTheBox);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot open %1: it is not a Plenmark "
                                                      "drawing, or it is damaged.\r\n")
                                           .arg(file)))
        << messages[0].toStdString();
    // The reader's own reason follows on the second line.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\r\nDetails: "))) << messages[0].toStdString();
}

TEST_F(KZP3AppTest, AModalDialogKeepsTheRunningProgramFromActing)
{
    auto app = Start({});
    // The same command is sent twice, so the open dialog is all that differs between the refusal
    // and the success.
    const KZDDECommand open(KZDDECommand::Open, SavedDrawing(QStringLiteral("later.kzp")));
    {
        // The block ends the dialog's life; without that, the second command would be refused as
        // well.
        QDialog dialog(app->GetMainFrame());
        dialog.setModal(true);
        dialog.show();
        EXPECT_EQ(app->RunShellCommand(open), KZDDEChannel::Failed);
        EXPECT_EQ(app->Documents().size(), 1u);
    }
    EXPECT_EQ(app->RunShellCommand(open), KZDDEChannel::Done);
    EXPECT_EQ(app->Documents().size(), 2u);
}

TEST_F(KZP3AppTest, ALaterStartHandsItsFilesOverAndEnds)
{
    // A bare channel stands in for the running program here. It records the file names and answers
    // Done to each, so the test sees exactly what the later start sends.
    KZDDEChannel running;
    QStringList received;
    running.SetHandler([&received](const KZDDECommand &command) {
        received.append(command.FileName());
        return KZDDEChannel::Done;
    });
    ASSERT_TRUE(running.Listen(SocketPath()));
    const QString first = m_files.filePath(QStringLiteral("a.kzp"));
    const QString second = m_files.filePath(QStringLiteral("b.kzp"));
    const QString socket = SocketPath();
    const auto [runs, exitCode, frame] = WhileServing([&] {
        KZP3App later;
        later.SetSocketPath(socket);
        const bool result = later.InitInstance({first, second});
        // The frame is reported as a yes or no, since the application that would own it is gone
        // when the lambda returns.
        return std::make_tuple(result, later.ExitCode(), later.GetMainFrame() != nullptr);
    });
    EXPECT_FALSE(runs);
    // Every file was answered with Done, so the exit code is 0, while the damaged file above led
    // to 1.
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(frame);
    // Both files arrive, in the order of the command line.
    EXPECT_EQ(received, (QStringList{first, second}));
    // The later start read no preferences, so it wrote none on leaving.
    EXPECT_FALSE(KZPreferenceStore::Main().IsRegistrationClosed());
}

TEST_F(KZP3AppTest, TheRegisterSwitchesWriteAndRemoveTheFilesAndEnd)
{
    // The fixture points XDG_DATA_HOME at m_data, so the files are written below that private
    // folder and not into the user's own.
    const QString desktopFile = m_data.path() + QStringLiteral("/applications/") +
                                QLatin1String(KZShellRegistration::kDesktopFile);
    const QString mimeFile = m_data.path() + QStringLiteral("/mime/packages/") +
                             QLatin1String(KZShellRegistration::kMimePackage);
    {
        // False is the expected result of InitInstance: the switch does its work during the start
        // and leaves no program to run, hence no main frame either.
        auto app = Start({QStringLiteral("/RegisterPerUser")}, false);
        EXPECT_EQ(app->ExitCode(), 0);
        EXPECT_EQ(app->GetMainFrame(), nullptr);
    }
    EXPECT_TRUE(QFile::exists(desktopFile));
    EXPECT_TRUE(QFile::exists(mimeFile));
    {
        // The second switch starts with a dash where the first had a slash, so both ways of
        // writing one are covered. It needs the files of the first block to have something to
        // remove.
        auto app = Start({QStringLiteral("-UnregserverPerUser")}, false);
        EXPECT_EQ(app->ExitCode(), 0);
        EXPECT_EQ(app->GetMainFrame(), nullptr);
    }
    EXPECT_FALSE(QFile::exists(desktopFile));
    EXPECT_FALSE(QFile::exists(mimeFile));
    // Neither switch may bring up a box, whether it writes the files or removes them.
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
