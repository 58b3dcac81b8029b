/*
 * Checks the statistics preferences dialog by itself and through the command that opens it. Two
 * tests fill a dialog with conventions, work its controls and read the conventions back without
 * running it modally. The third follows the whole path from the stored preferences through the
 * command to the conventions in force and the store, with OK and with Cancel. Controls are found
 * by their object name, which is the id in decimal.
 */
#include "stats/data/CKZSysOptions.h"
#include "core/KZPreferenceStore.h"
#include "document/KZDocumentDialogs.h"
#include "stats/data/KZStatCompatibility.h"
#include "stats/data/StatDataRegistration.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

QRadioButton *Radio(QWidget &dialog, int id)
{
    return dialog.findChild<QRadioButton *>(QString::number(id));
}

// Clicks the button with the id in the modal dialog that opens next.
void ClickInNextDialog(int buttonId, const std::function<void(QWidget &)> &before = {})
{
    // The timer fires once an event loop runs, here the dialog's own, so this must be called
    // before the command. The callback is captured by value because the parameters are gone by
    // then.
    QTimer::singleShot(0, [buttonId, before] {
        auto *dialog = qobject_cast<CKZSysOptions *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (before)
            before(*dialog);
        dialog->findChild<QPushButton *>(QString::number(buttonId))->click();
    });
}

class CKZSysOptionsTest : public ::testing::Test
{
protected:
    // m_home exists before this body runs, so the store loads from the private folder. The
    // conventions are read last, once the store has its values.
    CKZSysOptionsTest()
    {
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterStatDataPreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();
        ReadStatDataPreferences(store);
    }
    // These are globals and would carry one test's conventions and command into the next.
    ~CKZSysOptionsTest() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZStatCompatibility::ResetGlobalForTesting();
        KZDocumentDialogs::ResetForTesting();
    }

    kztest::ScopedConfigHome m_home;
};

TEST_F(CKZSysOptionsTest, TheControlsShowTheConventionsAndOkTakesThemBack)
{
    CKZSysOptions dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Statistics Preferences"));
    KZStatCompatibility conventions;
    conventions.CalcQuartile = kzQuartileUsePercentiles;
    conventions.CalcPercentile = kzPercentileDiscrete;
    conventions.ShowSampleSD = true;
    dialog.SetConventions(conventions);
    EXPECT_TRUE(Radio(dialog, 21136)->isChecked());
    EXPECT_TRUE(Radio(dialog, 21135)->isChecked());
    // CalcSeasonalised was left at its default, which this button stands for.
    EXPECT_TRUE(Radio(dialog, 21280)->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("21072"))->isChecked());
    EXPECT_EQ(Radio(dialog, 21066)->text(), QStringLiteral("Interpolated (Excel style)"));

    // Checking a radio button clears the others in its group, so the earlier choices need no
    // clearing.
    Radio(dialog, 21149)->setChecked(true);
    Radio(dialog, 21066)->setChecked(true);
    Radio(dialog, 21151)->setChecked(true);
    dialog.findChild<QCheckBox *>(QStringLiteral("21072"))->setChecked(false);
    dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Conventions().CalcQuartile, kzQuartileIncludeMedian);
    EXPECT_EQ(dialog.Conventions().CalcPercentile, kzPercentileInterpolated);
    EXPECT_EQ(dialog.Conventions().CalcSeasonalised, 1);
    EXPECT_FALSE(dialog.Conventions().ShowSampleSD);
}

TEST_F(CKZSysOptionsTest, AStoredValueWithoutAButtonIsKept)
{
    CKZSysOptions dialog;
    KZStatCompatibility conventions;
    // No button stands for 5, and OK must not put a default in its place when the group has
    // nothing checked.
    conventions.CalcQuartile = 5;
    dialog.SetConventions(conventions);
    for (int id : {21279, 21149, 21136})
        EXPECT_FALSE(Radio(dialog, id)->isChecked()) << id;
    dialog.findChild<QPushButton *>(QStringLiteral("1"))->click();
    EXPECT_EQ(dialog.Conventions().CalcQuartile, 5);
}

// The command shows the conventions in force (the sample SD shown on a new preference
// file), and OK puts the edited ones in force and into "StatCompatibility".
TEST_F(CKZSysOptionsTest, TheCommandEditsTheConventionsInForce)
{
    RegisterStatDataDialogs();
    const auto &command = KZDocumentDialogs::Instance().statisticsPreferences;
    ASSERT_TRUE(bool(command));
    bool shownSampleSD = false;
    // Capturing locals by reference works because command() returns after the dialog has closed,
    // so the callback runs while they exist.
    ClickInNextDialog(1, [&](QWidget &dialog) {
        shownSampleSD = dialog.findChild<QCheckBox *>(QStringLiteral("21072"))->isChecked();
        Radio(dialog, 21135)->setChecked(true);
    });
    EXPECT_TRUE(command());
    EXPECT_TRUE(shownSampleSD);
    EXPECT_EQ(KZStatCompatibility::Global().CalcPercentile, kzPercentileDiscrete);
    EXPECT_TRUE(KZStatCompatibility::Global().ShowSampleSD);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    // The store holds the enumerator's number: kzPercentileDiscrete is written as 1.
    EXPECT_EQ(store.GetInt(QStringLiteral("StatCompatibility"), QStringLiteral("CalcPercentile")),
              1);
    EXPECT_TRUE(store.GetBool(QStringLiteral("StatCompatibility"), QStringLiteral("ShowSampleSD")));

    // Button 2 cancels: the command returns false and the choice made just before is dropped.
    ClickInNextDialog(2, [](QWidget &dialog) { Radio(dialog, 21066)->setChecked(true); });
    EXPECT_FALSE(command());
    EXPECT_EQ(KZStatCompatibility::Global().CalcPercentile, kzPercentileDiscrete);
}

} // namespace
