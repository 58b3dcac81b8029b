/*
 * Answers the edge and radius dialogs from code and checks what they leave in the figure. Each
 * test queues its answer before calling EditProperties, because the answer has to be waiting when
 * the modal dialog appears. Both tests accept changed values first and then reject a second
 * dialog.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropEdgeMark.h"
#include "dialogs/properties/KZPropRRect.h"
#include "figures/geometry/KZFigRectangle.h"
#include "figures/geometry/KZFigRoundRect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

using KZRectEditorsTest = PropertiesTest;

// Takes c0 and c2 as opposite corners and mixes their coordinates for the other two: (0, 0) and
// (4000, 2000) give (4000, 0) and (0, 2000).
void SetCorners(KZFigure &figure, const KZPoint &c0, const KZPoint &c2)
{
    KZControlPointArray &points = figure.GetControlPoints();
    points.GetPointRef(0) = c0;
    points.GetPointRef(1) = KZPoint(c2.x, c0.y);
    points.GetPointRef(2) = c2;
    points.GetPointRef(3) = KZPoint(c0.x, c2.y);
    figure.Recalculate();
}

TEST_F(KZRectEditorsTest, TheEdgeDialogEditsTheEdgeAtThePointAndCancelKeepsIt)
{
    KZFigRectangle box;
    SetCorners(box, KZPoint(0, 0), KZPoint(4000, 2000));
    box.GetRectData().sides[1] = {3, 16, false};
    AnswerNextDialog([](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rectangle Edge Properties"));
        // The slider shows half the stored number: 16 appears as 8, and the 20 set below is stored
        // as 40.
        EXPECT_EQ(Find<QSlider>(dialog, 1010)->value(), 8);
        auto *mark = Find<QComboBox>(dialog, 1002);
        mark->setCurrentIndex(mark->findData(11));
        Find<QSlider>(dialog, 1010)->setValue(20);
        Find<QCheckBox>(dialog, 1006)->setChecked(true);
        dynamic_cast<KZPropRect &>(dialog).OnOK();
    });
    // The point is the middle of the side from point 1 to point 2, so entry 1 changes and entry 0
    // keeps its values.
    box.EditProperties(KZPoint(4000, 1000));
    EXPECT_EQ(box.GetRectData().sides[1], (KZEditDataSideMark{11, 40, true}));
    EXPECT_EQ(box.GetRectData().sides[0], (KZEditDataSideMark{0, 12, false}));

    AnswerNextDialog([](QWidget &dialog) {
        Find<QSlider>(dialog, 1010)->setValue(2);
        dynamic_cast<QDialog &>(dialog).reject();
    });
    box.EditProperties(KZPoint(4000, 1000));
    EXPECT_EQ(box.GetRectData().sides[1], (KZEditDataSideMark{11, 40, true}));
}

TEST_F(KZRectEditorsTest, TheRadiusDialogSetsTheRadiusAndPutsTheHandleOnSideOne)
{
    KZFigRoundRect round;
    SetCorners(round, KZPoint(1000, 1000), KZPoint(3000, 5000));
    AnswerNextDialog([](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rounded Rectangle Properties"));
        EXPECT_EQ(Find<QLineEdit>(dialog, 1027)->text(), QStringLiteral("10mm"));
        // A number without a unit is read as millimetres here, so 15 becomes 1500 units.
        Find<QLineEdit>(dialog, 1027)->setText(QStringLiteral("15"));
        dynamic_cast<KZPropRRect &>(dialog).OnOK();
    });
    round.EditProperties(KZPoint(0, 0));
    // Not limited here: the drawing limits what it shows.
    EXPECT_EQ(round.GetRoundRectData().cornerRadius, 1500);
    // The handle lies on the top side, one radius from the left corner: 1000 + 1500 = 2500.
    EXPECT_EQ(round.GetControlPoints().GetPoint(4), KZPoint(2500, 1000));

    // Cancel still puts the handle back at the radius.
    round.GetControlPoints().GetPointRef(4) = KZPoint(9000, 9000);
    AnswerNextDialog([](QWidget &dialog) { dynamic_cast<QDialog &>(dialog).reject(); });
    round.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(round.GetRoundRectData().cornerRadius, 1500);
    EXPECT_EQ(round.GetControlPoints().GetPoint(4), KZPoint(2500, 1000));
}

} // namespace
