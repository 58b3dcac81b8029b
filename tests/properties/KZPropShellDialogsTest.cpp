/*
 * Checks four dialogs that edit settings of the program and not of a figure: the background grid,
 * graph axes, folders and toolbars. Each test initialises a dialog, works its controls by id and
 * reads the members or the reloaded store. They differ in how strict they are: folder texts are
 * taken without a check, while the number of toolbar columns must lie between 1 and 50 before the
 * dialog closes.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropDirectories.h"
#include "dialogs/properties/KZPropGRAxes.h"
#include "dialogs/properties/KZPropGridPoints.h"
#include "dialogs/properties/KZPropToolbars.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using kztest::PropertiesTest;

using KZPropShellDialogsTest = PropertiesTest;

TEST_F(KZPropShellDialogsTest, GridSetAsDefaultStoresForNewDocumentsAndSurvivesCancel)
{
    KZPropGridPoints dialog;
    dialog.size = QStringLiteral("5mm");
    dialog.showGrid = true;
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grid Properties"));
    // The controls now differ from the members set above, so the store shows which of the two Set
    // As Default reads: it must hold 1cm and a hidden grid, not 5mm and a shown one.
    Find<QLineEdit>(dialog, 1071)->setText(QStringLiteral("1cm"));
    Find<QCheckBox>(dialog, 1070)->setChecked(true);
    Find<QCheckBox>(dialog, 1022)->setChecked(true);
    Find<QCheckBox>(dialog, 1021)->setChecked(false);
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    // Cancelling must not undo what the button has already saved.
    dialog.reject();
    LoadStore();
    const QString s = QStringLiteral("BackgroundGrid");
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("Isometric")));
    EXPECT_FALSE(Store().GetBool(s, QStringLiteral("ShowGrid")));
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("BigDots")));
    EXPECT_EQ(Store().GetString(s, QStringLiteral("Size")), QStringLiteral("1cm"));
    // The snap-grid, graph, folders and toolbars dialogs leave the keyboard window disabled.
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 0);
}

TEST_F(KZPropShellDialogsTest, GraphDialogOpensWithNothingChosen)
{
    KZPropGRAxes dialog;
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Graph Properties"));
    // Neither radio button may be preselected, so shadingSide gets its value from what the user
    // picks; button 1082 gives 1.
    for (int id : {1081, 1082})
        EXPECT_FALSE(Find<QRadioButton>(dialog, id)->isChecked()) << id;
    for (int id : {1072, 1073, 1074})
        EXPECT_FALSE(Find<QCheckBox>(dialog, id)->isChecked()) << id;
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("1017")), nullptr);
    Find<QRadioButton>(dialog, 1082)->setChecked(true);
    dialog.OnOK();
    EXPECT_EQ(dialog.shadingSide, 1);
}

TEST_F(KZPropShellDialogsTest, FoldersAreTakenAsTyped)
{
    // Empty text, outer blanks and shell characters must all come back character for character.
    // The dialog neither trims nor expands the text, nor asks whether the folder exists, so code
    // that uses these members has to deal with such values itself.
    for (const QString &typed : {QString(), QStringLiteral("  no such folder/ "),
                                 QStringLiteral("$(rm -rf ~)")}) {
        KZPropDirectories dialog;
        dialog.defaultFolder = QStringLiteral("/home/a");
        dialog.Initialise();
        EXPECT_EQ(Find<QLineEdit>(dialog, 1169)->text(), QStringLiteral("/home/a"));
        Find<QLineEdit>(dialog, 1169)->setText(typed);
        Find<QLineEdit>(dialog, 1022)->setText(typed);
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.defaultFolder, typed);
        EXPECT_EQ(dialog.galleryFolder, typed);
    }
}

TEST_F(KZPropShellDialogsTest, ToolbarColumnsStartAtOneAndAreCheckedOnOKAndReset)
{
    struct Case
    {
        const char *columns;
        bool viaReset;
        bool accepted;
    };
    // A null text leaves the box at its initial 1. 0 and 51 lie just outside the range and 50 is
    // its upper end. The refusals are spread over both ways out, since Reset has to check the
    // columns just as OK does.
    const Case cases[] = {
        {nullptr, false, true}, {nullptr, true, true}, {"0", false, false},
        {"51", true, false},    {"abc", false, false}, {"50", false, true},
    };
    for (const Case &c : cases) {
        m_messages.clear();
        KZPropToolbars dialog;
        dialog.standard = 1;
        dialog.Initialise();
        EXPECT_EQ(Find<QLineEdit>(dialog, 1173)->text(), QStringLiteral("1"));
        if (c.columns)
            Find<QLineEdit>(dialog, 1173)->setText(QString::fromLatin1(c.columns));
        Find<QCheckBox>(dialog, 1082)->setChecked(true);
        if (c.viaReset)
            Find<QPushButton>(dialog, 1060)->click();
        else
            dialog.OnOK();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.columns;
        // The flag may be set only when the dialog was accepted; after the refused 51 it must
        // still be false, or a later OK would pass for a reset. A null text is printed by
        // googletest as (null).
        EXPECT_EQ(dialog.reset, c.viaReset && c.accepted) << c.columns;
        if (c.accepted) {
            // The bar set before opening stays on, the one checked here is added, and the
            // untouched one stays off.
            EXPECT_EQ(dialog.standard, 1);
            EXPECT_EQ(dialog.reflect, 1);
            EXPECT_EQ(dialog.rotate, 0);
        } else {
            EXPECT_EQ(m_messages.size(), 1);
        }
    }
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 0);
}

} // namespace
