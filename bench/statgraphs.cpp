// Each statistics graph kind recalculated and drawn on the fullest data set the format holds:
// 26 columns of 500 cells whose frequencies sum to 100,000 a column, at 100 % and 400 %. The
// dot plot has one mark a value and the pictogram 50 categories.
#include "bench/BenchSupport.h"
#include "bench/FullStatDataSet.h"
#include "document/DocumentRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "platform/KZDC.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZStatGraph.h"
#include "stats/graphs/StatGraphRegistration.h"

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

// Every graph is drawn inside one frame of a 120 Hz screen.
constexpr const char *kFrameTarget = "target 8.3 ms";

enum Case {
    HistogramOne,
    HistogramTwo,
    Scatter,
    Bar,
    Column,
    Box,
    Pie,
    Dot,
    Cumulative,
    Polygon,
    Line,
    Residuals,
    StemLeaf,
    Triangle,
    Pictogram
};

void Configure(KZStatData &data, Case c)
{
    KZOptionStat2 &o = data.Options();
    o.SeriesColumns.fill(-1);
    const auto slots = [&](int n) {
        for (int i = 0; i < n; ++i)
            o.SeriesColumns[size_t(i)] = i;
    };
    switch (c) {
    case HistogramOne:
        o.GraphType = kzGraphHistogram;
        slots(1);
        break;
    case HistogramTwo:
        o.GraphType = kzGraphHistogram;
        slots(2);
        break;
    case Scatter:
        o.GraphType = kzGraphScatter;
        o.ScatterLineOfReg = true;
        o.ScatterResiduals = true;
        slots(10);
        break;
    case Bar:
        o.GraphType = kzGraphBar;
        slots(10);
        break;
    case Column:
        o.GraphType = kzGraphColumn;
        slots(10);
        break;
    case Box:
        o.GraphType = kzGraphBox;
        slots(10);
        break;
    case Pie:
        o.GraphType = kzGraphPie;
        slots(1);
        break;
    case Dot:
        // One mark per value: 500 distinct values a series.
        o.GraphType = kzGraphDot;
        slots(10);
        for (int column = 0; column < 10; ++column)
            for (int row = 0; row < kzStatRows; ++row)
                data.Column(column).SetCell(row, data.Column(column).Cell(row).value, 1);
        break;
    case Cumulative:
        o.GraphType = kzGraphCumulative;
        slots(10);
        break;
    case Polygon:
        o.GraphType = kzGraphFrequencyPolygon;
        slots(10);
        break;
    case Line:
        o.GraphType = kzGraphLine;
        o.LineDataPoints = true;
        o.LineCycleLen = 4;
        o.PaneRegType = 1;
        o.LineSM = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1};
        slots(10);
        break;
    case Residuals:
        o.GraphType = kzGraphResiduals;
        slots(10);
        break;
    case StemLeaf:
        o.GraphType = kzGraphStemLeaf;
        o.SeriesColumns[1] = 0;
        o.SeriesColumns[2] = 1;
        break;
    case Triangle:
        o.GraphType = kzGraphTriangular;
        o.LabelCol1 = 3;
        slots(3);
        break;
    case Pictogram:
        // 50 categories of five series, drawn with the stars.
        o.GraphType = kzGraphPictogram;
        o.PictogramLegend = 1;
        slots(5);
        for (int column = 0; column < 5; ++column)
            for (int row = 50; row < kzStatRows; ++row)
                data.Column(column).SetCell(row, kEmptyValue, 0);
        break;
    }
}

void BM_DrawStatGraph(benchmark::State &state)
{
    const Case c = Case(state.range(0));
    const double scale = double(state.range(1)) / 100;
    auto data = FullStatDataSet();
    Configure(*data, c);
    data->Options().DrawScale = scale;
    QImage image(1600, 1000, QImage::Format_RGB32);
    KZStatGraph graph;
    for (auto _ : state) {
        image.fill(Qt::white);
        KZDC dc(&image);
        // Page units of a 100 % view: about 25 hundredths of a millimetre a pixel, y up.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 25000);
        dc.SetWindowExt(40000, -25000);
        dc.SetViewportExt(1600, 1000);
        for (int column = 0; column < kzStatDataColumns; ++column)
            data->Column(column).SetChanged();
        const int size = int(20000 * scale);
        graph.DrawStatGraph(dc, KZRect{1000, 1000 + size, 1000 + size * 3 / 2, 1000}, *data);
    }
    state.SetLabel(kFrameTarget);
}
BENCHMARK(BM_DrawStatGraph)
    ->ArgsProduct({{HistogramOne, HistogramTwo, Scatter, Bar, Column, Box, Pie, Dot, Cumulative,
                    Polygon, Line, Residuals, StemLeaf, Triangle, Pictogram},
                   {100, 400}})
    ->Unit(benchmark::kMillisecond);

} // namespace

// Fonts need the application's font database.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The pictogram's stars are made from the gallery and rectangle tools.
    RegisterDocumentKinds();
    RegisterGeometryKinds();
    RegisterStatGraphKinds();
    return BenchSupport::RunBenchmarks(argc, argv);
}
