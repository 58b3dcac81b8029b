/*
 * Checks how a labelled point and its dialog exchange label, mark and size, including what happens
 * to the label's control point. Two tests edit the fixture's figure through EditProperties, with a
 * handler that plays the user; the third fills a dialog directly and presses the set-as-default
 * button. The slider works in quarters of the stored size, so sizes are divided by four on the way
 * in and multiplied by four on the way out.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZFontControls.h"
#include "dialogs/properties/KZPropAnnotatedPoint.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

class KZPropAnnotatedPointTest : public PropertiesTest
{
protected:
    KZPropAnnotatedPointTest()
    {
        // The label is given before control point 1 is written, since a point without a label has
        // only one control point.
        point.GiveLabel(QStringLiteral("C"));
        point.GetPointData().size = 35;
        point.GetPointData().centreMark = 2;
        point.GetControlPoints().GetPointRef(0) = KZPoint(1000, 1000);
        point.GetControlPoints().GetPointRef(1) = KZPoint(1500, 1200);
    }
    KZFigAnnotatedPoint point;
};

TEST_F(KZPropAnnotatedPointTest, TheDialogShowsThePointAndOkStoresFourTimesTheSlider)
{
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Labelled Point Properties"));
        EXPECT_EQ(Find<QLineEdit>(shown, 1021)->text(), QStringLiteral("C"));
        auto *size = Find<QSlider>(shown, 1010);
        // 35 / 4 is 8.75, and the fraction is dropped rather than rounded up to 9.
        EXPECT_EQ(size->value(), 8);
        EXPECT_EQ(size->minimum(), 2);
        EXPECT_EQ(size->maximum(), 20);
        auto *mark = Find<QComboBox>(shown, 1025);
        EXPECT_EQ(mark->currentData().toInt(), 2);
        mark->setCurrentIndex(mark->findData(4));
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    EXPECT_EQ(point.EditProperties(KZPoint(0, 0)), 0);
    // Confirmed with its size unchanged, 35 comes back as 32.
    EXPECT_EQ(point.GetPointData().size, 32);
    EXPECT_EQ(point.GetPointData().centreMark, 4);
    EXPECT_EQ(point.GetLabel(), QStringLiteral("C"));
    EXPECT_EQ(point.GetPointCount(), 2);

    AnswerNextDialog([](QWidget &shown) {
        Find<QLineEdit>(shown, 1021)->setText(QStringLiteral("zz"));
        dynamic_cast<QDialog &>(shown).reject();
    });
    point.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(point.GetLabel(), QStringLiteral("C"));
}

TEST_F(KZPropAnnotatedPointTest, ClearingTheLabelHidesItAndANewLabelComesBackBesideThePoint)
{
    // Builds a handler that types the text and confirms. The inner lambda copies only the pointer,
    // which stays valid because the callers pass string literals.
    const auto setLabel = [](const char *text) {
        return [text](QWidget &shown) {
            Find<QLineEdit>(shown, 1021)->setText(QString::fromLatin1(text));
            dynamic_cast<KZPropertyDialog &>(shown).OnOK();
        };
    };
    // Confirming an empty label removes the second control point and leaves the point itself.
    AnswerNextDialog(setLabel(""));
    point.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(point.GetPointCount(), 1);
    AnswerNextDialog(setLabel("D"));
    point.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(point.GetPointCount(), 2);
    // The new label sits 300 units from the point at (1000, 1000) in both directions; the old
    // label position (1500, 1200) is not restored.
    EXPECT_EQ(point.GetControlPoints().GetPoint(1), KZPoint(1300, 1300));
}

TEST_F(KZPropAnnotatedPointTest, SetAsDefaultWritesMarkSizeAndFontButNotTheLabel)
{
    KZPropAnnotatedPoint dialog;
    dialog.centreMark = 5;
    dialog.sizePosition = 10;
    dialog.labelText = QStringLiteral("Q");
    dialog.font.size = 600;
    dialog.Initialise();
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    const QString s = QStringLiteral("AnnotatedPoint");
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Centre")), 5);
    // Slider position 10 is stored as 10 * 4 = 40.
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Size")), 40);
    // The size goes through the whole points the font controls show.
    EXPECT_NEAR(Store().GetFont(s, QStringLiteral("Font")).size, 600, 18);
    // The dialog held Q, yet the store still answers A.
    EXPECT_EQ(Store().GetString(s, QStringLiteral("Text")), QStringLiteral("A"));
}

} // namespace
