// What the plot's frame means to the kinds: a fitted or predicted line is cut where it leaves
// the plot.
#include "tests/stats/graphs/KindTestFixture.h"

#include "stats/data/KZRegressionResult.h"
#include "stats/graphs/KZLineGraph.h"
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

} // namespace
