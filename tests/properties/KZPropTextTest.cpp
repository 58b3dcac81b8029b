/*
 * Drives the text box's property dialog through its controls and checks both directions: what they
 * show from a figure's record, and what OK or Cancel leaves in it. The editing tests hand their
 * answer to AnswerNextDialog before they call EditProperties, since the answer has to be in place
 * when the dialog opens. The record carries a plain font and a maths font, and the mode decides
 * which one the font controls work on. Defaults go to the store in plain mode and to the shared
 * maths options in maths mode.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZFontControls.h"
#include "core/KZLengthValue.h"
#include "dialogs/properties/KZPropText.h"
#include "figures/annotation/KZFigText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using kztest::PropertiesTest;

class KZPropTextTest : public PropertiesTest
{
protected:
    KZPropTextTest()
    {
        // The line break is stored as CR LF while the edit control works with a bare LF. Lengths
        // are in hundredths of a millimetre, so a margin of 250 is 2.5 mm.
        KZEditDataText &data = box.GetTextData();
        data.text = QStringLiteral("first\r\nsecond");
        data.font.logFont.faceName = QStringLiteral("Arial");
        data.margin = 250;
        KZLogFont maths;
        maths.logFont.faceName = QStringLiteral("Times New Roman");
        maths.size = 494; // 14 pt
        data.options.Font.SetValue(maths);
        // The two flags differ, so a dialog that mixed up the bold and italic buttons would be
        // noticed.
        data.options.VariablesBold.SetValue(true);
        data.options.VariablesItalic.SetValue(false);
    }

    void TearDown() override
    {
        // The maths defaults outlive a single test, so without this the font set as default in the
        // last test would carry over into the next one.
        ResetDefaultMathsOptions();
        PropertiesTest::TearDown();
    }

    static QString Face(QWidget &shown)
    {
        return Find<QFontComboBox>(shown, KZFontControls::kFaceId)->currentText();
    }

    KZFigText box;
};

TEST_F(KZPropTextTest, APlainBoxShowsItsTextMarginInTheUnitAndItsOwnFont)
{
    Store().SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"), kzLengthMillimetre);
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Text Properties"));
        EXPECT_EQ(Find<QPlainTextEdit>(shown, 1046)->toPlainText(),
                  QStringLiteral("first\nsecond"));
        EXPECT_TRUE(Find<QRadioButton>(shown, 1023)->isChecked());
        EXPECT_TRUE(Find<QRadioButton>(shown, 1051)->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(shown, 1055)->isEnabled());
        EXPECT_EQ(Find<QLineEdit>(shown, 1021)->text(), QStringLiteral("2.5mm"));
        EXPECT_EQ(Face(shown), QStringLiteral("Arial"));
        Find<QRadioButton>(shown, 1053)->click();
        Find<QPlainTextEdit>(shown, 1046)->setPlainText(QStringLiteral("one\ntwo"));
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    EXPECT_EQ(box.EditProperties(KZPoint(0, 0)), 0);
    // A reference into the figure, so the check after the second dialog reads the current record
    // and not a copy from before it.
    const KZEditDataText &data = box.GetTextData();
    EXPECT_EQ(data.text, QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(data.justify, 2);
    EXPECT_EQ(data.margin, 250);
    EXPECT_EQ(data.mode, 0);

    AnswerNextDialog([](QWidget &shown) {
        Find<QPlainTextEdit>(shown, 1046)->setPlainText(QStringLiteral("dropped"));
        dynamic_cast<QDialog &>(shown).reject();
    });
    box.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(data.text, QStringLiteral("one\r\ntwo"));
}

TEST_F(KZPropTextTest, AMathsBoxShowsEquationWithoutRotatableAndEditsTheMathsFont)
{
    box.GetTextData().mode = 1;
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_TRUE(Find<QRadioButton>(shown, 1024)->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(shown, 1055)->isEnabled());
        EXPECT_EQ(Face(shown), QStringLiteral("Times New Roman"));
        // At the start "B" and "i" are the variables' flags.
        EXPECT_TRUE(Find<QPushButton>(shown, KZFontControls::kBoldId)->isChecked());
        EXPECT_FALSE(Find<QPushButton>(shown, KZFontControls::kItalicId)->isChecked());
        Find<QPushButton>(shown, KZFontControls::kItalicId)->click();
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    box.EditProperties(KZPoint(0, 0));
    const KZEditDataText &data = box.GetTextData();
    const KZLogFont &maths = data.options.Font.GetValue();
    // The button states land in two places, the weight and slant of the maths font and the
    // variables' flags, and the two must agree.
    EXPECT_EQ(maths.logFont.weight, FW_BOLD);
    EXPECT_NE(maths.logFont.italic, 0);
    EXPECT_TRUE(data.options.VariablesItalic.GetValue());
    EXPECT_TRUE(data.options.VariablesBold.GetValue());
    // The size goes through a control that shows points, and one point is about 35.3 units, so 18
    // allows for rounding by half a point.
    EXPECT_NEAR(maths.size, 494, 18);
    // The plain font is left alone.
    EXPECT_EQ(data.font.logFont.faceName, QStringLiteral("Arial"));
}

TEST_F(KZPropTextTest, SwitchingTheModeKeepsWhatWasTyped)
{
    AnswerNextDialog([](QWidget &shown) {
        Find<QPlainTextEdit>(shown, 1046)->setPlainText(QStringLiteral("x^2"));
        Find<QLineEdit>(shown, 1021)->setText(QStringLiteral("1mm"));
        // Changing the mode swaps the font controls over to the other font and disables 1055, but
        // must not reload the text and margin from the record, which still holds the old values
        // until OK.
        Find<QRadioButton>(shown, 1024)->click();
        EXPECT_FALSE(Find<QCheckBox>(shown, 1055)->isEnabled());
        EXPECT_EQ(Face(shown), QStringLiteral("Times New Roman"));
        EXPECT_EQ(Find<QPlainTextEdit>(shown, 1046)->toPlainText(), QStringLiteral("x^2"));
        EXPECT_EQ(Find<QLineEdit>(shown, 1021)->text(), QStringLiteral("1mm"));
        Find<QRadioButton>(shown, 1023)->click();
        EXPECT_EQ(Face(shown), QStringLiteral("Arial"));
        // Ending on the maths mode makes the stored mode differ from the plain one the box began
        // with.
        Find<QRadioButton>(shown, 1024)->click();
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    box.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(box.GetTextData().text, QStringLiteral("x^2"));
    EXPECT_EQ(box.GetTextData().margin, 100);
    EXPECT_EQ(box.GetTextData().mode, 1);
}

TEST_F(KZPropTextTest, SetAsDefaultStoresThePlainDefaultsOrOnlyTheMathsFace)
{
    KZPropText plain;
    plain.mode = 0;
    plain.justify = 1;
    plain.verticalJustify = 2;
    plain.font.size = 600;
    // 5 mm would be 500 units, yet the Margin expected in the store is 100, so the typed margin is
    // not what becomes the default.
    plain.marginText = QStringLiteral("5mm");
    plain.Initialise();
    Find<QPushButton>(plain, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    const QString s = QStringLiteral("Text");
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Justify")), 1);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("VertJustify")), 2);
    EXPECT_NEAR(Store().GetFont(s, QStringLiteral("Font")).size, 600, 18);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Margin")), 100);

    KZPropText maths;
    maths.mode = 1;
    maths.justify = 0;
    maths.options.CopyFrom(box.GetTextData().options);
    maths.Initialise();
    // Bold has to be on before the press, or the normal weight expected below would prove nothing
    // about the flag being left out.
    ASSERT_TRUE(Find<QPushButton>(maths, KZFontControls::kBoldId)->isChecked());
    Find<QPushButton>(maths, KZPropertyDialog::kSetAsDefaultId)->click();
    const KZLogFont &stored = DefaultMathsOptions().Font.GetValue();
    EXPECT_EQ(stored.logFont.faceName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(stored.logFont.weight, FW_NORMAL);
    EXPECT_NEAR(stored.size, 494, 18);
}

} // namespace
