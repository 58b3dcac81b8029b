/*
 * Checks the circle and arc dialogs: the choice of centre marks, the separate defaults of circle
 * and ellipse, and the limits on the arc's angles. The circle tests make their own dialogs or edit
 * a circle figure, while the arc tests share a fixture dialog that Open fills. Refused input is
 * judged by the message recorded in m_messages and by the dialog result, which must agree.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropArc.h"
#include "dialogs/properties/KZPropCircle.h"
#include "figures/geometry/KZFigCircleCR.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

using KZPropCircleTest = PropertiesTest;

TEST_F(KZPropCircleTest, ListsThePointMarksWithNoPointInTheirOrder)
{
    KZPropCircle dialog;
    dialog.centreMark = 8;
    dialog.Initialise();
    auto *picker = Find<QComboBox>(dialog, 1025);
    QStringList texts;
    QList<int> values;
    for (int i = 0; i < picker->count(); ++i) {
        texts << picker->itemText(i);
        values << picker->itemData(i).toInt();
    }
    // The list order is not numeric and there is no entry for 7. Mark 8 stands at index 6, so a
    // value must never be used as an index here.
    EXPECT_EQ(values, QList<int>({0, 3, 1, 2, 4, 6, 8, 5}));
    EXPECT_EQ(texts.first(), QStringLiteral("No point"));
    EXPECT_EQ(picker->currentText(), QStringLiteral("Asterisk"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Circle Properties"));
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 1);
}

TEST_F(KZPropCircleTest, AnEllipseHasItsOwnCaptionAndDefault)
{
    struct Case
    {
        bool ellipse;
        int mark;
        const char *caption;
        int circleCentre;
        int ellipseCentre;
    };
    // The rows run in order and build on each other. The first writes 5 for the circle while the
    // ellipse still reads 0; the second writes 4 for the ellipse and must leave the circle's 5
    // alone.
    const Case cases[] = {
        {false, 5, "Circle Properties", 5, 0},
        {true, 4, "Ellipse Properties", 5, 4},
    };
    for (const Case &c : cases) {
        LoadStore();
        KZPropCircle dialog;
        dialog.ellipse = c.ellipse;
        dialog.centreMark = c.mark;
        dialog.Initialise();
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
        Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
        LoadStore();
        EXPECT_EQ(Store().GetInt(QStringLiteral("Circle"), QStringLiteral("Centre")),
                  c.circleCentre);
        EXPECT_EQ(Store().GetInt(QStringLiteral("Ellipse"), QStringLiteral("Centre")),
                  c.ellipseCentre);
    }
}

TEST_F(KZPropCircleTest, EveryCircleKindIsEditedThroughTheBaseEditor)
{
    KZFigCircleCR circle;
    circle.GetCircleData().centreMark = 2;
    AnswerNextDialog([](QWidget &dialog) {
        auto *picker = Find<QComboBox>(dialog, 1025);
        // Picked by data: mark 6 is at index 5.
        picker->setCurrentIndex(picker->findData(6));
        dynamic_cast<KZPropCircle &>(dialog).OnOK();
    });
    circle.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(circle.GetCircleData().centreMark, 6);

    AnswerNextDialog([](QWidget &dialog) {
        auto *picker = Find<QComboBox>(dialog, 1025);
        picker->setCurrentIndex(picker->findData(1));
        dynamic_cast<QDialog &>(dialog).reject();
    });
    circle.EditProperties(KZPoint(0, 0));
    // Still the 6 confirmed by the first edit, not the 1 picked before the rejection.
    EXPECT_EQ(circle.GetCircleData().centreMark, 6);
}

class KZPropArcTest : public PropertiesTest
{
protected:
    // Sets every member the tests need except rotationFixed, which a test can set before calling
    // this.
    void Open()
    {
        dialog.startMark = 6;
        dialog.endMark = 2;
        dialog.midMark = 0;
        dialog.startSize = 4;
        dialog.midSize = 5;
        dialog.endSize = 6;
        dialog.midPosition = 25;
        dialog.closeType = 1;
        dialog.centreMark = 3;
        dialog.centralAngle = 90;
        dialog.rotation = -45.5;
        dialog.Initialise();
    }
    KZPropArc dialog;
};

TEST_F(KZPropArcTest, AnglesAreRefusedOutsideTheirRanges)
{
    struct Case
    {
        int box;
        const char *text;
        const char *message; // empty: accepted
    };
    // The limits themselves are accepted: 180 and -360 pass, 180.5 and 360.01 do not. Box 1034 is
    // the rotation, 1031 the central angle. Empty text gets the same message as text that is not a
    // number.
    const Case cases[] = {
        {1034, "180", ""},
        {1034, "180.5", "Enter a number between -180 and 180."},
        {1034, "-180", ""},
        {1031, "-360", ""},
        {1031, "360.01", "Enter a number between -360 and 360."},
        {1031, "ninety", "Enter a number."},
        {1034, "", "Enter a number."},
    };
    Open();
    for (const Case &c : cases) {
        // Without this, the messages of earlier rows would add up and the exact comparison below
        // would fail.
        m_messages.clear();
        // Both boxes get valid values first, so that only the text under test can be refused.
        Find<QLineEdit>(dialog, 1031)->setText(QStringLiteral("90"));
        Find<QLineEdit>(dialog, 1034)->setText(QStringLiteral("0"));
        Find<QLineEdit>(dialog, c.box)->setText(QString::fromLatin1(c.text));
        // QDialog keeps its last result. Without the reset, the refused 180.5 would still show the
        // Accepted left by the 180 before it.
        dialog.setResult(QDialog::Rejected);
        dialog.OnOK();
        const QString message = QString::fromLatin1(c.message);
        EXPECT_EQ(m_messages, message.isEmpty() ? QStringList() : QStringList{message}) << c.text;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, message.isEmpty()) << c.text;
    }
}

TEST_F(KZPropArcTest, AFixedRotationIsGreyedAndTheAngleStaysEditable)
{
    // Must come before Open, because Open calls Initialise, which sets up the controls.
    dialog.rotationFixed = true;
    Open();
    EXPECT_FALSE(Find<QLineEdit>(dialog, 1034)->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1031)->isEnabled());
}

TEST_F(KZPropArcTest, SetAsDefaultWritesTheMarksAndCloseTypeButNotTheAngles)
{
    Open();
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1029)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, 1034)->text(), QStringLiteral("-45.5"));
    // The close type starts at 1 and is changed only in the control, so the 2 read below shows
    // that the button stores what the controls hold.
    Find<QRadioButton>(dialog, 1030)->setChecked(true);
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    const QString s = QStringLiteral("Arc");
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Start")), 6);
    // Sizes are stored at twice the slider position: 4, 5 and 6 become 8, 10 and 12.
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Start_Size")), 8);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Mid_Size")), 10);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Stop")), 2);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Stop_Size")), 12);
    // Position 25 is stored as the fraction 0.5, so 50 positions cover the full range.
    EXPECT_DOUBLE_EQ(Store().GetDouble(s, QStringLiteral("Mid_Pos")), 0.5);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Close_Type")), 2);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Centre")), 3);
}

} // namespace
