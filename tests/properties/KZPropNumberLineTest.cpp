/*
 * Checks the number line dialog alone and as opened by its figure. The dialog holds limits, ticks,
 * the unit length, three set expressions and three pens, with pen widths as text that may carry a
 * unit. Those widths become numeric pen units only when they are stored as defaults or written to
 * the figure. A scale mode of 0 leaves the length free, while 1 fixes it and enables the unit
 * length box.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZColourButton.h"
#include "dialogs/properties/KZPropNumberLine.h"
#include "figures/annotation/KZFigNumberLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using kztest::PropertiesTest;

// The second and third pens are filled with different values, so that a control tied to the wrong
// pen shows up. The third has style 7, which the style list lacks.
class KZPropNumberLineTest : public PropertiesTest
{
protected:
    void Open(int scaleMode)
    {
        dialog.minimum = QStringLiteral("-2");
        dialog.maximum = QStringLiteral("8");
        dialog.minorTicks = QStringLiteral("0.25");
        dialog.majorTicks = QStringLiteral("2");
        dialog.showTicks = 1;
        dialog.scaleMode = scaleMode;
        dialog.unitLength = QStringLiteral("1cm");
        dialog.functions[1] = QStringLiteral("x>=1");
        dialog.pens[1] = {KZRGB(1, 2, 3), QStringLiteral("0.5"), KZLS_DASHED};
        dialog.pens[2] = {KZRGB(4, 5, 6), QStringLiteral("3"), 7};
        dialog.Initialise();
    }
    // Asks for a plain QWidget, so it serves any kind of control.
    bool Enabled(int id) { return Find<QWidget>(dialog, id)->isEnabled(); }

    KZPropNumberLine dialog;
};

TEST_F(KZPropNumberLineTest, ControlsShowTheMembersAndOkReadsThemBack)
{
    Open(0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Number Line Properties"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1017)->text(), QStringLiteral("-2"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1016)->text(), QStringLiteral("8"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1019)->text(), QStringLiteral("0.25"));
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1020)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1021)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, 20162)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, 1166)->text(), QStringLiteral("x>=1"));
    // The style is compared through the item's data and not its position, so the order of the list
    // does not matter here.
    EXPECT_EQ(Find<QComboBox>(dialog, 20166)->currentData().toInt(), KZLS_DASHED);
    EXPECT_EQ(Find<QComboBox>(dialog, 20166)->count(), 5);
    EXPECT_EQ(Find<QComboBox>(dialog, 20147)->currentText(), QStringLiteral("0.5"));
    EXPECT_EQ(Find<KZColourButton>(dialog, 20168)->Colour(), KZRGB(1, 2, 3));
    // A style the table lacks shows no selection and reads back as 0.
    EXPECT_EQ(Find<QComboBox>(dialog, 20169)->currentIndex(), -1);

    Find<QLineEdit>(dialog, 1037)->setText(QStringLiteral("[1, 4)"));
    // The width box is editable: a text that is not in its list is accepted, and OnOK returns it
    // with its unit, unconverted.
    Find<QComboBox>(dialog, 20146)->setEditText(QStringLiteral("1.25pt"));
    Find<QCheckBox>(dialog, 1022)->click();
    dialog.OnOK();
    EXPECT_EQ(dialog.functions[2], QStringLiteral("[1, 4)"));
    EXPECT_EQ(dialog.pens[0].width, QStringLiteral("1.25pt"));
    // The unknown style 7 is lost on OK even though nobody touched its box.
    EXPECT_EQ(dialog.pens[2].styleCode, 0);
    EXPECT_EQ(dialog.showAxis, 1);
}

// Starts in the fixed mode and switches back and forth, so the box must follow each click and not
// just the state at opening. The last click leaves the free mode chosen, which OnOK returns as 0.
TEST_F(KZPropNumberLineTest, FreeGreysTheUnitLengthAndFixedEnablesIt)
{
    Open(1);
    EXPECT_TRUE(Find<QRadioButton>(dialog, 20143)->isChecked());
    EXPECT_TRUE(Enabled(20163));
    Find<QRadioButton>(dialog, 20162)->click();
    EXPECT_FALSE(Enabled(20163));
    Find<QRadioButton>(dialog, 20143)->click();
    EXPECT_TRUE(Enabled(20163));
    Find<QRadioButton>(dialog, 20162)->click();
    dialog.OnOK();
    EXPECT_EQ(dialog.scaleMode, 0);
}

TEST_F(KZPropNumberLineTest, SetAsDefaultWritesAllButTheSets)
{
    Open(1);
    Find<QComboBox>(dialog, 20146)->setEditText(QStringLiteral("1.25pt"));
    Find<QComboBox>(dialog, 20147)->setEditText(QStringLiteral("1mm"));
    // This dialog has its own id for the button. It uses 1017 for the minimum.
    Find<QPushButton>(dialog, KZPropNumberLine::kSetAsDefault)->click();
    LoadStore();
    const QString s = QStringLiteral("NumberLine");
    EXPECT_EQ(Store().GetString(s, QStringLiteral("Min")), QStringLiteral("-2"));
    EXPECT_EQ(Store().GetString(s, QStringLiteral("Minor")), QStringLiteral("0.25"));
    EXPECT_FALSE(Store().GetBool(s, QStringLiteral("ShowScale")));
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("Fixed")));
    EXPECT_EQ(Store().GetString(s, QStringLiteral("Scale")), QStringLiteral("1cm"));
    const KZLogPen first = Store().GetPen(s, QStringLiteral("Pen1"));
    // 1.25 points x 35.2777755 units to the point gives 44.097219375.
    EXPECT_NEAR(first.width, 44.097219375, 1e-6);
    const KZLogPen second = Store().GetPen(s, QStringLiteral("Pen2"));
    // Dividing by the units per point turns the stored width back into points; 1mm is 72 / 25.4,
    // about 2.83.
    EXPECT_NEAR(second.width / kPenUnitsPerPoint, 2.83, 0.01);
    EXPECT_EQ(second.style, 0x10001);
    EXPECT_EQ(second.colour, KZRGB(1, 2, 3));
    // The third pen has no style selected and is stored with 6 in the low part, where the dashed
    // pen has 1; 0x10000 is set in both.
    EXPECT_EQ(Store().GetPen(s, QStringLiteral("Pen3")).style, 0x10006);
}

TEST_F(KZPropNumberLineTest, LineIsEditedInQuarterPointsAndCancelKeepsIt)
{
    KZFigNumberLine line;
    KZEditDataNumberLine &data = line.GetLineData();
    // Half of 35.2777755, so the box must show 0.5. The width has to come back unchanged after OK,
    // without drifting through the conversion to text and back.
    data.pens[0].width = 17.63888775;
    data.fixed = true;
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(Find<QComboBox>(shown, 20146)->currentText(), QStringLiteral("0.5"));
        EXPECT_TRUE(Find<QWidget>(shown, 20163)->isEnabled());
        Find<QComboBox>(shown, 20147)->setEditText(QStringLiteral("2"));
        Find<QLineEdit>(shown, 1165)->setText(QStringLiteral("x!=1"));
        dynamic_cast<KZPropNumberLine &>(shown).OnOK();
    });
    EXPECT_EQ(line.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_DOUBLE_EQ(data.pens[0].width, 17.63888775);
    // A width typed without a unit counts as points.
    EXPECT_DOUBLE_EQ(data.pens[1].width, 2 * kPenUnitsPerPoint);
    EXPECT_EQ(data.pens[1].kind, KZPK_GEOMETRIC);
    EXPECT_EQ(data.sets[0], QStringLiteral("x!=1"));
    // The expression is not just copied: the figure has parsed it by the time EditProperties
    // returns, and x!=1 yields an excluded point.
    EXPECT_TRUE(line.GetSet(0).excludedPoint);

    AnswerNextDialog([](QWidget &shown) {
        Find<QLineEdit>(shown, 1165)->setText(QStringLiteral("x<0"));
        dynamic_cast<QDialog &>(shown).reject();
    });
    line.EditProperties(KZPoint(0, 0));
    // Cancelling drops the typed x<0, so the set from the first round remains.
    EXPECT_EQ(data.sets[0], QStringLiteral("x!=1"));
}

} // namespace
