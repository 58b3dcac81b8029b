/*
 * Checks the normal distribution dialog alone and as opened by the curve figure. The dialog takes
 * Low and High as numbers, keeps the axis texts unevaluated and holds the shading as one choice of
 * three. Store and figure hold that choice as two flags, shade and inverse, so the tests follow
 * the conversion in both directions. Putting the two bounds in order is left to the figure, which
 * does it after OK.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZFontControls.h"
#include "dialogs/properties/KZPropNormDist.h"
#include "figures/annotation/KZFigNorm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using kztest::PropertiesTest;

// Open fills only some of the members; the axis options it leaves out, such as showyAxis, keep the
// dialog's defaults, and the first test relies on them being off.
class KZPropNormDistTest : public PropertiesTest
{
protected:
    void Open(int shading)
    {
        dialog.low = -1.5;
        dialog.high = 2;
        dialog.shading = shading;
        dialog.showxAxis = true;
        dialog.showyScale = true;
        dialog.xMinimum = QStringLiteral("-3");
        dialog.yMajor = QStringLiteral("0.1");
        dialog.Initialise();
    }

    KZPropNormDist dialog;
};

TEST_F(KZPropNormDistTest, ControlsShowTheMembersAndOkReadsThemBack)
{
    Open(KZPropNormDist::kShaded);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Normal Distribution Properties"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1103)->text(), QStringLiteral("-1.5"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1022)->text(), QStringLiteral("2"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1082)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1102)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1100)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1101)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, 20071)->text(), QStringLiteral("-3"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 20102)->text(), QStringLiteral("0.1"));
    ASSERT_NE(Find<QWidget>(dialog, KZFontControls::kFaceId), nullptr);

    // High below Low is the dialog's to accept; texts stay as typed.
    Find<QLineEdit>(dialog, 1022)->setText(QStringLiteral(" -2.5 "));
    Find<QRadioButton>(dialog, 1083)->click();
    Find<QCheckBox>(dialog, 1105)->click();
    // An axis limit is kept as text, so an expression such as pi/6 passes through OK without being
    // worked out.
    Find<QLineEdit>(dialog, 20092)->setText(QStringLiteral("pi/6"));
    dialog.OnOK();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(dialog.high, -2.5);
    EXPECT_EQ(dialog.shading, KZPropNormDist::kShadedInverse);
    EXPECT_TRUE(dialog.showyAxis);
    EXPECT_EQ(dialog.yMaximum, QStringLiteral("pi/6"));
}

TEST_F(KZPropNormDistTest, ABoundThatIsNoNumberKeepsTheDialogOpen)
{
    Open(KZPropNormDist::kNoShading);
    // Covers empty text, a word and an exponent without digits. Qt's own conversion to double
    // accepts inf and nan, so these two have to be turned down separately.
    for (const char *text : {"", "one", "1e", "inf", "nan"}) {
        m_messages.clear();
        Find<QLineEdit>(dialog, 1103)->setText(QString::fromLatin1(text));
        dialog.OnOK();
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("Enter a number.")}) << text;
        // A refused bound must not reach the member, which still holds the value from Open.
        EXPECT_EQ(dialog.low, -1.5) << text;
    }
}

TEST_F(KZPropNormDistTest, SetAsDefaultWritesTheShadingFlagsButNotTheBounds)
{
    const QString s = QStringLiteral("NormDist");
    // Inverse shading sets both flags, since it is a kind of shading; shade alone means the plain
    // kind. The fourth combination, inverse without shade, is never expected from the dialog.
    const struct
    {
        int shading;
        bool shade;
        bool inverse;
    } rows[] = {{KZPropNormDist::kNoShading, false, false},
                {KZPropNormDist::kShaded, true, false},
                {KZPropNormDist::kShadedInverse, true, true}};
    for (const auto &row : rows) {
        // A new dialog for each row, so that each choice goes through Initialise and its radio
        // button and not straight from the member to the store.
        KZPropNormDist shown;
        shown.shading = row.shading;
        shown.showxAxis = true;
        shown.xMinimum = QStringLiteral("-3");
        shown.yMajor = QStringLiteral("0.1");
        shown.Initialise();
        Find<QPushButton>(shown, KZPropertyDialog::kSetAsDefaultId)->click();
        LoadStore();
        EXPECT_EQ(Store().GetBool(s, QStringLiteral("Shade")), row.shade) << row.shading;
        EXPECT_EQ(Store().GetBool(s, QStringLiteral("Inverse")), row.inverse) << row.shading;
    }
    // These checks read the store as the last row left it; the axis values are the same in each
    // row.
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("ShowxAxis")));
    EXPECT_FALSE(Store().GetBool(s, QStringLiteral("ShowxScale")));
    EXPECT_EQ(Store().GetString(s, QStringLiteral("xMinShowS")), QStringLiteral("-3"));
    EXPECT_EQ(Store().GetString(s, QStringLiteral("yMajorS")), QStringLiteral("0.1"));
    // The bounds belong to the single curve, so Low reads back empty although the other settings
    // were saved.
    EXPECT_EQ(Store().GetString(s, QStringLiteral("Low")), QString());
}

TEST_F(KZPropNormDistTest, CurveTakesTheValuesInOrderAndItsTemplateFollows)
{
    KZFigNorm curve;
    // A reference into the figure, so the checks after each EditProperties call see the current
    // values without fetching them again.
    KZEditDataNorm &data = curve.GetNormData();
    AnswerNextDialog([](QWidget &shown) {
        // A new curve opens with plain shading chosen and 4 as the upper limit of x.
        EXPECT_TRUE(Find<QRadioButton>(shown, 1082)->isChecked());
        EXPECT_EQ(Find<QLineEdit>(shown, 20069)->text(), QStringLiteral("4"));
        // Typed the wrong way round on purpose: Low 1.5 and High -0.5 must arrive in the figure as
        // -0.5 and 1.5.
        Find<QLineEdit>(shown, 1103)->setText(QStringLiteral("1.5"));
        Find<QLineEdit>(shown, 1022)->setText(QStringLiteral("-0.5"));
        Find<QRadioButton>(shown, 1083)->click();
        Find<QLineEdit>(shown, 20069)->setText(QStringLiteral("3"));
        dynamic_cast<KZPropNormDist &>(shown).OnOK();
    });
    EXPECT_EQ(curve.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(data.low, -0.5);
    EXPECT_EQ(data.high, 1.5);
    EXPECT_TRUE(data.shade);
    EXPECT_TRUE(data.inverse);
    // The type text is derived from the shading, so it has to change together with the flags; it
    // goes back to NormDist once shading is switched off at the end.
    EXPECT_EQ(curve.GetTypeText(), QStringLiteral("NormDistInverse"));
    EXPECT_EQ(curve.GetAxesOptions().xMaxShowS.GetValue(), QStringLiteral("3"));

    // The second round changes the shading and a bound and then cancels; neither may reach the
    // figure.
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_TRUE(Find<QRadioButton>(shown, 1083)->isChecked());
        Find<QRadioButton>(shown, 1104)->click();
        Find<QLineEdit>(shown, 1103)->setText(QStringLiteral("0"));
        dynamic_cast<QDialog &>(shown).reject();
    });
    curve.EditProperties(KZPoint(0, 0));
    EXPECT_TRUE(data.shade);
    EXPECT_EQ(data.low, -0.5);

    AnswerNextDialog([](QWidget &shown) {
        Find<QRadioButton>(shown, 1104)->click();
        dynamic_cast<KZPropNormDist &>(shown).OnOK();
    });
    curve.EditProperties(KZPoint(0, 0));
    // Choosing no shading has to clear both flags. If inverse stayed set, the figure would hold
    // the combination that stands for none of the three choices.
    EXPECT_FALSE(data.shade);
    EXPECT_FALSE(data.inverse);
    EXPECT_EQ(curve.GetTypeText(), QStringLiteral("NormDist"));
}

} // namespace
