/*
 * Carries out the application-wide commands: about boxes, help documents, opening files, folders,
 * resetting options and the ways to exit. A command number is looked up in one switch that yields
 * a handler, and the same lookup helps decide whether a menu item is enabled. Documents are
 * reached through the host, which also hides the application and updates containers. The closing
 * paths first ask about modified drawings and touch the documents only after that, so a Cancel can
 * still stop them.
 */
#include "app/KZAppCommands.h"

#include "app/KZAboutDialog.h"
#include "app/KZMainFrame.h"
#include "app/KZMainFrameDialogs.h"
#include "app/KZMainFrameTables.h"
#include "core/KZPreferenceStore.h"
#include "document/KZP3Doc.h"
#include "document/KZViewPrinting.h"
#include "model/KZModelSettings.h"
#include "platform/KZFolders.h"
#include "platform/KZMessageBox.h"
#include "platform/KZShellOpen.h"
#include "platform/KZString.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>

namespace {

// The attraction level that exit and the return commands leave behind.
constexpr int kLimitedAttraction = 2;

// Both hooks are process-wide and empty in normal use. A test that sets one must pass an empty
// function afterwards to bring back the real behaviour.
std::function<int(QDialog &)> g_dialogRunner;
std::function<void(int)> g_quit;

const QString kOrvanta = QStringLiteral("Orvanta");

} // namespace

// The frame may be null: dialogs then open without a parent, and the steps that close the frame
// are skipped.
KZAppCommands::KZAppCommands(KZAppCommandsHost &host, KZMainFrame *frame, QObject *parent)
    : QObject(parent), m_host(host), m_frame(frame)
{
    KZMainFrameTables::RegisterStrings();
}

void KZAppCommands::SetDialogRunnerForTesting(std::function<int(QDialog &dialog)> runner)
{
    g_dialogRunner = std::move(runner);
}

void KZAppCommands::SetQuitForTesting(std::function<void(int exitCode)> quit)
{
    g_quit = std::move(quit);
}

int KZAppCommands::RunDialog(QDialog &dialog)
{
    return g_dialogRunner ? g_dialogRunner(dialog) : dialog.exec();
}

void KZAppCommands::Quit(int exitCode)
{
    if (g_quit)
        g_quit(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

bool KZAppCommands::OnCommand(int id)
{
    // False tells the caller that the number is not handled here. True means only that a handler
    // ran, even if the user cancelled within it.
    const CommandHandler run = CommandHandlerOf(id);
    if (!run)
        return false;
    run(*this, id);
    return true;
}

// Returns the handler instead of running it, so that OnUpdateCommand can ask whether a command is
// taken without side effects. The lambdas capture nothing and receive the object and the number as
// arguments; the number matters where several commands share one handler, as the help documents
// do.
KZAppCommands::CommandHandler KZAppCommands::CommandHandlerOf(int id)
{
    switch (id) {
    case kzCmdAppAbout:
        return [](KZAppCommands &commands, int) {
            CAboutDlg dialog(commands.m_frame);
            RunDialog(dialog);
        };
    case kzCmdAboutOrvanta:
        return [](KZAppCommands &commands, int) {
            KZAboutOrvanta dialog(commands.m_frame);
            RunDialog(dialog);
        };
    case kzCmdCloseAndReturn:
        return [](KZAppCommands &commands, int) { commands.CloseAndReturn(); };
    case kzCmdReturnWithoutUpdate:
        return [](KZAppCommands &commands, int) { commands.ReturnWithoutUpdate(); };
    case kzCmdAppExit:
        return [](KZAppCommands &commands, int) { commands.OnAppExit(); };
    case kzCmdHelpFile:
    case kzCmdManual:
    case kzCmdMovingGuide:
    case kzCmdQuickReference:
        return [](KZAppCommands &commands, int command) { commands.OpenHelpDocument(command); };
    case kzCmdDirectories:
        return [](KZAppCommands &commands, int) { commands.OnDirectories(); };
    case kzCmdFileOpen:
        return [](KZAppCommands &commands, int) { commands.OnFileOpen(); };
    case kzCmdResetAllOptions:
        return [](KZAppCommands &commands, int) { commands.OnResetAllOptions(); };
    case kzCmdPrintSetup:
        return [](KZAppCommands &commands, int) {
            // Every later print and print dialog starts from what is chosen here.
            QPageSetupDialog dialog(&KZViewPrinting::ApplicationPrinter(), commands.m_frame);
            RunDialog(dialog);
        };
    default:
        return nullptr;
    }
}

// Returns true when the command is known here. The state is written only for commands with a rule
// of their own; the others keep what the caller passed in.
bool KZAppCommands::OnUpdateCommand(int id, KZCommandState &state)
{
    switch (id) {
    case kzCmdCloseAndReturn:
    case kzCmdReturnWithoutUpdate: {
        // The drawing whose view was activated last decides.
        bool embedded = false;
        for (const KZP3Doc *document : m_host.Documents()) {
            // Without an active drawing the flag stays false and both return commands are
            // disabled.
            if (document->IsActive())
                embedded = m_host.IsEmbedded(document);
        }
        state.enabled = embedded;
        return true;
    }
    case kzCmdHelpFile:
    case kzCmdManual:
    case kzCmdMovingGuide:
    case kzCmdQuickReference:
        state.enabled = QFileInfo::exists(HelpDocumentPath(id));
        return true;
    case kzCmdDirectories:
        // The folder dialog is a replaceable function; while none is installed, the command has
        // nothing to run.
        state.enabled = bool(KZShellDialogs::Instance().directories);
        return true;
    case kzCmdCheckForUpdates:
    case kzCmdNewsletter:
    case kzCmdTutorials:
        // The update-check service answers these; without it they are disabled.
        state.enabled = false;
        return true;
    default:
        // Taken without a rule of its own: enabled.
        return CommandHandlerOf(id) != nullptr;
    }
}

bool KZAppCommands::HasEmbeddedDocument() const
{
    for (const KZP3Doc *document : m_host.Documents()) {
        if (m_host.IsEmbedded(document))
            return true;
    }
    return false;
}

bool KZAppCommands::CloseAndReturn()
{
    return CloseAll(true);
}

bool KZAppCommands::ReturnWithoutUpdate()
{
    return CloseAll(false);
}

bool KZAppCommands::CloseAll(bool updateContainers)
{
    ResetAttractionLevel();
    // Every question comes before anything closes, so that Cancel leaves all as it was.
    if (!AskToSaveModified())
        return false;
    m_host.HideApplication();
    if (updateContainers) {
        // Containers are updated before CloseAllDocuments, while the drawings still exist. Each
        // drawing's views are updated before it is tested, because ending typing in place can be
        // what marks it modified.
        for (KZP3Doc *document : m_host.Documents()) {
            if (!m_host.IsEmbedded(document))
                continue;
            document->UpdateAllViews();
            if (document->IsModified())
                m_host.UpdateContainer(document);
        }
    }
    m_host.CloseAllDocuments();
    if (m_frame)
        m_frame->close();
    return true;
}

bool KZAppCommands::AskToSaveModified()
{
    for (KZP3Doc *document : m_host.Documents()) {
        // An update ends typing in place, which may mark the drawing modified.
        document->UpdateAllViews();
        // Embedded drawings are not asked about, since they are saved through their container and
        // not to a file of their own.
        if (m_host.IsEmbedded(document) || !document->IsModified())
            continue;
        const QString text = QStringLiteral("Save changes to %1?").arg(document->GetTitle());
        // Example with three modified drawings answered Yes, No and Cancel: the first is saved,
        // the second is left unsaved, and the third ends the loop with false, so the caller closes
        // nothing. The first one's save is not undone. A save that fails or is abandoned counts as
        // Cancel.
        switch (KZMessageBox::Show(text, QString(), kzMB_YESNOCANCEL | kzMB_ICONQUESTION)) {
        case kzIDYES:
            if (!document->OnFileSave())
                return false;
            break;
        case kzIDNO:
            break;
        default:
            return false;
        }
    }
    return true;
}

void KZAppCommands::ResetAttractionLevel()
{
    // Skips writing the preference file when the level in use is already the one wanted.
    if (ModelSettings().gadLevel == kLimitedAttraction)
        return;
    ModelSettings().gadLevel = kLimitedAttraction;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetInt(QStringLiteral("Global"), QStringLiteral("GADLevel"), kLimitedAttraction);
    store.SavePreferences();
}

void KZAppCommands::OnAppExit()
{
    ResetAttractionLevel();
    const std::vector<KZP3Doc *> documents = m_host.Documents();
    // Only the first document decides whether the three-way question appears; without documents
    // the frame is simply closed.
    if (!documents.empty() && m_host.IsEmbedded(documents.front())) {
        PMExitDocument dialog(m_frame);
        switch (RunDialog(dialog)) {
        case PMExitDocument::kYes:
            CloseAndReturn();
            return;
        case PMExitDocument::kNo:
            ReturnWithoutUpdate();
            return;
        case PMExitDocument::kCancel:
            return;
        // Any other result, which only a replaced dialog runner can give, falls through to the
        // ordinary closing of the frame.
        default:
            break;
        }
    }
    // The frame's closing asks to save the modified drawings and ends the program.
    if (m_frame)
        m_frame->close();
}

bool KZAppCommands::OnResetAllOptions()
{
    if (KZMessageBox::Show(KZString(kzIDS_ARE_YOU_SURE), kOrvanta,
                           kzMB_OKCANCEL | kzMB_ICONQUESTION) != kzIDOK)
        return false;
    // Nothing is lost without asking: a Cancel here leaves the options and drawings alone.
    if (!AskToSaveModified())
        return false;
    // From here on there is no way back: the message that follows offers only OK, and the program
    // ends.
    KZPreferenceStore::Main().DeleteIniFile();
    KZMessageBox::Show(KZString(kzIDS_MUST_RESTART), kOrvanta, kzMB_OK | kzMB_ICONINFORMATION);
    m_host.HideApplication();
    m_host.CloseAllDocuments();
    // The frame would write the preference file back as it goes.
    if (m_frame)
        m_frame->SuppressPreferenceSave();
    // QCoreApplication::exit only tells the event loop to stop, so control still returns to the
    // caller with true. The preference save must be suppressed before this.
    Quit(0);
    return true;
}

QString KZAppCommands::OpenDialogStartText(const QString &galleriesFolder)
{
    QString text = galleriesFolder;
    if (text.size() >= 3 && !text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    else if (text.size() < 3)
        text.clear();
    return text + QStringLiteral("*.kzp");
}

void KZAppCommands::OnFileOpen()
{
    const QString start = OpenDialogStartText(KZPreferenceStore::Main().GetString(
        QStringLiteral("Galleries"), QStringLiteral("Location")));
    const QString path = QFileDialog::getOpenFileName(m_frame, QStringLiteral("Open"), start,
                                                      QStringLiteral("Plenmark 3 Files (*.kzp)"));
    // The path is empty when the user cancels the dialog.
    if (!path.isEmpty())
        m_host.OpenDocumentFile(path);
}

bool KZAppCommands::OpenFile(const QString &path)
{
    return m_host.OpenDocumentFile(path);
}

void KZAppCommands::OnDirectories()
{
    const auto &run = KZShellDialogs::Instance().directories;
    if (!run)
        return;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString defaultSection = QStringLiteral("Default");
    const QString gallerySection = QStringLiteral("Galleries");
    const QString location = QStringLiteral("Location");
    // The dialog works on this copy, so a Cancel leaves the store untouched. Both folders use the
    // key "Location" in different sections; the gallery one is also where OnFileOpen starts.
    KZDirectoriesValues values{store.GetString(defaultSection, location),
                               store.GetString(gallerySection, location)};
    if (!run(values))
        return;
    store.SetString(defaultSection, location, values.defaultLocation);
    store.SetString(gallerySection, location, values.galleryLocation);
    store.SavePreferences();
}

// Used both to enable a help command and to open its document, so the two look at the same file.
// Other command numbers give an empty path.
QString KZAppCommands::HelpDocumentPath(int id)
{
    const char *name = nullptr;
    switch (id) {
    case kzCmdHelpFile:
        name = "help/plenmark3.html"; // the user guide, opened in the desktop's browser
        break;
    case kzCmdManual:
        name = "pm3_manl.pdf";
        break;
    case kzCmdMovingGuide:
        name = "Moving.pdf";
        break;
    case kzCmdQuickReference:
        name = "pm3_card.pdf";
        break;
    default:
        return QString();
    }
    return KZFolders::DataFolder() + QLatin1Char('/') + QLatin1String(name);
}

void KZAppCommands::OpenHelpDocument(int id)
{
    // The command is disabled while the document is missing, so a failure here means the
    // desktop has nothing to open it with: the user can still open it by hand.
    const QString path = HelpDocumentPath(id);
    if (KZShellOpen::Open(path))
        return;
    KZMessageBox::Show(QStringLiteral("Cannot open %1: the desktop has no program set to open "
                                      "it.\r\n\r\nOpen the file by hand, for example in a "
                                      "web browser.")
                           .arg(QDir::toNativeSeparators(path)),
                       QString(), kzMB_OK | kzMB_ICONWARNING);
}
