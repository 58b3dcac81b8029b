/*
 * Checks the box graph in two ways: the numbers behind a box through KZBoxGraph::Measure, and the
 * drawing through a RecordingCanvas that keeps shapes, brushes and texts. Values fills a column
 * and Draw runs a new graph over the shared m_data, so options set earlier in a test apply to each
 * later drawing. Tests that compare with a column's Results call Recalculate first. Where
 * positions matter, the expected layout is worked out again from the axis and the options.
 */
#include "tests/stats/graphs/StatGraphTestSupport.h"

#include "stats/data/KZStatCompatibility.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZBoxGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using statgraphtest::RecordingCanvas;

namespace {

// Left, top, right, bottom, with y growing upwards: top is the larger number, so heights are top
// minus bottom.
const KZRect kBox{1000, 19000, 19000, 1000};

class BoxGraphTest : public ::testing::Test
{
protected:
    BoxGraphTest() : m_data(std::make_unique<KZStatData>())
    {
        // A slot of -1 names no column, so a test draws just the series it assigns.
        Options().SeriesColumns.fill(-1);
        Options().Title.clear();
    }
    // One test changes the quartile convention in the global settings, which would otherwise carry
    // over into later tests.
    ~BoxGraphTest() override { KZStatCompatibility::ResetGlobalForTesting(); }
    KZOptionStat2 &Options() { return m_data->Options(); }
    KZStatColumn &Column(int i) { return m_data->Column(i); }
    // Writes from row 0 down and leaves later rows as they are, so a shorter second list would not
    // replace a longer first one.
    void Values(int column, const std::vector<double> &values)
    {
        int row = 0;
        for (double v : values)
            Column(column).SetCell(row++, v, 1);
    }
    void Draw(RecordingCanvas &canvas, const KZRect &rect = kBox)
    {
        KZBoxGraph graph;
        graph.SetData(m_data.get());
        graph.Draw(canvas.dc, rect);
    }

    std::unique_ptr<KZStatData> m_data;
};

TEST_F(BoxGraphTest, WhiskersStopAtTheFencesUnderEveryQuartileConvention)
{
    // Split into halves, these ten values have quartiles 12 and 17. The customary fence of 1.5
    // times their distance then ends at 17 + 7.5 = 24.5, so 100 is an outlier and 18 ends the
    // whisker.
    Values(0, {10, 11, 12, 13, 14, 15, 16, 17, 18, 100});
    for (int convention : {kzQuartileExcludeMedian, kzQuartileIncludeMedian,
                           kzQuartileUsePercentiles}) {
        KZStatCompatibility::Global().CalcQuartile = convention;
        // The results depend on the convention, so they are computed again after each change.
        Column(0).Recalculate();
        const KZBoxGraph::BoxValues on = KZBoxGraph::Measure(Column(0), KZBoxGraph::Quartiles, true);
        EXPECT_EQ(on.highEnd, 18) << convention;
        EXPECT_EQ(on.lowEnd, 10) << convention;
        EXPECT_EQ(on.outliers, std::vector<double>{100}) << convention;
        EXPECT_EQ(on.lower, Column(0).Results().Q1);
        EXPECT_EQ(on.upper, Column(0).Results().Q3);
        EXPECT_EQ(on.centre, Column(0).Results().Median);
    }
    const KZBoxGraph::BoxValues off = KZBoxGraph::Measure(Column(0), KZBoxGraph::Quartiles, false);
    EXPECT_EQ(off.highEnd, 100);
    EXPECT_TRUE(off.outliers.empty());
}

TEST_F(BoxGraphTest, MeanAndSDBoxUsesThePopulationSD)
{
    // The mean is 5 and the squared deviations sum to 32. Dividing by 8 gives an SD of 2 and a box
    // from 3 to 7; dividing by 7, as for a sample, would give about 2.14.
    Values(0, {2, 4, 4, 4, 5, 5, 7, 9});
    Column(0).Recalculate();
    const KZBoxGraph::BoxValues box = KZBoxGraph::Measure(Column(0), KZBoxGraph::MeanAndSD, false);
    EXPECT_DOUBLE_EQ(box.centre, 5);
    EXPECT_DOUBLE_EQ(box.lower, 3);
    EXPECT_DOUBLE_EQ(box.upper, 7);
}

// The box of each series in its band, filled with the brush of its slot, on an axis the test
// lays out itself.
TEST_F(BoxGraphTest, BoxesFillTheirBandsInSlotOrder)
{
    // The gaps between the slots tell the two numberings apart: bands are counted over the used
    // series, while brushes follow the slot.
    const int slots[] = {0, 2, 5};
    for (int i = 0; i < 3; ++i) {
        Options().SeriesColumns[size_t(slots[i])] = i;
        // The series run from 1 to 9, 2 to 10 and 3 to 11, hence the axis range of 1 to 11 below.
        Values(i, {1.0 + i, 2.0 + i, 4.0 + i, 5.0 + i, 9.0 + i});
    }
    Options().BoxShowOutliers = false;
    for (int orientate : {0, 1}) {
        SCOPED_TRACE(orientate);
        Options().BoxOrientate = orientate;
        RecordingCanvas canvas;
        Draw(canvas);

        const KZOptionAxes2 &axes = Options().AxesOptions;
        KZAxis2 axis;
        KZRect r = kBox;
        int g = 0;
        // With 1 the values run up a vertical axis and the bands lie side by side; with 0 the
        // values run along a horizontal axis and the bands are stacked.
        if (orientate == 1) {
            g = KZAxis2::MeasureVerticalLabelSpace(1, 11, canvas.dc, axes);
            axis.Layout(r.left + 100 + g, r.bottom + 100, r.left + 100 + g, r.top - 100, 1, 11,
                        true, false, canvas.dc, axes);
            r.left += g + 250;
            r.right -= 100;
        } else {
            g = KZAxis2::MeasureHorizontalLabelSpace(1, 11, canvas.dc, axes);
            axis.Layout(r.left + 200, r.bottom + g, r.right - 100, r.bottom + g, 1, 11, true,
                        false, canvas.dc, axes);
            r.bottom += 2 * g;
        }
        r.top -= 100;
        for (int k = 0; k < 3; ++k) {
            Column(k).Recalculate();
            const KZStatResults &s = Column(k).Results();
            const int lower = axis.ValueToPixel(s.Q1), upper = axis.ValueToPixel(s.Q3) + 1;
            int box = -1;
            if (orientate == 1) {
                // Each band loses a tenth at both ends: a band 5000 wide holds a box from 500 to
                // 4501, the far edge lying one unit further out.
                const int w = (r.right - r.left) / 3;
                box = canvas.FindBox(r.left + k * w + w / 10, lower,
                                     r.left + k * w + w - w / 10 + 1, upper);
            } else {
                // Bands are counted from the top down, so the first series is the highest.
                const int h = (r.top - r.bottom) / 3;
                box = canvas.FindBox(lower, r.top - k * h - h / 10, upper,
                                     r.top - k * h - (h - h / 10) + 1);
            }
            ASSERT_GE(box, 0) << k;
            EXPECT_EQ(FromQColor(canvas.Result().brushes[size_t(box)].color()),
                      Options().BrushSets[3][size_t(slots[k])].colour);
        }
    }
}

TEST_F(BoxGraphTest, EmptySeriesKeepsItsBandAndTitle)
{
    Options().SeriesColumns[0] = 0;
    Options().SeriesColumns[1] = 1;
    Values(0, {1, 2, 3});
    Column(1).SetTitle(QStringLiteral("Nothing"));
    RecordingCanvas canvas;
    Draw(canvas);
    const auto &texts = canvas.Result().texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Nothing")), texts.end());
    // Counts only filled shapes: the empty series has a band and a title but must add no box.
    int boxes = 0;
    for (const QBrush &brush : canvas.Result().brushes)
        boxes += brush.style() != Qt::NoBrush ? 1 : 0;
    EXPECT_EQ(boxes, 1);
}

TEST_F(BoxGraphTest, WithoutSeriesOnlyTheTitleIsDrawn)
{
    Options().Title = QStringLiteral("Box");
    // The column holds data, but no slot refers to it, so there is no series to draw.
    Values(0, {1, 2, 3});
    RecordingCanvas canvas;
    Draw(canvas);
    EXPECT_EQ(canvas.Result().texts, std::vector<QString>{"Box"});
    EXPECT_TRUE(canvas.Result().shapes.empty());
}

TEST_F(BoxGraphTest, ZeroOnALogarithmicAxisStaysOnTheAxis)
{
    Options().SeriesColumns[0] = 0;
    Values(0, {0, 1, 10, 100, 1000});
    // Both flags are set because the orientation decides which axis carries the values. Zero has
    // no logarithm and needs a position of its own.
    Options().AxesOptions.xLogScale.SetValue(true);
    Options().AxesOptions.yLogScale.SetValue(true);
    for (int orientate : {0, 1}) {
        Options().BoxOrientate = orientate;
        RecordingCanvas canvas;
        Draw(canvas);
        EXPECT_TRUE(canvas.AllShapesWithin(kBox, 200)) << orientate;
    }
}

} // namespace
