/*
 * Drives the angle dialog through its child controls, found by numeric id, and checks what ends up
 * in its members, in the defaults store and in an angle mark. Values go into the public members
 * first, Initialise carries them to the controls, and OnOK or the set-as-default button takes them
 * out again. The last test goes through EditProperties of a mark instead, with a handler
 * registered beforehand that works the dialog while it is shown.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropAngle.h"
#include "figures/annotation/KZFigAngleMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <map>

namespace {

using kztest::PropertiesTest;

class KZPropAngleTest : public PropertiesTest
{
protected:
    void Open()
    {
        // Initialise fills the controls from these members, so all of them are set before it is
        // called.
        dialog.style = 7;
        dialog.pointType = 5;
        dialog.textType = 1;
        dialog.labelText = QStringLiteral("y");
        dialog.showPerpendiculars = true;
        dialog.angled = false;
        dialog.decimalPlaces = 2;
        dialog.angleUnit = 1;
        dialog.Initialise();
    }
    KZPropAngle dialog;
};

TEST_F(KZPropAngleTest, ControlsShowTheMembersAndOkReadsThemBack)
{
    Open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Angle Properties"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1051)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1024)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, 1046)->text(), QStringLiteral("y"));
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1042)->isChecked());
    EXPECT_EQ(Find<QSpinBox>(dialog, 1140)->value(), 2);
    auto *unit = Find<QComboBox>(dialog, 1132);
    EXPECT_EQ(unit->currentText(), QStringLiteral("Radians"));
    auto *points = Find<QComboBox>(dialog, 1048);
    // findData gives -1 for a value that is not in the list: this picker has no entry for point
    // type 0, although the circle's picker has one.
    EXPECT_EQ(points->findData(0), -1);
    EXPECT_EQ(points->currentData().toInt(), 5);
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 1);

    Find<QRadioButton>(dialog, 1060)->click();
    Find<QRadioButton>(dialog, 1023)->click();
    Find<QLineEdit>(dialog, 1046)->setText(QStringLiteral("30o"));
    Find<QCheckBox>(dialog, 1050)->click();
    unit->setCurrentIndex(2);
    // The entry is found by its data, because the position in the list need not equal the point
    // type.
    points->setCurrentIndex(points->findData(2));
    // The up-down stops at its ends.
    auto *decimals = Find<QSpinBox>(dialog, 1140);
    // QSpinBox clamps what it is given, so 9 becomes 4 and -1 becomes 0. The 0 left here is what
    // OnOK must read back into decimalPlaces.
    decimals->setValue(9);
    EXPECT_EQ(decimals->value(), 4);
    decimals->setValue(-1);
    EXPECT_EQ(decimals->value(), 0);
    dialog.OnOK();
    EXPECT_EQ(dialog.style, 9);
    EXPECT_EQ(dialog.textType, 0);
    EXPECT_EQ(dialog.labelText, QStringLiteral("30o"));
    EXPECT_TRUE(dialog.angled);
    EXPECT_EQ(dialog.angleUnit, 2);
    EXPECT_EQ(dialog.pointType, 2);
    EXPECT_EQ(dialog.decimalPlaces, 0);
}

TEST_F(KZPropAngleTest, SetAsDefaultWritesTheAngleKeysAndTheSharedUnit)
{
    Open();
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    // The store is loaded after the click, so that the reads below see what the button wrote.
    LoadStore();
    const QString s = QStringLiteral("Angle");
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Style")), 7);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("PointType")), 5);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("TextType")), 1);
    EXPECT_EQ(Store().GetString(s, QStringLiteral("Text")), QStringLiteral("y"));
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("DecimalPlaces")), 2);
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("AutoPerp")));
    // The unit goes under the Measurement section, not under Angle with the other keys.
    EXPECT_EQ(Store().GetInt(QStringLiteral("Measurement"), QStringLiteral("Angle")), 1);
}

TEST_F(KZPropAngleTest, EachStyleHasASampleDrawnWithATemporaryMark)
{
    Open();
    // Counts dark pixels by control id; operator[] starts a new id at zero.
    std::map<int, int> dark;
    // Every id listed must exist and render, but only the counts of 1035, 1058 and 1055 are
    // compared.
    for (const int id : {1034, 1035, 1058, 1044, 1055, 1043, 1054, 1053, 1056, 1061}) {
        auto *sample = Find<QWidget>(dialog, id);
        ASSERT_NE(sample, nullptr);
        // One common size makes the counts comparable between samples.
        sample->resize(120, 60);
        QImage image(sample->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        sample->render(&image);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark[id] += qGray(image.pixel(x, y)) < 128;
    }
    // Over the same arms: the filled sector outweighs the arc, and the arc with its label
    // outweighs the arc alone.
    EXPECT_GT(dark[1058], dark[1035] + 20);
    EXPECT_GT(dark[1055], dark[1035]);
}

TEST_F(KZPropAngleTest, TheMarkIsEditedThroughItsDialogAndCancelKeepsIt)
{
    KZFigAngleMark mark;
    mark.GetAngleData().style = 1;
    mark.GetAngleData().angleUnit = 0;
    // The handler has to be in place before EditProperties opens the dialog. Casting to a
    // reference throws if another kind of dialog is shown, so the cast also checks the type.
    AnswerNextDialog([](QWidget &shown) {
        Find<QRadioButton>(shown, 1049)->click();
        Find<QComboBox>(shown, 1132)->setCurrentIndex(2);
        dynamic_cast<KZPropAngle &>(shown).OnOK();
    });
    EXPECT_EQ(mark.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(mark.GetAngleData().style, 6);
    EXPECT_EQ(mark.GetAngleData().angleUnit, 2);

    // Another style is clicked before the dialog is rejected; the mark must still hold the 6
    // confirmed above.
    AnswerNextDialog([](QWidget &shown) {
        Find<QRadioButton>(shown, 1036)->click();
        dynamic_cast<QDialog &>(shown).reject();
    });
    mark.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(mark.GetAngleData().style, 6);
}

} // namespace
