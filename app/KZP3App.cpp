/*
 * Runs the program from start-up to shutdown. InitInstance installs the process-wide services and
 * acts on the command line, then either ends with an exit code or builds the main frame, the
 * document template and the command objects. Commands of later starts arrive through m_channel and
 * run in RunShellCommand. Menu commands arrive at OnCommand, which tries the handlers of
 * CommandHandlerOf before it passes them to m_appCommands. Opened documents enter the recent-file
 * list, and its entries come back as commands. A start that prints or registers ends without a
 * frame or template, so the methods reachable without them test for null.
 */
#include "app/KZP3App.h"

#include "algebra/AlgebraRegistration.h"
#include "app/KZAppPreferences.h"
#include "app/KZChildFrame.h"
#include "app/KZDocTemplate.h"
#include "app/KZMainFrame.h"
#include "app/KZMainFrameDialogs.h"
#include "app/KZShellRegistration.h"
#include "app/KZSingleInstance.h"
#include "core/CorePreferences.h"
#include "core/CoreRegistration.h"
#include "core/KZDialogLabels.h"
#include "core/KZPickerTables.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "dialogs/properties/PropertiesRegistration.h"
#include "document/DocumentRegistration.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZFigureClipboard.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "document/KZViewPrinting.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "graph/GraphRegistration.h"
#include "graph/KZConstantControllerDlg.h"
#include "model/ModelRegistration.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZStatRandom.h"
#include "stats/data/StatDataRegistration.h"
#include "stats/graphs/StatGraphRegistration.h"
#include "typeset/KZSOptions.h"
#include "typeset/TypesetRegistration.h"

#include <QApplication>
#include <QMdiArea>
#include <QPrinter>
#include <QSettings>
#include <QTimer>

namespace {

// Set by the constructor and cleared by the destructor, so Instance() is null outside the object's
// lifetime. The object does not own itself through it.
KZP3App *theApp = nullptr;

} // namespace

KZP3App::KZP3App()
{
    theApp = this;
    // The handler is installed here, but it can open files only after CreateMainFrame has made the
    // template; RunShellCommand answers Failed until then.
    m_channel.SetHandler([this](const KZDDECommand &command) { return RunShellCommand(command); });
}

KZP3App::~KZP3App()
{
    // Only a program that made its main frame entered the command route.
    if (m_mainFrame) {
        KZCommandRouter &router = KZCommandRouter::Instance();
        router.RemoveTarget(this);
        router.RemoveTarget(m_mainFrame.get());
    }
    // The drawings go first: their frames live in the main frame's MDI area. The shell
    // services let go of the frame before its status pane goes.
    m_docTemplate.reset();
    // The command object was built with the frame's pointer, so it goes while the frame still
    // exists.
    m_appCommands.reset();
    m_shellServices.SetMainFrame(nullptr);
    m_mainFrame.reset();
    // InitInstance may never have run, or another object may have been installed since; only this
    // object's own services are taken out.
    if (&KZShellServices::Instance() == &m_shellServices)
        KZShellServices::SetInstance(nullptr);
    theApp = nullptr;
}

KZP3App *KZP3App::Instance()
{
    return theApp;
}

bool KZP3App::InitInstance(const QStringList &arguments)
{
    // The process-wide settings: the settings root of the recent files and the placement,
    // and the shell services the lower layers ask for.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kRegistryKey));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    KZShellServices::SetInstance(&m_shellServices);
    KZDialogLabels::InstallForApplication();

    // A later start hands its files over before it touches any settings, so that nothing it
    // would store on leaving overwrites what the running program keeps.
    m_commandLine = KZCommandLineInfo::Parse(arguments);
    // Registering file types ends the program here, before the single-instance step, so it works
    // the same whether or not another Plenmark is running.
    switch (m_commandLine.Action()) {
    case KZCommandLineInfo::RegisterShell:
        return EndWith(RegisterShell(false));
    case KZCommandLineInfo::UnregisterShell:
        return EndWith(RegisterShell(true));
    default:
        break;
    }
    // Print commands take this step too: a running program gets them first, and this one prints by
    // itself only when it was not relieved of them.
    if (!TakeSingleInstanceRole())
        return false;

    RegisterLayers();
    KZStatRandom::Global().SeedFromClock();
    ReadRecentFileList();
    // The defaults go in and the preference file is loaded over them before ReadGlobalPreferences
    // takes values out of the same store.
    RegisterDefaultPreferences();
    ReadGlobalPreferences(KZPreferenceStore::Main());
    m_clipboardFormat = KZFigureClipboard::kMimeType;
    KZFigureClipboard::Instance();
    RegisterFigureInfoTemplates();

    // Printing needs the registered layers and preferences but no window, so it sits between the
    // two. A file that fails is shown and the loop goes on; one failure among several files still
    // makes the exit code 1.
    if (m_commandLine.Action() == KZCommandLineInfo::PrintDocuments) {
        bool printed = true;
        for (const KZDDECommand &command : m_commandLine.Commands()) {
            const QString failure = PrintDocumentFile(command);
            if (!failure.isEmpty()) {
                ShowFailure(failure);
                printed = false;
            }
        }
        return EndWith(printed);
    }

    if (!CreateMainFrame()) {
        m_exitCode = 1;
        return false;
    }
    // The documents open while the frame is still hidden, so the window first appears with its
    // drawings in place.
    OpenFirstDocuments();
    ShowMainFrame();
    return true;
}

void KZP3App::RunStartupServices()
{
    if (!m_mainFrame || m_commandLine.Action() != KZCommandLineInfo::NewDocument)
        return;
    m_callHome.SetMainWindow(m_mainFrame.get());
    m_callHome.RunStartupServices();
}

bool KZP3App::EndWith(bool succeeded)
{
    // The return value is false even for success, because false is what tells InitInstance's
    // caller to end without an event loop; success is told by the exit code alone.
    m_exitCode = succeeded ? 0 : 1;
    return false;
}

bool KZP3App::RegisterShell(bool unregister)
{
    KZShellRegistration registration(m_commandLine.RegisterPerUser() ? KZShellRegistration::PerUser
                                                                     : KZShellRegistration::System);
    if (unregister ? registration.Unregister() : registration.Register())
        return true;
    KZMessageBox::Show(registration.ErrorText(), QString(), kzMB_OK | kzMB_ICONERROR);
    return false;
}

// Offers the command line to a program that may already be running and turns the answer into "go
// on" or "end with this exit code".
bool KZP3App::TakeSingleInstanceRole()
{
    const std::vector<KZDDECommand> commands = m_commandLine.Commands();
    // An empty m_socketPath stands for the default, so SetSocketPath has an effect only when
    // called before InitInstance.
    KZSingleInstance instance(
        m_channel, m_socketPath.isEmpty() ? KZSingleInstance::DefaultSocketPath() : m_socketPath);
    switch (instance.Start(commands)) {
    case KZSingleInstance::HandedOver:
        m_exitCode = 0;
        return false;
    // The running program shows the failure itself, see the timer in RunShellCommand, so no second
    // box appears here; the exit code still tells of it.
    case KZSingleInstance::Reported:
        m_exitCode = 1;
        return false;
    // Nobody has told the user yet in this case, so the box is shown here. Without commands the
    // file name is left empty rather than read from an empty vector.
    case KZSingleInstance::Refused:
        KZMessageBox::Show(
            QStringLiteral("The running Plenmark 3 could not carry out the command for %1.")
                .arg(commands.empty() ? QString() : commands.front().FileName()),
            QString(), kzMB_OK | kzMB_ICONERROR);
        m_exitCode = 1;
        return false;
    // Both roles start the program normally, so being unable to share with later starts does not
    // keep this one from running.
    case KZSingleInstance::Server:
    case KZSingleInstance::Alone:
        return true;
    }
    return true;
}

// Registers the classes, kinds, strings and dialogs of the layers, from the core up to the
// statistics graphs. It runs before preferences are read and before a document is opened or
// printed.
void KZP3App::RegisterLayers()
{
    RegisterCoreClasses();
    RegisterPickerStrings();
    RegisterModelClasses();
    RegisterModelStrings();
    RegisterTypesetClasses();
    RegisterTypesetServices();
    RegisterTypesetStrings();
    RegisterAlgebraClasses();
    RegisterAlgebraStrings();
    RegisterGraphClasses();
    RegisterGraphKinds();
    RegisterGraphStrings();
    RegisterGraphDialogs();
    KZConstantControllerDlg::Install();
    RegisterDocumentClasses();
    RegisterDocumentKinds();
    RegisterDocumentStrings();
    RegisterGeometryClasses();
    RegisterGeometryKinds();
    RegisterGeometryStrings();
    RegisterAnnotationClasses();
    RegisterAnnotationKinds();
    RegisterAnnotationStrings();
    RegisterPropertyEditors();
    InstallDialogs();
    RegisterStatDataClasses();
    RegisterStatDataDialogs();
    RegisterStatGraphClasses();
    RegisterStatGraphKinds();
    RegisterStatGraphStrings();

    // What the document asks of the shell and of the typesetting, which it cannot reach.
    KZDocumentDialogs &dialogs = KZDocumentDialogs::Instance();
    // Plain hooks: the document layer calls them without including the application's headers. They
    // are set here so that a print-only start has them as well.
    dialogs.saveAs = &KZDocTemplate::PromptSaveFileName;
    dialogs.readMathTextDefaults = [] {
        DefaultMathsOptions().ReadFromPreferences(KZPreferenceStore::Main(),
                                                  QString::fromLatin1(kzMainEquationSection));
    };
}

// Registration comes first, then CloseRegistration, then LoadPreferences, so a new layer's
// defaults belong above the closing call.
void KZP3App::RegisterDefaultPreferences()
{
    KZPreferenceStore &store = KZPreferenceStore::Main();
    m_callHome.SetProductIndex(0);
    m_callHome.DefineSettings(&store);
    RegisterCorePreferences(store);
    RegisterCurrentPreferences(store);
    RegisterLinePreferences(store);
    RegisterRulerPreferences(store);
    RegisterCirclePreferences(store);
    RegisterPointToEllipsePreferences(store);
    RegisterAnnotationPreferences(store);
    RegisterArcPreferences(store);
    RegisterAngleMarkPreferences(store);
    RegisterTypesetPreferences(store);
    RegisterGraphPreferences(store);
    RegisterStatDataPreferences(store);
    RegisterNormalCurvePreferences(store);
    RegisterAnnotationBoxPreferences(store);
    RegisterDiagramPreferences(store);
    RegisterDocumentPreferences(store);
    RegisterWhiteboardPreferences(store);
    RegisterProtractorPreferences(store);
    store.CloseRegistration();
    store.LoadPreferences();
    ReadStatDataPreferences(store);
}

// Follows the same order as the main store: define, close, then load. The templates live in the
// separate international store, so closing the main store earlier does not affect them.
void KZP3App::RegisterFigureInfoTemplates()
{
    KZPreferenceStore &store = KZPreferenceStore::International();
    const QString s = QStringLiteral("Figure");
    store.DefineString(s, QStringLiteral("Generic"), QString());
    RegisterGeometryFigureTemplates(store);
    RegisterNormalCurveTemplates(store);
    RegisterAnnotationFigureTemplates(store);
    RegisterUnitCircleTemplate(store);
    store.CloseRegistration();
    store.LoadPreferences();
}

void KZP3App::ReadRecentFileList()
{
    QSettings settings;
    m_recentFiles.ReadList(settings);
}

// Slot for the template's DocumentOpened signal. A blank drawing has no path and is not listed.
// The list is written out at once, not at exit.
void KZP3App::AddRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    m_recentFiles.Add(path);
    QSettings settings;
    m_recentFiles.WriteList(settings);
}

// Builds frame, template and command objects in the order of their dependence: the template needs
// the frame's MDI area and the commands need the frame. Setting the router targets comes last,
// when both targets can answer.
bool KZP3App::CreateMainFrame()
{
    m_mainFrame = std::make_unique<KZMainFrame>();
    if (!m_mainFrame->LoadFrame())
        return false;
    m_mainFrame->setWindowTitle(QString::fromLatin1(kMainTitle));
    m_shellServices.SetMainFrame(m_mainFrame.get());
    // The frame asks for the list through this function when it needs it, so a menu built later
    // shows files added in the meantime.
    m_mainFrame->SetRecentFileSource([this] { return m_recentFiles.Files(); });

    m_docTemplate = std::make_unique<KZDocTemplate>(*m_mainFrame->GetMdiArea());
    // Connected before OpenFirstDocuments runs, so files named on the command line reach the
    // recent list too.
    connect(m_docTemplate.get(), &KZDocTemplate::DocumentOpened, this, &KZP3App::AddRecentFile);

    m_appCommands = std::make_unique<KZAppCommands>(*this, m_mainFrame.get());
    m_mainFrame->SetAppCommands(m_appCommands.get());
    KZCommandRouter &router = KZCommandRouter::Instance();
    router.SetApplicationTarget(this);
    router.SetMainFrameTarget(m_mainFrame.get());
    return true;
}

void KZP3App::OpenFirstDocuments()
{
    // A start without files to open gets one blank drawing, which an empty path asks of the
    // template.
    if (m_commandLine.Action() != KZCommandLineInfo::OpenDocuments) {
        m_docTemplate->OpenDocumentFile(QString());
        return;
    }
    for (const KZDDECommand &command : m_commandLine.Commands())
        m_docTemplate->OpenDocumentFile(command.FileName());
}

void KZP3App::ShowMainFrame()
{
    m_mainFrame->show();
    m_mainFrame->raise();
    m_mainFrame->activateWindow();
}

// Runs a command sent by a later start and returns the answer that start waits for. The template
// is null until CreateMainFrame has run, and then the answer is Failed as well.
KZDDEChannel::Outcome KZP3App::RunShellCommand(const KZDDECommand &command)
{
    // A modal dialog keeps the program from acting, as a disabled frame would.
    if (QApplication::activeModalWidget() || !m_docTemplate)
        return KZDDEChannel::Failed;
    QString failure;
    // Printing leaves the window as it is; just a successful open brings it to the front.
    if (command.GetVerb() != KZDDECommand::Open) {
        failure = PrintDocumentFile(command);
    } else if (m_docTemplate->OpenDocumentFile(command.FileName(), &failure)) {
        ShowMainFrame();
        return KZDDEChannel::Done;
    }
    // An empty message means different things: PrintDocumentFile returns it for success, while an
    // open that gave no reason has still failed. The sender then hears plain Failed and reports it
    // itself.
    if (failure.isEmpty())
        return command.GetVerb() == KZDDECommand::Open ? KZDDEChannel::Failed : KZDDEChannel::Done;
    // The later start hears of the failure first: it waits for its answer, not for the box.
    QTimer::singleShot(0, this, [failure] { ShowFailure(failure); });
    return KZDDEChannel::FailedAndReported;
}

// Works on a local document without frame or view, so printing does not disturb the open drawings.
// Turning off the document's own failure boxes lets the caller decide when and where the message
// appears.
QString KZP3App::PrintDocumentFile(const KZDDECommand &command)
{
    KZP3Doc document;
    document.SetShowFailures(false);
    if (!document.OnOpenDocument(command.FileName()))
        return document.GetLastError();
    QPrinter printer;
    // Without a printer name, or with the plain print verb, the QPrinter keeps the system's
    // default printer.
    if (command.GetVerb() == KZDDECommand::PrintTo && !command.PrinterName().isEmpty())
        printer.setPrinterName(command.PrinterName());
    KZViewPrinting printing(document);
    if (printing.Print(printer))
        return QString();
    return QStringLiteral("Cannot print %1.").arg(command.FileName());
}

void KZP3App::ShowFailure(const QString &message)
{
    KZMessageBox::Show(message, QString(), kzMB_OK | kzMB_ICONERROR);
}

// The application's own commands win over those of m_appCommands, which is null before the frame
// is made. False means that nobody here took the command.
bool KZP3App::OnCommand(int id)
{
    if (const CommandHandler run = CommandHandlerOf(id)) {
        run(*this, id);
        return true;
    }
    return m_appCommands && m_appCommands->OnCommand(id);
}

// Serves both OnCommand, which runs the result, and OnUpdateCommand, which just asks whether there
// is one, so a command cannot be enabled yet unhandled. The lambdas capture nothing because they
// must convert to a plain function pointer; they get the application and the id as arguments
// instead.
KZP3App::CommandHandler KZP3App::CommandHandlerOf(int id) const
{
    if (id == kzCmdFileNew)
        return [](KZP3App &app, int) { app.OpenDocumentFile(QString()); };
    if (id == kzCmdWindowNew) {
        return [](KZP3App &app, int) {
            KZChildFrame *active = app.m_docTemplate ? app.m_docTemplate->ActiveFrame() : nullptr;
            if (!active)
                return;
            // The new view starts at the zoom of the one it copies, whatever the box last held.
            KZShellServices::Instance().SetZoomText(active->GetView()->GetZoomText());
            app.m_docTemplate->NewWindow(active->GetDocument());
        };
    }
    if (id == KZAppCommands::kzCmdCheckForUpdates)
        return [](KZP3App &app, int) { app.m_callHome.ToggleCheckForUpdates(); };
    if (id == KZAppCommands::kzCmdNewsletter)
        return [](KZP3App &app, int) { app.m_callHome.OpenNewsletterPage(); };
    if (id == KZAppCommands::kzCmdTutorials)
        return [](KZP3App &app, int) { app.m_callHome.OpenTutorialsPage(); };
    // An empty handler still counts as one: the buttons stay enabled and the command goes no
    // further.
    if (id == kzCmdReflectHorizontal || id == kzCmdReflectVertical || id == kzCmdReflectDiagonal)
        return [](KZP3App &, int) {}; // the reflect buttons do nothing without a drawing
    // Depends on the list's current length: with three files the ids 57616 to 57618 match, and
    // 57619 falls through to null.
    if (m_recentFiles.IndexOfCommand(id) >= 0) {
        return [](KZP3App &app, int command) {
            // The path is copied before the open, because a successful open moves the file to the
            // front and its command id then names another entry.
            const QString path = app.m_recentFiles.FileOfCommand(command);
            if (!app.OpenDocumentFile(path)) {
                // A file that no longer opens leaves the list.
                app.m_recentFiles.Remove(app.m_recentFiles.Files().indexOf(path));
                QSettings settings;
                app.m_recentFiles.WriteList(settings);
            }
        };
    }
    return nullptr;
}

bool KZP3App::OnUpdateCommand(int id, KZCommandState &state)
{
    // Has to precede the general test below, which would enable it whenever a handler exists; a
    // new window also needs an active frame to copy.
    if (id == kzCmdWindowNew) {
        state.enabled = m_docTemplate && m_docTemplate->ActiveFrame();
        return true;
    }
    if (CommandHandlerOf(id)) {
        state.enabled = true;
        if (id == KZAppCommands::kzCmdCheckForUpdates)
            m_callHome.UpdateCheckMenu(state);
        return true;
    }
    return m_appCommands && m_appCommands->OnUpdateCommand(id, state);
}

std::vector<KZP3Doc *> KZP3App::Documents() const
{
    return m_docTemplate ? m_docTemplate->Documents() : std::vector<KZP3Doc *>();
}

bool KZP3App::IsEmbedded(const KZP3Doc *) const
{
    return false;
}

bool KZP3App::UpdateContainer(KZP3Doc *)
{
    // True counts as success, so a caller that updates its container does not see a failure.
    return true; // there is no container to write into
}

bool KZP3App::OpenDocumentFile(const QString &path)
{
    return m_docTemplate && m_docTemplate->OpenDocumentFile(path);
}

void KZP3App::CloseAllDocuments()
{
    if (m_docTemplate)
        m_docTemplate->CloseAllDocuments();
}

void KZP3App::HideApplication()
{
    if (m_mainFrame)
        m_mainFrame->hide();
}
