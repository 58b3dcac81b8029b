/*
 * Checks the dialog for dotted and ruled paper: its controls, which of them are enabled, the
 * defaults it stores and the editing of a grid figure. The choice of lattice and the choice
 * between dots and lines together decide what is enabled, and a table covers each pairing. Sizes,
 * angles and pen widths are plain text in the dialog; they become numbers only on the way to the
 * store or the figure.
 */
#include "tests/properties/PropertiesTestSupport.h"

#include "core/KZColourButton.h"
#include "dialogs/properties/KZDiagramEditors.h"
#include "dialogs/properties/KZPropGridDot.h"
#include "figures/annotation/KZFigGridDot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using kztest::PropertiesTest;

class KZPropGridDotTest : public PropertiesTest
{
protected:
    void Open(int style, int type)
    {
        dialog.style = style;
        dialog.type = type;
        dialog.xLogarithmic = true;
        dialog.majorSize = QStringLiteral("20mm");
        dialog.minorSize = QStringLiteral("2mm");
        dialog.majorAngle = QStringLiteral("22.5");
        dialog.minorAngle = QStringLiteral("10");
        dialog.dotType = 5;
        // Only two of the pens are given values; the others stay as the dialog created them.
        dialog.pens[KZPropGridDot::kXMajor] = {KZRGB(1, 2, 3), QStringLiteral("0.75"), KZLS_SOLID};
        dialog.pens[KZPropGridDot::kYMinor] = {KZRGB(4, 5, 6), QStringLiteral("0.25"), KZLS_DASHED};
        dialog.Initialise();
    }
    // In Qt a widget also counts as disabled when one of its parents is, so this covers controls
    // greyed through their group.
    bool Enabled(int id) { return Find<QWidget>(dialog, id)->isEnabled(); }

    KZPropGridDot dialog;
};

TEST_F(KZPropGridDotTest, ControlsShowTheMembersAndOkReadsThemBack)
{
    Open(1, 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dots / Grid Properties"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1070)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1145)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1150)->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, 1160)->text(), QStringLiteral("20mm"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1156)->currentText(), QStringLiteral("22.5"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1072)->currentText(), QStringLiteral("0.75"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1080)->currentData().toInt(), KZLS_DASHED);
    EXPECT_EQ(Find<QComboBox>(dialog, 1080)->count(), 5);
    EXPECT_EQ(Find<KZColourButton>(dialog, 1082)->Colour(), KZRGB(4, 5, 6));
    EXPECT_EQ(Find<QComboBox>(dialog, 1161)->findData(0), -1);

    Find<QRadioButton>(dialog, 1154)->click();
    Find<QRadioButton>(dialog, 1144)->click();
    Find<QLineEdit>(dialog, 1022)->setText(QStringLiteral("3mm"));
    // The box is editable, so setEditText can enter a value whether or not the list offers it.
    Find<QComboBox>(dialog, 1133)->setEditText(QStringLiteral("15"));
    Find<QComboBox>(dialog, 1081)->setEditText(QStringLiteral("1.50pt"));
    auto *styles = Find<QComboBox>(dialog, 1071);
    styles->setCurrentIndex(styles->findData(KZLS_DASHDOT));
    dialog.OnOK();
    EXPECT_EQ(dialog.style, 2);
    EXPECT_EQ(dialog.type, 0);
    EXPECT_EQ(dialog.minorSize, QStringLiteral("3mm"));
    EXPECT_EQ(dialog.minorAngle, QStringLiteral("15"));
    // The text comes back exactly as typed, with its unit and trailing zero.
    EXPECT_EQ(dialog.pens[KZPropGridDot::kYMinor].width, QStringLiteral("1.50pt"));
    EXPECT_EQ(dialog.pens[KZPropGridDot::kXMajor].styleCode, KZLS_DASHDOT);
    // The dot type was not touched, so switching to type 0 must not change it.
    EXPECT_EQ(dialog.dotType, 5);
}

TEST_F(KZPropGridDotTest, EnablingFollowsTheLatticeAndTheType)
{
    // log, pen group, x major row, y major row, dot type, major angle, minor angle, minor
    // size, type radios.
    struct Row
    {
        // Both are ids of radio buttons, not the values of the dialog members; the flags follow
        // the order given above.
        int style;
        int type;
        std::array<bool, 9> on;
    };
    // The logarithmic box is on only for 1153 with 1145. Lattice 1154 enables the angles, the
    // minor one as well, whichever type is chosen. The two rows for hexagonal paper, 1143, are
    // equal because the type has no effect there.
    const Row rows[] = {
        {1153, 1144, {false, false, false, false, true, false, false, false, true}},
        {1153, 1145, {true, true, true, true, false, false, false, true, true}},
        {1070, 1144, {false, false, false, false, true, false, false, false, true}},
        {1070, 1145, {false, true, true, false, false, false, false, false, true}},
        {1154, 1144, {false, false, false, false, true, true, true, false, true}},
        {1154, 1145, {false, true, true, true, false, true, true, true, true}},
        {1143, 1144, {false, true, true, false, false, false, false, false, false}},
        {1143, 1145, {false, true, true, false, false, false, false, false, false}},
    };
    Open(0, 1);
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.style << " " << row.type);
        // The type is chosen first: hexagonal paper disables the type radios.
        Find<QRadioButton>(dialog, 1153)->click();
        // A click on a disabled button does nothing. After a hexagonal row the type radios are
        // still off, and the click on 1153 is what turns them on again.
        Find<QRadioButton>(dialog, row.type)->click();
        Find<QRadioButton>(dialog, row.style)->click();
        // Same order as the flags in a row, since both are read with one index.
        const std::array<int, 9> ids = {1151, 1163, 1072, 1075, 1161, 1156, 1133, 1022, 1144};
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(Enabled(ids[i]), row.on[i]) << ids[i];
        // The minor pen controls, 1078 for x and 1082 for y, are enabled exactly when the y major
        // row is.
        EXPECT_EQ(Enabled(1078), row.on[3]);
        EXPECT_EQ(Enabled(1082), row.on[3]);
        EXPECT_TRUE(Enabled(1160));
    }
}

TEST_F(KZPropGridDotTest, SetAsDefaultWritesTheSectionWithWholeDegrees)
{
    Open(2, 1);
    Find<QPushButton>(dialog, KZPropGridDot::kSetAsDefault)->click();
    LoadStore();
    const QString s = QStringLiteral("GridDot");
    // The key names cross over: the style member is stored as Coord, and the type member as Style.
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Coord")), 2);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("Style")), 1);
    EXPECT_TRUE(Store().GetBool(s, QStringLiteral("xLog")));
    // The text 22.5 is stored as the whole number 22.
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("MajorAngle")), 22);
    EXPECT_EQ(Store().GetInt(s, QStringLiteral("PointType")), 5);
    const KZLogPen pen = Store().GetPen(s, QStringLiteral("yGridMinorPen"));
    EXPECT_NEAR(pen.width, 0.25 * kPenUnitsPerPoint, 1e-5);
    EXPECT_EQ(pen.colour, KZRGB(4, 5, 6));
    EXPECT_EQ(pen.GetLineStyle(), KZLS_DASHED);
}

TEST_F(KZPropGridDotTest, PaperIsEditedInQuarterPointsAndCancelKeepsIt)
{
    KZFigGridDot paper;
    KZEditDataGridDot &data = paper.GetGridData();
    // Half a point in pen units, which the dialog shows as 0.5.
    data.xGridMajorPen.width = 17.63888775;
    data.majorAngle = 22.5;
    AnswerNextDialog([](QWidget &shown) {
        EXPECT_EQ(Find<QComboBox>(shown, 1072)->currentText(), QStringLiteral("0.5"));
        EXPECT_EQ(Find<QComboBox>(shown, 1156)->currentText(), QStringLiteral("22.5"));
        // The same width typed in another form must convert back to the same number, so a
        // confirmed edit does not shift the pen.
        Find<QComboBox>(shown, 1072)->setEditText(QStringLiteral("0.50pt"));
        Find<QComboBox>(shown, 1078)->setEditText(QStringLiteral("2pt"));
        // Clicked last, because hexagonal paper disables the minor pen row. The 2pt typed there
        // before is still stored on OK.
        Find<QRadioButton>(shown, 1143)->click();
        dynamic_cast<KZPropGridDot &>(shown).OnOK();
    });
    EXPECT_EQ(paper.EditProperties(KZPoint(0, 0)), 0);
    EXPECT_DOUBLE_EQ(data.xGridMajorPen.width, 17.63888775);
    EXPECT_DOUBLE_EQ(data.xGridMinorPen.width, 2 * kPenUnitsPerPoint);
    EXPECT_EQ(data.coord, kzLatticeHexagonal);
    // Unlike the stored default, the figure keeps the half degree.
    EXPECT_EQ(data.majorAngle, 22.5);

    // A different lattice is chosen and then rejected, so the paper must stay hexagonal.
    AnswerNextDialog([](QWidget &shown) {
        Find<QRadioButton>(shown, 1153)->click();
        dynamic_cast<QDialog &>(shown).reject();
    });
    paper.EditProperties(KZPoint(0, 0));
    EXPECT_EQ(data.coord, kzLatticeHexagonal);
}

} // namespace
