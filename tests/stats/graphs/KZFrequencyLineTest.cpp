// The cumulative frequency plot and the frequency polygon: the points the test expects pass
// through a plane it lays out itself for the ranges the graph should collect.
#include "tests/stats/graphs/KindTestFixture.h"

#include "stats/graphs/KZCFGraph.h"
#include "stats/graphs/KZFreqPoly.h"

#include <cmath>

using namespace statgraphtest;

namespace {

class FrequencyLineTest : public KindTest
{
protected:
    FrequencyLineTest() { Options().SeriesColumns[0] = 0; }
    // A group column's classes: lower bound, upper-bound text, frequency.
    void Classes(const std::vector<std::tuple<double, QString, int>> &classes)
    {
        Column(0).SetColumnType(kzColumnGroup);
        int row = 0;
        for (const auto &[lower, upper, frequency] : classes)
            Column(0).SetCell(row++, lower, frequency, upper);
    }
    static void ExpectFinite(RecordingCanvas &canvas)
    {
        for (const QPolygonF &shape : canvas.Result().shapes)
            for (const QPointF &p : shape)
                ASSERT_TRUE(std::abs(p.x()) < 1e6 && std::abs(p.y()) < 1e6);
    }
};

TEST_F(FrequencyLineTest, CumulativeCurveRunsFromAGapBeforeTheFirstValueToTheRightEnd)
{
    Values(0, {2, 4, 4, 7});
    Options().SeriesColumns[3] = 5;
    RecordingCanvas canvas;
    DrawKind<KZCFGraph>(canvas);
    KZPlane2 plane;
    LayOut(plane, canvas, 2, 11, 0, 4);
    const std::vector<QPointF> curve = Through(plane, {{0, 0}, {2, 1}, {4, 3}, {7, 4}, {11, 4}});
    EXPECT_GE(canvas.FindShape(curve), 0);
    // A series without values adds no curve along the axis.
    EXPECT_LT(canvas.FindShape(Through(plane, {{0, 0}, {11, 0}})), 0);
    const QPointF tip = curve.back();
    const int along = KZCFGraph::kArrowLength;
    const int across = KZCFGraph::kArrowSpread;
    EXPECT_GE(canvas.FindShape({tip, tip + QPointF(-along, -across)}), 0);
    EXPECT_GE(canvas.FindShape({tip, tip + QPointF(-along, across)}), 0);
}

TEST_F(FrequencyLineTest, CumulativeScalesEndEveryCurveAtTheTop)
{
    Values(0, {2, 4, 4, 7});
    Options().SeriesColumns[1] = 1;
    Values(1, {3, 9});
    struct Case
    {
        int showFreq;
        double top;
    };
    for (const Case c : {Case{1, 100}, Case{2, 1}}) {
        Options().CumulativeShowFreq = c.showFreq;
        RecordingCanvas canvas;
        DrawKind<KZCFGraph>(canvas);
        // Two series: gaps 2 and 6 widen the range to 1 + 9 + 12.
        KZPlane2 plane;
        LayOut(plane, canvas, 2, 21, 0, c.top);
        EXPECT_GE(
            canvas.FindShape(Through(
                plane, {{0, 0}, {2, c.top / 4}, {4, c.top * 3 / 4}, {7, c.top}, {21, c.top}})),
            0)
            << c.showFreq;
        EXPECT_GE(
            canvas.FindShape(Through(plane, {{-3, 0}, {3, c.top / 2}, {9, c.top}, {21, c.top}})), 0)
            << c.showFreq;
    }
}

// The upper bounds place a group column's points; a class whose bound is missing or no number
// is left out rather than put at the empty value, and adds nothing to the totals after it.
TEST_F(FrequencyLineTest, CumulativeGroupClassesStandAtTheirUpperBounds)
{
    Classes({{10, QStringLiteral("20"), 2},
             {20, QStringLiteral("abc"), 1},
             {25, QString(), 1},
             {30, QStringLiteral("40"), 3}});
    RecordingCanvas canvas;
    DrawKind<KZCFGraph>(canvas);
    ExpectFinite(canvas);
    Column(0).Recalculate();
    const KZStatResults &r = Column(0).Results();
    const double gap = 5;
    KZPlane2 plane;
    const double xMax = std::max(r.Maximum, r.Maximum + std::max(r.Maximum / 16, 2 * gap));
    LayOut(plane, canvas, r.Minimum > gap ? r.Minimum - 2 * gap : r.Minimum, xMax, 0, 5);
    EXPECT_GE(canvas.FindShape(Through(plane, {{10, 0}, {20, 2}, {40, 5}, {xMax, 5}})), 0);
}

TEST_F(FrequencyLineTest, PolygonClosesOnTheAxisHalfAGapOutWhenAsked)
{
    Values(0, {1, 2, 2, 3});
    for (bool ends : {true, false}) {
        Options().PolygonShowEnds = ends;
        RecordingCanvas canvas;
        DrawKind<KZFreqPoly>(canvas);
        KZPlane2 plane;
        LayOut(plane, canvas, -1, 5, 0, 2);
        std::vector<QPointF> world = {{1, 1}, {2, 2}, {3, 1}};
        if (ends) {
            world.insert(world.begin(), {0.5, 0});
            world.push_back({3.5, 0});
        }
        std::vector<QPointF> expected = Through(plane, world);
        // The device closes the polygon back to its first point.
        expected.push_back(expected.front());
        EXPECT_GE(canvas.FindShape(expected), 0) << ends;
    }
}

TEST_F(FrequencyLineTest, PolygonOfAGroupColumnJoinsClassMidpoints)
{
    Classes({{10, QStringLiteral("20"), 2},
             {20, QStringLiteral("30"), 4},
             {30, QStringLiteral("x"), 9}});
    Options().PolygonShowFreq = 2;
    RecordingCanvas canvas;
    DrawKind<KZFreqPoly>(canvas);
    ExpectFinite(canvas);
    Column(0).Recalculate();
    const KZStatResults &r = Column(0).Results();
    const double n = double(r.TotalFrequency);
    KZPlane2 plane;
    // The class left out has no part in the height either.
    LayOut(plane, canvas, r.Minimum - 20, r.Maximum + 20, 0, 4 / n);
    std::vector<QPointF> expected = Through(plane, {{5, 0}, {15, 2 / n}, {25, 4 / n}, {35, 0}});
    expected.push_back(expected.front());
    EXPECT_GE(canvas.FindShape(expected), 0);
}

TEST_F(FrequencyLineTest, OneValueGivesAVerticalSegment)
{
    Values(0, {6, 6, 6});
    RecordingCanvas canvas;
    DrawKind<KZFreqPoly>(canvas);
    KZPlane2 plane;
    LayOut(plane, canvas, 6, 6, 0, 3);
    EXPECT_GE(canvas.FindShape(Through(plane, {{6, 0}, {6, 3}, {6, 0}})), 0);
}

} // namespace
