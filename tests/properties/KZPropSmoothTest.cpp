/*
 * Checks the dialog shared by the smooth line and the Bezier curve, always through the figure that
 * opens it. The figure holds widths at 50 units to the point, sizes at twice the slider position
 * and the middle mark's place as a fraction of 50. The tests look at these conversions in both
 * directions, at what cancelling leaves alone, and at each kind of curve keeping its defaults in a
 * section of its own.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropSmooth.h"
#include "figures/annotation/KZFigCurve.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

class KZPropSmoothTest : public PropertiesTest
{
protected:
    // Takes the common base class, so the same values serve both kinds of curve. The line type -1
    // matches none of the three type buttons; the Bezier test replaces it.
    static void SetUpCurve(KZFigCurve &curve)
    {
        KZEditDataSmoothLine &data = curve.GetCurveData();
        data.startSize = data.stopSize = data.middleSize = 12;
        data.middlePosition = 0.5;
        data.width = 25;
        data.lineType = -1;
        data.stopMark = 3;
    }
};

TEST_F(KZPropSmoothTest, OkConvertsWidthPositionAndSizesBackToTheFigure)
{
    KZFigSmoothLine line;
    SetUpCurve(line);
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Smooth Line Properties"));
        // 25 / 50 is 0.5 points; the other controls follow in the same way, with 0.5 x 50 at
        // slider 25 and size 12 at slider 6.
        EXPECT_EQ(Find<QLineEdit>(shown, 1031)->text(), QStringLiteral("0.5"));
        EXPECT_EQ(Find<QSlider>(shown, 1008)->value(), 25);
        EXPECT_EQ(Find<QSlider>(shown, 1004)->value(), 6);
        EXPECT_EQ(Find<QComboBox>(shown, 1003)->currentData().toInt(), 3);
        for (int id : {1028, 1029, 1030})
            EXPECT_FALSE(Find<QAbstractButton>(shown, id)->isChecked()) << id;
        EXPECT_TRUE(Find<QCheckBox>(shown, 1026)->isEnabled());
        Find<QSlider>(shown, 1008)->setValue(13);
        Find<QLineEdit>(shown, 1031)->setText(QStringLiteral("3"));
        Find<QCheckBox>(shown, 1026)->setChecked(true);
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    EXPECT_EQ(line.EditProperties(KZPoint(0, 0)), 0);
    const KZEditDataSmoothLine &data = line.GetCurveData();
    // 13 / 50 is 0.26, and the width 3 becomes 3 x 50 = 150.
    EXPECT_DOUBLE_EQ(data.middlePosition, 0.26);
    EXPECT_EQ(data.width, 150);
    EXPECT_EQ(data.startSize, 12);
    EXPECT_EQ(data.stopMark, 3);
    // With no type button checked, OK must keep -1 and not choose a type for the user.
    EXPECT_EQ(data.lineType, -1);
    EXPECT_TRUE(data.closed);

    AnswerNextDialog([](QWidget &shown) {
        Find<QLineEdit>(shown, 1031)->setText(QStringLiteral("7"));
        dynamic_cast<QDialog &>(shown).reject();
    });
    line.EditProperties(KZPoint(0, 0));
    // The cancelled 7 would have given 350.
    EXPECT_EQ(line.GetCurveData().width, 150);
}

TEST_F(KZPropSmoothTest, ABezierKeepsItsOwnDefaultsAndCannotBeClosedHere)
{
    KZFigBezier curve;
    SetUpCurve(curve);
    curve.GetCurveData().lineType = 1;
    // The handler captures this to reach m_messages; Find needs no fixture object.
    AnswerNextDialog([this](QWidget &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Bezier Curve Properties"));
        EXPECT_FALSE(Find<QCheckBox>(shown, 1026)->isEnabled());
        EXPECT_TRUE(Find<QAbstractButton>(shown, 1029)->isChecked());
        auto *setDefault = Find<QPushButton>(shown, KZPropertyDialog::kSetAsDefaultId);
        // A width out of range is refused and writes nothing.
        Find<QLineEdit>(shown, 1031)->setText(QStringLiteral("25"));
        setDefault->click();
        EXPECT_EQ(m_messages.size(), 1);
        Find<QLineEdit>(shown, 1031)->setText(QStringLiteral("1.5"));
        Find<QSlider>(shown, 1011)->setValue(9);
        // The refusal left the dialog open, so the same button can be tried again with a valid
        // width.
        setDefault->click();
        dynamic_cast<QDialog &>(shown).reject();
    });
    curve.EditProperties(KZPoint(0, 0));
    LoadStore();
    const QString bezier = QStringLiteral("Bezier");
    // 1.5 x 50 is 75, and slider position 9 is stored as the size 18.
    EXPECT_EQ(Store().GetInt(bezier, QStringLiteral("Width")), 75);
    EXPECT_EQ(Store().GetInt(bezier, QStringLiteral("Stop_Size")), 18);
    EXPECT_EQ(Store().GetInt(bezier, QStringLiteral("Stop")), 3);
    EXPECT_EQ(Store().GetInt(bezier, QStringLiteral("LineType")), 1);
    EXPECT_DOUBLE_EQ(Store().GetDouble(bezier, QStringLiteral("Mid_Pos")), 0.5);
    EXPECT_FALSE(Store().GetBool(bezier, QStringLiteral("Closed")));
    // The smooth line's section must still read its own 250, which shows that the button writes
    // only to the section of the curve being edited.
    EXPECT_EQ(Store().GetInt(QStringLiteral("Smoothline"), QStringLiteral("Width")), 250);
}

} // namespace
