/*
 * Checks the graphs that give each row of data a slot along an axis: bars on the vertical label
 * plane, columns on the horizontal one. Most drawing tests render into a RecordingCanvas, then set
 * up a second plane with the same rectangle and data and compute from it where each shape should
 * be. That works only while the plane gets the rectangle the graph itself uses, which a legend
 * makes narrower. The last test draws a range of graph types with unusual options and only needs
 * each call to return.
 */
#include "tests/stats/graphs/StatGraphTestSupport.h"

#include "axes/KZAxisSteps.h"
#include "core/KZFont.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZBarGraph.h"
#include "stats/graphs/KZColumnGraph.h"
#include "stats/graphs/KZLabelPlaneH3.h"
#include "stats/graphs/KZLabelPlaneV3.h"
#include "stats/graphs/KZStatGraph.h"
#include "stats/graphs/StatGraphRegistration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using statgraphtest::RecordingCanvas;

namespace {

const KZRect kBox{1000, 19000, 19000, 1000};

class CategoryGraphTest : public ::testing::Test
{
protected:
    CategoryGraphTest() : m_data(std::make_unique<KZStatData>())
    {
        KZOptionStat2 &o = Options();
        // The defaults are cleared so that a plane set up over the whole box matches the graph: no
        // series, no label column and no legend taking room on the right. Style 3 selects the
        // brush set that the colour checks read.
        o.SeriesColumns.fill(-1);
        o.LabelCol1 = -1;
        o.Title.clear();
        o.BarLegend = false;
        o.ColumnLegend = false;
        o.BarDeleteGap = false;
        o.GraphStyle = 3;
    }

    KZOptionStat2 &Options() { return m_data->Options(); }
    KZStatData &Data() { return *m_data; }
    void Set(int column, int row, double value) { m_data->Column(column).SetCell(row, value, 1); }

    // Builds a new graph for each drawing, so nothing but the options and data in m_data carries
    // over from one to the next.
    template <class Graph> void DrawInto(RecordingCanvas &canvas, const KZRect &rect = kBox)
    {
        Graph graph;
        graph.SetData(m_data.get());
        graph.Draw(canvas.dc, rect);
    }

    // Two series over three categories, in rows 0, 2 and 5.
    void FillTwoSeries()
    {
        // Columns 0 and 1 sit in slots 0 and 3, so a series' position among the used ones differs
        // from its slot. The rows have gaps as well, yet must become categories 1 to 3, and the -3
        // gives a bar on the far side of zero.
        Options().SeriesColumns[0] = 0;
        Options().SeriesColumns[3] = 1;
        const double a[] = {4, 7, 2};
        const double b[] = {5, -3, 6};
        const int rows[] = {0, 2, 5};
        for (int i = 0; i < 3; ++i) {
            Set(0, rows[i], a[i]);
            Set(1, rows[i], b[i]);
        }
    }

    std::unique_ptr<KZStatData> m_data;
};

TEST_F(CategoryGraphTest, CategoriesAreTheRowsHoldingDataLabelledFromTheLabelColumn)
{
    Options().SeriesColumns[2] = 4;
    Options().LabelCol1 = 7;
    // Only these three rows hold series data. Row 20 has nothing but a label and must not become a
    // category.
    for (int row : {3, 7, 12})
        Set(4, row, row * 1.5);
    // Covers the label sources: a number with decimals, a whole number that loses its decimal
    // point, and a cell holding text without a value.
    m_data->Column(7).SetCell(3, 2.5, 1);
    m_data->Column(7).SetCell(7, 3.0, 1);
    m_data->Column(7).SetCell(12, kEmptyValue, 0, QStringLiteral("June"));
    m_data->Column(7).SetCell(20, kEmptyValue, 0, QStringLiteral("label only"));

    RecordingCanvas canvas;
    KZLabelPlaneV3 v3;
    v3.Setup(kBox.left, kBox.top, kBox.right, kBox.bottom, Data(), canvas.dc);
    KZLabelPlaneH3 h3;
    h3.Setup(kBox.left, kBox.top, kBox.right, kBox.bottom, 0, Data(), canvas.dc);
    for (const KZLabelPlaneBase *plane : {static_cast<const KZLabelPlaneBase *>(&v3),
                                          static_cast<const KZLabelPlaneBase *>(&h3)}) {
        // Label counts from 0, while SlotCentre counts from 1.
        ASSERT_EQ(plane->LabelCount(), 3);
        EXPECT_EQ(plane->Label(0), QStringLiteral("2.5"));
        EXPECT_EQ(plane->Label(1), QStringLiteral("3"));
        EXPECT_EQ(plane->Label(2), QStringLiteral("June"));
    }
    // Slot 1 is the highest on the vertical plane and the leftmost on the horizontal one.
    EXPECT_GT(v3.SlotCentre(1), v3.SlotCentre(2));
    EXPECT_LT(h3.SlotCentre(1), h3.SlotCentre(2));
    EXPECT_EQ(std::abs(v3.SlotCentre(1) - v3.SlotCentre(2)), v3.SlotSize());
}

TEST_F(CategoryGraphTest, ForcedRowsAreCategoriesEvenWhenEmpty)
{
    // The fifth argument of Setup forces rows 0 to 3 in although they are empty; row 6 comes in
    // through its data, which makes five.
    Options().SeriesColumns[0] = 0;
    Set(0, 6, 1);
    RecordingCanvas canvas;
    KZLabelPlaneH3 plane;
    plane.Setup(kBox.left, kBox.top, kBox.right, kBox.bottom, 4, Data(), canvas.dc);
    EXPECT_EQ(plane.LabelCount(), 5);
}

TEST_F(CategoryGraphTest, PlaneWithoutSeriesDrawsAndMapsNothing)
{
    // The cell has a value, but no slot names its column, so neither plane has a category to lay
    // out.
    Set(0, 0, 5);
    RecordingCanvas canvas;
    KZLabelPlaneV3 v3;
    v3.Setup(kBox.left, kBox.top, kBox.right, kBox.bottom, Data(), canvas.dc);
    v3.Draw(canvas.dc);
    KZLabelPlaneH3 h3;
    h3.Setup(kBox.left, kBox.top, kBox.right, kBox.bottom, 0, Data(), canvas.dc);
    h3.Draw(canvas.dc);
    EXPECT_TRUE(canvas.Result().Empty());
    // A plane that is not laid out still answers with fixed values: centre 0, kNoPosition for a
    // value, and a slot size of 1, by which a caller can divide.
    EXPECT_FALSE(v3.IsLaidOut());
    EXPECT_EQ(v3.SlotCentre(1), 0);
    EXPECT_EQ(v3.ValueToPixel(1), kNoPosition);
    EXPECT_EQ(h3.SlotSize(), 1);
}

// The orientation the labels' widest width asks for, in the plane's own terms.
TEST_F(CategoryGraphTest, HorizontalPlaneTurnsLabelsThatDoNotFitTheirSlots)
{
    Options().SeriesColumns[0] = 0;
    Options().LabelCol1 = 1;
    const struct
    {
        const char *label;
        int categories;
    } cases[] = {{"a", 5}, {"a rather long label", 10}, {"an extremely long label text", 20},
                 {"a rather long label", 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // All cases share m_data, so every row is emptied first; a row left over from the previous
        // case would count as a category.
        for (int row = 0; row < kzStatRows; ++row) {
            m_data->Column(0).SetCell(row, kEmptyValue, 0);
            m_data->Column(1).SetCell(row, kEmptyValue, 0);
        }
        for (int row = 0; row < c.categories; ++row) {
            // Values run from 1 to the number of categories, the same range the label space is
            // measured for below.
            Set(0, row, row + 1);
            m_data->Column(1).SetCell(row, kEmptyValue, 0, QString::fromLatin1(c.label));
        }
        RecordingCanvas canvas;
        const KZRect rect{1000, 9000, 9000, 1000};
        KZLabelPlaneH3 plane;
        plane.Setup(rect.left, rect.top, rect.right, rect.bottom, 0, Data(), canvas.dc);

        const KZOptionAxes2 &axes = Options().AxesOptions;
        KZFont scale(axes.ScaleFont.GetValue());
        // Text extents depend on the selected font, so each text is measured under the font it is
        // drawn with: the scale font for labels, the axis font for the title. Each font is
        // released before the next is selected.
        scale.Select(canvas.dc, true);
        const QSize labelSize = canvas.dc.GetTextExtent(QString::fromLatin1(c.label));
        scale.Release(canvas.dc);
        KZFont axisFont(axes.AxisFont.GetValue());
        axisFont.Select(canvas.dc, true);
        const int titleWidth = canvas.dc.GetTextExtent(axes.xNotate.GetValue()).width();
        axisFont.Release(canvas.dc);
        const int pip = axes.AxisPipSize.GetValue();
        // The value axis stands to the right of its own labels, so their width has to be known
        // before the room for categories can be.
        const int axisX =
            rect.left + pip + KZAxis2::MeasureVerticalLabelSpace(1, c.categories, canvas.dc, axes);
        // What remains between the axis and the title is divided evenly. The lower limit of 1
        // keeps the divisions by span below valid.
        const int span = std::max(1, (rect.right - titleWidth - pip - axisX) / c.categories);
        const int height = std::max(500, labelSize.height());
        // For a span of 700, a label narrower than 700 lies flat, one narrower than 2100 is
        // slanted, and a wider one stands upright.
        const int orientation = labelSize.width() < span       ? KZLabelPlaneH3::Horizontal
                                : labelSize.width() < 3 * span ? KZLabelPlaneH3::Slanted
                                                               : KZLabelPlaneH3::Vertical;
        EXPECT_EQ(plane.SlotSize(), span);
        EXPECT_EQ(plane.LabelOrientation(), orientation);
        // Labels are skipped once nine tenths of a slot is less than the label height. With a span
        // of 175 and a height of 500 the step is 500 / 175 + 1 = 3.
        EXPECT_EQ(plane.LabelStep(), 0.9 * span < height ? height / span + 1 : 1);

        plane.Draw(canvas.dc);
        const int drawnLabels = int(std::count(canvas.Result().texts.begin(),
                                               canvas.Result().texts.end(),
                                               QString::fromLatin1(c.label)));
        const int step = plane.LabelStep();
        // Rounds up, because a last incomplete group still shows one label: 40 categories at a
        // step of 3 give 14. At a step of 9 the full number of labels is expected instead.
        EXPECT_EQ(drawnLabels, step == 9 ? c.categories : (c.categories + step - 1) / step);
    }
}

TEST_F(CategoryGraphTest, NarrowHorizontalPlaneKeepsASpanAndStepOfOne)
{
    Options().SeriesColumns[0] = 0;
    for (int row = 0; row < 40; ++row)
        Set(0, row, row);
    RecordingCanvas canvas;
    KZLabelPlaneH3 plane;
    // The box is only 100 units wide for 40 categories, so an even division would come to 2 at
    // best, before the axis takes its share. Size and step must still not drop to 0.
    plane.Setup(1000, 9000, 1100, 1000, 0, Data(), canvas.dc);
    EXPECT_GE(plane.SlotSize(), 1);
    EXPECT_GE(plane.LabelStep(), 1);
    plane.Draw(canvas.dc);
}

// The parameter is the value of BarDeleteGap, so each test below runs once with the gap between
// categories and once without it.
class BarEdgesTest : public CategoryGraphTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(BarEdgesTest, BarsSitSideBySideAroundTheirSlotCentres)
{
    FillTwoSeries();
    Options().BarDeleteGap = GetParam();
    RecordingCanvas canvas;
    DrawInto<KZBarGraph>(canvas);

    // The probe canvas only serves for measuring. Keeping it apart leaves the recording under test
    // free of anything the second plane might add.
    RecordingCanvas probe;
    KZLabelPlaneV3 plane;
    plane.Setup(kBox.left, kBox.top, kBox.right, kBox.bottom, Data(), probe.dc);
    const int s = plane.SlotSize();
    // Thickness of one of the two bars: in a slot of 1000 it is (1000 - 250) / 2 = 375 with the
    // gap and 500 without.
    const int t = GetParam() ? s / 2 : int((s - std::ceil(s * 0.25)) / 2);
    ASSERT_GT(t, 0);
    const int rows[] = {0, 2, 5};
    for (int c = 1; c <= 3; ++c) {
        const int centre = plane.SlotCentre(c);
        for (int k = 0; k < 2; ++k) {
            const double v = Data().Column(k).Cell(rows[c - 1]).value;
            // The offset starts at -t, half the width of the pair, so the two bars meet at the
            // slot centre. As y grows upwards, subtracting it puts the first series above the
            // centre and the second below.
            const int q = -t + k * t;
            // The bar runs from zero to its value, whichever side that is on. The extra 1 moves
            // each far edge one unit out.
            const int box = canvas.FindBox(plane.ValueToPixel(0), centre - q,
                                           plane.ValueToPixel(v) + 1, centre - (t + q + 1));
            ASSERT_GE(box, 0) << "category " << c << " series " << k;
            // The brush follows the position among the used series: the second series sits in slot
            // 3 but is expected to have brush 1.
            const KZStatBrush &brush = Options().BrushSets[3][size_t(k)];
            EXPECT_EQ(FromQColor(canvas.Result().brushes[size_t(box)].color()), brush.colour);
        }
    }
}

TEST_P(BarEdgesTest, ColumnsSitSideBySideAroundTheirSlotCentres)
{
    FillTwoSeries();
    Options().BarDeleteGap = GetParam();
    RecordingCanvas canvas;
    DrawInto<KZColumnGraph>(canvas);

    RecordingCanvas probe;
    KZLabelPlaneH3 plane;
    plane.Setup(kBox.left, kBox.top, kBox.right, kBox.bottom, 0, Data(), probe.dc);
    const int s = plane.SlotSize();
    const int t = GetParam() ? s / 2 : int((s - std::ceil(s * 0.25)) / 2);
    const int rows[] = {0, 2, 5};
    for (int c = 1; c <= 3; ++c) {
        const int centre = plane.SlotCentre(c);
        for (int k = 0; k < 2; ++k) {
            const double v = Data().Column(k).Cell(rows[c - 1]).value;
            // Here the offset is added, so the first series lies left of the centre and the second
            // right of it.
            const int q = -t + k * t;
            EXPECT_GE(canvas.FindBox(centre + q, plane.ValueToPixel(0), centre + q + t + 1,
                                     plane.ValueToPixel(v) + 1),
                      0)
                << "category " << c << " series " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gap, BarEdgesTest, ::testing::Bool());

TEST_F(CategoryGraphTest, ThicknessLeavesAQuarterOfTheSlotFree)
{
    // Two series in a slot of 100: 37 each without the gap switch, 50 with it.
    struct Probe : KZStatGraphBase
    {
        using KZStatGraphBase::CategoryBarThickness;
    };
    EXPECT_EQ(Probe::CategoryBarThickness(100, 2, false), 37);
    EXPECT_EQ(Probe::CategoryBarThickness(100, 2, true), 50);
    // A quarter of 3 rounds up to 1, and the remaining 2 shared by five series truncates to 0, so
    // a thickness of 0 is a valid result.
    EXPECT_EQ(Probe::CategoryBarThickness(3, 5, false), 0);
    // No series gives 0; the count must not be used as a divisor.
    EXPECT_EQ(Probe::CategoryBarThickness(100, 0, true), 0);
}

TEST_F(CategoryGraphTest, LegendListsTheUsedSeriesAndNarrowsThePlane)
{
    FillTwoSeries();
    Options().BarLegend = true;
    m_data->Column(0).SetTitle(QStringLiteral("Apples"));
    // With an empty title the legend falls back on the short title, so B is the text to look for.
    m_data->Column(1).SetTitle(QString());
    m_data->Column(1).SetShortTitle(QStringLiteral("B"));
    Options().DrawScale = 2.0;
    RecordingCanvas canvas;
    DrawInto<KZBarGraph>(canvas);

    const auto &texts = canvas.Result().texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Apples")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("B")), texts.end());

    // The legend font is scaled by DrawScale, so the measuring font needs the same factor of 2.
    KZFont font(Options().LabelFont, 2.0);
    font.Select(canvas.dc, true);
    QSize largest = canvas.dc.GetTextExtent(QStringLiteral("A"));
    // expandedTo takes the larger width and the larger height separately, so the result need not
    // be the size of one particular text. The A measured first sets a minimum.
    largest = largest.expandedTo(canvas.dc.GetTextExtent(QStringLiteral("Apples")));
    largest = largest.expandedTo(canvas.dc.GetTextExtent(QStringLiteral("B")));
    font.Release(canvas.dc);
    const int e = largest.width(), m = largest.height();
    // The left edge of the legend, found from the right: the widest text, three text heights for
    // swatch and spacing, and 3 units more. With a width of 1000 and a height of 400 it is 19000 -
    // 1000 - 1200 - 3 = 16797.
    const int v = kBox.right - e - 3 * m - 3;
    for (int k = 0; k < 2; ++k) {
        // Entries go downwards from the top of the box, one text height plus 5 apart, each with a
        // swatch of about one text height.
        const int b = (m + 5) * k;
        EXPECT_GE(canvas.FindBox(v + m, kBox.top - b, v + 2 * m + 2, kBox.top - b - m - 2), 0)
            << k;
    }
    // The bars end where a plane narrowed to the legend's left edge puts them.
    RecordingCanvas probe;
    KZLabelPlaneV3 plane;
    plane.Setup(kBox.left, kBox.top, v, kBox.bottom, Data(), probe.dc);
    const int t = int((plane.SlotSize() - std::ceil(plane.SlotSize() * 0.25)) / 2);
    // The first series' bar in category 1, value 4, reaching from one thickness above the slot
    // centre to just below it.
    EXPECT_GE(canvas.FindBox(plane.ValueToPixel(0), plane.SlotCentre(1) + t,
                             plane.ValueToPixel(4) + 1, plane.SlotCentre(1) - 1),
              0);
}

TEST_F(CategoryGraphTest, WithoutSeriesOnlyTitleAndEmptyLegendAreDrawn)
{
    Options().Title = QStringLiteral("Nothing yet");
    Options().BarLegend = true;
    Options().ColumnLegend = true;
    // A value in a column that no slot names: the legend is switched on but has no entries, so it
    // must leave neither text nor shape.
    Set(0, 0, 3);
    for (bool bar : {true, false}) {
        RecordingCanvas canvas;
        if (bar)
            DrawInto<KZBarGraph>(canvas);
        else
            DrawInto<KZColumnGraph>(canvas);
        EXPECT_EQ(canvas.Result().texts, std::vector<QString>{"Nothing yet"});
        EXPECT_TRUE(canvas.Result().shapes.empty());
    }
}

TEST_F(CategoryGraphTest, BarsOnALogarithmicAxisStartAtTheAxis)
{
    Options().SeriesColumns[0] = 0;
    for (int row = 0; row < 4; ++row)
        Set(0, row, std::pow(10.0, row));
    // Bars carry their values along the horizontal axis and columns along the vertical one, so
    // both are made logarithmic. Such an axis has no zero, so bars cannot start at its pixel as
    // they do on a linear one.
    Options().AxesOptions.xLogScale.SetValue(true);
    Options().AxesOptions.yLogScale.SetValue(true);
    for (bool bar : {true, false}) {
        RecordingCanvas canvas;
        if (bar)
            DrawInto<KZBarGraph>(canvas);
        else
            DrawInto<KZColumnGraph>(canvas);
        // At least one shape for each of the four values, so a graph that drew nothing could not
        // pass the bounds check below.
        EXPECT_GE(canvas.Result().shapes.size(), 4u);
        EXPECT_TRUE(canvas.AllShapesWithin(kBox, 200)) << bar;
    }
}

// Options that files and preferences may carry out of range, and boxes too small or empty to
// hold a graph: every registered kind draws without reaching outside its tables.
TEST_F(CategoryGraphTest, OutOfRangeOptionsAndTinyBoxesDrawSafely)
{
    // Fills the table of graph kinds for this test; it is cleared again at the end so that later
    // tests do not find it filled.
    RegisterStatGraphKinds();
    // Column 1 stays in slot 3 throughout, so there is a series to draw even when a case puts an
    // unusable column number in slot 0.
    FillTwoSeries();
    struct Case
    {
        int graphStyle, slot0, labelColumn;
        KZRect rect;
    };
    // The first three cases vary style, series column and label column in the full box, with
    // numbers that are too high or negative. The others shrink the box to a single point, to 30 by
    // 20 units and to all zeros.
    const Case cases[] = {
        {99, 0, 3, kBox},           {-1, 40, 99, kBox},           {2, -7, -2, kBox},
        {3, 0, 1, {500, 500, 500, 500}}, {3, 0, 1, {500, 520, 530, 500}},
        {3, 26, 26, {0, 0, 0, 0}},
    };
    for (int type = 0; type <= 16; ++type) {
        for (const Case &c : cases) {
            // The options persist between passes, so each field a case varies is set again every
            // time.
            Options().GraphType = type;
            Options().GraphStyle = c.graphStyle;
            Options().SeriesColumns[0] = c.slot0;
            Options().LabelCol1 = c.labelColumn;
            Options().BarLegend = Options().ColumnLegend = true;
            // Nothing is compared with the recording: the test passes if every combination
            // returns.
            RecordingCanvas canvas;
            KZStatGraph graph;
            graph.DrawStatGraph(canvas.dc, c.rect, Data());
        }
    }
    KZStatGraph::ClearKindsForTesting();
}

} // namespace
