/*
 * Drives the property dialogs of the ruler, the round protractor and the arcs, and checks how
 * values pass between a figure's record, the dialog's fields and its controls. Some tests fill a
 * dialog directly and call Initialise; others set up an answer with AnswerNextDialog and let the
 * figure's EditProperties open the dialog. Accepting must write the controls back in the record's
 * units, rejecting must leave the record alone, and the default button must write rows to the
 * settings store.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropArc.h"
#include "dialogs/properties/KZPropProtractor360.h"
#include "dialogs/properties/KZPropRuler.h"
#include "figures/geometry/KZFigArc3P.h"
#include "figures/geometry/KZFigArcC2P.h"
#include "figures/geometry/KZFigProtractor.h"
#include "figures/geometry/KZFigProtractor360.h"
#include "figures/geometry/KZFigRuler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

GADAttractedPoint At(double x, double y)
{
    // Only the position is filled in; the rest of the attracted point keeps its default values.
    GADAttractedPoint point;
    point.position = KZPoint(x, y);
    return point;
}

// Places the clicks of a figure built by clicks.
template <typename Kind> std::unique_ptr<Kind> Clicked(std::initializer_list<KZPoint> clicks)
{
    auto figure = std::make_unique<Kind>();
    // Each point is placed before the step advances, because placing acts on the current creation
    // step.
    for (const KZPoint &p : clicks) {
        figure->PlaceCreationPoint(At(p.x, p.y));
        figure->NextCreationStep();
    }
    return figure;
}

using KZPropRulerTest = PropertiesTest;

TEST_F(KZPropRulerTest, TrackbarsStepTheSizesAndTheTextsShowNumbersPlainly)
{
    const struct
    {
        int height;
        int position;
        int back;
    } heights[] = {{1500, 10, 1500}, {2000, 7, 1950}, {0, 20, 0}, {2850, 1, 2850}};
    // The positions run downwards from 20 in steps of 150 units: height 1500 is 20 - 10 = position
    // 10. A height between steps is not kept exactly: 2000 gives position 7, which reads back as
    // (20 - 7) * 150 = 1950.
    for (const auto &h : heights) {
        EXPECT_EQ(KZPropRuler::HeightPosition(h.height), h.position) << h.height;
        EXPECT_EQ(KZPropRuler::HeightFromPosition(h.position), h.back) << h.height;
    }
    // Lengths run downwards too, but in finer steps: 12 stands for 200, and further down offset
    // 110 shows as 16 and comes back as 100, which makes 25 units a step.
    EXPECT_EQ(KZPropRuler::LengthPosition(200), 12);
    EXPECT_EQ(KZPropRuler::LengthFromPosition(12), 200);

    KZPropRuler dialog;
    dialog.height = 2000;
    dialog.margin = 200;
    dialog.offset = 110;
    dialog.scaleUnit = 3;
    dialog.startValue = 2.5;
    dialog.scaleFactor = 1.0;
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ruler Properties"));
    EXPECT_EQ(Find<QSlider>(dialog, 1014)->value(), 7);
    EXPECT_EQ(Find<QSlider>(dialog, 1023)->value(), 16);
    auto *unit = Find<QComboBox>(dialog, 1016);
    EXPECT_EQ(unit->count(), 4);
    EXPECT_EQ(unit->itemText(3), QStringLiteral("in"));
    // Units count from 1 and list entries from 0, so unit 3 is the entry at index 2. Choosing
    // index 1 below gives unit 2.
    EXPECT_EQ(unit->currentText(), QStringLiteral("pt"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1020)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1021)->text(), QStringLiteral("1"));
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 1);

    unit->setCurrentIndex(1);
    // A fraction is accepted as a number and becomes 0.25, while text that is no number becomes 0
    // instead of keeping the old 2.5.
    Find<QLineEdit>(dialog, 1021)->setText(QStringLiteral("1/4"));
    Find<QLineEdit>(dialog, 1020)->setText(QStringLiteral("no number"));
    dialog.OnOK();
    // Pressing OK reads the sliders back even though nobody moved them, so 2000 and 110 settle on
    // their nearest positions.
    EXPECT_EQ(dialog.height, 1950);
    EXPECT_EQ(dialog.offset, 100);
    EXPECT_EQ(dialog.scaleUnit, 2);
    EXPECT_EQ(dialog.scaleFactor, 0.25);
    EXPECT_EQ(dialog.startValue, 0.0);
}

TEST_F(KZPropRulerTest, SetAsDefaultStoresTheRulerRowsButNotTheFactor)
{
    KZPropRuler dialog;
    dialog.height = 900;
    dialog.margin = 100;
    dialog.offset = 50;
    dialog.scaleUnit = 4;
    dialog.showScale = false;
    dialog.reverseScale = true;
    dialog.scaleAtTop = false;
    dialog.startValue = 7;
    dialog.scaleFactor = 3;
    dialog.font.size = 705; // 20 pt
    dialog.Initialise();
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    // Loaded after the click, so that the checks below see the rows the button wrote.
    LoadStore();
    const QString s = QStringLiteral("Ruler");
    EXPECT_EQ(Store().GetDouble(s, QStringLiteral("RulerWidth")), 900);
    EXPECT_EQ(Store().GetDouble(s, QStringLiteral("Offset")), 50);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Margin")), 100);
    EXPECT_FALSE(Store().GetBool(s, QStringLiteral("ShowScale")));
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("ScaleType")), 4);
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("ReverseScale")));
    EXPECT_EQ(Store().GetDouble(s, QStringLiteral("StartAt")), 7);
    EXPECT_FALSE(Store().GetBool(s, QStringLiteral("ScaleAtTop")));
    EXPECT_EQ(Store().GetFont(s, QStringLiteral("Font")).size, 705);
    // A new ruler takes the rows, but its factor is always 1.
    KZFigRuler ruler;
    EXPECT_EQ(ruler.GetRulerData().height, 900);
    EXPECT_EQ(ruler.GetRulerData().scaleFactor, 1.0);
}

TEST_F(KZPropRulerTest, ThePictureIsARulerThatFollowsTheControls)
{
    KZPropRuler dialog;
    dialog.Initialise();
    QWidget *picture = Find<QWidget>(dialog, 1022);
    ASSERT_NE(picture, nullptr);
    // Draws the widget into an image without showing it on screen, so two states of the picture
    // can be compared.
    const auto shot = [&] { return picture->grab().toImage(); };
    const QImage top = shot();
    int dark = 0;
    // Adds 1 for each pixel with a grey value below 100. More than 100 of them proves that
    // something was drawn, without tying the test to exact pixels.
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x)
            dark += qGray(top.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
    Find<QCheckBox>(dialog, 1018)->setChecked(false);
    EXPECT_NE(shot(), top);
}

TEST_F(KZPropRulerTest, TheRulersEditorWritesTheRecordBackAndCancelKeepsIt)
{
    KZFigRuler ruler;
    // A reference into the figure, so the checks after each dialog see the figure's current
    // record.
    KZEditDataRuler &data = ruler.GetRulerData();
    data.height = 1500;
    data.scaleUnit = 1;
    data.scaleFactor = 2;
    AnswerNextDialog([](QWidget &dialog) {
        Find<QSlider>(dialog, 1014)->setValue(5);
        Find<QCheckBox>(dialog, 1019)->setChecked(true);
        Find<QLineEdit>(dialog, 1020)->setText(QStringLiteral("2.5"));
        dynamic_cast<KZPropertyDialog &>(dialog).OnOK();
    });
    EXPECT_EQ(ruler.EditProperties(KZPoint(0, 0)), 0);
    // Position 5 stands for (20 - 5) * 150 = 2250.
    EXPECT_EQ(data.height, 2250);
    EXPECT_TRUE(data.reversed);
    // The typed 2.5 arrives in the record as 2, and the factor, which nobody touched, must stay 2.
    EXPECT_EQ(data.startValue, 2);
    EXPECT_EQ(data.scaleFactor, 2);

    AnswerNextDialog([](QWidget &dialog) {
        // Position 20 would mean height 0, so a rejected dialog that still wrote back could not go
        // unnoticed.
        Find<QSlider>(dialog, 1014)->setValue(20);
        dynamic_cast<QDialog &>(dialog).reject();
    });
    ruler.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(data.height, 2250);
}

using KZPropProtractor360Test = PropertiesTest;

TEST_F(KZPropProtractor360Test, TheDirectionIsTheChosenButtonAndCanBeTheDefault)
{
    KZPropProtractor360 dialog;
    dialog.direction = 1;
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Protractor Properties"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1083)->isChecked());
    EXPECT_EQ(Find<QRadioButton>(dialog, 1081)->text(), QStringLiteral("Anti clockwise"));
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    EXPECT_EQ(Store().GetInt(QStringLiteral("Protractor360"), QStringLiteral("AntiClockWise")), 1);

    KZFigProtractor360 protractor;
    AnswerNextDialog([](QWidget &dialog) {
        Find<QRadioButton>(dialog, 1083)->setChecked(true);
        dynamic_cast<KZPropertyDialog &>(dialog).OnOK();
    });
    // Starts from 0, so that the 1 found afterwards can only come from the button pressed in the
    // dialog.
    protractor.GetProtractorData().direction = 0;
    protractor.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(protractor.GetProtractorData().direction, 1);
}

using KZArcEditorTest = PropertiesTest;

TEST_F(KZArcEditorTest, TheDialogShowsTheArcAndANewAngleMovesIt)
{
    // The clicks give a right angle, so the 45 typed below is a real change.
    auto arc = Clicked<KZFigArcC2P>({{0, 0}, {1000, 0}, {0, 1000}});
    arc->GetArcData().startSize = 8;
    AnswerNextDialog([](QWidget &dialog) {
        auto &arcDialog = dynamic_cast<KZPropArc &>(dialog);
        // The dialog works with half the stored size: 8 shows as 4, and OK doubles it back to 8.
        EXPECT_EQ(arcDialog.startSize, 4);
        EXPECT_EQ(Find<QLineEdit>(dialog, 1034)->text(), QStringLiteral("0"));
        EXPECT_TRUE(Find<QLineEdit>(dialog, 1034)->isEnabled());
        Find<QLineEdit>(dialog, 1031)->setText(QStringLiteral("45"));
        Find<QRadioButton>(dialog, 1029)->setChecked(true);
        arcDialog.OnOK();
    });
    arc->EditProperties(KZPoint(0, 0));
    EXPECT_EQ(arc->GetArcData().closeType, 1);
    EXPECT_EQ(arc->GetArcData().startSize, 8);
    // A small tolerance, as the angle is a floating-point measure of the moved arc.
    EXPECT_NEAR(arc->GetAngleMeasures().y, 45.0, 0.01);

    // The three-point arc keeps its start: its rotation is not offered.
    auto threePoint = Clicked<KZFigArc3P>({{0, 0}, {2000, 0}, {1000, 300}});
    // A copy and not a reference, so it keeps the old position for the comparison after the
    // dialog.
    const KZPoint before = threePoint->GetControlPoints().GetPoint(2);
    AnswerNextDialog([](QWidget &dialog) {
        EXPECT_FALSE(Find<QLineEdit>(dialog, 1034)->isEnabled());
        Find<QLineEdit>(dialog, 1031)->setText(QStringLiteral("10"));
        dynamic_cast<QDialog &>(dialog).reject();
    });
    threePoint->EditProperties(KZPoint(0, 0));
    EXPECT_EQ(threePoint->GetControlPoints().GetPoint(2), before);
}

} // namespace

namespace {

using KZProtractorEditorTest = PropertiesTest;

TEST_F(KZProtractorEditorTest, TheHalfProtractorHasNoDialogAndBeeps)
{
    KZFigProtractor protractor;
    // The count carries over from earlier tests, so the check is for one more beep than before.
    const int before = KZMessageBox::BeepCountForTesting();
    EXPECT_EQ(protractor.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), before + 1);
}

} // namespace
