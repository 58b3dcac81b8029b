/*
 * Checks the dialog that turns a measured length into a zoom factor, from the bare calculation to
 * the saved preference. The tests set drawnLength by hand or let painting set it, type into the
 * entry field and call OnOK, then look at the model settings and the preference store. Calling
 * Load again discards the store in memory, so a value read afterwards must have come from the
 * saved file.
 */
#include "document/KZScreenAdjustDlg.h"

#include "core/KZPreferenceStore.h"
#include "model/KZModelSettings.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class KZScreenAdjustDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelSettings();
        KZMessageBox::ResetForTesting();
        // Has to follow ResetForTesting, which clears the handler. Replying at once keeps a
        // refused entry from waiting on a real box.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            m_messages << text;
            return kzIDOK;
        });
        Load();
    }
    void TearDown() override
    {
        KZPreferenceStore::ResetMainForTesting();
        KZMessageBox::ResetForTesting();
        ResetModelSettings();
    }
    static void Load()
    {
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        // The definition must be in place before registration closes and the values are read. The
        // range 0.1 to 3.0 matches the limits the tests expect of the factor.
        store.DefineDouble(QStringLiteral("Global"), QStringLiteral("ZoomAdjust"), 1.0, 0.1, 3.0);
        store.CloseRegistration();
        store.LoadPreferences();
    }
    static double Stored()
    {
        return KZPreferenceStore::Main().GetDouble(QStringLiteral("Global"),
                                                   QStringLiteral("ZoomAdjust"));
    }

    kztest::ScopedConfigHome m_home;
    QStringList m_messages;
};

TEST_F(KZScreenAdjustDlgTest, TheFactorIsDrawnOverMeasuredLength)
{
    struct Case
    {
        const char *measured;
        double factor; // 0: refused
    };
    // The drawn length of 6000 is 60 mm, so 50 mm gives 60 / 50 = 1.2 and 200 mm gives 0.3. An
    // entry of 10 would give 6, beyond the range, and 600 would give exactly 0.1, which shows that
    // the limit itself is refused.
    const Case cases[] = {
        {"50", 1.2},   {"5cm", 1.2}, {"50mm", 1.2}, {"10", 0.0},   {"600", 0.0},
        {"0", 0.0},    {"-50", 0.0}, {"", 0.0},     {"abc", 0.0},  {"200", 0.3},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(KZScreenAdjustDlg::FactorFor(QString::fromLatin1(c.measured), 6000.0),
                    c.factor, 1e-12)
            << c.measured;
}

TEST_F(KZScreenAdjustDlgTest, AnAcceptedFactorIsStoredSavedAndInForce)
{
    KZScreenAdjustDlg dialog;
    dialog.Initialise();
    dialog.drawnLength = 6000.0;
    dialog.findChild<QLineEdit *>(QStringLiteral("1021"))->setText(QStringLiteral("5cm"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(ModelSettings().zoomAdjust, 1.2);
    // Rebuilds the store, so the next check proves the factor was saved and not merely held in
    // memory.
    Load();
    EXPECT_DOUBLE_EQ(Stored(), 1.2);
}

TEST_F(KZScreenAdjustDlgTest, ARefusedEntrySaysWhatIsAcceptedAndKeepsTheDialogOpen)
{
    KZScreenAdjustDlg dialog;
    dialog.Initialise();
    dialog.drawnLength = 6000.0;
    for (const char *text : {"10", "", "abc"}) {
        m_messages.clear();
        dialog.findChild<QLineEdit *>(QStringLiteral("1021"))->setText(QString::fromLatin1(text));
        dialog.OnOK();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << text;
        // Asserted, not just expected, because the next line indexes the list.
        ASSERT_EQ(m_messages.size(), 1) << text;
        EXPECT_TRUE(m_messages[0].contains(QStringLiteral("above 20.0 and below 600.0"))) << text;
    }
    EXPECT_DOUBLE_EQ(ModelSettings().zoomAdjust, 1.0);
    Load();
    EXPECT_DOUBLE_EQ(Stored(), 1.0);
}

TEST_F(KZScreenAdjustDlgTest, TheDrawnLengthIsTheViewsOwnConversionOfTheLine)
{
    KZScreenAdjustDlg dialog;
    dialog.Initialise();
    QWidget *area = dialog.findChild<QWidget *>(QStringLiteral("1088"));
    ASSERT_NE(area, nullptr);
    area->resize(474, 24);
    // Grabbing renders the widget without showing the dialog, and that painting is what updates
    // drawnLength.
    area->grab();
    // 450 pixels at the device's resolution, in hundredths of a millimetre.
    const double expected = 450.0 * 2540.0 / area->logicalDpiX();
    // At 96 dots per inch the expected length is 450 * 2540 / 96 = 11906.25; one percent is
    // allowed for rounding.
    EXPECT_NEAR(dialog.drawnLength, expected, expected * 0.01);
}

} // namespace
