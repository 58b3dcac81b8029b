#pragma once

#include "platform/KZCommandTarget.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class KZMainFrame;
class KZP3Doc;
class QDialog;

// What the application commands need of the application object: its drawings and how they
// are opened, closed and returned to their containers.
class KZAppCommandsHost
{
public:
    virtual ~KZAppCommandsHost() = default;

    // Every open drawing, in the order of opening.
    virtual std::vector<KZP3Doc *> Documents() const = 0;
    // Embedded in a container (a server item serves it).
    virtual bool IsEmbedded(const KZP3Doc *document) const = 0;
    // Writes the drawing into its container; false when that failed (already reported).
    virtual bool UpdateContainer(KZP3Doc *document) = 0;
    // Opens the file as a drawing, or activates it when it is open already.
    virtual bool OpenDocumentFile(const QString &path) = 0;
    // Closes every drawing without asking anything.
    virtual void CloseAllDocuments() = 0;
    // Hides the application's windows (before returning to a container or ending).
    virtual void HideApplication() = 0;
};

// The commands that do not depend on a drawing: the about boxes, the help documents, the
// folder settings, opening a drawing, resetting every option, leaving the program and
// returning to a container. The application object holds one and puts it in the command
// route as its target.
class KZAppCommands : public QObject, public KZCommandTarget
{
    Q_OBJECT

public:
    enum : int {
        kzCmdAppAbout = 57664,
        kzCmdAboutOrvanta = 32909,
        kzCmdCloseAndReturn = 32794,
        kzCmdReturnWithoutUpdate = 32795,
        kzCmdAppExit = 57665,
        kzCmdHelpFile = 32856,
        kzCmdManual = 32787,
        kzCmdMovingGuide = 33020,
        kzCmdQuickReference = 32739,
        kzCmdDirectories = 32840,
        kzCmdFileOpen = 57601,
        kzCmdPrintSetup = 57606,
        kzCmdResetAllOptions = 32855,
        kzCmdCheckForUpdates = 33050,
        kzCmdNewsletter = 33051,
        kzCmdTutorials = 33052,
        kzIDS_ARE_YOU_SURE = 13,
        kzIDS_MUST_RESTART = 14,
    };

    // Neither is owned; the frame may be null (embedded start-up before the frame exists).
    explicit KZAppCommands(KZAppCommandsHost &host, KZMainFrame *frame = nullptr,
                           QObject *parent = nullptr);
    void SetMainFrame(KZMainFrame *frame) { m_frame = frame; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, KZCommandState &state) override;

    bool HasEmbeddedDocument() const;
    // Writes embedded drawings into their containers, asks to save each other modified
    // drawing, then closes all. False when the user cancelled: nothing was closed.
    bool CloseAndReturn();
    // The same without writing into the containers.
    bool ReturnWithoutUpdate();
    // Attraction level back to 2, exit question for an embedded first drawing, then the
    // frame's closing (which asks to save the others).
    void OnAppExit();
    // Confirms, asks to save each modified drawing, deletes the preference file and ends the
    // program with code 0. False when the user cancelled: nothing changed.
    bool OnResetAllOptions();
    void OnFileOpen();
    // The folder the File Open dialog starts in, with the drawing pattern.
    static QString OpenDialogStartText(const QString &galleriesFolder);
    // The help document of a command, next to the program; empty for other commands.
    static QString HelpDocumentPath(int id);

    // Dropped files and files the frame is asked to open.
    bool OpenFile(const QString &path);

    // Tests answer the modal dialogs (the result exec would give) and see the program's end
    // instead of ending; null restores the real ones.
    static void SetDialogRunnerForTesting(std::function<int(QDialog &dialog)> runner);
    static void SetQuitForTesting(std::function<void(int exitCode)> quit);

private:
    // Asks "Save changes to %1?" for each modified drawing that is not embedded; Yes saves.
    // False on Cancel, or when a save failed.
    bool AskToSaveModified();
    bool CloseAll(bool updateContainers);
    void ResetAttractionLevel();
    void OnDirectories();
    void OpenHelpDocument(int id);
    static int RunDialog(QDialog &dialog);
    static void Quit(int exitCode);
    // What a command this target takes does, or null; the one list of those commands.
    using CommandHandler = void (*)(KZAppCommands &commands, int id);
    static CommandHandler CommandHandlerOf(int id);

    KZAppCommandsHost &m_host;
    KZMainFrame *m_frame;
};
