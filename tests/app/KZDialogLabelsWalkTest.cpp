/*
 * Opens the program's dialogs one after another and fails when a label shows its mnemonic marker
 * as text. An event filter on the application notices a dialog being shown, reads its labels on
 * the next turn of the event loop and closes it, so that a modal command returns to the test. The
 * test feeds this filter in three passes: commands sent through the router, the dialogs of the
 * figure kinds, and dialogs built directly. The fixture has to redirect settings, data folder and
 * PATH and answer message boxes before the application object is made.
 */
#include "app/KZAboutDialog.h"
#include "app/KZDocTemplate.h"
#include "app/KZFirstRunDlg.h"
#include "app/KZP3App.h"
#include "app/KZTipOfTheDayDlg.h"
#include "app/KZUpdateAvailableDlg.h"
#include "app/KZVersionRecord.h"
#include "axes/KZAxesDlg.h"
#include "core/KZDialogLabels.h"
#include "core/KZPrefAdvancedDlg.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZGalleryDialogs.h"
#include "document/KZP3Doc.h"
#include "graph/KZDerivativeDlg.h"
#include "graph/KZFunctionDlg.h"
#include "graph/KZGPreferenceDlg.h"
#include "graph/KZGridDlg.h"
#include "graph/KZIntegralDlg.h"
#include "graph/KZQuickEntry.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "model/KZPropertyEditors.h"
#include "platform/KZCommandRouter.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "stats/data/CColFormula.h"
#include "stats/data/CColTitle.h"
#include "stats/data/CKZSysOptions.h"
#include "stats/data/KZDataGenerators.h"
#include "stats/data/KZRandomPages.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

namespace {

using shelltest::ScopedEnvironment;

// Every dialog shown while it watches: its labels are read once the dialog is up, then it is
// closed, so that each command returns.
class DialogWalker : public QObject
{
public:
    // Installed on the application object, the filter sees the events of all widgets, including
    // dialogs that a command creates and runs by itself.
    DialogWalker() { qApp->installEventFilter(this); }
    ~DialogWalker() override { qApp->removeEventFilter(this); }

    // A set, because the same dialog class comes up for many figures. The test reads it at the end
    // to prove that the walk reached its dialogs.
    std::set<QString> seen;         // the dialogs' class names
    std::vector<std::string> shown; // "class: label text" of each label showing a marker

    // The search for labels is recursive, so those inside nested pages and group boxes are read
    // too. The test also calls this directly for dialogs it shows without an event loop.
    void Check(QWidget &dialog)
    {
        seen.insert(QString::fromLatin1(dialog.metaObject()->className()));
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (KZDialogLabels::ShowsMarker(*label))
                shown.push_back(std::string(dialog.metaObject()->className()) + ": " +
                                label->text().toStdString());
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        // A dialog embedded as a page in another is not a window. It is skipped here because the
        // labels inside it are found through the outer dialog.
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow())
            return false;
        // The filter runs before the dialog handles its own show event, so reading waits for a
        // zero timer. That timer also fires inside the nested loop of a modal exec(). With this as
        // context it is dropped if the walker goes first, and the QPointer turns null if the
        // dialog does.
        QTimer::singleShot(0, this, [this, dialog = QPointer<QDialog>(dialog)] {
            if (!dialog || !dialog->isVisible())
                return;
            Check(*dialog);
            dialog->reject();
            // Covers a dialog that is still visible after reject().
            dialog->hide();
        });
        return false;
    }
};

class KZDialogLabelsWalkTest : public ::testing::Test
{
protected:
    // The environment members take their values from m_data, which must therefore stay declared
    // before them. PATH names a bin folder that this fixture does not create, so programs are not
    // found there by name.
    KZDialogLabelsWalkTest()
        : m_dataHome("XDG_DATA_HOME", QFile::encodeName(m_data.path())),
          m_path("PATH", QFile::encodeName(m_data.path() + QStringLiteral("/bin")))
    {
        // Must precede the application, because QSettings::setPath does not affect QSettings
        // objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        shelltest::ResetProcessState();
        // Message boxes answer Cancel at once. Without a handler one could wait for a user and
        // hang the walk.
        KZMessageBox::SetHandlerForTesting(
            [](const QString &, const QString &, int) { return kzIDCANCEL; });
    }
    ~KZDialogLabelsWalkTest() override
    {
        // The application goes first, while the message box handler and the locale for testing are
        // still in place.
        m_app.reset();
        shelltest::ResetProcessState();
        KZMessageBox::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    kztest::ScopedConfigHome m_home;
    QTemporaryDir m_settings;
    QTemporaryDir m_runtime;
    QTemporaryDir m_data;
    ScopedEnvironment m_dataHome;
    ScopedEnvironment m_path;
    std::unique_ptr<KZP3App> m_app;
};

// No dialog of the program shows a mnemonic marker as text: the dialogs its commands open,
// every figure kind's property and creation dialogs, and those other dialogs open.
TEST_F(KZDialogLabelsWalkTest, NoDialogShowsAMnemonicMarker)
{
    m_app = std::make_unique<KZP3App>();
    m_app->SetSocketPath(m_runtime.path() + QStringLiteral("/dde"));
    ASSERT_TRUE(m_app->InitInstance({}));
    // Created only after InitInstance has succeeded, so dialogs shown during the start are not
    // walked.
    DialogWalker walker;
    KZCommandRouter &router = KZCommandRouter::Instance();

    // The dialogs of the menus: Grid, the preference sheets, Screen Adjust, Toolbars,
    // Directories, the about boxes and the gallery browser.
    for (const int command :
         {32827, 32987, 32985, 32986, 32989, 33016, 32829, 32840, 57664, 32909, 32837}) {
        router.Route(command);
        // A modal dialog was handled in its own loop by now. A modeless one needs this turn for
        // the zero timer to check and close it.
        QApplication::processEvents();
    }

    // Every figure kind's dialogs, on a figure as its tool makes it.
    KZP3Doc *document = m_app->Documents().front();
    const KZPropertyEditors &editors = KZPropertyEditors::Instance();
    // The counter is wider than 16 bits, so it can pass 0xFFFF and end the loop. Ids without a
    // figure kind are skipped.
    for (uint32_t id = 1; id <= 0xFFFF; ++id) {
        if (!GADFigureKindTable::Global().Find(id))
            continue;
        KZFigure *figure = document->CreateFigureForTool(int(id));
        if (!figure)
            continue;
        using Which = KZPropertyEditors::KindDialog;
        for (const Which which : {Which::Creation, Which::Properties}) {
            if (const KZPropertyEditors::Dialog *dialog = editors.FindKindDialog(int(id), which))
                (*dialog)(*figure);
        }
        // The dialogs above were called straight from the table; this goes through the figure's
        // own entry point as well.
        figure->EditProperties(KZPoint(15000, 15000));
        QApplication::processEvents();
    }

    // Dialogs that open from inside others, shown as those open them.
    KZVersionRecord record;
    // Factories rather than finished dialogs, so that one is built, shown, checked and destroyed
    // before the next exists. The last factory refers to record, which has to outlive the loop
    // below.
    const std::vector<std::function<QDialog *()>> others = {
        [] { return new KZGalCreate; },
        [] { return new KZGalChangeTitle; },
        [] { return new KZGalDescription; },
        [] { return new PMExitDocument; },
        [] { return new CColTitle; },
        [] { return new CColFormula; },
        [] { return new CBiDataGen; },
        [] { return new CTimeSeriesGen; },
        [] { return new CRandomSheet; },
        [] { return new CKZSysOptions; },
        [] { return new KZAxesDlg; },
        [] { return new KZPrefAdvancedDlg; },
        [] { return new KZGPreferenceDlg; },
        [] { return new KZFunctionDlg; },
        [] { return new KZGridDlg; },
        [] { return new KZDerivativeDlg; },
        [] { return new KZIntegralDlg; },
        [] { return new KZQuickEntry; },
        [] { return new KZFirstRunDlg(true, true, [](int) {}); },
        [] { return new KZTipOfTheDayDlg(true, -1, {}, QString()); },
        [&record] { return new KZUpdateAvailableDlg(202, record, 3, 10, KZUpdateSite{}); },
    };
    for (const auto &make : others) {
        std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        // Checked at once, since show() does not block. The timer queued by the filter finds its
        // QPointer null, because the dialog is deleted at the end of this turn.
        walker.Check(*dialog);
    }

    EXPECT_TRUE(walker.shown.empty()) << ::testing::PrintToString(walker.shown);
    // An empty list of markers would also result if nothing had opened, so a sample of classes
    // from the first two passes and the direct list must have been seen.
    for (const char *name : {"KZGalCreate", "KZPropLine", "KZPropCircle", "KZPropGallery",
                             "KZPropGridPoints", "CAboutDlg", "KZPropToolbars"})
        EXPECT_TRUE(walker.seen.count(QLatin1String(name))) << name;
}

} // namespace
