/*
 * Tests the style pickers: how tables of ids or texts become list rows, how rows are selected by
 * text or by value, how each row's sample is drawn, and when a choice is signalled. Drawing is
 * tested without a window on screen: PaintRow sends one row through the list's delegate into a
 * white image, and CountPixels with IsDark or IsReddish then tells what was drawn where. Many
 * tests pass a style value as the row, which works only for tables whose values equal their row
 * numbers.
 */
#include "core/KZStyleCombos.h"
#include "core/KZArrowMark1.h"
#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "core/KZPickerTables.h"
#include "core/KZPointMark1.h"
#include "core/KZSpecialCombos.h"
#include "platform/KZString.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <vector>

namespace {

// Alpha must be FF here, because pixel() on an RGB32 image reports each pixel as opaque and the
// tests compare whole values.
constexpr QRgb kWhite = 0xFFFFFFFF;

// Gives the values in row order, so one comparison covers the number of rows, their order and
// their data. An item without a number would show up as 0.
std::vector<int> Values(const QComboBox &combo)
{
    std::vector<int> values;
    for (int i = 0; i < combo.count(); ++i)
        values.push_back(combo.itemData(i).toInt());
    return values;
}

using kztest::Press;

// The limit sits below mid grey, so a black edge blended half and half with white, about 127 in
// each channel, doesn't count as dark.
bool IsDark(QRgb pixel)
{
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Black fails on the red channel and white on the other two. Red blended half with white, about
// (255, 127, 127), fails as well, so soft edges of a mark are mostly left out.
bool IsReddish(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
}

class KZStyleCombosTest : public ::testing::Test
{
protected:
    // The texts must be registered before a test fills a combo, because filling from an id table
    // stops at the first id that has no text.
    KZStyleCombosTest() { RegisterPickerStrings(); }

    // One list row of the combo painted into a white image of the given size, through the
    // list's own delegate.
    static QImage PaintRow(KZPickerCombo &combo, int row, QSize size, bool selected = false)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(combo.view());
        option.rect = QRect(QPoint(0, 0), size);
        // Replaces the state that initFrom took from the view. The row is thus painted as enabled
        // even for a disabled combo, so grey drawing can come only from the picker's own check.
        option.state = QStyle::State_Enabled;
        if (selected)
            option.state |= QStyle::State_Selected;
        combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(row, 0));
        // Painting has to end before the image is handed back, since the painter itself would be
        // destroyed only after the return.
        painter.end();
        return image;
    }

    // Both bounds are included because QRect's right() and bottom() name the last pixel inside:
    // QRect(4, 9, 92, 1) covers x 4 to 95 on row 9. The area must lie within the image, as pixel()
    // has no valid answer outside it.
    static int CountPixels(const QImage &image, QRect area, bool (*test)(QRgb))
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += test(image.pixel(x, y)) ? 1 : 0;
        return count;
    }
};

TEST_F(KZStyleCombosTest, IdTablesFillInTheirListOrder)
{
    KZArrowCombo arrows;
    EXPECT_EQ(arrows.FillFromIdTable(kEndMarkTable), -1); // nothing asked to be selected
    ASSERT_EQ(arrows.count(), 19);
    EXPECT_EQ(arrows.itemText(2), QStringLiteral("Triangle Arrowhead"));
    EXPECT_EQ(arrows.itemText(18), QStringLiteral("Arrow and bar"));
    EXPECT_EQ(Values(arrows),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(arrows.currentIndex(), -1);

    KZPointCombo points;
    points.FillFromIdTable(kPointMarkTable);
    // The rows keep the order of the table, not of the values, so here row 1 holds 3 and row 3
    // holds 2. Code that has a value must go through SelectByData, not setCurrentIndex.
    EXPECT_EQ(Values(points), (std::vector<int>{0, 3, 1, 2, 4, 6, 8, 5}));
    EXPECT_EQ(points.itemText(1), QStringLiteral("Circle mark"));
    KZPointCombo pointsWithoutNone;
    pointsWithoutNone.FillFromIdTable(kPointMarkTableWithoutNone);
    EXPECT_EQ(Values(pointsWithoutNone), (std::vector<int>{3, 1, 2, 4, 8, 6, 5}));

    KZLineStyleCombo lines;
    lines.FillLineStyles();
    EXPECT_EQ(Values(lines), (std::vector<int>{12, 13, 1, 2, 3, 4}));
    EXPECT_EQ(lines.currentIndex(), -1);

    KZFillStyleCombo fills;
    fills.FillFillStyles();
    EXPECT_EQ(Values(fills), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(KZStyleCombosTest, SelectIdIsAStringIdAndSelectsByText)
{
    KZArrowCombo arrows;
    EXPECT_EQ(arrows.FillFromIdTable(kEndMarkTable, 32879), 3); // "Chevron"
    EXPECT_EQ(arrows.GetSelectedData(), KZEM_CHEVRON);

    // A value is not a string id: nothing matches.
    KZArrowCombo byValue;
    // The values in this table run from 0 to 18 and equal their rows, so the chevron's value is 3.
    // Taken as a string id, 3 has no matching text here, and no row gets selected.
    EXPECT_EQ(byValue.FillFromIdTable(kEndMarkTable, KZEM_CHEVRON), -1);
    EXPECT_EQ(byValue.currentIndex(), -1);

    // All fill texts are "Fill": the search from the top always finds the first.
    KZFillStyleCombo fills;
    EXPECT_EQ(fills.FillFromIdTable(kFillStyleTable, 32766), 0);
    // Selecting by value can tell the equal texts apart and reaches row 5, which holds the value
    // 5.
    EXPECT_EQ(fills.SelectByData(KZFS_VERTICAL), 5);
}

TEST_F(KZStyleCombosTest, FillingStopsAtTheEndMarkerOrAMissingText)
{
    const KZIdItem empty[] = {{0, 0}};
    CIDCombo plain;
    EXPECT_EQ(plain.FillFromIdTable(empty, 32877), -1);
    EXPECT_EQ(plain.count(), 0);

    // The first entry is added, then id 1 has no text and ends the filling, so 32878 is never
    // reached. The result is -1 although the text asked for is already in row 0.
    const KZIdItem missing[] = {{32877, 0}, {1, 5}, {32878, 1}, {0, 0}};
    EXPECT_EQ(plain.FillFromIdTable(missing, 32877), -1);
    EXPECT_EQ(plain.count(), 1);

    // This picker's id tables end with the id -1, where the other id tables here end with 0.
    const KZIdItem specialEmpty[] = {{-1, 0}};
    KZLineType2 special;
    EXPECT_EQ(special.FillFromIdTable(specialEmpty), -1);
    EXPECT_EQ(special.count(), 0);

    const KZIdItem specialLines[] = {{32900, 12}, {32746, 13}, {-1, 0}};
    // 32746 is the second entry, so row 1 is returned and selected, and its value is 13.
    EXPECT_EQ(special.FillFromIdTable(specialLines, 32746), 1);
    EXPECT_EQ(special.GetSelectedData(), 13);
}

TEST_F(KZStyleCombosTest, SelectByDataOfAMissingValueClearsTheSelection)
{
    KZLineStyleCombo lines;
    lines.FillLineStyles();
    // The line values in row order are 12, 13, 1, 2, 3, 4, so a dashed line is found in row 3, not
    // in the row that its value would suggest.
    EXPECT_EQ(lines.SelectByData(KZLS_DASHED), 3);
    EXPECT_EQ(lines.GetSelectedData(), KZLS_DASHED);
    EXPECT_EQ(lines.SelectByData(99), -1);
    EXPECT_EQ(lines.currentIndex(), -1);
    // 0 also comes back when nothing is selected. In tables where 0 is a real value, only
    // currentIndex() tells the two cases apart.
    EXPECT_EQ(lines.GetSelectedData(), 0);
}

TEST_F(KZStyleCombosTest, TextTablesFillUntilTheValueMinusOne)
{
    KZBreakType1 breaks;
    EXPECT_EQ(breaks.FillFromTextTable(kBreakTypeTable, QStringLiteral("KZBREAKTYPE_GAP")), 4);
    EXPECT_EQ(Values(breaks), (std::vector<int>{0, 1, 2, 3, 4}));

    KZPointType1 points;
    EXPECT_EQ(points.FillFromTextTable(kPointKindTable), -1);
    // The value 7 is not in the table, so from there on rows and values differ: the last of the
    // eight rows, row 7, holds 8.
    EXPECT_EQ(Values(points), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8}));
    EXPECT_EQ(points.currentIndex(), -1);
    EXPECT_EQ(points.FillFromTextTable(kPointKindTable, QStringLiteral("nothing")), -1);

    // Filling adds to the list without clearing it. Two fills of eight rows make 16, so the extra
    // item lands in row 16, counted from 0.
    EXPECT_EQ(points.AddItem(QStringLiteral("extra"), 42), 16);
    EXPECT_EQ(points.SelectByData(42), 16);
}

TEST_F(KZStyleCombosTest, ListRowsHaveEachPickersHeight)
{
    KZArrowCombo arrow;
    KZPointCombo point;
    KZLineStyleCombo line;
    KZFillStyleCombo fill;
    KZLineType2 lineType;
    KZBreakType1 breakType;
    KZPointType1 pointType;
    const std::pair<KZPickerCombo *, int> cases[] = {
        {&arrow, 20},    {&point, 20},     {&line, 19},      {&fill, 19},
        {&lineType, 22}, {&breakType, 18}, {&pointType, 20},
    };
    for (const auto &[combo, height] : cases) {
        // The size hint is asked for an existing row, so each combo needs at least one item first.
        combo->addItem(QStringLiteral("x"), 1);
        QStyleOptionViewItem option;
        option.initFrom(combo->view());
        EXPECT_EQ(
            combo->view()->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(),
            height)
            << combo->metaObject()->className();
    }
}

TEST_F(KZStyleCombosTest, DropDownShowsVisibleItemsOrAllAndAtLeastTwo)
{
    KZLineStyleCombo combo;
    combo.addItem(QStringLiteral("one"), 13);
    // One item still gives two rows, the lower limit.
    EXPECT_EQ(combo.DropDownRows(), 2);
    combo.FillLineStyles();
    // The six line styles are added to the item already there, which makes seven.
    EXPECT_EQ(combo.DropDownRows(), 7);
    combo.SetVisibleItems(3);
    EXPECT_EQ(combo.DropDownRows(), 3);
    // A negative number lifts the limit of 3, and all seven rows count again.
    combo.SetVisibleItems(-4);
    EXPECT_EQ(combo.DropDownRows(), 7);
}

TEST_F(KZStyleCombosTest, LineStyleSampleIsAOnePointLineAcrossTheItem)
{
    KZLineStyleCombo combo;
    combo.FillLineStyles();
    const QSize size(100, 19);
    // The 19 pixel rows run from 0 to 18, so the line's axis is row 9.
    const int middle = 9;

    const QImage solid = PaintRow(combo, 1, size);
    EXPECT_TRUE(IsDark(solid.pixel(50, middle)));
    EXPECT_TRUE(IsDark(solid.pixel(4, middle)));
    EXPECT_EQ(solid.pixel(50, 3), kWhite);
    // Ends 2 pixels in, where only the round cap reaches.
    EXPECT_FALSE(IsDark(solid.pixel(0, middle)));
    EXPECT_FALSE(IsDark(solid.pixel(99, middle)));

    // Dashes leave gaps along the line.
    const QImage dashed = PaintRow(combo, 3, size);
    // The strip leaves out the line's ends and is 92 pixels long. A solid line would fill nearly
    // all of it, so a count between 21 and 79 shows both dashes and gaps, without fixing the exact
    // dash lengths.
    const int dark = CountPixels(dashed, QRect(4, middle, 92, 1), IsDark);
    EXPECT_GT(dark, 20);
    EXPECT_LT(dark, 80);

    // No line: the text "None" near the top left, no line beyond it.
    const QImage none = PaintRow(combo, 0, size);
    EXPECT_GT(CountPixels(none, QRect(5, 3, 35, 14), IsDark), 0);
    EXPECT_EQ(CountPixels(none, QRect(60, 0, 40, 19), IsDark), 0);
}

TEST_F(KZStyleCombosTest, SelectedItemsAreHighlightedOneAfterAnother)
{
    KZLineStyleCombo combo;
    combo.FillLineStyles();
    const QRgb highlight = combo.palette().color(QPalette::Highlight).rgb();
    // Two selected rows in a row: each gets its background, not only the first.
    EXPECT_EQ(PaintRow(combo, 1, QSize(60, 19), true).pixel(1, 1), highlight);
    EXPECT_EQ(PaintRow(combo, 2, QSize(60, 19), true).pixel(1, 1), highlight);
    EXPECT_EQ(PaintRow(combo, 3, QSize(60, 19)).pixel(1, 1),
              combo.palette().color(QPalette::Base).rgb());
}

TEST_F(KZStyleCombosTest, SelectionFieldShowsTheSampleNotTheText)
{
    KZFillStyleCombo combo;
    combo.FillFillStyles();
    combo.SetFillColour(KZRGB(255, 0, 0));
    combo.resize(80, 24);
    // grab() draws the combo without showing it. This first picture proves that red can't come
    // from the frame or the arrow, so red in the second one must be the sample.
    const QImage empty = combo.grab().toImage();
    EXPECT_EQ(CountPixels(empty, empty.rect(), IsReddish), 0);
    combo.SelectByData(KZFS_SOLID);
    const QImage field = combo.grab().toImage();
    // The field has 80 * 24 = 1920 pixels. More than 100 red ones mean a filled area, while the
    // exact number is left to the widget style.
    EXPECT_GT(CountPixels(field, field.rect(), IsReddish), 100);
}

TEST_F(KZStyleCombosTest, FillStyleSampleIsARectangleInTheFillColour)
{
    KZFillStyleCombo combo;
    combo.FillFillStyles();
    combo.SetFillColour(KZRGB(255, 0, 0));
    const QSize size(60, 19);

    // The fill value can serve as the row because the fill table holds 0 to 7 in order.
    const QImage solid = PaintRow(combo, KZFS_SOLID, size);
    EXPECT_TRUE(IsReddish(solid.pixel(30, 9)));
    EXPECT_TRUE(IsDark(solid.pixel(2, 9))); // outline on the content's left edge
    EXPECT_EQ(solid.pixel(0, 9), kWhite);   // the 2-pixel margin
    EXPECT_EQ(solid.pixel(30, 0), kWhite);

    // Horizontal hatch: red rows and white rows inside.
    const QImage hatched = PaintRow(combo, KZFS_HORIZONTAL, size);
    // The area covers x 5 to 54 and y 5 to 13, inside the outline, so the frame isn't counted. Of
    // its 450 pixels fewer than 225 may be red, which a solid fill would exceed.
    const int red = CountPixels(hatched, QRect(5, 5, 50, 9), IsReddish);
    EXPECT_GT(red, 0);
    EXPECT_LT(red, 50 * 9 / 2);

    const QImage none = PaintRow(combo, KZFS_NONE, size);
    EXPECT_EQ(CountPixels(none, QRect(0, 0, 60, 19), IsReddish), 0);
    EXPECT_GT(CountPixels(none, QRect(5, 3, 35, 14), IsDark), 0);
}

TEST_F(KZStyleCombosTest, OnlyTheSpecialLinePickerGreysOutWhenDisabled)
{
    const QSize size(80, 22);
    KZLineType2 special;
    special.addItem(QStringLiteral("solid"), KZLS_SOLID);
    special.setEnabled(false);
    // (40, 11) is the middle of an 80 by 22 row and so lies on the line.
    const QRgb grey = PaintRow(special, 0, size).pixel(40, 11);
    EXPECT_EQ(grey, qRgb(200, 200, 200));

    KZLineStyleCombo plain;
    plain.FillLineStyles();
    plain.setEnabled(false);
    // The same disabled state leaves this picker's line black.
    EXPECT_TRUE(IsDark(PaintRow(plain, 1, QSize(80, 19)).pixel(40, 9)));
}

TEST_F(KZStyleCombosTest, ArrowMarksSitWhereTheEndPositionSays)
{
    KZArrowCombo combo;
    combo.FillFromIdTable(kEndMarkTable);
    // Red marks can be told from the black line that runs through the sample.
    combo.SetMarkColours(KZRGB(255, 0, 0), KZRGB(255, 0, 0));
    const QSize size(120, 20);
    // The three areas don't touch: x 0 to 29, 45 to 84 and 90 to 119. A mark that is slightly
    // misplaced falls into a gap between them and is noticed.
    const QRect left(0, 0, 30, 20);
    const QRect middle(45, 0, 40, 20);
    const QRect right(90, 0, 30, 20);
    struct Case
    {
        int position;
        QRect where;
    };
    for (const Case &c : {Case{KZArrowCombo::kStart, left}, Case{KZArrowCombo::kMiddle, middle},
                          Case{KZArrowCombo::kEnd, right}}) {
        combo.SetEndPosition(c.position);
        const QImage image = PaintRow(combo, KZEM_TRIANGLE, size);
        const int total = CountPixels(image, QRect(QPoint(0, 0), size), IsReddish);
        EXPECT_GT(total, 0) << c.position;
        // Equal counts mean that no red pixel lies outside the expected area. The check on total
        // above is needed, because a missing mark would pass here with 0 equal to 0.
        EXPECT_EQ(CountPixels(image, c.where, IsReddish), total) << c.position;
        // The centre is red when the mark sits in the middle, otherwise it shows the line.
        EXPECT_TRUE(IsDark(image.pixel(60, 10)) || IsReddish(image.pixel(60, 10)));
    }
    // No mark: only the black line.
    EXPECT_EQ(CountPixels(PaintRow(combo, KZEM_NONE, size), QRect(0, 0, 120, 20), IsReddish), 0);
}

TEST_F(KZStyleCombosTest, PointMarksSitAtTheCentre)
{
    KZPointCombo combo;
    combo.FillFromIdTable(kPointMarkTable);
    combo.SetMarkColours(KZRGB(255, 0, 0), KZRGB(255, 0, 0));
    // 3 is the row here, not the value: the point table holds 0, 3, 1, 2 in its first rows, so
    // this is the mark with the value 2.
    const QImage dot = PaintRow(combo, 3, QSize(60, 20)); // "Dot"
    const int total = CountPixels(dot, QRect(0, 0, 60, 20), IsReddish);
    EXPECT_GT(total, 0);
    // The square covers x 22 to 37 and y 2 to 17, around the centre (30, 10) of the row.
    EXPECT_EQ(CountPixels(dot, QRect(22, 2, 16, 16), IsReddish), total);
    EXPECT_EQ(CountPixels(PaintRow(combo, 0, QSize(60, 20)), QRect(0, 0, 60, 20), IsReddish), 0);
}

TEST_F(KZStyleCombosTest, BreakGlyphsFollowTheirKind)
{
    KZBreakType1 combo;
    combo.FillFromTextTable(kBreakTypeTable);
    // 94 wide: f = 10, x0 = 2, g = 9.
    const QSize size(94, 18);
    // Counts dark pixels on row 9, the axis, from the first x up to but not including the last.
    // The kind doubles as the row, since the break table holds 0 to 4 in order.
    const auto darkOnAxis = [&](int kind, int from, int to) {
        return CountPixels(PaintRow(combo, kind, size), QRect(from, 9, to - from, 1), IsDark);
    };
    // x 4 to 89 are 86 pixels and all must be dark, so a joined line has no gap at all.
    EXPECT_EQ(darkOnAxis(KZBreakType1::kJoined, 4, 90), 86);
    // The big gap leaves x 5 to 79 empty, and the line shows again only near the right end.
    EXPECT_EQ(darkOnAxis(KZBreakType1::kBigGap, 5, 80), 0);
    EXPECT_GT(darkOnAxis(KZBreakType1::kBigGap, 84, 90), 0);
    // The plain gap is checked only on x 34 to 49. On the left, more than 20 of the 25 pixels must
    // be dark, which leaves room for soft edges.
    EXPECT_EQ(darkOnAxis(KZBreakType1::kGap, 34, 50), 0);
    EXPECT_GT(darkOnAxis(KZBreakType1::kGap, 5, 30), 20);
    // Every kind starts with the tick at x0.
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_TRUE(IsDark(PaintRow(combo, kind, size).pixel(2, 2))) << kind;
}

TEST_F(KZStyleCombosTest, AChoiceIsSentOncePerCompletedSelection)
{
    KZLineStyleCombo lines;
    lines.FillLineStyles();
    std::vector<int> chosen;
    QObject::connect(&lines, &KZLineStyleCombo::LineStyleChosen,
                     [&chosen](int style) { chosen.push_back(style); });
    lines.SelectByData(KZLS_SOLID); // the program's own selection is no choice
    EXPECT_TRUE(chosen.empty());
    // One key press moves from the solid row to the next and completes a selection by itself,
    // without the list being opened, so exactly one signal is expected.
    Press(&lines, Qt::Key_Down);
    EXPECT_EQ(chosen, std::vector<int>{KZLS_DOTTED});

    KZFillStyleCombo fills;
    fills.FillFillStyles();
    fills.SelectByData(KZFS_CROSS);
    std::vector<int> fillChosen;
    QObject::connect(&fills, &KZFillStyleCombo::FillStyleChosen,
                     [&fillChosen](int style) { fillChosen.push_back(style); });
    // Up goes from row 6, the cross, to row 5.
    Press(&fills, Qt::Key_Up);
    EXPECT_EQ(fillChosen, std::vector<int>{KZFS_VERTICAL});
}

} // namespace
