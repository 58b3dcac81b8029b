/*
 * Draws dot plots onto a recording canvas and compares the marks found by their fill colour with
 * positions computed independently. A test fills columns and options of the fixture's data set,
 * draws, then lays out its own plane for the ranges the graph should have chosen. Those ranges
 * must match the data, because a wrong one shifts the expected positions.
 */
#include "tests/stats/graphs/KindTestFixture.h"

#include "core/KZPointMark1.h"
#include "stats/graphs/KZDotPlot.h"

#include <algorithm>
#include <chrono>

using namespace statgraphtest;

namespace {

class DotPlotTest : public KindTest
{
protected:
    DotPlotTest() { Options().DotPointTypes.fill(KZPT_CIRCLE); }
    QColor SlotColour(int slot) const
    {
        return FromColourRef(m_data->Options().BrushSets[3][size_t(slot)].colour);
    }
    // Allows for rounding to whole units: one unit off in both x and y is a distance of about 1.41
    // and still passes.
    static bool Near(const QPointF &a, const QPointF &b) { return QLineF(a, b).length() < 1.5; }
};

TEST_F(DotPlotTest, SeriesStackOnEachOtherInSlotOrderWithTheirSlotsFills)
{
    // The second series sits in slot 4 behind two empty slots: it keeps slot 4's fill.
    Options().SeriesColumns[0] = 0;
    Options().SeriesColumns[4] = 1;
    Values(0, {3, 5, 3});
    Values(1, {3});
    RecordingCanvas canvas;
    DrawKind<KZDotPlot>(canvas);

    KZPlane2 plane;
    // The tallest stack sets the height: value 3 occurs twice in the first series and once in the
    // second, so y runs from 0 to 3.
    LayOut(plane, canvas, 3, 5, 0, 3);
    const std::vector<QPointF> a = MarkCentres(canvas, SlotColour(0));
    const std::vector<QPointF> b = MarkCentres(canvas, SlotColour(4));
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 1u);
    for (const QPointF &expected : Through(plane, {{3, 1}, {3, 2}, {5, 1}}))
        EXPECT_TRUE(
            std::any_of(a.begin(), a.end(), [&](const QPointF &p) { return Near(p, expected); }))
            << expected.x() << "," << expected.y();
    // The second series' mark lies on top of the first series' two marks at value 3, hence height
    // 3.
    EXPECT_TRUE(Near(b[0], Through(plane, {{3, 3}})[0]));
}

TEST_F(DotPlotTest, ValuesThatDifferInTheLastDigitStandApart)
{
    Options().SeriesColumns[0] = 0;
    // The first two values share a pixel column, so height is what tells them apart: if they were
    // merged, one mark would stand at 2.
    Values(0, {1, 1 + 1e-12, 2});
    RecordingCanvas canvas;
    DrawKind<KZDotPlot>(canvas);
    KZPlane2 plane;
    LayOut(plane, canvas, 1, 2, 0, 1);
    const std::vector<QPointF> marks = MarkCentres(canvas, SlotColour(0));
    ASSERT_EQ(marks.size(), 3u);
    // Both near-equal values stand at height 1: nothing was stacked.
    for (const QPointF &p : marks)
        EXPECT_NEAR(p.y(), plane.yAxis.ValueToPixel(1), 1.5);
}

TEST_F(DotPlotTest, HollowStyleMarksAreSolidBlack)
{
    Options().SeriesColumns[2] = 0;
    Options().GraphStyle = 0;
    Values(0, {4, 4});
    RecordingCanvas canvas;
    DrawKind<KZDotPlot>(canvas);
    const std::vector<QPointF> marks = MarkCentres(canvas, Qt::black);
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(DotPlotTest, LegendRowsShowEachSlotsMark)
{
    Options().SeriesColumns[1] = 0;
    Options().SeriesColumns[3] = 1;
    Options().DotLegend = true;
    Column(0).SetTitle(QStringLiteral("North"));
    Column(1).SetTitle(QStringLiteral("South"));
    Values(0, {1});
    Values(1, {2});
    RecordingCanvas canvas;
    DrawKind<KZDotPlot>(canvas);
    // One legend mark and one plotted mark each.
    EXPECT_EQ(MarkCentres(canvas, SlotColour(1)).size(), 2u);
    EXPECT_EQ(MarkCentres(canvas, SlotColour(3)).size(), 2u);
    const QPointF north = canvas.TextPosition(QStringLiteral("North"));
    const QPointF south = canvas.TextPosition(QStringLiteral("South"));
    EXPECT_GT(north.x(), 15000);
    EXPECT_DOUBLE_EQ(north.x(), south.x());
    EXPECT_GT(north.y(), south.y());
}

// A frequency from a file may be as large as the format holds: the stack is drawn at the
// page's resolution instead of one mark per unit.
TEST_F(DotPlotTest, HugeFrequencyDrawsAtThePagesResolution)
{
    Options().SeriesColumns[0] = 0;
    // One row with a frequency of two billion, which still fits a 32-bit int.
    Column(0).SetCell(0, 2, 2000000000);
    RecordingCanvas canvas;
    const auto start = std::chrono::steady_clock::now();
    DrawKind<KZDotPlot>(canvas);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    const size_t marks = MarkCentres(canvas, SlotColour(0)).size();
    // The lower bound rules out a stack collapsed to a few marks, the upper one a mark per unit.
    EXPECT_GT(marks, 100u);
    EXPECT_LT(marks, 40000u);
}

} // namespace
