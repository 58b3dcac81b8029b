/*
 * Covers the dialogs for Venn diagrams of two and three circles, and the figures that open them.
 * The regions have a text box and a shading box each, found by number and bound to one member of
 * the dialog. These boxes are placed over the circles of the picture, so their positions carry
 * meaning and are tested too. The editing test goes one step further and follows the values
 * between the dialog and the figure's record, which changes on OK and not on Cancel.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZFontControls.h"
#include "dialogs/properties/KZPropVenn.h"
#include "figures/annotation/KZFigVenn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

using kztest::PropertiesTest;

class KZPropVennTest : public PropertiesTest
{
protected:
    struct Circle
    {
        double cx;
        double cy;
        double r;
    };

    // Which of the circles the centre of the box lies in, in the picture's pixels.
    template <typename Dialog>
    static std::vector<bool> Membership(Dialog &dialog, int id, const std::vector<Circle> &circles)
    {
        // Converted to QRectF because the centre of a QRect is rounded to whole pixels. The box's
        // position is used without an offset, so the circles must be given in the coordinates of
        // the box's parent.
        const QPointF c = QRectF(Find<QWidget>(dialog, id)->geometry()).center();
        std::vector<bool> inside;
        // A centre exactly on the circumference counts as outside.
        for (const Circle &circle : circles)
            inside.push_back(std::hypot(c.x() - circle.cx, c.y() - circle.cy) < circle.r);
        return inside;
    }
};

TEST_F(KZPropVennTest, TwoSetDialogShowsTheMembersAndOkReadsThemBack)
{
    KZPropVenn2 dialog;
    dialog.nameA = QStringLiteral("Even");
    dialog.textAAndB = QStringLiteral("6");
    dialog.universalLabel = QStringLiteral("U");
    dialog.shadeAAndB = 1;
    dialog.font.size = 400;
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Two Circle Venn Properties"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1007)->text(), QStringLiteral("Even"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1024)->text(), QStringLiteral("6"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1030)->text(), QStringLiteral("U"));
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1085)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1087)->isChecked());
    EXPECT_NE(Find<QPushButton>(dialog, 1029), nullptr);
    EXPECT_NE(Find<QPushButton>(dialog, 1028), nullptr);

    // Only some controls are touched; the name left alone must come back unchanged as well.
    Find<QLineEdit>(dialog, 1008)->setText(QStringLiteral("Square"));
    Find<QLineEdit>(dialog, 1027)->setText(QStringLiteral("7"));
    Find<QCheckBox>(dialog, 1085)->setChecked(false);
    Find<QCheckBox>(dialog, 1087)->setChecked(true);
    dialog.OnOK();
    EXPECT_EQ(dialog.nameA, QStringLiteral("Even"));
    EXPECT_EQ(dialog.nameB, QStringLiteral("Square"));
    EXPECT_EQ(dialog.textOutside, QStringLiteral("7"));
    EXPECT_EQ(dialog.shadeAAndB, 0);
    EXPECT_EQ(dialog.shadeOutside, 1);
    // 400 shows as 11 points and comes back as 11 whole points.
    EXPECT_EQ(dialog.font.size, 388);
}

TEST_F(KZPropVennTest, ThreeSetDialogBindsEveryRegionById)
{
    KZPropVenn3 dialog;
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Three Circle Venn Properties"));
    // The tables point into the dialog, so after OnOK they read the fresh values. The dialog must
    // outlive them.
    const std::pair<int, QString *> texts[] = {
        {1007, &dialog.nameA},          {1008, &dialog.nameB},         {1009, &dialog.nameC},
        {1093, &dialog.textAOnly},      {1094, &dialog.textAAndBOnly}, {1095, &dialog.textBOnly},
        {1097, &dialog.textAAndBAndC},  {1010, &dialog.textAAndCOnly}, {1012, &dialog.textBAndCOnly},
        {1098, &dialog.textCOnly},      {1092, &dialog.textOutside},   {1024, &dialog.tipTextAAndB},
        {1011, &dialog.tipTextAAndC},   {1013, &dialog.tipTextBAndC},  {1030, &dialog.universalLabel},
    };
    const std::pair<int, int *> shades[] = {
        {1088, &dialog.shadeAOnly},     {1089, &dialog.shadeAAndBOnly}, {1090, &dialog.shadeBOnly},
        {1099, &dialog.shadeAAndBAndC}, {1100, &dialog.shadeAAndCOnly}, {1101, &dialog.shadeBAndCOnly},
        {1096, &dialog.shadeCOnly},     {1091, &dialog.shadeOutside},
    };
    // Each box gets its own number as text, so two swapped bindings would show up as the wrong
    // number.
    for (const auto &[id, member] : texts)
        Find<QLineEdit>(dialog, id)->setText(QString::number(id));
    for (const auto &[id, member] : shades)
        Find<QCheckBox>(dialog, id)->setChecked(true);
    dialog.OnOK();
    for (const auto &[id, member] : texts)
        EXPECT_EQ(*member, QString::number(id)) << id;
    for (const auto &[id, member] : shades)
        EXPECT_EQ(*member, 1) << id;
}

TEST_F(KZPropVennTest, RegionBoxesSitInTheirRegionsOfThePicture)
{
    KZPropVenn2 two;
    two.Initialise();
    // The centres are 100 apart with a radius of 83.5, so the overlap runs from x = 143 to x = 210
    // on the centre line, and the boxes for the shared region have to be centred inside it.
    const std::vector<Circle> twoCircles{{126.5, 126.5, 83.5}, {226.5, 126.5, 83.5}};
    // Each region appears twice, once for its text box and once for its shading box; the flags say
    // which circles contain the centre.
    const std::pair<int, std::vector<bool>> twoBoxes[] = {
        {1023, {true, false}}, {1084, {true, false}},  {1024, {true, true}},
        {1085, {true, true}},  {1025, {false, true}},  {1086, {false, true}},
        {1027, {false, false}}, {1087, {false, false}},
    };
    for (const auto &[id, expected] : twoBoxes)
        EXPECT_EQ(Membership(two, id, twoCircles), expected) << id;

    KZPropVenn3 three;
    three.Initialise();
    // The third centre lies about 100 from both others (50 across, 87 down), so all three overlap
    // around (176.5, 162), some 58 from each centre.
    const std::vector<Circle> threeCircles{
        {126.5, 133, 83.5}, {226.5, 133, 83.5}, {176.5, 220, 83.5}};
    const std::pair<int, std::vector<bool>> threeBoxes[] = {
        {1093, {true, false, false}}, {1088, {true, false, false}},
        {1095, {false, true, false}}, {1090, {false, true, false}},
        {1098, {false, false, true}}, {1096, {false, false, true}},
        {1094, {true, true, false}},  {1089, {true, true, false}},
        {1010, {true, false, true}},  {1100, {true, false, true}},
        {1012, {false, true, true}},  {1101, {false, true, true}},
        {1097, {true, true, true}},   {1099, {true, true, true}},
        {1092, {false, false, false}}, {1091, {false, false, false}},
    };
    for (const auto &[id, expected] : threeBoxes)
        EXPECT_EQ(Membership(three, id, threeCircles), expected) << id;

    // The places do not follow the dialog's font.
    const QRect before = Find<QWidget>(three, 1097)->geometry();
    // QWidget is named explicitly because the dialog's own member font hides the function of that
    // name.
    QFont large = three.QWidget::font();
    // Large enough that a layout scaled by the font would visibly move or resize the box.
    large.setPointSize(24);
    three.setFont(large);
    EXPECT_EQ(Find<QWidget>(three, 1097)->geometry(), before);
}

TEST_F(KZPropVennTest, SetAsDefaultStoresTheFontAsTheControlsShowIt)
{
    KZPropVenn3 dialog;
    dialog.font.size = 600;
    dialog.Initialise();
    // The typed 20 must win over the member's 600: 20 x 35.28 = 705.6 units, expected as 706
    // within one.
    Find<QComboBox>(dialog, KZFontControls::kSizeId)->setEditText(QStringLiteral("20"));
    Find<QPushButton>(dialog, KZPropertyDialog::kSetAsDefaultId)->click();
    LoadStore();
    EXPECT_NEAR(Store().GetFont(QStringLiteral("Venn"), QStringLiteral("Font")).size, 706, 1);
}

TEST_F(KZPropVennTest, EditingADiagramShowsItsRecordAndOkStoresEveryFieldBack)
{
    KZFigVenn3 venn;
    using R = KZEditDataVenn3;
    // A reference to the figure's own record, filled before the dialog opens and read again after
    // OK.
    R &data = venn.GetVennData();
    data.texts[R::kLabelC] = QStringLiteral("C");
    data.texts[R::kTipTextAAndB] = QStringLiteral("tip");
    data.shade[R::kShadeCOnly] = true;
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(Find<QLineEdit>(shown, 1009)->text(), QStringLiteral("C"));
        EXPECT_EQ(Find<QLineEdit>(shown, 1024)->text(), QStringLiteral("tip"));
        EXPECT_TRUE(Find<QCheckBox>(shown, 1096)->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(shown, 1099)->isChecked());
        Find<QLineEdit>(shown, 1097)->setText(QStringLiteral("all"));
        Find<QLineEdit>(shown, 1007)->setText(QStringLiteral("A"));
        // One region is shaded and the other cleared, so a tick is checked in both directions.
        Find<QCheckBox>(shown, 1099)->setChecked(true);
        Find<QCheckBox>(shown, 1096)->setChecked(false);
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    EXPECT_EQ(venn.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_EQ(data.texts[R::kTextAAndBAndC], QStringLiteral("all"));
    EXPECT_EQ(data.texts[R::kLabelA], QStringLiteral("A"));
    EXPECT_EQ(data.texts[R::kLabelC], QStringLiteral("C"));
    EXPECT_TRUE(data.shade[R::kShadeAAndBAndC]);
    EXPECT_FALSE(data.shade[R::kShadeCOnly]);

    // The same edits are made twice, first cancelled and then accepted, which shows that OK alone
    // decides whether they reach the record.
    KZFigVenn2 two;
    AnswerNextDialog([](QWidget &shown) {
        Find<QLineEdit>(shown, 1030)->setText(QStringLiteral("U"));
        Find<QCheckBox>(shown, 1085)->setChecked(true);
        dynamic_cast<QDialog &>(shown).reject();
    });
    two.EditProperties(KZPoint(0, 0));
    EXPECT_TRUE(two.GetVennData().texts[KZEditDataVenn2::kUniversalLabel].isEmpty());
    EXPECT_FALSE(two.GetVennData().shade[KZEditDataVenn2::kShadeAAndB]);
    AnswerNextDialog([](QWidget &shown) {
        Find<QLineEdit>(shown, 1030)->setText(QStringLiteral("U"));
        Find<QCheckBox>(shown, 1085)->setChecked(true);
        dynamic_cast<KZPropertyDialog &>(shown).OnOK();
    });
    two.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(two.GetVennData().texts[KZEditDataVenn2::kUniversalLabel], QStringLiteral("U"));
    EXPECT_TRUE(two.GetVennData().shade[KZEditDataVenn2::kShadeAAndB]);
}

} // namespace
