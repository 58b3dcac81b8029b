/*
 * Draws scatter graphs onto a recording canvas and judges them by counting what was recorded:
 * filled brushes for marks, long polylines for fitted curves and upright two-point segments for
 * residuals. The counters cannot tell a residual from another upright line, so tests about
 * residuals compare two drawings that differ in one option or in the fit. Options and cells live
 * in the fixture's data and carry over from one drawing to the next within a test.
 */
#include "tests/stats/graphs/StatGraphTestSupport.h"

#include "core/KZPointMark1.h"
#include "stats/data/KZRegressionResult.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZScatterGraph.h"

#include <gtest/gtest.h>

#include <memory>

using statgraphtest::RecordingCanvas;

namespace {

const KZRect kBox{1000, 19000, 19000, 1000};

class ScatterGraphTest : public ::testing::Test
{
protected:
    ScatterGraphTest() : m_data(std::make_unique<KZStatData>())
    {
        // -1 marks a slot as unused, so a test only sets the slots it needs.
        Options().SeriesColumns.fill(-1);
        Options().Title.clear();
        Options().ScatterPointTypes.fill(KZPT_SQUARE);
        Options().PaneRegType = kzRegressionLinear;
    }
    KZOptionStat2 &Options() { return m_data->Options(); }
    void Set(int column, int row, double value) { m_data->Column(column).SetCell(row, value, 1); }
    // Each call builds a new graph, so only the data and options can carry anything over between
    // drawings. The graph gets a plain pointer and the fixture stays the owner.
    void Draw(RecordingCanvas &canvas)
    {
        KZScatterGraph graph;
        graph.SetData(m_data.get());
        graph.Draw(canvas.dc, kBox);
    }
    // Counts every brush that fills, whatever shape it was used for, so it equals the number of
    // marks only while nothing else in the drawing is filled.
    static int Marks(RecordingCanvas &canvas)
    {
        int marks = 0;
        for (const QBrush &brush : canvas.Result().brushes)
            marks += brush.style() != Qt::NoBrush ? 1 : 0;
        return marks;
    }
    // Polylines of many points: fitted curves.
    static int Curves(RecordingCanvas &canvas)
    {
        int curves = 0;
        for (const QPolygonF &shape : canvas.Result().shapes)
            curves += shape.size() > 10 ? 1 : 0;
        return curves;
    }
    // Vertical two-point segments.
    static int Verticals(RecordingCanvas &canvas)
    {
        // The x values are compared exactly, and an upright axis or tick line counts as well. Use
        // the difference between two drawings rather than the bare number.
        int count = 0;
        for (const QPolygonF &shape : canvas.Result().shapes)
            count += shape.size() == 2 && shape[0].x() == shape[1].x() ? 1 : 0;
        return count;
    }

    std::unique_ptr<KZStatData> m_data;
};

TEST_F(ScatterGraphTest, FitCountsAsRunOnlyForItsKindOrAnUnpairedRow)
{
    EXPECT_TRUE(KZScatterGraph::FitRan(kzRegressionQuadratic, kzRegressionQuadratic));
    // A status for an unpaired row passes with a kind it does not equal, while the status of
    // another kind is refused, as with linear against power below.
    EXPECT_TRUE(KZScatterGraph::FitRan(kzRegressionUnpairedRow, kzRegressionLinear));
    EXPECT_FALSE(KZScatterGraph::FitRan(kzRegressionImpossible, kzRegressionLinear));
    EXPECT_FALSE(KZScatterGraph::FitRan(kzRegressionNoPairs, kzRegressionLinear));
    EXPECT_FALSE(KZScatterGraph::FitRan(kzRegressionLinear, kzRegressionPower));
}

TEST_F(ScatterGraphTest, PairsComeFromTheUsedSlotsAndALastColumnAloneIsIgnored)
{
    // Columns A, B, D, E and F: pairs (A, B) and (D, E); F has no partner.
    const int slots[] = {0, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        Options().SeriesColumns[size_t(i)] = slots[i];
    for (int row = 0; row < 4; ++row)
        for (int column : slots)
            Set(column, row, row + column);
    Set(0, 6, 3); // x without y: no point
    Options().ScatterLineOfReg = false;
    Options().ScatterResiduals = false;
    RecordingCanvas canvas;
    Draw(canvas);
    // Two pairs of four complete rows give 8 marks. A lone x or the partnerless column F would
    // raise the count.
    EXPECT_EQ(Marks(canvas), 8);
}

TEST_F(ScatterGraphTest, ResidualsWithoutTheCurve)
{
    Options().SeriesColumns[0] = 0;
    Options().SeriesColumns[1] = 1;
    const double ys[] = {1, 3, 2, 5, 4};
    for (int row = 0; row < 5; ++row) {
        Set(0, row, row + 1);
        Set(1, row, ys[row]);
    }
    Options().ScatterLineOfReg = false;
    Options().ScatterResiduals = true;
    RecordingCanvas without;
    Options().ScatterResiduals = false;
    Draw(without);
    RecordingCanvas with;
    Options().ScatterResiduals = true;
    Draw(with);
    EXPECT_EQ(Curves(with), 0);
    // The line fitted to these points is 0.6 + 0.8x, and its residuals are -0.4, 0.8, -1, 1.2 and
    // -0.6. None is zero, so each of the five points adds one upright segment; subtracting the
    // first drawing removes the upright lines common to both.
    EXPECT_EQ(Verticals(with) - Verticals(without), 5);
    EXPECT_EQ(Marks(with), 5);
}

// A fit that cannot run draws neither a curve nor residuals, instead of reusing an earlier
// fit or y = 0.
TEST_F(ScatterGraphTest, FailedFitDrawsNoCurveAndNoResiduals)
{
    Options().SeriesColumns[0] = 0;
    Options().SeriesColumns[1] = 1;
    for (int row = 0; row < 5; ++row) {
        // x runs from -1 to -5: a straight line can be fitted, but a logarithm of x does not
        // exist.
        Set(0, row, -1 - row);
        Set(1, row, row * row);
    }
    Options().ScatterLineOfReg = true;
    Options().ScatterResiduals = true;
    RecordingCanvas linear;
    Draw(linear);
    EXPECT_EQ(Curves(linear), 1);

    Options().PaneRegType = kzRegressionLogarithmic;
    RecordingCanvas logarithmic;
    Draw(logarithmic);
    EXPECT_EQ(Curves(logarithmic), 0);
    Options().ScatterResiduals = false;
    RecordingCanvas plain;
    Draw(plain);
    // The linear drawing is the control: it shows that residuals of this data do raise the count,
    // so the equality on the next line means they are absent.
    EXPECT_GT(Verticals(linear), Verticals(plain));
    EXPECT_EQ(Verticals(logarithmic), Verticals(plain));
    EXPECT_EQ(Marks(logarithmic), 5);
}

TEST_F(ScatterGraphTest, RowNumberColumnAsXReachesOnePastTheLastRow)
{
    Options().SeriesColumns[0] = kzRowNumberColumn;
    Options().SeriesColumns[1] = 2;
    // Rows are counted from 0 but row numbers from 1, so rows 1 to 20 have x from 2 to 21. An axis
    // ending at 20 would leave the last point outside.
    for (int row = 1; row <= 20; ++row)
        Set(2, row, row % 7);
    Options().ScatterLineOfReg = false;
    RecordingCanvas canvas;
    Draw(canvas);
    EXPECT_EQ(Marks(canvas), 20);
    EXPECT_TRUE(canvas.AllShapesWithin(kBox, 200));
}

} // namespace
