/*
 * Draws pie graphs into a recording canvas and checks slices, texts and fills from what was
 * recorded. The fixture owns the data and starts with one series in column 0, no texts and no
 * label column, so that the filled shapes are slices alone until a test asks for more. Slice
 * angles are also checked directly through Slices, apart from any drawing. Cells stay in the data
 * from one draw to the next, so a test that draws several times must overwrite or clear them.
 */
#include "tests/stats/graphs/StatGraphTestSupport.h"

#include "stats/data/KZStatData.h"
#include "stats/graphs/KZPieGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using statgraphtest::RecordingCanvas;

namespace {

const KZRect kBox{1000, 19000, 19000, 1000};
// Must be the same rounded value that Slices uses: against a more exact pi the full circle would
// be off by about 5e-6 degrees, more than the 1e-6 allowed below.
constexpr double kPi = 3.1415927;

class PieGraphTest : public ::testing::Test
{
protected:
    PieGraphTest() : m_data(std::make_unique<KZStatData>())
    {
        Options().SeriesColumns.fill(-1);
        Options().SeriesColumns[0] = 0;
        Options().Title.clear();
        Options().LabelCol1 = -1;
        Options().PieType = KZPieGraph::NoText;
    }
    KZOptionStat2 &Options() { return m_data->Options(); }
    void Values(const std::vector<double> &values, int firstRow = 0)
    {
        // Only the given rows are written; values from an earlier call stay in the others and
        // would appear as further slices.
        int row = firstRow;
        for (double v : values)
            m_data->Column(0).SetCell(row++, v, 1);
    }
    void Draw(RecordingCanvas &canvas)
    {
        KZPieGraph graph;
        graph.SetData(m_data.get());
        graph.Draw(canvas.dc, kBox);
    }
    // The filled shapes: slices (and legend squares).
    static std::vector<size_t> Filled(RecordingCanvas &canvas)
    {
        // Indices are returned because callers need both the shape and the brush stored under the
        // same number.
        std::vector<size_t> filled;
        for (size_t i = 0; i < canvas.Result().brushes.size(); ++i)
            if (canvas.Result().brushes[i].style() != Qt::NoBrush)
                filled.push_back(i);
        return filled;
    }

    std::unique_ptr<KZStatData> m_data;
};

TEST_F(PieGraphTest, SlicesTakeTheirShareOfTheCircleCounterClockwiseFromThreeOClock)
{
    Values({1, 1, 2});
    double total = 0;
    // The second argument is filled in by the call with the sum of the column, here 1 + 1 + 2 = 4.
    // A value of 1 is then a quarter, or 90 degrees, and angles come back in radians.
    const auto slices = KZPieGraph::Slices(m_data->Column(0), total);
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(total, 4);
    const double degrees[][2] = {{0, 90}, {90, 180}, {180, 360}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(slices[i].start * 180 / kPi, degrees[i][0], 1e-6);
        EXPECT_NEAR(slices[i].end * 180 / kPi, degrees[i][1], 1e-6);
    }

    RecordingCanvas canvas;
    Draw(canvas);
    const std::vector<size_t> filled = Filled(canvas);
    ASSERT_EQ(filled.size(), 3u);
    // The first slice lies above and right of the centre (device y runs down).
    const QRectF whole = canvas.Result().shapes[filled[2]].boundingRect();
    // The third slice is the lower half of the circle, from 180 to 360 degrees. The top edge of
    // its box is therefore the horizontal diameter, and the middle of that edge the centre of the
    // pie.
    const QPointF centre(whole.center().x(), whole.top());
    const QRectF first = canvas.Result().shapes[filled[0]].boundingRect();
    EXPECT_GE(first.left(), centre.x() - 2);
    EXPECT_LE(first.bottom(), canvas.Result().shapes[filled[1]].boundingRect().bottom() + 2);
}

TEST_F(PieGraphTest, SliceTextsShowValuesOrPercentages)
{
    Values({1, 1, 2});
    // Type 9 is no known kind of text and must print nothing, just like NoText.
    const struct
    {
        int type;
        std::vector<QString> texts;
    } cases[] = {{KZPieGraph::Value, {"1", "1", "2"}},
                 {KZPieGraph::Percentage, {"25%", "25%", "50%"}},
                 {KZPieGraph::NoText, {}},
                 {9, {}}};
    for (const auto &c : cases) {
        Options().PieType = c.type;
        RecordingCanvas canvas;
        Draw(canvas);
        // The whole list is compared, so the order of the slices counts and no other text may be
        // drawn.
        EXPECT_EQ(canvas.Result().texts, c.texts) << c.type;
    }
}

TEST_F(PieGraphTest, OneSliceFillsTheCircleAndATinyOneDrawsNothing)
{
    Values({5});
    RecordingCanvas whole;
    Draw(whole);
    ASSERT_EQ(Filled(whole).size(), 1u);
    const QRectF circle = whole.Result().shapes[Filled(whole)[0]].boundingRect();
    EXPECT_NEAR(circle.width(), circle.height(), 8);
    EXPECT_GT(circle.width(), 1000);

    // Row 0 is written again with 5 and row 1 gets a share of about 2e-10, too small for a slice.
    // The large slice must still fill the circle at its former width.
    Values({5, 1e-9});
    RecordingCanvas tiny;
    Draw(tiny);
    ASSERT_EQ(Filled(tiny).size(), 1u);
    EXPECT_NEAR(tiny.Result().shapes[Filled(tiny)[0]].boundingRect().width(), circle.width(), 2);
}

TEST_F(PieGraphTest, ColumnSummingToZeroDrawsOnlyTheOutline)
{
    // The shares would be divided by a total of 0, so no slice can be formed.
    Values({2, -2});
    RecordingCanvas canvas;
    Draw(canvas);
    EXPECT_TRUE(Filled(canvas).empty());
    EXPECT_FALSE(canvas.Result().shapes.empty());
}

TEST_F(PieGraphTest, FillsFollowTheRowNumber)
{
    const struct
    {
        int secondRow;
        size_t brush;
    } cases[] = {{11, 1}, {10, 0}};
    for (const auto &c : cases) {
        // Clears the whole column, since the second value of the previous case would otherwise
        // remain as a third slice.
        for (int row = 0; row < kzStatRows; ++row)
            m_data->Column(0).SetCell(row, kEmptyValue, 0);
        Values({1});
        Values({3}, c.secondRow);
        RecordingCanvas canvas;
        Draw(canvas);
        const std::vector<size_t> filled = Filled(canvas);
        ASSERT_EQ(filled.size(), 2u);
        EXPECT_EQ(FromQColor(canvas.Result().brushes[filled[0]].color()),
                  Options().BrushSets[3][0].colour);
        EXPECT_EQ(FromQColor(canvas.Result().brushes[filled[1]].color()),
                  Options().BrushSets[3][c.brush].colour);
    }
}

TEST_F(PieGraphTest, TwoPiesShareTheWidthAndUseTheirOwnLabelColumns)
{
    Values({1, 2});
    m_data->Column(1).SetCell(0, 4, 1);
    m_data->Column(1).SetCell(1, 4, 1);
    Options().SeriesColumns[1] = 1;
    Options().SeriesColumns[2] = 2; // ignored
    // The third column has a value, so a third pie would show up in the slice counts if its slot
    // were not passed over.
    m_data->Column(2).SetCell(0, 9, 1);
    Options().LabelCol1 = 3;
    Options().LabelCol2 = 4;
    // Label cells carry text only; their value is empty.
    m_data->Column(3).SetCell(0, kEmptyValue, 0, QStringLiteral("left"));
    m_data->Column(4).SetCell(0, kEmptyValue, 0, QStringLiteral("right"));
    RecordingCanvas canvas;
    Draw(canvas);
    const auto &texts = canvas.Result().texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("left")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("right")), texts.end());
    const int middle = (kBox.left + kBox.right) / 2;
    int leftSlices = 0, rightSlices = 0;
    for (size_t i : Filled(canvas)) {
        const QRectF box = canvas.Result().shapes[i].boundingRect();
        (box.right() <= middle + 1 ? leftSlices : rightSlices)++;
        // The box runs from 1000 to 19000, so the middle is 10000. No filled shape may cross it by
        // more than one unit, which keeps each pie and its legend in its own half.
        EXPECT_TRUE(box.right() <= middle + 1 || box.left() >= middle - 1);
    }
    // Two slices and two legend squares on each side.
    EXPECT_EQ(leftSlices, 4);
    EXPECT_EQ(rightSlices, 4);
}

} // namespace
