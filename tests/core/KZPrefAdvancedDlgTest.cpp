/*
 * Runs the general preferences dialog against a real preference store and its ini file. The
 * fixture gives each test freshly defined preferences in its own configuration folder and records
 * message box texts instead of showing them. A test sets store values, calls Initialise to fill
 * the controls, edits them by numeric id and calls OnOK, then looks at the store, the dialog
 * result or the file. Calling Load again drops the values in memory, so what is read afterwards
 * comes from disk.
 */
#include "core/CorePreferences.h"
#include "core/KZColourButton.h"
#include "core/KZPrefAdvancedDlg.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

const QString kGlobal = QStringLiteral("Global");

class KZPrefAdvancedDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KZShellServices::ResetForTesting();
        KZShellServices::SetInstance(&m_shell);
        KZMessageBox::ResetForTesting();
        // Answering at once keeps a test from waiting on a box, and the recorded texts show which
        // message was raised.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            m_messages << text;
            return kzIDOK;
        });
        Load();
    }
    void TearDown() override
    {
        // The shell instance and the message handler both point into this fixture, so they have to
        // be reset before its members are destroyed.
        KZPreferenceStore::ResetMainForTesting();
        KZMessageBox::ResetForTesting();
        KZShellServices::ResetForTesting();
    }

    // The rows the dialog edits, as start-up defines them, read from the preference folder.
    static void Load()
    {
        // Starting from a new main store lets a test call Load a second time: the definitions are
        // accepted again and the values come from the file.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterCorePreferences(store);
        store.DefineString(QStringLiteral("Default"), QStringLiteral("Location"), QString());
        store.DefineString(QStringLiteral("Galleries"), QStringLiteral("Location"), QString());
        // The store accepts up to 1000 here, while the dialog stops at 600, so a refusal of 700
        // comes from the dialog and not from this range.
        store.DefineInt(QStringLiteral("Bitmap"), QStringLiteral("DPI"), 100, 10, 1000);
        store.DefineBool(QStringLiteral("Bitmap"), QStringLiteral("Transparency"), false);
        store.DefineColour(QStringLiteral("Bitmap"), QStringLiteral("TransColor"), 0xFFFFFF);
        store.DefineColour(kGlobal, QStringLiteral("WorkingLineColor"), KZRGB(200, 200, 200));
        store.DefineColour(kGlobal, QStringLiteral("DarkWorkingLineColor"), KZRGB(150, 150, 150));
        store.DefineColour(kGlobal, QStringLiteral("AttractedColor"), KZRGB(255, 0, 0));
        store.DefineInt(kGlobal, QStringLiteral("CPSize"), 100, 20, 300);
        // Two zero bounds mean no range, so a tolerance such as 1050 is kept as it is.
        store.DefineInt(kGlobal, QStringLiteral("SelectTolerance"), 500, 0, 0);
        store.DefineBool(kGlobal, QStringLiteral("DrawBoundingRect"), true);
        // Definitions are ignored after this call and loading is ignored before it, so the order
        // is fixed.
        store.CloseRegistration();
        store.LoadPreferences();
    }
    static KZPreferenceStore &Store() { return KZPreferenceStore::Main(); }
    template <typename Control> Control *Get(QWidget &dialog, int id)
    {
        // Controls carry their id in decimal as object name. The type must match too, or the
        // lookup fails and the id is reported.
        auto *control = dialog.findChild<Control *>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    kztest::ScopedConfigHome m_home;
    KZDefaultShellServices m_shell;
    QStringList m_messages;
};

TEST_F(KZPrefAdvancedDlgTest, SizeAndToleranceMapBothWays)
{
    // Each radio button stands for a size and a base tolerance: 1080 for 150 and 350, 1082 for 100
    // and 500, 1083 for 75 and 700. Other sizes open on a neighbouring button and are stored as
    // its size, so 120 becomes 150 and 20 becomes 75.
    struct Case
    {
        int cpSize;
        int tolerance;
        int radio; // checked on opening
        bool increased;
        int storedCpSize; // after OK without changes
    };
    const Case cases[] = {
        {150, 525, 1080, true, 150}, {75, 700, 1083, false, 75}, {120, 350, 1080, false, 150},
        {100, 500, 1082, false, 100}, {100, 750, 1082, true, 100}, {20, 1050, 1083, true, 75},
    };
    for (const Case &c : cases) {
        Store().SetInt(kGlobal, QStringLiteral("CPSize"), c.cpSize);
        Store().SetInt(kGlobal, QStringLiteral("SelectTolerance"), c.tolerance);
        KZPrefAdvancedDlg dialog;
        dialog.Initialise();
        EXPECT_TRUE(Get<QRadioButton>(dialog, c.radio)->isChecked()) << c.cpSize;
        EXPECT_EQ(Get<QCheckBox>(dialog, 1081)->isChecked(), c.increased) << c.cpSize;
        dialog.OnOK();
        EXPECT_EQ(Store().GetInt(kGlobal, QStringLiteral("CPSize")), c.storedCpSize);
        // The check box multiplies the base by 1.5: 350 gives 525, 500 gives 750 and 700 gives
        // 1050.
        const int base = c.storedCpSize == 150 ? 350 : c.storedCpSize == 100 ? 500 : 700;
        EXPECT_EQ(Store().GetInt(kGlobal, QStringLiteral("SelectTolerance")),
                  c.increased ? int(base * 1.5) : base)
            << c.cpSize;
    }
}

TEST_F(KZPrefAdvancedDlgTest, OKStoresEveryValueAndSavesTheFile)
{
    {
        // The block ends the dialog's life before Load resets the main store.
        KZPrefAdvancedDlg dialog;
        dialog.Initialise();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("General Preferences"));
        EXPECT_EQ(m_shell.KeyboardEnableCount(), 1);
        auto *unit = Get<QComboBox>(dialog, 1132);
        EXPECT_EQ(unit->count(), 4);
        unit->setCurrentText(QStringLiteral("point"));
        Get<QLineEdit>(dialog, 1169)->setText(QStringLiteral("/tmp/drawings"));
        Get<QLineEdit>(dialog, 1078)->setText(QStringLiteral("300"));
        Get<QCheckBox>(dialog, 1073)->setChecked(true);
        Get<QCheckBox>(dialog, 1006)->setChecked(false);
        Get<KZColourButton>(dialog, 1041)->SetColour(KZRGB(0, 128, 0));
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Reloading shows that OnOK wrote the file and did not merely change the store. The unit
    // chosen as text comes back as the number 3.
    Load();
    EXPECT_EQ(Store().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length")), 3);
    EXPECT_EQ(Store().GetString(QStringLiteral("Default"), QStringLiteral("Location")),
              QStringLiteral("/tmp/drawings"));
    EXPECT_EQ(Store().GetInt(QStringLiteral("Bitmap"), QStringLiteral("DPI")), 300);
    EXPECT_TRUE(Store().GetBool(QStringLiteral("Bitmap"), QStringLiteral("Transparency")));
    EXPECT_FALSE(Store().GetBool(kGlobal, QStringLiteral("DrawBoundingRect")));
    EXPECT_EQ(Store().GetColour(kGlobal, QStringLiteral("AttractedColor")), KZRGB(0, 128, 0));

    // The second dialog has to turn the stored 3 back into the same unit text.
    KZPrefAdvancedDlg again;
    again.Initialise();
    EXPECT_EQ(Get<QComboBox>(again, 1132)->currentText(), QStringLiteral("point"));
}

TEST_F(KZPrefAdvancedDlgTest, AResolutionOutsideTenToSixHundredIsRefusedAndNothingSaved)
{
    KZPrefAdvancedDlg dialog;
    dialog.Initialise();
    // This edit is valid by itself. It must still be dropped, because one refused field stops the
    // whole OK before any value is stored.
    Get<QCheckBox>(dialog, 1006)->setChecked(false);
    Get<QLineEdit>(dialog, 1078)->setText(QStringLiteral("700"));
    dialog.OnOK();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Enter an integer between 10 and 600.")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Store().GetBool(kGlobal, QStringLiteral("DrawBoundingRect")));
    // Loading does not create the ini file, so its absence proves that no save took place.
    EXPECT_FALSE(QFile::exists(Store().GetIniPath()));
}

} // namespace
