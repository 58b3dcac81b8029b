/*
 * Checks the graph preference dialog against a preference file kept in a configuration folder of
 * the test's own. The fixture registers the graph preferences and loads the store, a test opens
 * the dialog and types into controls found by id, and OK is expected to validate, scale and save.
 * Calling Load again throws the store in memory away, so a later Stored reads what reached the
 * file. The last test goes through the hook by which the document code opens the dialog.
 */
#include "graph/KZGPreferenceDlg.h"

#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"
#include "document/KZDocumentDialogs.h"
#include "graph/GraphRegistration.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

const QString kGraph = QStringLiteral("Graph");

class GPreferenceDlgTest : public ::testing::Test
{
protected:
    // The members are already built when this body runs, so the configuration folder is in place
    // before Load reads from it. Messages are collected and answered with 1 instead of being
    // shown.
    GPreferenceDlgTest()
    {
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.push_back(text);
            return 1;
        });
        Load();
    }
    // The handler captures this fixture, so it is removed before the messages vector it writes to
    // is destroyed.
    ~GPreferenceDlgTest() override
    {
        KZMessageBox::ResetForTesting();
        KZPreferenceStore::ResetMainForTesting();
    }

    // A fresh store read from the preference folder, as at start-up.
    static void Load()
    {
        // The order matters: the old store goes first, the new one learns its graph preferences,
        // registration is closed, and then the values are loaded.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterGraphPreferences(store);
        store.CloseRegistration();
        store.LoadPreferences();
    }
    // Reads the store in memory and not the file, so a test that wants to know what was saved
    // calls Load first.
    static KZOptionGraph3 Stored()
    {
        KZOptionGraph3 options;
        options.ReadFromPreferences(KZPreferenceStore::Main(), kGraph);
        return options;
    }
    // The record as stored, changed by the edit, saved; then the store read back.
    static void Store(const std::function<void(KZOptionGraph3 &)> &edit)
    {
        KZOptionGraph3 options = Stored();
        edit(options);
        options.WriteToPreferences(KZPreferenceStore::Main(), kGraph);
        KZPreferenceStore::Main().SavePreferences();
        Load();
    }
    template <class Control> static Control *Find(KZGPreferenceDlg &dialog, int id)
    {
        auto *control = dialog.findChild<Control *>(QString::number(id));
        // An ASSERT would not compile here, since it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Type(KZGPreferenceDlg &dialog, int id, const char *text)
    {
        Find<QLineEdit>(dialog, id)->setText(QLatin1String(text));
    }

    kztest::ScopedConfigHome home;
    std::vector<QString> messages;
};

// Most sizes are stored in hundredths, so 150 shows as 1.5, but the point size is stored in units
// of 1/33, so 66 shows as 2. Divisions and the zoom ratio are shown unscaled.
TEST_F(GPreferenceDlgTest, ShowsTheStoredDefaultsScaled)
{
    Store([](KZOptionGraph3 &options) {
        options.Axes.BreakWidth.SetValue(100);
        options.Axes.ShowOriginRadius.SetValue(150);
        options.Axes.TickStyle.SetValue(3);
        options.Axes.ShowOrigin.SetValue(true);
        options.RightClickOnAxes.SetValue(false);
        // The dialog has one box for a size that each function stores separately, so the functions
        // are given the same value.
        for (KZOptionFunction3 &function : options.Functions)
            function.PointSize.SetValue(66);
        options.FRDivisions.SetValue(120);
        options.Axes.KeyZoomRatio.SetValue(2.5);
    });
    KZGPreferenceDlg dialog;
    dialog.Initialise();
    EXPECT_EQ(Find<QLineEdit>(dialog, 20032)->text(), QStringLiteral("1"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20210)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20066)->text(), QStringLiteral("2"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20042)->text(), QStringLiteral("120"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20043)->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, 20098)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 20209)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 20222)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 20217)->isChecked());
}

// The cut has to forgive binary rounding without rounding up: 0.29 x 100 comes out just under 29
// and must store 29, while 1.5 x 33 = 49.5 must store 49.
TEST_F(GPreferenceDlgTest, OkStoresTruncatedSizesIntoEveryFunctionAndSavesAtOnce)
{
    KZGPreferenceDlg dialog;
    dialog.Initialise();
    struct Case
    {
        int id;
        const char *typed;
        int stored;
    };
    const Case cases[] = {
        {20065, "0.29", 29}, // 0.29 x 100 is a hair below 29
        {20066, "1.5", 49},  // 49.5 cut toward zero
        {20079, "0.58", 58}, {20032, "1", 100},    {20034, "2.01", 201},
        {20037, "0.1", 10},  {20040, "4.99", 499}, {20210, "20", 2000},
    };
    for (const Case &c : cases)
        Type(dialog, c.id, c.typed);
    Type(dialog, 20042, "75");
    Type(dialog, 20043, "2.5");
    // Radio button 20103 stands for tick style 4, as 20098 stands for 3 in the test above.
    Find<QRadioButton>(dialog, 20103)->setChecked(true);
    Find<QCheckBox>(dialog, 20216)->setChecked(false);
    Find<QCheckBox>(dialog, 20214)->setChecked(true);
    dialog.OnOK();
    // The text after the assertion is evaluated only when it fails, so front() is not called on an
    // empty vector.
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(dialog.result(), 1);

    Load(); // from the file
    const KZOptionGraph3 stored = Stored();
    for (const KZOptionFunction3 &function : stored.Functions) {
        EXPECT_EQ(function.EndCircleSize.GetValue(), 29);
        EXPECT_EQ(function.PointSize.GetValue(), 49);
        EXPECT_EQ(function.PointDiscontinuitySize.GetValue(), 58);
    }
    EXPECT_EQ(stored.Axes.BreakWidth.GetValue(), 100);
    EXPECT_EQ(stored.Axes.BreakHeight.GetValue(), 201);
    EXPECT_EQ(stored.Axes.AxisPipSize.GetValue(), 10);
    EXPECT_EQ(stored.Axes.ArrowSize.GetValue(), 499);
    EXPECT_EQ(stored.Axes.ShowOriginRadius.GetValue(), 2000);
    EXPECT_EQ(stored.FRDivisions.GetValue(), 75);
    EXPECT_DOUBLE_EQ(stored.Axes.KeyZoomRatio.GetValue(), 2.5);
    EXPECT_EQ(stored.Axes.TickStyle.GetValue(), 4);
    EXPECT_FALSE(stored.FRAgree.GetValue());
    EXPECT_TRUE(stored.Axes.RectBias.GetValue());
}

// The box shows 50 / 33 to 15 significant digits. Multiplied back, 1.51515151515152 x 33 is a hair
// above 50 and is cut to 50, so pressing OK without an edit does not make the size creep downward.
TEST_F(GPreferenceDlgTest, OkUntouchedWritesBackWhatItShowed)
{
    KZGPreferenceDlg dialog;
    dialog.Initialise();
    EXPECT_EQ(Find<QLineEdit>(dialog, 20066)->text(), QStringLiteral("1.51515151515152"));
    dialog.OnOK();
    Load();
    const KZOptionGraph3 stored = Stored();
    // Constructed but not read from the store, so it holds the built-in values to compare with.
    const KZOptionGraph3 defaults;
    for (const KZOptionFunction3 &function : stored.Functions) {
        EXPECT_EQ(function.PointSize.GetValue(), 50); // 50 / 33 and back
        EXPECT_EQ(function.EndCircleSize.GetValue(), 150);
    }
    EXPECT_EQ(stored.Axes.ArrowSize.GetValue(), 100);
    EXPECT_EQ(stored.Axes.BreakHeight.GetValue(), defaults.Axes.BreakHeight.GetValue());
}

// The cases cover a number below its range, one above it, a fraction where an integer is needed,
// and text that is no number. Each must give exactly one message and leave the dialog open with
// result 0.
TEST_F(GPreferenceDlgTest, RefusalsAndCancelSaveNothing)
{
    struct Case
    {
        int id;
        const char *typed;
        QString message;
    };
    const Case cases[] = {
        {20042, "40", EnterIntegerBetweenMessage(50, 500)},
        {20042, "60.5", EnterIntegerMessage()},
        {20040, "5.5", EnterNumberBetweenMessage(0.1, 5)},
        {20065, "-0.1", EnterNumberBetweenMessage(0, 3)},
        {20043, "1", EnterNumberBetweenMessage(1.01, 10)},
        {20210, "big", EnterNumberMessage()},
    };
    for (const Case &c : cases) {
        messages.clear();
        KZGPreferenceDlg dialog;
        dialog.Initialise();
        // If boxes were saved one by one, this 3 would reach the file as 300; the 100 expected
        // below is the untouched default.
        Type(dialog, 20032, "3"); // a good change beside
        Type(dialog, c.id, c.typed);
        dialog.OnOK();
        ASSERT_EQ(messages.size(), 1u) << c.typed;
        EXPECT_EQ(messages[0], c.message) << c.typed;
        EXPECT_EQ(dialog.result(), 0) << c.typed;
        Load();
        EXPECT_EQ(Stored().Axes.BreakWidth.GetValue(), 100) << c.typed;
    }

    KZGPreferenceDlg cancelled;
    cancelled.Initialise();
    Type(cancelled, 20032, "3");
    cancelled.reject();
    Load();
    EXPECT_EQ(Stored().Axes.BreakWidth.GetValue(), 100);
}

TEST_F(GPreferenceDlgTest, FillsTheDocumentsSeam)
{
    // The hooks live in a shared instance, so they are cleared first to show that registration
    // fills this one, and again at the end so later tests start without it.
    KZDocumentDialogs::ResetForTesting();
    EXPECT_FALSE(KZDocumentDialogs::Instance().graphPreferences);
    RegisterGraphDialogs();
    ASSERT_TRUE(KZDocumentDialogs::Instance().graphPreferences);
    // Set up before the hook is called, because the call returns only once the dialog has been
    // answered. The lambda types 2, stored as 200 hundredths, and presses OK, which the hook
    // reports as true.
    kztest::AnswerNextDialog([](QWidget &shown) {
        auto *dialog = qobject_cast<KZGPreferenceDlg *>(&shown);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("20037"))->setText(QStringLiteral("2"));
        dialog->OnOK();
    });
    EXPECT_TRUE(KZDocumentDialogs::Instance().graphPreferences());
    Load();
    EXPECT_EQ(Stored().Axes.AxisPipSize.GetValue(), 200);
    KZDocumentDialogs::ResetForTesting();
}

} // namespace
