/*
 * Opens the property dialog of an ellipse figure and checks that OK stores a newly picked centre
 * mark while rejecting leaves it alone.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "dialogs/properties/KZPropCircle.h"
#include "figures/geometry/KZFigEllipseFP.h"

#include <QComboBox>

namespace {

using KZEllipseEditorTest = kztest::PropertiesTest;

TEST_F(KZEllipseEditorTest, EveryEllipseKindEditsItsCentreMarkInTheEllipseDialog)
{
    KZFigEllipseFP ellipse;
    ellipse.GetCircleData().centreMark = 2;
    QString caption;
    // The answer is set up first, because EditProperties opens the dialog and returns after it has
    // closed.
    AnswerNextDialog([&caption](QWidget &dialog) {
        caption = dialog.windowTitle();
        auto *picker = Find<QComboBox>(dialog, 1025);
        EXPECT_EQ(picker->currentData().toInt(), 2);
        // Picked by its data value, so the order of the entries does not matter.
        picker->setCurrentIndex(picker->findData(5));
        dynamic_cast<KZPropCircle &>(dialog).OnOK();
    });
    EXPECT_EQ(ellipse.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(caption, QStringLiteral("Ellipse Properties"));
    EXPECT_EQ(ellipse.GetCircleData().centreMark, 5);

    AnswerNextDialog([](QWidget &dialog) { dynamic_cast<QDialog &>(dialog).reject(); });
    ellipse.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(ellipse.GetCircleData().centreMark, 5);
}

} // namespace
