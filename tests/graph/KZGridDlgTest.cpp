/*
 * Checks that the grid dialog carries pens, point styles, colours and the polar grid from the axis
 * options into its controls and back. The fixture's record is copied into the dialog's Axes,
 * Initialise fills the controls from that copy, and OnOK reads them back into it, or reports one
 * message and stores nothing. The live record and the preferences change through the Set as
 * Default button, which acts before OK or Cancel. Tests that need several dialogs build their own
 * from the same record.
 */
#include "graph/KZGridDlg.h"

#include "core/KZColourButton.h"
#include "core/KZSpecialCombos.h"
#include "core/KZValidation.h"
#include "graph/KZOptionGraph3.h"
#include "tests/graph/DialogTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

constexpr int kLines = 20082, kPoints = 20112, kPolar = 20044, kRays = 20030;
constexpr int kMajorDot = 20206, kMinorDot = 20207, kSetAsDefault = 20135;

// Ties the three control ids of one pen to the option that stores it. The member pointer lets one
// loop check all four pens against a dialog's Axes.
struct PenRow
{
    int style, weight, colour;
    KZOptionKZLogPen KZOptionAxes2::*pen;
};
constexpr PenRow kXMajor{20190, 20192, 20193, &KZOptionAxes2::xGridMajorPen};
constexpr PenRow kXMinor{20177, 20152, 20181, &KZOptionAxes2::xGridMinorPen};
constexpr PenRow kYMajor{20171, 20150, 20174, &KZOptionAxes2::yGridMajorPen};
constexpr PenRow kYMinor{20184, 20154, 20188, &KZOptionAxes2::yGridMinorPen};
constexpr PenRow kRows[] = {kXMajor, kXMinor, kYMajor, kYMinor};

// Takes the width in points and stores it in pen units, the form the options hold.
KZLogPen Pen(int code, double points, KZColorRef colour)
{
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.SetLineStyle(code);
    pen.width = points * kPenUnitsPerPoint;
    pen.colour = colour;
    return pen;
}

class GridDlgTest : public ::testing::Test, public graphtest::DialogFixture
{
protected:
    GridDlgTest()
    {
        options.SetupOptions();
        KZOptionAxes2 &axes = options.Axes;
        // The four pens differ in style, width and colour, and the two points in style and colour,
        // so a control tied to the wrong option shows up as a wrong value.
        axes.xGridMajorPen.SetValue(Pen(KZLS_SOLID, 1, 0x000011));
        axes.xGridMinorPen.SetValue(Pen(KZLS_DOTTED, 0.25, 0x000022));
        axes.yGridMajorPen.SetValue(Pen(KZLS_DASHED, 0.5, 0x000033));
        axes.yGridMinorPen.SetValue(Pen(KZLS_DASHDOTDOT, 2, 0x000044));
        axes.MajorDot.SetValue(3);
        axes.MinorDot.SetValue(5);
        axes.MajorDotColor.SetValue(0x0000AA);
        axes.MinorDotColor.SetValue(0x0000BB);
        axes.UsePolarGrid.SetValue(false);
        axes.PolarRays.SetValue(12);
        axes.ShowGridDots.SetValue(false);
    }
    // The copy must come before Initialise, which loads the controls from it. GraphOptions points
    // at the live record that Set as Default writes to; edits and OK work on the copy.
    void Open()
    {
        dialog.Axes.CopyFrom(options.Axes);
        dialog.GraphOptions = &options;
        dialog.Initialise();
    }
    template <class Control> Control *Find(int id) { return graphtest::Find<Control>(dialog, id); }
    KZColourButton *Button(int id) { return Find<KZColourButton>(id); }

    KZOptionGraph3 options; // the live record
    // Declared after options, so it is destroyed before the record its GraphOptions points to.
    KZGridDlg dialog;
};

TEST_F(GridDlgTest, EveryPenLoadsAndStoresThroughItsRow)
{
    struct Case
    {
        PenRow row;
        int code;
        const char *weight;
        KZColorRef colour;
        int newCode;
        const char *newWeight;
        KZColorRef newColour;
    };
    // A typed weight may leave out the unit: "1.5" is stored as 1.5 points, just as "0.75pt" is
    // 0.75. A pen set to no line still keeps its new width and colour.
    const Case cases[] = {
        {kXMajor, KZLS_SOLID, "1pt", 0x000011, KZLS_NOLINE, "3pt", 0x110000},
        {kXMinor, KZLS_DOTTED, "0.25pt", 0x000022, KZLS_DASHDOT, "0.75pt", 0x220000},
        {kYMajor, KZLS_DASHED, "0.5pt", 0x000033, KZLS_SOLID, "1.5", 0x330000},
        {kYMinor, KZLS_DASHDOTDOT, "2pt", 0x000044, KZLS_DOTTED, "4pt", 0x440000},
    };
    Open();
    for (const Case &c : cases) {
        EXPECT_EQ(Find<KZLineType2>(c.row.style)->GetSelectedData(), c.code) << c.row.style;
        EXPECT_EQ(Find<QComboBox>(c.row.weight)->currentText(), QString::fromLatin1(c.weight));
        EXPECT_EQ(Button(c.row.colour)->Colour(), c.colour);
        Find<KZLineType2>(c.row.style)->SelectByData(c.newCode);
        Find<QComboBox>(c.row.weight)->setEditText(QString::fromLatin1(c.newWeight));
        Button(c.row.colour)->SetColour(c.newColour);
    }
    EXPECT_EQ(Find<KZPointType1>(kMajorDot)->GetSelectedData(), 3);
    EXPECT_EQ(Find<KZPointType1>(kMinorDot)->GetSelectedData(), 5);
    Find<KZPointType1>(kMajorDot)->SelectByData(8);
    Find<QCheckBox>(kPolar)->setChecked(true);
    EXPECT_EQ(Find<QLineEdit>(kRays)->text(), QStringLiteral("12"));
    Find<QLineEdit>(kRays)->setText(QStringLiteral("36"));
    dialog.OnOK();
    EXPECT_TRUE(messages.empty());
    for (const Case &c : cases) {
        const KZLogPen pen = (dialog.Axes.*c.row.pen).GetValue();
        EXPECT_EQ(pen.GetLineStyle(), c.newCode) << c.row.style;
        EXPECT_DOUBLE_EQ(pen.width,
                         QString::fromLatin1(c.newWeight).remove(QStringLiteral("pt")).toDouble() *
                             kPenUnitsPerPoint);
        EXPECT_EQ(pen.colour, c.newColour);
    }
    EXPECT_EQ(dialog.Axes.MajorDot.GetValue(), 8);
    EXPECT_EQ(dialog.Axes.MinorDot.GetValue(), 5);
    EXPECT_TRUE(dialog.Axes.UsePolarGrid.GetValue());
    EXPECT_EQ(dialog.Axes.PolarRays.GetValue(), 36);
    EXPECT_FALSE(dialog.Axes.ShowGridDots.GetValue());
}

TEST_F(GridDlgTest, TheTwoSharedButtonsKeepFourColoursAcrossTheSwitch)
{
    Open();
    Button(kXMajor.colour)->SetColour(0xA00000);
    Button(kYMajor.colour)->SetColour(0xB00000);
    // In points mode the x major button shows the major point's colour and the y major button the
    // minor point's. The switch must put the line colours just chosen aside and load 0x0000AA and
    // 0x0000BB in their place, or one pair would overwrite the other.
    Find<QRadioButton>(kPoints)->click();
    EXPECT_EQ(Button(kXMajor.colour)->Colour(), KZColorRef(0x0000AA));
    EXPECT_EQ(Button(kYMajor.colour)->Colour(), KZColorRef(0x0000BB));
    EXPECT_EQ(Find<QGroupBox>(20194)->title(), QStringLiteral("Major Point"));
    EXPECT_EQ(Find<QGroupBox>(20195)->title(), QStringLiteral("Minor Point"));
    // isHidden tells of a widget hidden on purpose, so it works while the dialog itself is not on
    // screen, where isVisible would be false for all of them.
    for (int hidden : {kXMajor.style, kYMinor.weight, kXMinor.colour, 20196, 20197, 20198, 20205})
        EXPECT_TRUE(Find<QWidget>(hidden)->isHidden()) << hidden;
    for (int shown : {kMajorDot, kMinorDot, kXMajor.colour, kYMajor.colour})
        EXPECT_FALSE(Find<QWidget>(shown)->isHidden()) << shown;
    Button(kXMajor.colour)->SetColour(0xC00000);
    Button(kYMajor.colour)->SetColour(0xD00000);

    Find<QRadioButton>(kLines)->click();
    EXPECT_EQ(Button(kXMajor.colour)->Colour(), KZColorRef(0xA00000));
    EXPECT_EQ(Button(kYMajor.colour)->Colour(), KZColorRef(0xB00000));
    EXPECT_EQ(Find<QGroupBox>(20194)->title(), QStringLiteral("x Major Line"));
    EXPECT_TRUE(Find<QWidget>(kMajorDot)->isHidden());
    // OK is pressed in points mode, so the line colours must come from what was put aside at the
    // switch and not from the buttons, which now hold 0xC00000 and 0xD00000.
    Find<QRadioButton>(kPoints)->click();
    dialog.OnOK();
    EXPECT_EQ(dialog.Axes.xGridMajorPen.GetValue().colour, KZColorRef(0xA00000));
    EXPECT_EQ(dialog.Axes.yGridMajorPen.GetValue().colour, KZColorRef(0xB00000));
    EXPECT_EQ(dialog.Axes.MajorDotColor.GetValue(), KZColorRef(0xC00000));
    EXPECT_EQ(dialog.Axes.MinorDotColor.GetValue(), KZColorRef(0xD00000));
    EXPECT_TRUE(dialog.Axes.ShowGridDots.GetValue());
}

TEST_F(GridDlgTest, PolarGridDisablesTheYLinesButNotTheMinorPointColour)
{
    for (bool points : {false, true}) {
        KZGridDlg grid;
        options.Axes.ShowGridDots.SetValue(points);
        grid.Axes.CopyFrom(options.Axes);
        grid.Initialise();
        const auto enabled = [&grid](int id) {
            return graphtest::Find<QWidget>(grid, id)->isEnabled();
        };
        EXPECT_FALSE(enabled(kRays));
        graphtest::Find<QCheckBox>(grid, kPolar)->setChecked(true);
        EXPECT_TRUE(enabled(kRays));
        for (int id :
             {kYMajor.style, kYMajor.weight, kYMinor.style, kYMinor.weight, kYMinor.colour})
            EXPECT_FALSE(enabled(id)) << id << points;
        // A polar grid has no use for the y line settings, but in points mode this button holds
        // the minor point's colour, so it must stay enabled there.
        EXPECT_EQ(enabled(kYMajor.colour), points);
        EXPECT_TRUE(enabled(kXMajor.style));
        graphtest::Find<QCheckBox>(grid, kPolar)->setChecked(false);
        EXPECT_TRUE(enabled(kYMajor.colour));
        EXPECT_TRUE(enabled(kYMinor.weight));
    }
}

TEST_F(GridDlgTest, SetAsDefaultWritesAllButThePolarGridAndLastsPastCancel)
{
    Open();
    Find<KZLineType2>(kXMinor.style)->SelectByData(KZLS_NOLINE);
    Find<QRadioButton>(kPoints)->click();
    // After the switch to points this sets the major point's colour. The x major line must
    // therefore still have 0x000011 in both records below.
    Button(kXMajor.colour)->SetColour(0xC00000);
    Find<QCheckBox>(kPolar)->setChecked(true);
    Find<QLineEdit>(kRays)->setText(QStringLiteral("40"));
    Find<QPushButton>(kSetAsDefault)->click();
    dialog.reject();

    // A fresh record read from the store shows that the defaults were really written, beyond the
    // change to the live record. The reject before it must not take them back.
    KZOptionGraph3 reread;
    reread.SetupOptions();
    reread.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Graph"));
    for (const KZOptionAxes2 *axes : {&options.Axes, &reread.Axes}) {
        EXPECT_EQ(axes->xGridMinorPen.GetValue().GetLineStyle(), KZLS_NOLINE);
        EXPECT_EQ(axes->MajorDotColor.GetValue(), KZColorRef(0xC00000));
        EXPECT_EQ(axes->xGridMajorPen.GetValue().colour, KZColorRef(0x000011));
        EXPECT_TRUE(axes->ShowGridDots.GetValue());
    }
    // The polar settings stay out of the defaults: the box was checked and 40 typed, yet the live
    // record keeps false and 12.
    EXPECT_FALSE(options.Axes.UsePolarGrid.GetValue());
    EXPECT_EQ(options.Axes.PolarRays.GetValue(), 12);
}

TEST_F(GridDlgTest, RefusalsNameTheirFieldAndChangeNothing)
{
    struct Case
    {
        int id;
        const char *typed;
        QString message;
    };
    // 0 and 73 lie just outside the allowed 1 to 72 rays. "thin" is no number, and its message
    // must name the row it was typed in.
    for (const Case &c : {Case{kRays, "0", EnterIntegerBetweenMessage(1, 72)},
                          Case{kRays, "73", EnterIntegerBetweenMessage(1, 72)},
                          Case{kYMinor.weight, "thin", QStringLiteral("y Minor")}}) {
        messages.clear();
        KZGridDlg grid;
        grid.Axes.CopyFrom(options.Axes);
        grid.Initialise();
        graphtest::Find<QCheckBox>(grid, kPolar)->setChecked(true);
        // A valid edit made beside the bad one. OnOK must check all fields before it stores the
        // first, or this pen would end up dashed although the dialog refused.
        graphtest::Find<KZLineType2>(grid, kXMajor.style)->SelectByData(KZLS_DASHED);
        if (c.id == kRays)
            graphtest::Find<QLineEdit>(grid, kRays)->setText(QString::fromLatin1(c.typed));
        else
            graphtest::Find<QComboBox>(grid, c.id)->setEditText(QString::fromLatin1(c.typed));
        grid.OnOK();
        // ASSERT and not EXPECT, because messages[0] is read next and must exist.
        ASSERT_EQ(messages.size(), 1u) << c.typed;
        EXPECT_TRUE(messages[0].contains(c.message)) << messages[0].toStdString();
        EXPECT_EQ(grid.Axes.xGridMajorPen.GetValue().GetLineStyle(), KZLS_SOLID) << c.typed;
        EXPECT_FALSE(grid.Axes.UsePolarGrid.GetValue()) << c.typed;
    }
}

} // namespace
