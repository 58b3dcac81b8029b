/*
 * Drives the installed dialogs from command to effect: a test schedules its answer, sends a
 * command to the router or to a document, and a modal dialog opens. The scheduled action then
 * finds controls by number, edits them and presses a button or rejects. The answer has to be
 * scheduled before the command is sent, because the command returns only after the dialog has
 * closed. What follows checks the frame, the model settings, the drawing or the reloaded
 * preference store.
 */
#include "tests/app/KZMainFrameTestSupport.h"

#include "app/KZMainFrameDialogs.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZP3Doc.h"
#include "document/KZP3DocCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

using frametest::FrameTest;

// The dialogs the start-up installs, run through the frame's commands and answered as the
// user would.
class KZMainFrameDialogsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        KZDocumentDialogs::ResetForTesting();
        InstallDialogs();
        MakeFrame();
        frame->resize(1200, 800);
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override { KZDocumentDialogs::ResetForTesting(); }

    // The zero timer fires when an event loop next runs, which is the modal dialog's own loop. By
    // then the dialog is the active modal widget, so it can be handed to the action. The action
    // must close it, or the command that opened it never returns.
    static void AnswerNextDialog(std::function<void(QDialog &dialog)> action)
    {
        QTimer::singleShot(0, [action] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
        });
    }
    // Controls carry their decimal number as object name, so 1082 is looked up as "1082". The type
    // takes part in the search as well: a number that belongs to another kind of control is not
    // found.
    template <typename Control> static Control *Find(QDialog &dialog, int id)
    {
        auto *control = dialog.findChild<Control *>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    void Route(int id) { KZCommandRouter::Instance().Route(id); }
};

TEST_F(KZMainFrameDialogsTest, ToolbarsDialogShowsTheBarsAndSwitchesThemOnOK)
{
    AnswerNextDialog([](QDialog &dialog) {
        EXPECT_TRUE(Find<QCheckBox>(dialog, 1082)->isChecked());
        EXPECT_EQ(Find<QLineEdit>(dialog, 1173)->text(), QStringLiteral("1"));
        Find<QCheckBox>(dialog, 1082)->setChecked(false);
        Find<QPushButton>(dialog, 1)->click();
    });
    Route(KZMainFrame::kzCmdSelectToolbars);
    EXPECT_FALSE(frame->GetToolBar(180)->isVisible());
    EXPECT_TRUE(frame->GetToolBar(177)->isVisible());

    // The second opening shows the bar as unchecked, so the dialog is filled from the state the
    // first one left.
    AnswerNextDialog([](QDialog &dialog) {
        EXPECT_FALSE(Find<QCheckBox>(dialog, 1082)->isChecked());
        Find<QCheckBox>(dialog, 1082)->setChecked(true);
        dialog.reject();
    });
    Route(KZMainFrame::kzCmdSelectToolbars);
    EXPECT_FALSE(frame->GetToolBar(180)->isVisible()); // Cancel changes nothing
}

TEST_F(KZMainFrameDialogsTest, DirectoriesDialogStoresTheFoldersAsTyped)
{
    AnswerNextDialog([](QDialog &dialog) {
        Find<QLineEdit>(dialog, 1169)->setText(QStringLiteral("/home/u/my drawings"));
        Find<QLineEdit>(dialog, 1022)->setText(QString());
        Find<QPushButton>(dialog, 1)->click();
    });
    KZCommandRouter::Instance().Route(KZAppCommands::kzCmdDirectories);
    KZPreferenceStore &store = KZPreferenceStore::Main();
    // Loading again makes the checks read what was stored, so a dialog that changed only its own
    // fields would fail here.
    store.LoadPreferences();
    EXPECT_EQ(store.GetString(QStringLiteral("Default"), QStringLiteral("Location")),
              QStringLiteral("/home/u/my drawings"));
    EXPECT_EQ(store.GetString(QStringLiteral("Galleries"), QStringLiteral("Location")), QString());
}

TEST_F(KZMainFrameDialogsTest, GeneralPreferencesAreInForceOnceOKIsPressed)
{
    AnswerNextDialog([](QDialog &dialog) {
        Find<QRadioButton>(dialog, 1083)->setChecked(true);
        Find<QCheckBox>(dialog, 1081)->setChecked(true);
        Find<QPushButton>(dialog, 1)->click();
    });
    EXPECT_TRUE(KZDocumentDialogs::Instance().generalPreferences());
    EXPECT_EQ(ModelSettings().cpSize, 75);
    EXPECT_EQ(ModelSettings().handleHalfSize, -1);
    KZPreferenceStore::Main().LoadPreferences();
    EXPECT_EQ(KZPreferenceStore::Main().GetInt(QStringLiteral("Global"),
                                               QStringLiteral("SelectTolerance")),
              1050);
}

TEST_F(KZMainFrameDialogsTest, SnapGridDefaultsSurviveCancelAndLeaveTheDrawingsGrid)
{
    KZP3Doc &document = host.AddDocument(QStringLiteral("Drawing1"), false);
    const QString before = document.GetGrid().GetSizeText();
    // Counts the redraw requests over the first command, to tell storing defaults apart from
    // changing this drawing's grid.
    int updates = 0;
    QObject::connect(&document, &KZP3Doc::ViewsNeedUpdate, [&updates] { ++updates; });
    AnswerNextDialog([](QDialog &dialog) {
        Find<QLineEdit>(dialog, 1071)->setText(QStringLiteral("7mm"));
        Find<QCheckBox>(dialog, 1070)->setChecked(true);
        // This button stores the entries as defaults at once and leaves the dialog open. The
        // reject after it therefore cancels only the change to the drawing: 7mm reaches the store
        // while the grid keeps its old size.
        Find<QPushButton>(dialog, 1017)->click();
        dialog.reject();
    });
    document.OnCommand(kzCmdSnapGrid);
    EXPECT_EQ(document.GetGrid().GetSizeText(), before);
    EXPECT_FALSE(document.IsModified());
    // One request is expected even though the dialog was cancelled and the document stays
    // unmodified.
    EXPECT_EQ(updates, 1);
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.LoadPreferences();
    EXPECT_EQ(store.GetString(QStringLiteral("BackgroundGrid"), QStringLiteral("Size")),
              QStringLiteral("7mm"));
    EXPECT_TRUE(store.GetBool(QStringLiteral("BackgroundGrid"), QStringLiteral("Isometric")));

    AnswerNextDialog([](QDialog &dialog) {
        Find<QLineEdit>(dialog, 1071)->setText(QStringLiteral("1cm"));
        Find<QPushButton>(dialog, 1)->click();
    });
    document.OnCommand(kzCmdSnapGrid);
    EXPECT_EQ(document.GetGrid().GetSizeText(), QStringLiteral("10mm")); // the grid's own form
    EXPECT_TRUE(document.IsModified());
}

} // namespace
