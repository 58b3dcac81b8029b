/*
 * Tests the unit circle's dialog on its own, as a writer of defaults, and as the editor of a
 * circle. The dialog holds one pen per row, each with a style, a weight kept as text and a colour,
 * next to tick boxes and a choice of angle mark. Open fills every row and Initialise shows them;
 * OnOK reads the controls back. Stored defaults are picked up when a circle is constructed, so the
 * store has to be written before that.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZColourButton.h"
#include "dialogs/properties/KZPropUnitCircle.h"
#include "figures/annotation/KZFigUnitCircle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using kztest::PropertiesTest;

class KZPropUnitCircleTest : public PropertiesTest
{
protected:
    void Open()
    {
        // The row number goes into the colour, so a control bound to the wrong row shows at once.
        for (int i = 0; i < KZPropUnitCircle::kRowCount; ++i)
            dialog.pens[size_t(i)] = {KZLS_DASHED, QStringLiteral("1.3pt"), KZRGB(i, 2, 3)};
        dialog.pens[KZPropUnitCircle::kSine].styleCode = 77;
        dialog.showAxes = 1;
        dialog.showTangent = 1;
        dialog.angleMark = 1;
        dialog.Initialise();
    }

    KZPropUnitCircle dialog;
};

TEST_F(KZPropUnitCircleTest, ControlsShowTheMembersAndOkReadsThemBack)
{
    Open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Unit Circle Properties"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1084)->currentData().toInt(), KZLS_DASHED);
    EXPECT_EQ(Find<QComboBox>(dialog, 1084)->count(), 6);
    EXPECT_EQ(Find<QComboBox>(dialog, 1095)->currentText(), QStringLiteral("1.3pt"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1093)->count(), 16);
    EXPECT_EQ(Find<KZColourButton>(dialog, 1064)->Colour(), KZRGB(4, 2, 3));
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1011)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1008)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1009)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1010)->isChecked());
    // 1082 and 1083 stand for angle marks 1 and 2; 1081 is no mark.
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1082)->isChecked());
    // A code the picker lacks selects nothing.
    EXPECT_EQ(Find<QComboBox>(dialog, 1086)->currentIndex(), -1);

    Find<QCheckBox>(dialog, 1010)->click();
    Find<QCheckBox>(dialog, 1011)->click();
    Find<QRadioButton>(dialog, 1083)->click();
    Find<QComboBox>(dialog, 1089)->setEditText(QStringLiteral("2.25pt"));
    auto *style = Find<QComboBox>(dialog, 1094);
    // Looked up by its data, so the test does not depend on the order of the list.
    style->setCurrentIndex(style->findData(KZLS_NOLINE));
    dialog.OnOK();
    EXPECT_EQ(dialog.showScale, 1);
    EXPECT_EQ(dialog.showAxes, 0);
    EXPECT_EQ(dialog.showTangent, 1);
    EXPECT_EQ(dialog.angleMark, 2);
    EXPECT_EQ(dialog.pens[KZPropUnitCircle::kCosine].weight, QStringLiteral("2.25pt"));
    // Typing a weight in the cosine row must not reach another row.
    EXPECT_EQ(dialog.pens[KZPropUnitCircle::kAxis].weight, QStringLiteral("1.3pt"));
    EXPECT_EQ(dialog.pens[KZPropUnitCircle::kAngleLine].styleCode, KZLS_NOLINE);
    // The style 77 is not kept: with nothing selected the row reads back as 0.
    EXPECT_EQ(dialog.pens[KZPropUnitCircle::kSine].styleCode, 0);
    EXPECT_EQ(dialog.pens[KZPropUnitCircle::kCotangent].colour, KZRGB(5, 2, 3));
}

TEST_F(KZPropUnitCircleTest, SetAsDefaultWritesTheSectionAndANewCircleTakesIt)
{
    Open();
    Find<QComboBox>(dialog, 1095)->setEditText(QStringLiteral("1.3pt"));
    // The defaults are written straight from the dialog, without OK being pressed.
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    const QString s = QStringLiteral("UnitCircle");
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("ShowAxes")));
    EXPECT_FALSE(Store().GetBool(s, QStringLiteral("ShowSin")));
    EXPECT_FALSE(Store().GetBool(s, QStringLiteral("ShowScale")));
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("ArcType")), 1);
    EXPECT_EQ(Store().GetString(s, QStringLiteral("LinePenWidth")), QStringLiteral("1.3pt"));
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("CotPenStyle")), KZLS_DASHED);
    EXPECT_EQ(Store().GetColour(s, QStringLiteral("AxisPenColor")), KZRGB(1, 2, 3));

    // Constructed only now, so that it starts from the section just written: ArcType 1 becomes the
    // arc, and the colour of row 1 goes to the axis pen.
    const KZFigUnitCircle circle;
    const KZEditDataUnitCircle &data = circle.GetCircleData();
    EXPECT_EQ(data.arcType, KZEditDataUnitCircle::kArc);
    EXPECT_EQ(data.pens[KZEditDataUnitCircle::kAngleLinePen].width, QStringLiteral("1.3pt"));
    EXPECT_EQ(data.pens[KZEditDataUnitCircle::kAxisPen].colour, KZRGB(1, 2, 3));
}

TEST_F(KZPropUnitCircleTest, CircleIsEditedRowByRowAndCancelKeepsIt)
{
    KZFigUnitCircle circle;
    KZEditDataUnitCircle &data = circle.GetCircleData();
    // A distinctive colour and a tick, so the dialog is seen to show this circle's own record.
    data.pens[KZEditDataUnitCircle::kCotangentPen].colour = KZRGB(9, 8, 7);
    data.showCotangent = true;
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(Find<KZColourButton>(shown, 1065)->Colour(), KZRGB(9, 8, 7));
        EXPECT_EQ(Find<KZColourButton>(shown, 1066)->Colour(), 0xFF0000u);
        EXPECT_TRUE(Find<QCheckBox>(shown, 1009)->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(shown, 1083)->isChecked());
        Find<QComboBox>(shown, 1087)->setEditText(QStringLiteral("3pt"));
        // A click toggles: sine starts out shown and ends hidden.
        Find<QCheckBox>(shown, 1006)->click();
        Find<QRadioButton>(shown, 1081)->click();
        dynamic_cast<KZPropUnitCircle &>(shown).OnOK();
    });
    EXPECT_EQ(circle.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(data.pens[KZEditDataUnitCircle::kSinePen].width, QStringLiteral("3pt"));
    EXPECT_FALSE(data.showSine);
    EXPECT_TRUE(data.showCotangent);
    EXPECT_EQ(data.arcType, KZEditDataUnitCircle::kNoMark);

    AnswerNextDialog([](QWidget &shown) {
        Find<QCheckBox>(shown, 1007)->click();
        dynamic_cast<KZPropUnitCircle &>(shown).reject();
    });
    // Cancelling returns 0 just as OK does, so only the record tells them apart: cosine is still
    // shown although its box was cleared.
    EXPECT_EQ(circle.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_TRUE(data.showCosine);
}

} // namespace
