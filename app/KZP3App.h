#pragma once

#include "app/KZAppCommands.h"
#include "app/KZCallHomeManager.h"
#include "app/KZCommandLineInfo.h"
#include "app/KZDDEChannel.h"
#include "app/KZKeyboardShellServices.h"
#include "app/KZRecentFileList.h"
#include "platform/KZCommandTarget.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class KZDocTemplate;
class KZMainFrame;
class KZP3Doc;

// The program's one application object. InitInstance runs the whole start-up in its fixed
// order; afterwards the object answers the commands that need no drawing, serves the later
// starts' shell commands and holds the values that documents, views and toolbars share
// through the shell services.
class KZP3App : public QObject, public KZCommandTarget, public KZAppCommandsHost
{
    Q_OBJECT

public:
    enum : int {
        kzCmdFileNew = 57600,
        kzCmdWindowNew = 57648,
        kzCmdReflectHorizontal = 32848,
        kzCmdReflectVertical = 32849,
        kzCmdReflectDiagonal = 32850,
    };
    // The settings root of the recent-file list and the window placement.
    static constexpr const char *kRegistryKey = "Orvanta Software";
    static constexpr const char *kApplicationName = "Plenmark 3";
    // The main window's title.
    static constexpr const char *kMainTitle = "Plenmark 3";

    KZP3App();
    ~KZP3App() override;
    KZP3App(const KZP3App &) = delete;
    KZP3App &operator=(const KZP3App &) = delete;

    // The application object while one exists.
    static KZP3App *Instance();

    // The start-up, for the arguments after the program's name. False ends the program at
    // once with ExitCode(), without an event loop: after registering the file types, after
    // handing the files to the running program, after printing, or when start-up failed.
    bool InitInstance(const QStringList &arguments);
    // The welcome or the tip of the day, then a due update check; only after a start with an
    // empty command line, Embedding or Automation. Run once the main window shows.
    void RunStartupServices();
    KZCallHomeManager &GetCallHomeManager() { return m_callHome; }
    int ExitCode() const { return m_exitCode; }

    // Every layer's defaults in the order of the default list, then the preference file.
    void RegisterDefaultPreferences();
    // The figure information templates of the international store, then its file.
    void RegisterFigureInfoTemplates();

    // Runs one shell command as the running program: opens (and shows the window), prints or
    // prints to. A file that fails is reported to the user once the sender has its answer;
    // while a modal dialog is open nothing runs and the sender hears Failed.
    KZDDEChannel::Outcome RunShellCommand(const KZDDECommand &command);

    KZMainFrame *GetMainFrame() const { return m_mainFrame.get(); }
    KZDocTemplate *GetDocTemplate() const { return m_docTemplate.get(); }
    const KZRecentFileList &GetRecentFileList() const { return m_recentFiles; }
    // The MIME type of the private clipboard format "Plenmark3".
    const QString &GetClipboardFormat() const { return m_clipboardFormat; }
    const KZCommandLineInfo &GetCommandLine() const { return m_commandLine; }
    // Where the shell commands of later starts arrive; by default the user's runtime folder.
    void SetSocketPath(const QString &path) { m_socketPath = path; }
    const KZDDEChannel &GetChannel() const { return m_channel; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, KZCommandState &state) override;

    std::vector<KZP3Doc *> Documents() const override;
    // No container on this desktop embeds drawings: none is ever embedded.
    bool IsEmbedded(const KZP3Doc *document) const override;
    bool UpdateContainer(KZP3Doc *document) override;
    bool OpenDocumentFile(const QString &path) override;
    void CloseAllDocuments() override;
    void HideApplication() override;

private:
    // Ends start-up without a window; the result becomes the exit code.
    bool EndWith(bool succeeded);
    bool RegisterShell(bool unregister);
    // False when this program is to end: its files were handed over, or refused.
    bool TakeSingleInstanceRole();
    void RegisterLayers();
    void ReadRecentFileList();
    void AddRecentFile(const QString &path);
    bool CreateMainFrame();
    // The files of the command line, or a blank drawing.
    void OpenFirstDocuments();
    // Opens and prints a drawing file; the message of a failure, empty when it printed.
    static QString PrintDocumentFile(const KZDDECommand &command);
    static void ShowFailure(const QString &message);
    void ShowMainFrame();
    // What a command the application itself takes does, or null; the one list of those.
    using CommandHandler = void (*)(KZP3App &app, int id);
    CommandHandler CommandHandlerOf(int id) const;

    KZKeyboardShellServices m_shellServices;
    KZCallHomeManager m_callHome;
    KZRecentFileList m_recentFiles;
    KZCommandLineInfo m_commandLine;
    KZDDEChannel m_channel;
    QString m_socketPath;
    QString m_clipboardFormat;
    std::unique_ptr<KZMainFrame> m_mainFrame;
    std::unique_ptr<KZDocTemplate> m_docTemplate;
    std::unique_ptr<KZAppCommands> m_appCommands;
    int m_exitCode = 0;
};
