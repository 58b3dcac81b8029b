// What the plot's frame means to the kinds: a fitted or predicted line is cut where it leaves
// the plot, a class without a readable upper bound takes no part in a curve or its range, and
// bad data never draws beyond the box.
#include "tests/stats/graphs/KindTestFixture.h"

#include "stats/data/KZRegressionResult.h"
#include "stats/graphs/KZCFGraph.h"
#include "stats/graphs/KZFreqPoly.h"
#include "stats/graphs/KZLineGraph.h"
#include "stats/graphs/KZResidualsGraph.h"
#include "stats/graphs/KZScatterGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace statgraphtest;

namespace {

class PlotEdgeTest : public KindTest
{
protected:
    PlotEdgeTest()
    {
        for (int c = 0; c < kzStatDataColumns; ++c)
            Column(c).SetShortTitle(QString(QChar(u'A' + c)));
    }
    // A group column's classes: lower bound, upper-bound text, frequency.
    void Classes(int column, const std::vector<std::tuple<double, QString, int>> &classes)
    {
        Column(column).SetColumnType(kzColumnGroup);
        int row = 0;
        for (const auto &[lower, upper, frequency] : classes)
            Column(column).SetCell(row++, lower, frequency, upper);
    }
    // The shapes of one paint that another paint of the same data did not draw.
    static std::vector<QPolygonF> Added(RecordingCanvas &with, RecordingCanvas &without)
    {
        std::vector<QPolygonF> added;
        const std::vector<QPolygonF> &before = without.Result().shapes;
        for (const QPolygonF &shape : with.Result().shapes)
            if (std::find(before.begin(), before.end(), shape) == before.end())
                added.push_back(shape);
        return added;
    }
};

// Least squares y = a + b x.
std::pair<double, double> LinearFit(const std::vector<double> &xs, const std::vector<double> &ys)
{
    const double n = double(xs.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        mx += xs[i] / n;
        my += ys[i] / n;
    }
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        sxy += (xs[i] - mx) * (ys[i] - my);
        sxx += (xs[i] - mx) * (xs[i] - mx);
    }
    return {my - sxy / sxx * mx, sxy / sxx};
}

// Lines fitted to the data leave the plot: the line drawn lies on the fit and inside the
// frame, from where the fit enters the plot (or the first data row) to where it leaves.
TEST_F(PlotEdgeTest, FittedAndPredictedLinesAreCutAtThePlotsFrame)
{
    struct Case
    {
        const char *name;
        std::vector<double> xs; // the scatter's x column; the line graph's rows
        std::vector<double> ys;
        bool lineGraph;
        // The world x range the line may cover: the plane's x range (scatter) or the rows of
        // the data (line graph).
        std::function<std::pair<double, double>(const KZPlane2 &)> extent;
    };
    const Case cases[] = {
        {"scatter",
         {3, 5, 7, 7, 8, 9, 10, 12, 12, 13, 15, 18},
         {2, 4, 5, 6, 8, 9, 11, 12, 13, 15, 16, 19},
         false,
         [](const KZPlane2 &plane) {
             return std::make_pair(plane.GetXMinimum(), plane.GetXMaximum());
         }},
        {"line graph prediction",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {3, 0, 0, 0, 0, 0, 10, 10},
         true,
         [](const KZPlane2 &) { return std::make_pair(1.0, 8.0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_data = std::make_unique<KZStatData>();
        Options().SeriesColumns.fill(-1);
        Options().Title.clear();
        Options().PaneRegType = kzRegressionLinear;
        Column(1).SetShortTitle(QStringLiteral("B"));
        Values(1, c.ys);
        if (c.lineGraph) {
            Options().SeriesColumns[0] = 1;
            Options().LineDataPoints = false;
            Options().LineUseLabels = false;
            Options().LineLegend = false;
        } else {
            Values(0, c.xs);
            Options().SeriesColumns[0] = 0;
            Options().SeriesColumns[1] = 1;
            Options().ScatterResiduals = false;
        }
        const auto draw = [&](RecordingCanvas &canvas, bool line) {
            if (c.lineGraph) {
                Options().LineSM[0] = line ? 3 : 0;
                DrawKind<KZLineGraph>(canvas);
            } else {
                Options().ScatterLineOfReg = line;
                DrawKind<KZScatterGraph>(canvas);
            }
        };
        RecordingCanvas with, without;
        draw(with, true);
        draw(without, false);
        const std::vector<QPolygonF> line = Added(with, without);
        ASSERT_FALSE(line.empty());

        KZPlane2 plane;
        const double lastX = *std::max_element(c.xs.begin(), c.xs.end());
        LayOut(plane, with, c.lineGraph ? 0 : c.xs.front(), lastX,
               *std::min_element(c.ys.begin(), c.ys.end()),
               *std::max_element(c.ys.begin(), c.ys.end()));
        const auto [a, b] = LinearFit(c.xs, c.ys);
        const KZPixelSpan xs = plane.xAxis.Span(), ys = plane.yAxis.Span();
        double left = 1e9, right = -1e9;
        for (const QPolygonF &shape : line) {
            for (const QPointF &device : shape) {
                const QPointF p = RecordingCanvas::Logical(device);
                EXPECT_TRUE(xs.low - 1 <= p.x() && p.x() <= xs.high + 1) << p.x();
                EXPECT_TRUE(ys.low - 1 <= p.y() && p.y() <= ys.high + 1) << p.y();
                const double x = plane.xAxis.PixelToValue(int(p.x()));
                EXPECT_NEAR(p.y(), plane.yAxis.ExactPixel(a + b * x), 4) << x;
                left = std::min(left, p.x());
                right = std::max(right, p.x());
            }
        }
        // The fit rises through the plot: it enters at the bottom edge or the extent's start
        // and leaves at the top edge or the extent's end.
        const auto [from, to] = c.extent(plane);
        const double enter = std::max(from, (plane.GetYMinimum() - a) / b);
        const double leave = std::min(to, (plane.GetYMaximum() - a) / b);
        EXPECT_NEAR(left, plane.xAxis.ExactPixel(enter), 4);
        EXPECT_NEAR(right, plane.xAxis.ExactPixel(leave), 4);
    }
}

// A class whose upper bound is missing or no number is left out of the curve, its running
// total and the frequency range: the kept classes fill the plot's height.
TEST_F(PlotEdgeTest, ClassesWithoutABoundTakeNoPartInCurvesOrRanges)
{
    struct Case
    {
        const char *name;
        std::vector<std::tuple<double, QString, int>> classes;
        std::function<void(RecordingCanvas &)> draw;
        // The plane the graph should lay out, and the points it should join.
        double xMin, xMax, yMax;
        std::vector<QPointF> points;
    };
    const Case cases[] = {
        {"cumulative frequency",
         {{10, QStringLiteral("20"), 3},
          {20, QStringLiteral("30"), 5},
          {30, QStringLiteral("abc"), 2}},
         [this](RecordingCanvas &canvas) { DrawKind<KZCFGraph>(canvas); },
         // The x range still spans the column, 10 to 40 and a run of 2 gaps beyond.
         10,
         60,
         8,
         {{10, 0}, {20, 3}, {30, 8}, {60, 8}}},
        {"frequency polygon",
         {{10, QStringLiteral("20"), 3},
          {20, QStringLiteral("30"), 6},
          {30, QString(), 9},
          {40, QStringLiteral("abc"), 9}},
         [this](RecordingCanvas &canvas) { DrawKind<KZFreqPoly>(canvas); },
         -10,
         70,
         6,
         // Closed back to the first point.
         {{5, 0}, {15, 3}, {25, 6}, {35, 0}, {5, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_data = std::make_unique<KZStatData>();
        Options().SeriesColumns.fill(-1);
        Options().Title.clear();
        Options().SeriesColumns[0] = 0;
        Classes(0, c.classes);
        RecordingCanvas canvas;
        c.draw(canvas);
        KZPlane2 plane;
        LayOut(plane, canvas, c.xMin, c.xMax, 0, c.yMax);
        EXPECT_GE(canvas.FindShape(Through(plane, c.points)), 0);
    }
}

// Percentages count the kept classes only, so the curve still ends at 100.
TEST_F(PlotEdgeTest, CumulativePercentagesOfKeptClassesEndAtTheTop)
{
    Options().SeriesColumns[0] = 0;
    Options().CumulativeShowFreq = 1;
    Classes(0, {{10, QStringLiteral("20"), 3},
                {20, QStringLiteral("30"), 5},
                {30, QStringLiteral("abc"), 2}});
    RecordingCanvas canvas;
    DrawKind<KZCFGraph>(canvas);
    KZPlane2 plane;
    LayOut(plane, canvas, 10, 60, 0, 100);
    EXPECT_GE(canvas.FindShape(Through(plane, {{10, 0}, {20, 37.5}, {30, 100}, {60, 100}})), 0);
}

// Damaged classes, empty columns and fits without a finite value: whatever is drawn stays in
// the box and is a finite number.
TEST_F(PlotEdgeTest, BadInputDrawsNothingBeyondTheBox)
{
    struct Case
    {
        const char *name;
        std::function<void()> fill;
        std::function<void(RecordingCanvas &)> draw;
    };
    const auto scatter = [this](RecordingCanvas &canvas) { DrawKind<KZScatterGraph>(canvas); };
    const auto line = [this](RecordingCanvas &canvas) { DrawKind<KZLineGraph>(canvas); };
    const auto residuals = [this](RecordingCanvas &canvas) { DrawKind<KZResidualsGraph>(canvas); };
    const auto cumulative = [this](RecordingCanvas &canvas) { DrawKind<KZCFGraph>(canvas); };
    const auto polygon = [this](RecordingCanvas &canvas) { DrawKind<KZFreqPoly>(canvas); };
    const auto damaged = [this] {
        Classes(0, {{10, QStringLiteral("abc"), 3},
                    {20, QString(), 2},
                    {30, QStringLiteral("5"), 4},
                    {40, QStringLiteral("1e999"), 1},
                    {1e300, QStringLiteral("-1e300"), 7}});
    };
    // y = 4 / x: the power and reciprocal fits have no finite value at 0, which the plot
    // shows, and grow without bound near it.
    const auto pole = [this](int kind) {
        return [this, kind] {
            Values(0, {1, 2, 3, 4});
            Values(1, {4, 2, 4.0 / 3, 1});
            Options().PaneRegType = kind;
        };
    };
    const Case cases[] = {
        {"cumulative of damaged classes", damaged, cumulative},
        {"polygon of damaged classes", damaged, polygon},
        {"cumulative of an empty column", [] {}, cumulative},
        {"polygon of an empty column", [] {}, polygon},
        {"scatter of empty columns", [] {}, scatter},
        {"line graph prediction of an empty column", [this] { Options().LineSM[0] = 3; }, line},
        {"residuals of empty columns", [] {}, residuals},
        {"scatter of a power fit through its pole", pole(kzRegressionPower), scatter},
        {"scatter of a reciprocal fit through its pole", pole(kzRegressionReciprocal), scatter},
        {"residuals of a reciprocal fit", pole(kzRegressionReciprocal), residuals},
        {"line graph prediction of a power fit",
         [this, pole] {
             pole(kzRegressionPower)();
             Options().SeriesColumns[0] = 1;
             Options().SeriesColumns[1] = -1;
             Options().LineSM[0] = 3;
         },
         line},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_data = std::make_unique<KZStatData>();
        Options().SeriesColumns.fill(-1);
        Options().Title.clear();
        Options().SeriesColumns[0] = 0;
        Options().SeriesColumns[1] = 1;
        Column(0).SetShortTitle(QStringLiteral("A"));
        Column(1).SetShortTitle(QStringLiteral("B"));
        c.fill();
        RecordingCanvas canvas;
        c.draw(canvas);
        for (const QPolygonF &shape : canvas.Result().shapes)
            for (const QPointF &p : shape)
                ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
        EXPECT_TRUE(canvas.AllShapesWithin(kKindBox, 200));
    }
}

} // namespace
