/*
 * Draws histograms into a recording canvas and measures the filled shapes that come back, so the
 * tests judge bar geometry and not method calls. The fixture owns one KZStatData; a test sets its
 * options and cells first, then Draw builds a fresh graph on it, and Bars turns the recording into
 * device boxes. What one draw leaves in the data is therefore all that can reach the next.
 * Expected positions come from a KZPlane2 laid out with the same box and ranges. The class
 * computation and the fallback for axis ranges are also called directly, without drawing.
 */
#include "tests/stats/graphs/StatGraphTestSupport.h"

#include "axes/KZPlane2.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZHistogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

using statgraphtest::RecordingCanvas;

namespace {

// Logical y runs upwards, so the top edge carries the larger number.
const KZRect kBox{1000, 19000, 19000, 1000};

class HistogramTest : public ::testing::Test
{
protected:
    HistogramTest() : m_data(std::make_unique<KZStatData>())
    {
        // A slot of -1 shows no column. Clearing all of them and then setting slot 0 makes the
        // tests independent of the default options.
        Options().SeriesColumns.fill(-1);
        Options().Title.clear();
        Options().SeriesColumns[0] = 0;
    }
    KZOptionStat2 &Options() { return m_data->Options(); }
    KZStatColumn &Column(int i) { return m_data->Column(i); }
    void Values(int column, const std::vector<double> &values)
    {
        // Writes from row 0 down with frequency 1 and leaves later rows alone, so a shorter second
        // list would not remove the rest of a longer first one.
        int row = 0;
        for (double v : values)
            Column(column).SetCell(row++, v, 1);
    }
    void Draw(RecordingCanvas &canvas)
    {
        KZHistogram graph;
        // The graph gets a plain pointer; the fixture keeps ownership and outlives the graph.
        graph.SetData(m_data.get());
        graph.Draw(canvas.dc, kBox);
    }
    // The recorded bars: four-cornered filled shapes.
    static std::vector<QRectF> Bars(RecordingCanvas &canvas)
    {
        // Shape i was painted with brush i, so the two lists are read in step. Outlines without a
        // brush and filled shapes of fewer than four points are passed over.
        std::vector<QRectF> bars;
        const auto &r = canvas.Result();
        for (size_t i = 0; i < r.shapes.size(); ++i)
            if (r.brushes[i].style() != Qt::NoBrush && r.shapes[i].size() >= 4)
                bars.push_back(r.shapes[i].boundingRect());
        return bars;
    }

    std::unique_ptr<KZStatData> m_data;
};

TEST_F(HistogramTest, GroupClassesKeepAreasProportionalToFrequencies)
{
    // In a group column the value is the lower class bound, the text the upper one and the third
    // argument the frequency: here 0 to 10 and 10 to 30, with 4 each.
    Column(0).SetColumnType(kzColumnGroup);
    Column(0).SetCell(0, 0, 4, QStringLiteral("10"));
    Column(0).SetCell(1, 10, 4, QStringLiteral("30"));
    Column(0).Recalculate();
    const KZHistogram::Classes classes = KZHistogram::GroupColumnClasses(Column(0));
    ASSERT_EQ(classes.bars.size(), 2u);
    // q is 10, the width of the first and narrower class. A height is frequency times q over
    // width: 4 * 10 / 10 = 4 and 4 * 10 / 20 = 2. p is the larger height.
    EXPECT_DOUBLE_EQ(classes.q, 10);
    EXPECT_DOUBLE_EQ(classes.bars[0].height, 4);
    EXPECT_DOUBLE_EQ(classes.bars[1].height, 2);
    EXPECT_DOUBLE_EQ(classes.p, 4);

    for (int showFreq : {0, 3}) {
        Options().HistogramShowFreq = showFreq;
        RecordingCanvas canvas;
        Draw(canvas);
        const std::vector<QRectF> bars = Bars(canvas);
        ASSERT_EQ(bars.size(), 2u) << showFreq;
        // Comparing ratios cancels the plane's scale, so the same numbers hold for both bar
        // lengths. The second bar is half as high and twice as wide, which gives equal areas for
        // equal frequencies.
        EXPECT_NEAR(bars[0].height() / bars[1].height(), 2.0, 0.02) << showFreq;
        EXPECT_NEAR(bars[1].width() / bars[0].width(), 2.0, 0.02) << showFreq;
    }
}

TEST_F(HistogramTest, GroupClassWithoutAProperUpperBoundIsLeftOut)
{
    Column(0).SetColumnType(kzColumnGroup);
    // Only this row forms a class. The rows below have an empty bound, a bound that is no number,
    // one equal to the lower bound (width 0) and one below it (35 under 40, width -5).
    Column(0).SetCell(0, 0, 3, QStringLiteral("10"));
    Column(0).SetCell(1, 10, 5, QString());
    Column(0).SetCell(2, 20, 5, QStringLiteral("abc"));
    Column(0).SetCell(3, 30, 5, QStringLiteral("30"));
    Column(0).SetCell(4, 40, 5, QStringLiteral("35"));
    Column(0).Recalculate();
    const KZHistogram::Classes classes = KZHistogram::GroupColumnClasses(Column(0));
    ASSERT_EQ(classes.bars.size(), 1u);
    EXPECT_DOUBLE_EQ(classes.q, 10);
    // The skipped rows have frequency 5, so a p of 3 shows that they do not raise the maximum
    // either.
    EXPECT_DOUBLE_EQ(classes.p, 3);

    for (int showFreq : {0, 1, 2, 3}) {
        Options().HistogramShowFreq = showFreq;
        RecordingCanvas canvas;
        Draw(canvas);
        EXPECT_EQ(Bars(canvas).size(), 1u) << showFreq;
        // All recorded shapes are checked, not just the bars, because a zero class width used as a
        // divisor would also spoil the axis range.
        for (const QPolygonF &shape : canvas.Result().shapes)
            for (const QPointF &p : shape)
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
}

TEST_F(HistogramTest, FewCellsAreGroupedIntoNoMoreClassesThanCells)
{
    // Three cells against eight requested classes: the class count has to drop to 3.
    Values(0, {1, 5, 9});
    Options().HistogramNumberGroups = 8;
    RecordingCanvas canvas;
    Draw(canvas);

    // Drawing leaves the classes in the column's own ValueTable, so they can be compared
    // afterwards with a copy grouped directly into 3 classes.
    KZStatColumn expected;
    expected.CopyFrom(Column(0));
    expected.Recalculate();
    ASSERT_TRUE(expected.GroupIntoClasses(3));
    for (int i = 0; i < kzStatRows; ++i) {
        EXPECT_EQ(Column(0).ValueTable()[size_t(i)].value, expected.ValueTable()[size_t(i)].value);
        EXPECT_EQ(Column(0).ValueTable()[size_t(i)].frequency,
                  expected.ValueTable()[size_t(i)].frequency);
    }
}

// Whatever the bar length shows, the tallest bar reaches the top of the range the plane was
// given: P, 100 R, R or P / Q, over x widened by 1.5 class widths.
TEST_F(HistogramTest, TallestBarReachesTheExtentOfEveryBarLength)
{
    Values(0, {2, 3, 3, 4, 4, 4, 7, 8, 11, 12});
    // Five more 4s in a single cell make the total frequency 15 while only 11 cells are filled, so
    // a count of cells in place of frequencies would show.
    Column(0).SetCell(10, 4, 5);
    Options().HistogramNumberGroups = 5;
    // 7 and -1 are no known bar length and are expected to behave like 0, the plain frequency.
    for (int showFreq : {0, 1, 2, 3, 7, -1}) {
        SCOPED_TRACE(showFreq);
        Options().HistogramShowFreq = showFreq;
        RecordingCanvas canvas;
        Draw(canvas);

        KZStatColumn &c = Column(0);
        const KZStatCell &first = c.ValueTable()[0];
        // After grouping, an entry holds its lower bound as value and its upper bound as text, so
        // their difference is the class width.
        const double q = first.text.toDouble() - first.value;
        double p = 0;
        // The table has a fixed size; entries beyond the classes hold no number and must not count
        // towards the maximum.
        for (const KZStatCell &entry : c.ValueTable())
            if (IsStatNumber(entry.value))
                p = std::max(p, double(entry.frequency));
        const double n = double(c.Results().TotalFrequency);
        const double extent = showFreq == 1 ? 100 * p / n
                              : showFreq == 2 ? p / n
                              : showFreq == 3 ? p / q
                                              : p;
        KZPlane2 plane;
        plane.Layout(kBox.left, kBox.top, kBox.right, kBox.bottom, c.Results().Minimum - 1.5 * q,
                     c.Results().Maximum + 1.5 * q, 0, extent, Options().AxesOptions, &canvas.dc);
        // Plane positions are logical, the recording's device y runs down.
        const int top = statgraphtest::RecordingDevice::kSize - plane.WorldToPixel(first.value, extent).y();
        // Device y grows downwards, so the tallest bar is the one with the smallest top. The start
        // value lies far below any bar.
        double tallest = 1e9;
        for (const QRectF &bar : Bars(canvas))
            tallest = std::min(tallest, bar.top());
        EXPECT_NEAR(tallest, top, 1.0);
        // The first bar must begin at the lower bound of the first class, not be centred on it.
        EXPECT_NEAR(Bars(canvas).front().left(), plane.WorldToPixel(first.value, 0).x(), 1.0);
    }
}

TEST_F(HistogramTest, BackToBackPutsEachColumnOnItsOwnSide)
{
    Values(0, {1, 2, 3, 8, 9});
    Values(1, {1, 2, 3});
    Options().SeriesColumns[1] = 1;
    RecordingCanvas canvas;
    Draw(canvas);

    // Every bar starts on the zero line.
    std::vector<QRectF> bars = Bars(canvas);
    ASSERT_FALSE(bars.empty());
    // Each bar gives both its ends, rounded to whole units. Since the zero line is an end of every
    // bar, its x is the value that occurs most often.
    std::multiset<double> edges;
    for (const QRectF &bar : bars) {
        edges.insert(std::round(bar.left()));
        edges.insert(std::round(bar.right()));
    }
    double zero = 0;
    size_t most = 0;
    for (double e : edges)
        if (edges.count(e) > most) {
            most = edges.count(e);
            zero = e;
        }
    int left = 0, right = 0;
    for (const QRectF &bar : bars) {
        // A bar less than one unit long has no clear side and would distort the count.
        if (bar.width() < 1)
            continue;
        (bar.center().x() < zero ? left : right)++;
    }
    // The values 8 and 9 have no partner in the second column: bars on the left only.
    EXPECT_GT(left, right);
    EXPECT_GT(right, 0);
}

TEST_F(HistogramTest, WithoutAFirstSlotOnlyTitleAndPlaneAreDrawn)
{
    // Column 0 is still filled below, so any bar would mean that data was drawn without a slot
    // asking for it.
    Options().SeriesColumns[0] = -1;
    Options().Title = QStringLiteral("Empty");
    Values(0, {1, 2, 3});
    RecordingCanvas canvas;
    Draw(canvas);
    EXPECT_TRUE(Bars(canvas).empty());
    EXPECT_FALSE(canvas.Result().texts.empty());
    EXPECT_EQ(canvas.Result().texts.front(), QStringLiteral("Empty"));
}

// The using declaration makes the inherited method callable from the test, which can then pass
// ranges in directly.
struct FrameProbe : KZStatPlaneGraph
{
    using KZStatPlaneGraph::ApplyFallbackRanges;
};

TEST_F(HistogramTest, FallBackRangesComeFromTheShownTextsOnlyWithoutData)
{
    FrameProbe probe;
    probe.SetData(m_data.get());
    KZOptionAxes2 &axes = Options().AxesOptions;
    // The maximum of x is fixed by its text, 25. With data (true) the range keeps its own 2; only
    // without data (false) does the text replace it.
    axes.AutoMaxx.SetValue(false);
    axes.xMaxShowS.SetValue(QStringLiteral("25"));
    KZStatRanges ranges{1, 2, 3, 4};
    probe.ApplyFallbackRanges(true, ranges);
    EXPECT_EQ(ranges.xMax, 2);
    probe.ApplyFallbackRanges(false, ranges);
    EXPECT_EQ(ranges.xMax, 25);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and both infinities stand in the four places. Even with data, such ranges have to become
    // 0 to 1 on both axes, or no plane could be laid out.
    KZStatRanges broken{nan, inf, -inf, nan};
    probe.ApplyFallbackRanges(true, broken);
    EXPECT_EQ(broken.xMin, 0);
    EXPECT_EQ(broken.xMax, 1);
    EXPECT_EQ(broken.yMin, 0);
    EXPECT_EQ(broken.yMax, 1);
}

} // namespace
