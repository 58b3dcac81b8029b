/*
 * Test support that sets up a main frame with its commands against a recording application host.
 * The fixture resets process-wide state, registers classes and preferences, loads the preferences
 * and puts recorders and canned answers in place of message boxes, quitting and dialogs. A test
 * fills the host with drawings, then calls MakeFrame, which ties frame, commands and router
 * together, so that what the commands ask of the application ends up in the host's lists and
 * counters. Queued answers are read when a box comes up, so a test can set them at any point
 * before that.
 */
#pragma once

#include "app/KZAppCommands.h"
#include "app/KZAppPreferences.h"
#include "app/KZMainFrame.h"
#include "app/KZMainFrameDialogs.h"
#include "app/KZScreenKeyboard.h"
#include "core/CorePreferences.h"
#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/DocumentRegistration.h"
#include "document/KZCurrentFormat.h"
#include "document/KZP3Doc.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <set>

namespace frametest {

// The application object as the commands see it: drawings it holds, some of them embedded,
// and a record of what it was asked to do.
class FakeHost : public KZAppCommandsHost
{
public:
    KZP3Doc &AddDocument(const QString &title, bool modified, bool embedded = false)
    {
        // Each drawing is held by its own unique_ptr, so the returned reference stays valid when
        // the vector grows, until CloseAllDocuments destroys the drawings.
        documents.push_back(std::make_unique<KZP3Doc>());
        KZP3Doc &document = *documents.back();
        document.SetTitle(title);
        document.SetModifiedFlag(modified);
        if (embedded)
            embeddedDocuments.insert(&document);
        return document;
    }

    std::vector<KZP3Doc *> Documents() const override
    {
        std::vector<KZP3Doc *> all;
        for (const auto &document : documents)
            all.push_back(document.get());
        return all;
    }
    bool IsEmbedded(const KZP3Doc *document) const override
    {
        return embeddedDocuments.count(document) > 0;
    }
    bool UpdateContainer(KZP3Doc *document) override
    {
        updatedDocuments.push_back(document->GetTitle());
        return true;
    }
    bool OpenDocumentFile(const QString &path) override
    {
        openedFiles << path;
        return true;
    }
    void CloseAllDocuments() override
    {
        ++closeAllCount;
        // The set holds plain pointers into documents, so it is emptied first and never keeps the
        // address of a destroyed drawing.
        embeddedDocuments.clear();
        documents.clear();
    }
    void HideApplication() override { ++hideCount; }

    std::vector<std::unique_ptr<KZP3Doc>> documents;
    std::set<const KZP3Doc *> embeddedDocuments;
    QStringList updatedDocuments;
    QStringList openedFiles;
    int closeAllCount = 0;
    int hideCount = 0;
};

// Private preference and settings folders, the preferences the frame and drawings read, and
// message boxes that are recorded and answered from a queue (OK once it runs dry).
class FrameTest : public ::testing::Test
{
protected:
    FrameTest()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        // The reset has to come before the registrations below, as it would otherwise wipe the
        // tables and the preference store they fill.
        ResetProcessState();
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        RegisterDocumentStrings();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterCorePreferences(store);
        RegisterCurrentPreferences(store);
        RegisterDocumentPreferences(store);
        RegisterWhiteboardPreferences(store);
        // Preferences are registered first, then registration is closed, and the file is loaded
        // last, over a complete set of entries.
        store.CloseRegistration();
        store.LoadPreferences();
        KZMessageBox::SetHandlerForTesting(
            [this](const QString &text, const QString &caption, int) {
                messages << text;
                captions << caption;
                if (answers.empty())
                    return int(kzIDOK);
                // Answers are used in the order queued: with a queue of just kzIDNO, the first box
                // gets kzIDNO and the second kzIDOK.
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            });
        KZAppCommands::SetQuitForTesting([this](int code) { exitCodes.push_back(code); });
        KZAppCommands::SetDialogRunnerForTesting([this](QDialog &) { return dialogAnswer; });
    }
    ~FrameTest() override
    {
        // The commands were given the frame's pointer and a reference to the host, so they go
        // first, then the frame, then the drawings, and the shared state last.
        commands.reset();
        frame.reset();
        host.CloseAllDocuments();
        ResetProcessState();
        // The handlers capture this fixture, so they must be gone before it is.
        KZMessageBox::ResetForTesting();
        KZAppCommands::SetQuitForTesting(nullptr);
        KZAppCommands::SetDialogRunnerForTesting(nullptr);
    }

    static void ResetProcessState()
    {
        KZCommandRouter::ResetForTesting();
        KZScreenKeyboard::ResetForTesting();
        KZShellServices::ResetForTesting();
        KZShellDialogs::ResetForTesting();
        GADFigureKindTable::ResetGlobalForTesting();
        GADFactory::ResetGlobalForTesting();
        KZPreferenceStore::ResetMainForTesting();
        ResetCurrentFormat();
        ResetModelSettings();
    }

    // A loaded frame with the application commands in the route.
    KZMainFrame &MakeFrame()
    {
        // The frame is made before the commands because they take its pointer; the router is given
        // both targets once both exist.
        frame = std::make_unique<KZMainFrame>();
        EXPECT_TRUE(frame->LoadFrame());
        commands = std::make_unique<KZAppCommands>(host, frame.get());
        frame->SetAppCommands(commands.get());
        KZCommandRouter::Instance().SetApplicationTarget(commands.get());
        KZCommandRouter::Instance().SetMainFrameTarget(frame.get());
        return *frame;
    }

    QString IniPath() const { return KZPreferenceStore::Main().GetIniPath(); }

    kztest::ScopedConfigHome m_home;
    QTemporaryDir m_settings;
    FakeHost host;
    std::unique_ptr<KZMainFrame> frame;
    std::unique_ptr<KZAppCommands> commands;
    QStringList messages;
    QStringList captions;
    std::deque<int> answers;
    std::vector<int> exitCodes;
    // Returned for each dialog the commands run, without showing it; a test changes it to play
    // another choice.
    int dialogAnswer = 1;
};

} // namespace frametest
