/*
 * Checks the line's properties dialog by itself, then through the line figure that opens it. The
 * first tests fill the dialog's members, call Initialise so that the controls take them over,
 * change controls by numeric id, and see what OnOK or Set As Default passes to the members or the
 * preference store. The later ones let EditProperties open the dialog and answer it from a handler
 * registered beforehand. The dialog holds slider positions while figure and store hold scaled
 * values, so the same setting appears with two numbers: mark sizes differ by a factor of 2,
 * positions along the line by 50.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZFontControls.h"
#include "dialogs/properties/KZPropLine.h"
#include "figures/geometry/KZFigLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using kztest::PropertiesTest;

// googletest builds a new fixture for each test, so the dialog starts with its own defaults every
// time. Open leaves members it does not name alone, which lets a test set further ones first.
class KZPropLineTest : public PropertiesTest
{
protected:
    // A dialog filled as a line's editor fills it and initialised.
    void Open()
    {
        dialog.startMark = 2;
        dialog.midMark = 11;
        dialog.endMark = 18;
        dialog.startSize = 6;
        dialog.midSize = 3;
        dialog.endSize = 20;
        dialog.midPosition = 25;
        dialog.textPosition = 29;
        dialog.textOffset = -0.3;
        dialog.labelText = QStringLiteral("AB");
        dialog.textType = 1;
        dialog.decimalPlaces = 2;
        dialog.font.size = 388;
        dialog.font.logFont.weight = 700;
        dialog.font.colour = KZRGB(10, 20, 30);
        dialog.lineLength = 4321;
        // Runs after the assignments, since this is where the controls take their contents from
        // the members.
        dialog.Initialise();
    }
    template <typename Control> Control *Get(int id) { return Find<Control>(dialog, id); }

    KZPropLine dialog;
};

TEST_F(KZPropLineTest, MembersShowInTheirControlsAndComeBackOnOK)
{
    Open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Line Properties"));
    EXPECT_EQ(Get<QComboBox>(1001)->currentText(), QStringLiteral("Triangle Arrowhead"));
    EXPECT_EQ(Get<QComboBox>(1002)->currentText(), QStringLiteral("Double Slash"));
    EXPECT_EQ(Get<QComboBox>(1003)->currentText(), QStringLiteral("Arrow and bar"));
    EXPECT_EQ(Get<QComboBox>(1001)->count(), 19);
    EXPECT_EQ(Get<QSlider>(1004)->value(), 6);
    EXPECT_EQ(Get<QSlider>(1009)->value(), 29);
    // The offset slider: position = offset x 10, and never a unit lost to rounding.
    EXPECT_EQ(Get<QSlider>(1005)->value(), -3);
    EXPECT_EQ(Get<QSlider>(1005)->orientation(), Qt::Vertical);
    EXPECT_TRUE(Get<QRadioButton>(1024)->isChecked());
    // A point is about 35.28 size units, so 388 shows as 11 (11 x 35.28 is 388.1).
    EXPECT_EQ(Get<QComboBox>(KZFontControls::kSizeId)->currentText(), QStringLiteral("11"));
    // Weight 700 presses 1028, the bold button; 1027 is italic, as the read-back after OnOK shows.
    EXPECT_TRUE(Get<QPushButton>(1028)->isChecked());
    EXPECT_FALSE(Get<QPushButton>(1027)->isChecked());
    EXPECT_EQ(m_shell.KeyboardEnableCount(), 1);

    Get<QComboBox>(KZFontControls::kSizeId)->setEditText(QStringLiteral("10"));
    Get<QSlider>(1010)->setValue(8);
    Get<QPushButton>(1027)->setChecked(true);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.startMark, 2);
    EXPECT_EQ(dialog.endMark, 18);
    EXPECT_EQ(dialog.midSize, 8);
    EXPECT_DOUBLE_EQ(dialog.textOffset, -0.3);
    // 10 points come to 352.8 units, and the fraction is cut off, not rounded up to 353.
    EXPECT_EQ(dialog.font.size, 352);
    EXPECT_EQ(dialog.font.logFont.weight, 700);
    EXPECT_EQ(dialog.font.logFont.italic, 1);
    EXPECT_EQ(dialog.font.colour, KZRGB(10, 20, 30));
    EXPECT_EQ(dialog.textType, 1);
}

// An unknown mark does not survive OK: with no item selected the combo box reads back as 0, so the
// 40 is lost even when the user changes nothing.
TEST_F(KZPropLineTest, AMarkNoItemHoldsShowsNoSelectionAndComesBackAsNone)
{
    dialog.midMark = 40;
    dialog.Initialise();
    EXPECT_EQ(Get<QComboBox>(1002)->currentIndex(), -1);
    dialog.OnOK();
    EXPECT_EQ(dialog.midMark, 0);
}

// Button 1023 stands for kind 0 and 1024 for kind 1, so kind 2 checks neither. OnOK has to leave
// textType alone while no button is checked; falling back to 0 would turn the label into another
// kind. Once a button is checked, it decides.
TEST_F(KZPropLineTest, ALabelKindWithoutItsButtonSurvivesOK)
{
    dialog.textType = 2; // the fixed chemical text
    dialog.Initialise();
    EXPECT_FALSE(Get<QRadioButton>(1023)->isChecked());
    EXPECT_FALSE(Get<QRadioButton>(1024)->isChecked());
    dialog.OnOK();
    EXPECT_EQ(dialog.textType, 2);
    Get<QRadioButton>(1023)->setChecked(true);
    dialog.OnOK();
    EXPECT_EQ(dialog.textType, 0);
}

TEST_F(KZPropLineTest, SizeTextsThatAreNoSizeKeepThePreviousSize)
{
    Open();
    for (const char *text : {"", "abc", "0", "-4"}) {
        // Set back in each round, so that a size changed by one text cannot affect the check of
        // the next.
        dialog.font.size = 388;
        Get<QComboBox>(KZFontControls::kSizeId)->setEditText(QString::fromLatin1(text));
        dialog.OnOK();
        EXPECT_EQ(dialog.font.size, 388) << text;
    }
}

TEST_F(KZPropLineTest, DecimalPlacesOutsideTheRangeAreRefusedAndKeepTheDialogOpen)
{
    dialog.showMeasurement = true; // the box is enabled
    Open();
    // isVisible is true only for a widget that has been shown, so the check that the dialog stays
    // open needs this call.
    dialog.show();
    for (const char *text : {"7", "-1", "x"}) {
        m_messages.clear();
        Get<QLineEdit>(1178)->setText(QString::fromLatin1(text));
        dialog.OnOK();
        // ASSERT ends the test here when no message came, before m_messages[0] is read from an
        // empty list.
        ASSERT_EQ(m_messages.size(), 1) << text;
        EXPECT_EQ(m_messages[0], QString::fromLatin1(text) == QLatin1String("x")
                                     ? QStringLiteral("Enter an integer.")
                                     : QStringLiteral("Enter an integer between 0 and 6."));
        EXPECT_TRUE(dialog.isVisible()) << text;
        // The refused box gets the focus, which Qt does not give to a disabled widget; hence
        // showMeasurement is set before Open.
        EXPECT_EQ(dialog.focusWidget(), Get<QLineEdit>(1178)) << text;
    }
}

TEST_F(KZPropLineTest, SetAsDefaultWritesTheStoredFormAndSavesAtOnce)
{
    Open();
    Get<QCheckBox>(1006)->setChecked(true);
    Get<QCheckBox>(1073)->setChecked(true);
    Get<QCheckBox>(1007)->setChecked(true);
    Get<QLineEdit>(1178)->setText(QStringLiteral("3"));
    Get<QPushButton>(KZPropertyDialog::kSetAsDefaultId)->click();
    // Cancelling straight after the click shows that the button itself saved the values and that
    // closing the dialog is not what stores them.
    dialog.reject();

    LoadStore(); // what the file holds
    const QString s = QStringLiteral("Line");
    KZPreferenceStore &store = Store();
    // Positions are stored as a fraction of 50: 25 becomes 0.5, and the text position 29 becomes
    // 0.58 below.
    EXPECT_DOUBLE_EQ(store.GetDouble(s, QStringLiteral("Mid_Pos")), 0.5);
    // Sizes are stored at twice the slider position (3 gives 6, 6 gives 12, 20 gives 40), while
    // the mark numbers are stored unchanged.
    EXPECT_EQ(store.GetInt(s, QStringLiteral("Mid_Size")), 6);
    EXPECT_EQ(store.GetInt(s, QStringLiteral("Mid")), 11);
    EXPECT_EQ(store.GetInt(s, QStringLiteral("Start_Size")), 12);
    EXPECT_EQ(store.GetInt(s, QStringLiteral("Start")), 2);
    EXPECT_EQ(store.GetInt(s, QStringLiteral("Stop_Size")), 40);
    EXPECT_EQ(store.GetInt(s, QStringLiteral("Stop")), 18);
    EXPECT_EQ(store.GetString(s, QStringLiteral("Info")), QStringLiteral("AB"));
    EXPECT_DOUBLE_EQ(store.GetDouble(s, QStringLiteral("TextVertical")), -0.3);
    EXPECT_DOUBLE_EQ(store.GetDouble(s, QStringLiteral("TextHorizontal")), 0.58);
    EXPECT_EQ(store.GetFont(s, QStringLiteral("Font")).size, 388);
    EXPECT_EQ(store.GetFont(s, QStringLiteral("Font")).colour, KZRGB(10, 20, 30));
    EXPECT_TRUE(store.GetBool(s, QStringLiteral("ClearBackground")));
    EXPECT_TRUE(store.GetBool(s, QStringLiteral("ShowMeasurement")));
    EXPECT_TRUE(store.GetBool(s, QStringLiteral("WithUnits")));
    EXPECT_EQ(store.GetInt(s, QStringLiteral("DecimalPlaces")), 3);
}

TEST_F(KZPropLineTest, SetAsDefaultAfterARefusalWritesNothing)
{
    Open();
    Get<QLineEdit>(1021)->setText(QStringLiteral("changed"));
    Get<QLineEdit>(1178)->setText(QStringLiteral("9"));
    Get<QPushButton>(KZPropertyDialog::kSetAsDefaultId)->click();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Enter an integer between 0 and 6.")});
    LoadStore();
    EXPECT_EQ(Store().GetString(QStringLiteral("Line"), QStringLiteral("Info")), QString());
    // 2 is what an unwritten Stop reads as. The dialog held 18, so a partial write before the
    // refusal would show here.
    EXPECT_EQ(Store().GetInt(QStringLiteral("Line"), QStringLiteral("Stop")), 2);
}

TEST_F(KZPropLineTest, ShowMeasurementSwapsTheEnabledControlsAndThePreviewLabel)
{
    Open();
    EXPECT_TRUE(Get<QLineEdit>(1021)->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>(1073)->isEnabled());
    EXPECT_FALSE(Get<QLineEdit>(1178)->isEnabled());
    EXPECT_EQ(dialog.PreviewLabel(), QStringLiteral("AB"));

    Get<QCheckBox>(1006)->setChecked(true);
    EXPECT_FALSE(Get<QLineEdit>(1021)->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>(1073)->isEnabled());
    EXPECT_TRUE(Get<QLineEdit>(1178)->isEnabled());
    Get<QCheckBox>(1073)->setChecked(true);
    dialog.OnOK();
    // The length 4321 counts hundredths of a millimetre; with two decimal places and the units box
    // checked it replaces the text AB.
    EXPECT_EQ(dialog.PreviewLabel(), QStringLiteral("43.21mm"));

    Get<QCheckBox>(1006)->setChecked(false);
    EXPECT_TRUE(Get<QLineEdit>(1021)->isEnabled());
}

TEST_F(KZPropLineTest, PreviewDrawsTheSampleLineInTheCurrentColour)
{
    // Stored before Open, so that the colour is in place when the dialog is initialised.
    Store().SetColour(QStringLiteral("Current"), QStringLiteral("LineColor"), KZRGB(0, 0, 255));
    Open();
    QWidget *preview = Get<QWidget>(1012);
    preview->resize(470, 110);
    const QImage image = preview->grab().toImage();
    // The line runs across the middle, 20 pixels in from each side.
    int blue = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = image.height() / 2 - 2; y <= image.height() / 2 + 2; ++y) {
            const QColor c = image.pixelColor(x, y);
            // Blue has to lead both other channels by 60, which keeps the grey or white background
            // and faintly blended edge pixels out of the count.
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60) {
                ++blue;
                // One hit settles the column, so the total counts columns and not pixels, whatever
                // the line's thickness.
                break;
            }
        }
    }
    // 470 less 20 on each side leaves 430 columns, so the check tolerates up to 29 columns without
    // blue.
    EXPECT_GT(blue, 400);
    EXPECT_EQ(image.pixelColor(5, 5), dialog.palette().window().color());
}

// --- The line's editor ---------------------------------------------------------------------

class LineEditorTest : public PropertiesTest
{
protected:
    // The base fixture is set up first. Recalculate comes last, once the end points and the data
    // are in place.
    void SetUp() override
    {
        PropertiesTest::SetUp();
        line.GetControlPoints().GetPointRef(0) = KZPoint(0, 0);
        line.GetControlPoints().GetPointRef(1) = KZPoint(3000, 4000);
        KZEditDataLine &data = line.GetLineData();
        data.startMark = 3;
        data.startSize = 7;
        data.textHorizontal = 0.58;
        data.textVertical = -0.3;
        data.decimalPlaces = 1;
        line.Recalculate();
    }
    KZFigLine line;
};

TEST_F(LineEditorTest, OKWritesTheStoredUnitsBack)
{
    // Registered before EditProperties is called, because that call returns only when the dialog
    // has been answered.
    AnswerNextDialog([](QWidget &dialog) {
        auto &prop = dynamic_cast<KZPropLine &>(dialog);
        // The distance from (0, 0) to (3000, 4000) is 5000, a 3-4-5 triangle.
        EXPECT_DOUBLE_EQ(prop.lineLength, 5000.0);
        EXPECT_EQ(prop.startSize, 3);
        // 0.58 x 50 falls just under 29 in double arithmetic, so a conversion that truncates would
        // show 28.
        EXPECT_EQ(prop.textPosition, 29);
        Find<QSlider>(dialog, 1011)->setValue(15);
        prop.OnOK();
    });
    EXPECT_EQ(line.EditProperties(KZPoint(0, 0)), 0);
    const KZEditDataLine &data = line.GetLineData();
    EXPECT_EQ(data.startMark, 3);
    EXPECT_EQ(data.startSize, 6); // 7 shows at 3
    EXPECT_EQ(data.stopSize, 30);
    EXPECT_DOUBLE_EQ(data.textHorizontal, 0.58);
    EXPECT_DOUBLE_EQ(data.textVertical, -0.3);
}

TEST_F(LineEditorTest, CancelLeavesTheFigureAndSetAsDefaultSurvivesIt)
{
    AnswerNextDialog([](QWidget &dialog) {
        Find<QSlider>(dialog, 1004)->setValue(10);
        Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
        dynamic_cast<QDialog &>(dialog).reject();
    });
    line.EditProperties(KZPoint(0, 0));
    // The figure keeps its odd 7. Reading the slider back would have made it 20, or 6 had the
    // slider not been moved.
    EXPECT_EQ(line.GetLineData().startSize, 7);
    LoadStore();
    EXPECT_EQ(Store().GetInt(QStringLiteral("Line"), QStringLiteral("Start_Size")), 20);
}

} // namespace
