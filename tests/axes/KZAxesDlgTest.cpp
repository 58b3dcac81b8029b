/*
 * Drives the axes dialog without showing it and compares its controls with the option record it
 * edits. A test fills the dialog's record, calls Open to load the controls, changes controls by
 * their numeric ids and then calls OnOK or clicks a button. Values and pointers the dialog reads
 * while loading must therefore be set before Open. Messages go to a list in the fixture instead of
 * a box on the screen. The expanded state is static, so it outlives a dialog, and the fixture
 * resets it around each test.
 */
#include "axes/KZAxesDlg.h"

#include "core/KZPenControls.h"
#include "core/KZSpecialCombos.h"
#include "core/KZSubstitutionValues.h"
#include "platform/KZMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

class AxesDlgTest : public ::testing::Test
{
protected:
    AxesDlgTest()
    {
        // The flag is shared by all dialogs; a value left by an earlier test would change which
        // controls start visible.
        KZAxesDlg::AxesDlgExpanded = false;
        // The handler answers 1 at once, so no test waits for a user. It captures this fixture,
        // which is why the destructor has to remove it.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.push_back(text);
            return 1;
        });
    }
    ~AxesDlgTest() override
    {
        KZMessageBox::ResetForTesting();
        KZAxesDlg::AxesDlgExpanded = false;
    }

    void Open(KZAxesDlg &dialog) { dialog.Initialise(); }
    template <class Control> static Control *Find(KZAxesDlg &dialog, int id)
    {
        // The dialog names its controls by their ids in decimal. A missing control is reported but
        // still returned as null, so a caller that uses it crashes right after the report.
        auto *control = dialog.findChild<Control *>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Pick(KZAxesDlg &dialog, int id, int value)
    {
        auto *picker = Find<KZSpecialCombo>(dialog, id);
        // The choice goes by the item's data, not its row. A value that is not in the list gives
        // index -1, which clears the selection.
        picker->setCurrentIndex(picker->findData(value));
    }

    std::vector<QString> messages;
};

TEST_F(AxesDlgTest, LoadsTheRecordIntoTheControls)
{
    KZAxesDlg dialog;
    KZOptionAxes2 &axes = dialog.Axes;
    axes.xMinShowS.SetValue(QStringLiteral("-2pi"));
    axes.yMajorS.SetValue(QStringLiteral("0.5"));
    axes.AutoxMinor.SetValue(false);
    // The record holds hundredths of the number shown: 1500 loads as "15".
    axes.xScaleMeasurement.SetValue(1500);
    axes.yScaleMeasurement.SetValue(1e20); // outside its range: the middle
    KZLogPen pen;
    pen.SetLineStyle(KZLS_DOTTED);
    // 1.1 points is 4.4 quarters, which rounds to 4 and shows as "1pt".
    pen.width = 1.1 * kPenUnitsPerPoint; // to the nearest quarter
    axes.yAxisPen.SetValue(pen);
    KZLogFont font;
    // In hundredths of a millimetre, 458 is 12.98 points and shows as "13".
    font.size = 458;
    font.logFont.weight = 700;
    font.logFont.italic = 1;
    axes.ScaleFont.SetValue(font);
    // No item has this type, so the combo falls back to 2, as checked below.
    axes.BreakType.SetValue(7);
    axes.AllowBreakScales.SetValue(false);
    Open(dialog);

    EXPECT_EQ(Find<QLineEdit>(dialog, 20071)->text(), QStringLiteral("-2pi"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20102)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20163)->text(), QStringLiteral("15"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20031)->text(), QStringLiteral("500000000000"));
    EXPECT_EQ(Find<QComboBox>(dialog, 20149)->currentText(), QStringLiteral("1pt"));
    EXPECT_EQ(Find<KZSpecialCombo>(dialog, 20160)->GetSelectedData(), KZLS_DOTTED);
    EXPECT_EQ(Find<KZSpecialCombo>(dialog, 20165)->GetSelectedData(), KZLS_SOLID);
    EXPECT_EQ(Find<QComboBox>(dialog, 20137)->currentText(), QStringLiteral("13"));
    EXPECT_TRUE(Find<QPushButton>(dialog, 20295)->isChecked());
    EXPECT_TRUE(Find<QPushButton>(dialog, 20296)->isChecked());
    EXPECT_FALSE(Find<QPushButton>(dialog, 20294)->isChecked());
    EXPECT_EQ(Find<KZSpecialCombo>(dialog, 20159)->GetSelectedData(), 2);
    // The dialog is never shown, so isVisible would be false for each control. isVisibleTo asks
    // whether the control would appear if the dialog did.
    EXPECT_FALSE(Find<QCheckBox>(dialog, 20120)->isVisibleTo(&dialog));

    // What each control enables, as loaded.
    EXPECT_TRUE(Find<QLineEdit>(dialog, 20075)->isEnabled());
    // The enabled states follow from the record: a dotted pen disables its weight (20149) while
    // the solid one keeps it (20146), disallowed breaks disable the break type (20159), and a
    // restriction other than fixed scale disables the measurement (20163).
    EXPECT_FALSE(Find<QLineEdit>(dialog, 20107)->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(dialog, 20149)->isEnabled());
    EXPECT_TRUE(Find<QComboBox>(dialog, 20146)->isEnabled());
    EXPECT_FALSE(Find<KZSpecialCombo>(dialog, 20159)->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, 20163)->isEnabled());
}

TEST_F(AxesDlgTest, StoresTheControlsIntoTheRecordOnOk)
{
    KZAxesDlg dialog;
    Open(dialog);
    Find<QLineEdit>(dialog, 20069)->setText(QStringLiteral("5pi"));
    // Clearing the automatic box makes the step typed into 20102 count; the two belong together.
    Find<QCheckBox>(dialog, 20051)->setChecked(false);
    Find<QLineEdit>(dialog, 20102)->setText(QStringLiteral("3"));
    Find<QRadioButton>(dialog, 20143)->setChecked(true);
    Find<QLineEdit>(dialog, 20163)->setText(QStringLiteral("10"));
    Find<QLineEdit>(dialog, 20031)->setText(QStringLiteral("2.5"));
    Find<QComboBox>(dialog, 20146)->setEditText(QStringLiteral("1.25pt"));
    Pick(dialog, 20160, KZLS_DASHED);
    Find<QCheckBox>(dialog, 20110)->setChecked(false);
    Find<QCheckBox>(dialog, 20164)->setChecked(true);
    Pick(dialog, 20159, KZBreakType1::kGap);
    Find<QComboBox>(dialog, 20173)->setEditText(QStringLiteral("13"));
    Find<QPushButton>(dialog, 20294)->setChecked(true);
    Find<QFontComboBox>(dialog, 20170)->setEditText(QString(40, QLatin1Char('F')));
    dialog.OnOK();

    // The text after << is evaluated just when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    const KZOptionAxes2 &axes = dialog.Axes;
    EXPECT_EQ(axes.xMaxShowS.GetValue(), QStringLiteral("5pi"));
    EXPECT_FALSE(axes.AutoyMajor.GetValue());
    EXPECT_EQ(axes.yMajorS.GetValue(), QStringLiteral("3"));
    EXPECT_EQ(axes.ScaleRestriction.GetValue(), KZSR_FIXED_SCALE);
    // Loading divides by 100 and storing multiplies: "10" becomes 1000 and "2.5" becomes 250.
    EXPECT_DOUBLE_EQ(axes.xScaleMeasurement.GetValue(), 1000);
    EXPECT_DOUBLE_EQ(axes.yScaleMeasurement.GetValue(), 250);
    EXPECT_DOUBLE_EQ(axes.xAxisPen.GetValue().width, 1.25 * kPenUnitsPerPoint);
    EXPECT_EQ(axes.xAxisPen.GetValue().kind, KZPK_GEOMETRIC);
    EXPECT_EQ(axes.yAxisPen.GetValue().GetLineStyle(), KZLS_DASHED);
    // Numbers and ticks have separate flags; clearing the numbers leaves the ticks on.
    EXPECT_FALSE(axes.ShowyScale.GetValue());
    EXPECT_TRUE(axes.ShowyTicks.GetValue());
    EXPECT_TRUE(axes.AllowBreakScales.GetValue());
    EXPECT_EQ(axes.BreakType.GetValue(), KZBreakType1::kGap);
    const KZLogFont font = axes.AxisFont.GetValue();
    EXPECT_EQ(font.size, 458); // 13 pt cut to whole hundredths
    EXPECT_EQ(font.logFont.weight, 700);
    EXPECT_EQ(font.logFont.italic, 1); // as the axis font was
    // The 40 letters typed are cut to 31.
    EXPECT_EQ(font.logFont.faceName.size(), 31);
}

TEST_F(AxesDlgTest, ControlsEnableTheirFields)
{
    KZAxesDlg dialog;
    Open(dialog);
    // A fixed scale determines the range, so the four bounds are disabled and the two measurements
    // enabled. Checking 20126 below reverses both.
    Find<QRadioButton>(dialog, 20143)->setChecked(true);
    for (int id : {20071, 20069, 20097, 20092})
        EXPECT_FALSE(Find<QLineEdit>(dialog, id)->isEnabled()) << id;
    EXPECT_TRUE(Find<QLineEdit>(dialog, 20163)->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(dialog, 20031)->isEnabled());
    Find<QRadioButton>(dialog, 20126)->setChecked(true);
    EXPECT_TRUE(Find<QLineEdit>(dialog, 20071)->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, 20163)->isEnabled());

    // Each pair is an automatic box and the text it replaces. The text is editable while its box
    // is clear.
    for (auto [check, edit] : {std::pair{20183, 20075}, std::pair{20046, 20073},
                               std::pair{20187, 20107}, std::pair{20051, 20102}}) {
        Find<QCheckBox>(dialog, check)->setChecked(false);
        EXPECT_TRUE(Find<QLineEdit>(dialog, edit)->isEnabled()) << edit;
        Find<QCheckBox>(dialog, check)->setChecked(true);
        EXPECT_FALSE(Find<QLineEdit>(dialog, edit)->isEnabled()) << edit;
    }

    // A weight applies to a solid pen, so picking another line style disables the x axis weight.
    Pick(dialog, 20165, KZLS_DOTTED);
    EXPECT_FALSE(Find<QComboBox>(dialog, 20146)->isEnabled());
    Pick(dialog, 20165, KZLS_SOLID);
    EXPECT_TRUE(Find<QComboBox>(dialog, 20146)->isEnabled());

    Find<QCheckBox>(dialog, 20164)->setChecked(false);
    EXPECT_FALSE(Find<KZSpecialCombo>(dialog, 20159)->isEnabled());
    Find<QCheckBox>(dialog, 20164)->setChecked(true);
    EXPECT_TRUE(Find<KZSpecialCombo>(dialog, 20159)->isEnabled());
}

TEST_F(AxesDlgTest, TheExpandedStateLastsFromOneDialogToTheNext)
{
    QWidget *lower = nullptr;
    {
        // The first dialog lives in its own block and is destroyed before the second is made, so
        // the static flag alone can carry the state across. The pointer in lower is valid just as
        // long as this dialog.
        KZAxesDlg first;
        Open(first);
        lower = Find<QCheckBox>(first, 20164);
        EXPECT_FALSE(lower->isVisibleTo(&first));
        EXPECT_EQ(Find<QPushButton>(first, 20155)->text(), QStringLiteral("More >>"));
        first.OnMoreLess();
        EXPECT_TRUE(lower->isVisibleTo(&first));
        EXPECT_EQ(Find<QPushButton>(first, 20155)->text(), QStringLiteral("<< Less"));
        // Rejecting the dialog discards its edits but not the expanded state.
        first.reject();
    }
    EXPECT_TRUE(KZAxesDlg::AxesDlgExpanded);
    KZAxesDlg second;
    Open(second);
    EXPECT_TRUE(Find<QCheckBox>(second, 20164)->isVisibleTo(&second));
    EXPECT_EQ(Find<QPushButton>(second, 20155)->text(), QStringLiteral("<< Less"));
    second.OnMoreLess();
    // The flag changes as soon as the button's method runs, without waiting for the dialog to
    // close.
    EXPECT_FALSE(KZAxesDlg::AxesDlgExpanded);
}

TEST_F(AxesDlgTest, SetAsDefaultStoresIntoTheLiveRecordAndSavesAtOnce)
{
    KZOptionAxes2 live;
    live.xNotate.SetValue(QStringLiteral("time"));
    int saves = 0;
    KZAxesDlg dialog;
    dialog.Axes.xNotate.SetValue(QStringLiteral("t"));
    dialog.DefaultAxes = &live;
    dialog.SaveDefaults = [&] {
        // The live record must already hold the new value when the callback runs, or the save
        // would write the old one.
        ++saves;
        EXPECT_EQ(live.yMinShowS.GetValue(), QStringLiteral("-3"));
    };
    Open(dialog);
    EXPECT_TRUE(Find<QPushButton>(dialog, 20061)->isEnabled());
    Find<QLineEdit>(dialog, 20097)->setText(QStringLiteral("-3"));
    Find<QPushButton>(dialog, 20061)->click();
    dialog.reject();

    EXPECT_EQ(saves, 1);
    EXPECT_EQ(live.yMinShowS.GetValue(), QStringLiteral("-3"));
    // The dialog's own record says "t" here. Had the whole record been copied, the live title
    // would have been overwritten.
    EXPECT_EQ(live.xNotate.GetValue(), QStringLiteral("time")); // not a field of the dialog
    // Setting the default does not touch the dialog's own record, which changes through OnOK.
    EXPECT_EQ(dialog.Axes.yMinShowS.GetValue(), QStringLiteral("-10"));

    KZAxesDlg alone;
    Open(alone);
    // With no default record and no save callback, the button has nothing to act on and stays
    // disabled.
    EXPECT_FALSE(Find<QPushButton>(alone, 20061)->isEnabled());
}

TEST_F(AxesDlgTest, RefusesWhatDoesNotReadAndChangesNothing)
{
    struct Case
    {
        int id;
        const char *typed;
        const char *message;
    };
    // Each row spoils one control. The measurement 20163 is refused even though the default
    // restriction leaves it disabled, unlike the disabled step and weight in the last test. An
    // empty weight is refused too and not read as 0.
    const Case cases[] = {
        {20069, "ten", "The maximum of the x axis must be a number: \"ten\" is not."},
        {20097, "1/0", "The minimum of the y axis must be a number: \"1/0\" is not."},
        {20163, "-1", "Enter a number between 0 and 1000000000."},
        {20031, "abc", "Enter a number."},
        {20146, "-1pt", "The weight of the x axis must be a number of points, 0 or more."},
        {20149, "", "The weight of the y axis must be a number of points, 0 or more."},
    };
    for (const Case &c : cases) {
        messages.clear();
        KZAxesDlg dialog;
        KZOptionAxes2 live;
        int saves = 0;
        dialog.DefaultAxes = &live;
        dialog.SaveDefaults = [&] { ++saves; };
        Open(dialog);
        // Comes through unstored if the texts are all checked before the first one is written.
        Find<QLineEdit>(dialog, 20092)->setText(QStringLiteral("7")); // a good change beside
        QWidget *control = Find<QWidget>(dialog, c.id);
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setEditText(QLatin1String(c.typed));
        else
            static_cast<QLineEdit *>(control)->setText(QLatin1String(c.typed));
        dialog.OnOK();
        Find<QPushButton>(dialog, 20061)->click();
        // OnOK and the default button each run the check and give one message.
        ASSERT_EQ(messages.size(), 2u) << c.id;
        EXPECT_EQ(messages[0], QLatin1String(c.message)) << c.id;
        // A result of 0 means that the dialog was not accepted.
        EXPECT_EQ(dialog.result(), 0) << c.id;
        EXPECT_EQ(dialog.Axes.yMaxShowS.GetValue(), QStringLiteral("10")) << c.id;
        EXPECT_EQ(live.yMaxShowS.GetValue(), QStringLiteral("10")) << c.id;
        EXPECT_EQ(saves, 0) << c.id;
    }
}

TEST_F(AxesDlgTest, TextsReadWithTheDocumentsConstants)
{
    KZSubstitutionValues constants;
    constants.count = 1;
    constants.names[0] = QStringLiteral("a");
    constants.values[0] = 2;
    KZAxesDlg dialog;
    dialog.Constants = &constants;
    Open(dialog);
    // With a = 2 this reads as 10, but the record keeps the text "5a", so it can be read again
    // with other constants.
    Find<QLineEdit>(dialog, 20069)->setText(QStringLiteral("5a"));
    dialog.OnOK();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog.Axes.xMaxShowS.GetValue(), QStringLiteral("5a"));
    // No constant is named b, so the same dialog now refuses the text.
    Find<QLineEdit>(dialog, 20092)->setText(QStringLiteral("3b"));
    dialog.OnOK();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              QStringLiteral("The maximum of the y axis must be a number: \"3b\" is not."));
}

TEST_F(AxesDlgTest, ADisabledFieldIsNotCheckedButKept)
{
    KZAxesDlg dialog;
    dialog.Axes.xMinorS.SetValue(QStringLiteral("junk"));
    dialog.Axes.AutoxMinor.SetValue(true);
    KZLogPen dotted;
    dotted.SetLineStyle(KZLS_DOTTED);
    dotted.width = 2 * kPenUnitsPerPoint;
    dialog.Axes.xAxisPen.SetValue(dotted);
    Open(dialog);
    // The dotted pen disables this field, so the unreadable weight gives no message and the pen
    // keeps its 2 points.
    Find<QComboBox>(dialog, 20146)->setEditText(QStringLiteral("wide"));
    dialog.OnOK();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog.Axes.xMinorS.GetValue(), QStringLiteral("junk"));
    EXPECT_DOUBLE_EQ(dialog.Axes.xAxisPen.GetValue().width, 2 * kPenUnitsPerPoint);
}

} // namespace
