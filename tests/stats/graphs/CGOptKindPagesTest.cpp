/*
 * Drives the option pages of the graph kinds through their real controls and checks what they read
 * from and write to the options. The usual path is to set an option, build a page, copy the
 * options in, operate a control found by its numeric object name, copy back and compare. Two tests
 * go through the surrounding sheet as well, to cover OK, Cancel and validation. Options that a
 * page cannot show are tested with care, since some controls keep such a value and others replace
 * it.
 */
#include "core/KZColourButton.h"
#include "core/KZShellServices.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/CGOptKindPages.h"
#include "stats/graphs/KZPropStat.h"
#include "stats/graphs/KZStatGraph.h"
#include "stats/graphs/KZStatOptionsSheet.h"
#include "tests/stats/graphs/FindControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {

// The shell services are installed for the whole process, and the destructor withdraws them before
// the member they point to is destroyed.
class KindPagesTest : public ::testing::Test
{
protected:
    KindPagesTest() { KZShellServices::SetInstance(&shell); }
    ~KindPagesTest() override { KZShellServices::SetInstance(nullptr); }

    // Builds a page the way most tests need it: options copied in first, then shown. A type
    // without a page gives a null pointer. Later changes to the options do not reach the page, so
    // tests build a new one after altering them.
    std::unique_ptr<CGOptKindPage> Page(int type)
    {
        std::unique_ptr<CGOptKindPage> page = CreateKindPage(type);
        if (page) {
            page->CopyIn(options());
            page->show();
        }
        return page;
    }
    // This is the data object's own options, so a dialog given that data sees what the tests write
    // here.
    KZOptionStat2 &options() { return data->Options(); }

    KZDefaultShellServices shell;
    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
};

} // namespace

TEST_F(KindPagesTest, PagesOfTheGraphTypes)
{
    const struct
    {
        int type;
        const char *caption;
    } pages[] = {{kzGraphBar, "Bar Graphs"},          {kzGraphBox, "Box && Whisker Plot"},
                 {kzGraphPie, "Pie (Circle) Graph"},  {kzGraphHistogram, "Histogram"},
                 {kzGraphCumulative, "Cumulative Frequency Plot"},
                 {kzGraphColumn, "Column Graph"},     {kzGraphFrequencyPolygon, "Frequency Polygon"},
                 {kzGraphDot, "Dot Plot"},            {kzGraphScatter, "Scatter Graph"},
                 {kzGraphResiduals, "Residuals Graph"}, {kzGraphStemLeaf, "Stem & Leaf"},
                 {kzGraphTriangular, "Triangular Graph"}, {kzGraphLine, "Line Graph"}};
    for (const auto &p : pages)
        EXPECT_EQ(CreateKindPage(p.type)->Caption(), p.caption) << p.type;
    // Numbers without a page, including those below and between the valid types, give null and not
    // some default page.
    for (int type : {0, 13, 16, -1})
        EXPECT_EQ(CreateKindPage(type), nullptr) << type;
}

TEST_F(KindPagesTest, CheckBoxesCopyInAndBack)
{
    // An inverted box is ticked when its option is false: with BarDeleteGap true, box 21061 is
    // clear. The bar and column pages both edit that one option.
    const struct
    {
        int type;
        int id;
        bool KZOptionStat2::*option;
        bool inverted;
    } checks[] = {
        {kzGraphBar, 21142, &KZOptionStat2::BarLegend, false},
        {kzGraphBar, 21061, &KZOptionStat2::BarDeleteGap, true},
        {kzGraphColumn, 21142, &KZOptionStat2::ColumnLegend, false},
        {kzGraphColumn, 21061, &KZOptionStat2::BarDeleteGap, true},
        {kzGraphBox, 21310, &KZOptionStat2::BoxShowOutliers, false},
        {kzGraphCumulative, 21142, &KZOptionStat2::CumulativeLegend, false},
        {kzGraphFrequencyPolygon, 21142, &KZOptionStat2::PolygonLegend, false},
        {kzGraphFrequencyPolygon, 21061, &KZOptionStat2::PolygonShowEnds, false},
    };
    for (const auto &c : checks) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.id);
        for (bool value : {false, true}) {
            options().*c.option = value;
            auto page = Page(c.type);
            auto *box = Find<QCheckBox>(*page, QString::number(c.id));
            EXPECT_EQ(box->isChecked(), value != c.inverted);
            // The click flips the box from whatever was copied in, so the option must end up as
            // the opposite of value for inverted boxes too.
            box->click();
            page->CopyBack(options());
            EXPECT_EQ(options().*c.option, !value);
        }
    }

    // This box exists on both pages but is hidden and disabled, so a user cannot reach it.
    for (int type : {kzGraphCumulative, kzGraphFrequencyPolygon}) {
        auto page = Page(type);
        auto *percentage = Find<QCheckBox>(*page, QStringLiteral("21145"));
        EXPECT_TRUE(percentage->isHidden());
        EXPECT_FALSE(percentage->isEnabled());
    }
    auto bar = Page(kzGraphBar);
    EXPECT_TRUE(Find<QCheckBox>(*bar, QStringLiteral("21143"))->isHidden());
}

TEST_F(KindPagesTest, RadioGroupsCopyInAndBack)
{
    const struct
    {
        int type;
        int first;
        int count;
        int32_t KZOptionStat2::*option;
    } groups[] = {
        {kzGraphBox, 21134, 2, &KZOptionStat2::BoxOrientate},
        {kzGraphBox, 21137, 2, &KZOptionStat2::BoxStatType},
        {kzGraphPie, 21132, 3, &KZOptionStat2::PieType},
        {kzGraphHistogram, 21300, 4, &KZOptionStat2::HistogramShowFreq},
        {kzGraphCumulative, 21301, 3, &KZOptionStat2::CumulativeShowFreq},
        {kzGraphFrequencyPolygon, 21299, 3, &KZOptionStat2::PolygonShowFreq},
    };
    // The first radio of a group is named by the id alone and later ones add their index: 21132,
    // 21132-1, 21132-2.
    const auto name = [](int first, int i) {
        return i == 0 ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(i);
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.first);
        // Starts from the last choice and moves to the first, so that both ends of the group are
        // covered and the stored value has to change.
        options().*g.option = g.count - 1;
        auto page = Page(g.type);
        EXPECT_TRUE(Find<QRadioButton>(*page, name(g.first, g.count - 1))->isChecked());
        Find<QRadioButton>(*page, name(g.first, 0))->click();
        page->CopyBack(options());
        EXPECT_EQ(options().*g.option, 0);

        // A stored index without a radio shows none and is kept.
        options().*g.option = 9;
        page = Page(g.type);
        for (int i = 0; i < g.count; ++i)
            EXPECT_FALSE(Find<QRadioButton>(*page, name(g.first, i))->isChecked());
        page->CopyBack(options());
        EXPECT_EQ(options().*g.option, 9);
    }
}

TEST_F(KindPagesTest, HistogramGroupsTrackBar)
{
    const struct
    {
        // The slider runs from 1 to 100 and pulls stored values into that range. Copying back then
        // stores the shown value, so 150 becomes 100 even if nobody touches the slider.
        int stored, shown;
    } cases[] = {{10, 10}, {150, 100}, {0, 1}};
    for (const auto &c : cases) {
        options().HistogramNumberGroups = c.stored;
        auto page = Page(kzGraphHistogram);
        auto *groups = Find<QSlider>(*page, QStringLiteral("21148"));
        EXPECT_EQ(groups->value(), c.shown);
        EXPECT_EQ(groups->minimum(), 1);
        EXPECT_EQ(groups->maximum(), 100);
        page->CopyBack(options());
        EXPECT_EQ(options().HistogramNumberGroups, c.shown);
    }
    // The count rises by one per histogram page, and the loop built three.
    EXPECT_EQ(shell.KeyboardEnableCount(), 3);
}

TEST_F(KindPagesTest, TheKindPageComesFirstAndIsCopiedBackOnOk)
{
    options().GraphType = kzGraphBar;
    options().BarLegend = false;
    KZPropStat dialog;
    dialog.SetData(data.get());
    dialog.Initialise();
    auto *button = Find<QPushButton>(dialog, QStringLiteral("1068"));

    // Clicking the button opens a modal sheet and does not return until it closes. The reply is
    // therefore queued beforehand, and the zero timer fires inside the sheet's own event loop.
    const auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto *sheet = qobject_cast<KZStatOptionsSheet *>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->Tabs()->count(), 6);
            EXPECT_EQ(sheet->Tabs()->currentIndex(), 0);
            EXPECT_EQ(sheet->Tabs()->tabText(0), QStringLiteral("Bar Graphs"));
            Find<QCheckBox>(*sheet, QStringLiteral("21142"))->click();
            // The sheet's buttons are named 1 for OK and 2 for Cancel.
            Find<QPushButton>(*sheet, ok ? QStringLiteral("1") : QStringLiteral("2"))->click();
        });
    };
    // Cancel must drop the ticked legend. The second round starts from false again, so its click
    // leads to true; had the first click leaked through, it would lead back to false.
    answer(false);
    button->click();
    EXPECT_FALSE(options().BarLegend);
    answer(true);
    button->click();
    EXPECT_TRUE(options().BarLegend);
}

TEST_F(KindPagesTest, RegressionListEditsThePaneKind)
{
    for (int type : {kzGraphScatter, kzGraphResiduals}) {
        SCOPED_TRACE(type);
        options().PaneRegType = 3;
        auto page = Page(type);
        auto *list = Find<QComboBox>(*page, QStringLiteral("21105"));
        EXPECT_EQ(list->currentText(), QStringLiteral("Power Regression"));
        // The row is looked up by its text, so the test does not depend on the order of the list.
        list->setCurrentIndex(list->findText(QStringLiteral("Median Line")));
        page->CopyBack(options());
        EXPECT_EQ(options().PaneRegType, 6);

        // There is no entry for 9, so nothing is selected, and copying back must leave the number
        // alone instead of storing a row for -1.
        options().PaneRegType = 9;
        page = Page(type);
        EXPECT_EQ(Find<QComboBox>(*page, QStringLiteral("21105"))->currentIndex(), -1);
        page->CopyBack(options());
        EXPECT_EQ(options().PaneRegType, 9);
    }
    // Two graph types with two pages each make four.
    EXPECT_EQ(shell.KeyboardEnableCount(), 4);
}

TEST_F(KindPagesTest, PointTypesAreStoredAsRowPlusOne)
{
    const struct
    {
        int type;
        // A plain function pointer picks the array, which the lambdas below can convert to because
        // they capture nothing.
        std::array<int32_t, 10> *(*types)(KZOptionStat2 &);
        int set;
        int firstRadio;
    } cases[] = {
        {kzGraphDot, [](KZOptionStat2 &o) { return &o.DotPointTypes; }, 1, 21144},
        {kzGraphDot, [](KZOptionStat2 &o) { return &o.DotPointTypes; }, 10, 21200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.set);
        // Sets are numbered from 1 and the array from 0. The reference points into the live
        // options, so what CopyBack writes shows up in it directly.
        int32_t &stored = (*c.types(options()))[size_t(c.set - 1)];
        // The stored number is the row plus one, so 6 means the radio five places after the first,
        // and clicking the first stores 1.
        stored = 6;
        auto page = Page(c.type);
        EXPECT_TRUE(Find<QRadioButton>(*page, QString::number(c.firstRadio + 5))->isChecked());
        Find<QRadioButton>(*page, QString::number(c.firstRadio))->click();
        page->CopyBack(options());
        EXPECT_EQ(stored, 1);

        stored = 0;
        page = Page(c.type);
        for (int row = 0; row < 6; ++row)
            EXPECT_FALSE(Find<QRadioButton>(*page, QString::number(c.firstRadio + row))->isChecked());
        // Changed after the page was filled from 0, so finding 0 afterwards proves that CopyBack
        // wrote it and did not skip a set without a choice.
        stored = 4;
        page->CopyBack(options());
        EXPECT_EQ(stored, 0);
    }

    // On these pages the first set starts at 21144, and the next four follow from 21152 in steps
    // of six. The fifth set therefore starts at 21152 + 18 = 21170, and its stored 5 is radio
    // 21174.
    options().ScatterPointTypes = {2, 0, 0, 0, 5};
    options().ResidualsPointTypes = {0, 3, 0, 0, 0};
    auto scatter = Page(kzGraphScatter);
    EXPECT_TRUE(Find<QRadioButton>(*scatter, QStringLiteral("21145"))->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(*scatter, QString::number(21152 + 6 * 3 + 4))->isChecked());
    auto residuals = Page(kzGraphResiduals);
    EXPECT_TRUE(Find<QRadioButton>(*residuals, QString::number(21152 + 2))->isChecked());
    // The sixth row of the fifth set stores 6, while the second set keeps its 3 and the empty sets
    // stay 0.
    Find<QRadioButton>(*residuals, QString::number(21152 + 6 * 3 + 5))->click();
    residuals->CopyBack(options());
    EXPECT_EQ(options().ResidualsPointTypes, (std::array<int32_t, 5>{0, 3, 0, 0, 6}));
}

TEST_F(KindPagesTest, StemAndLeafMarksAndStemCount)
{
    QStringList messages;
    // Records the messages and answers OK at once, so that no message box waits for a user.
    KZMessageBox::SetHandlerForTesting([&](const QString &text, const QString &, int) {
        messages << text;
        return kzIDOK;
    });
    options().StemAllowSplit = false;
    options().StemHigh = QStringLiteral("*");
    options().StemNumStems = 12;
    KZStatOptionsSheet sheet;
    // The raw pointer is used again after the sheet has closed, to copy the page back.
    auto *page = CreateKindPage(kzGraphStemLeaf).release();
    page->CopyIn(options());
    sheet.AddPage(page);
    sheet.show();
    auto *high = Find<QLineEdit>(*page, QStringLiteral("21315"));
    EXPECT_EQ(high->text(), QStringLiteral("*"));
    // The mark is displayed even while splitting is off, but it cannot be edited until the box is
    // ticked.
    EXPECT_FALSE(high->isEnabled());
    EXPECT_FALSE(Find<QWidget>(*page, QStringLiteral("21317"))->isEnabled());
    Find<QCheckBox>(*page, QStringLiteral("21314"))->click();
    EXPECT_TRUE(high->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(*page, QStringLiteral("21311"))->isEnabled());

    auto *stems = Find<QLineEdit>(*page, QStringLiteral("21091"));
    EXPECT_EQ(stems->text(), QStringLiteral("12"));
    // 36 and 0 lie just outside the range of 1 to 35, and 2.5 is not an integer, which has a
    // message of its own. A refused value must keep the sheet open.
    for (const char *refused : {"36", "0", "2.5"}) {
        stems->setText(QString::fromLatin1(refused));
        sheet.OnOK();
        EXPECT_TRUE(sheet.isVisible()) << refused;
    }
    EXPECT_EQ(messages, QStringList({"Enter an integer between 1 and 35.",
                                     "Enter an integer between 1 and 35.", "Enter an integer."}));
    // The upper limit itself is accepted, so the sheet closes this time.
    stems->setText(QStringLiteral("35"));
    high->setText(QStringLiteral("H"));
    sheet.OnOK();
    EXPECT_FALSE(sheet.isVisible());
    page->CopyBack(options());
    EXPECT_EQ(options().StemNumStems, 35);
    EXPECT_EQ(options().StemHigh, QStringLiteral("H"));
    EXPECT_TRUE(options().StemAllowSplit);
    // The handler refers to the local message list, so it has to be removed before the test
    // returns.
    KZMessageBox::ResetForTesting();
}

TEST_F(KindPagesTest, TriangularGridAndTitles)
{
    // Stands in for the colour dialog and returns a fixed colour, so the click below does not
    // block.
    KZColourButton::SetChooserForTesting(
        [](KZColorRef, QWidget *) { return std::optional<KZColorRef>(0x00102030); });
    options().TriangularTitles.GridStyle = KZTriangularAxesTitles::kDottedGrid;
    options().TriangularTitles.TitleB = QStringLiteral("Sand");
    auto page = Page(kzGraphTriangular);
    EXPECT_TRUE(Find<QRadioButton>(*page, QStringLiteral("21264-1"))->isChecked());
    EXPECT_EQ(Find<QLineEdit>(*page, QStringLiteral("21095"))->text(), QStringLiteral("Sand"));
    // The test set no grid colour, so this is the default one.
    EXPECT_EQ(Find<KZColourButton>(*page, QStringLiteral("21266"))->Colour(), 0x00C0C0C0u);
    Find<KZColourButton>(*page, QStringLiteral("21266"))->click();
    Find<QRadioButton>(*page, QStringLiteral("21264"))->click();
    Find<QLineEdit>(*page, QStringLiteral("21098"))->setText(QStringLiteral("Clay"));
    page->CopyBack(options());
    const KZTriangularAxesTitles &t = options().TriangularTitles;
    EXPECT_EQ(t.GridStyle, KZTriangularAxesTitles::kNoGrid);
    EXPECT_EQ(t.GridColour, 0x00102030u);
    // A title that nobody edited must survive the copy back beside the one that was.
    EXPECT_EQ(t.TitleB, QStringLiteral("Sand"));
    EXPECT_EQ(t.TitleC, QStringLiteral("Clay"));
    // The chooser is shared by all colour buttons, so it is taken out again for later tests.
    KZColourButton::SetChooserForTesting(nullptr);
}

TEST_F(KindPagesTest, LineGraphCycleSmoothingAndPoints)
{
    options().LineCycleLen = 4;
    options().LineSM[2] = 2;
    options().LinePointTypes[9] = 3;
    options().PaneRegType = 7;
    auto page = Page(kzGraphLine);
    auto *cycle = Find<QComboBox>(*page, QStringLiteral("21249"));
    EXPECT_EQ(cycle->count(), 11);
    EXPECT_EQ(cycle->currentText(), QStringLiteral("4"));
    EXPECT_EQ(Find<QComboBox>(*page, QStringLiteral("21105"))->currentText(),
              QStringLiteral("Reciprocal Regression"));
    // Group 21214 belongs to LineSM[2] and group 21206, used below, to LineSM[0]. Point set 10
    // starts at 21200, so its stored 3 is radio 21202.
    EXPECT_TRUE(Find<QRadioButton>(*page, QStringLiteral("21214-2"))->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(*page, QStringLiteral("21202"))->isChecked());

    const struct
    {
        const char *typed;
        // The cycle length can be typed freely. A fraction is cut off, so 7.9 becomes 7, and a
        // number too large for 32 bits is held at the largest value that fits.
        int stored;
    } cycles[] = {{"7", 7}, {"7.9", 7}, {"9999999999", 2147483647}};
    for (const auto &c : cycles) {
        cycle->setEditText(QString::fromLatin1(c.typed));
        page->CopyBack(options());
        EXPECT_EQ(options().LineCycleLen, c.stored) << c.typed;
    }
    Find<QRadioButton>(*page, QStringLiteral("21206-3"))->click();
    page->CopyBack(options());
    EXPECT_EQ(options().LineSM[0], 3);
    // Changing one smoothing group must leave the other group and the point types as they were.
    EXPECT_EQ(options().LineSM[2], 2);
    EXPECT_EQ(options().LinePointTypes[9], 3);
    // One page served the whole test, so repeated copying back does not raise the count.
    EXPECT_EQ(shell.KeyboardEnableCount(), 1);
}
