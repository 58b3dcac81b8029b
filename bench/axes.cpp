// Laying out and drawing a 150 x 100 mm coordinate plane with its grid and scale numbers at
// 25 %, 100 % and 400 %, as the graph does on every paint: with decimal and pi steps, a polar
// grid and grid dots; after a change of range; and the largest grids that are drawn at all.
#include "bench/BenchSupport.h"
#include "bench/FrameTarget.h"

#include "axes/KZPlane2.h"
#include "platform/KZDC.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

constexpr int kWidth = 15000; // hundredths of a millimetre at 100 %
constexpr int kHeight = 10000;
constexpr double kZooms[] = {0.25, 1.0, 4.0};

enum Form { Decimal, Pi, Polar, Dots, LargestLines, LargestDots };

KZOptionAxes2 OptionsFor(Form form, double zoom)
{
    KZOptionAxes2 options;
    options.SizeFactor = zoom;
    options.ShowGrid.SetValue(true);
    switch (form) {
    case Pi:
        options.xMinShowS.SetValue(QStringLiteral("-2pi"));
        options.xMaxShowS.SetValue(QStringLiteral("2pi"));
        options.AutoxMajor.SetValue(false);
        options.xMajorS.SetValue(QStringLiteral("pi/2"));
        break;
    case Polar:
        options.UsePolarGrid.SetValue(true);
        options.ScaleRestriction.SetValue(KZSR_EQUAL_ASPECT);
        break;
    case Dots:
        options.ShowGridDots.SetValue(true);
        break;
    case LargestLines: // 9,955 minor lines across each axis
        options.AutoxMinor.SetValue(false);
        options.AutoyMinor.SetValue(false);
        options.xMinorS.SetValue(QStringLiteral("0.00226"));
        options.yMinorS.SetValue(QStringLiteral("0.00226"));
        break;
    case LargestDots: // 249,001 minor dots
        options.ShowGridDots.SetValue(true);
        options.AutoxMinor.SetValue(false);
        options.AutoyMinor.SetValue(false);
        options.xMinorS.SetValue(QStringLiteral("0.0451"));
        options.yMinorS.SetValue(QStringLiteral("0.0451"));
        break;
    default:
        break;
    }
    return options;
}

// An image of the plane at the zoom, in hundredths of a millimetre with y up.
struct Canvas
{
    explicit Canvas(double zoom)
        : image(int(567 * zoom) + 1, int(378 * zoom) + 1, QImage::Format_ARGB32_Premultiplied),
          dc(&image)
    {
        image.fill(Qt::white);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetWindowOrg(0, int(kHeight * zoom));
    }
    QImage image;
    KZDC dc;
};

bool LayOut(KZPlane2 &plane, Canvas &canvas, const KZOptionAxes2 &options, double zoom)
{
    return plane.Layout(0, int(kHeight * zoom), int(kWidth * zoom), 0, 0, 0, 0, 0, options,
                        &canvas.dc);
}

// A paint of an unchanged graph: the plane is laid out again and drawn.
void BM_Redraw(benchmark::State &state)
{
    const double zoom = kZooms[state.range(1)];
    const KZOptionAxes2 options = OptionsFor(Form(state.range(0)), zoom);
    Canvas canvas(zoom);
    KZPlane2 plane;
    LayOut(plane, canvas, options, zoom);
    plane.Draw(canvas.dc);
    for (auto _ : state) {
        LayOut(plane, canvas, options, zoom);
        plane.Draw(canvas.dc);
    }
    BenchSupport::ReportTarget(state, BenchSupport::kOneFrameMs);
}
BENCHMARK(BM_Redraw)
    ->ArgsProduct({{Decimal, Pi, Polar, Dots}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// A paint after a pan: every layout has new bounds, so new numbers are typeset.
void BM_RedrawAfterRangeChange(benchmark::State &state)
{
    const double zoom = kZooms[state.range(0)];
    KZOptionAxes2 options = OptionsFor(Decimal, zoom);
    Canvas canvas(zoom);
    KZPlane2 plane;
    int shift = 0;
    for (auto _ : state) {
        ++shift;
        options.xMinShowS.SetValue(QString::number(-10 + shift * 0.37));
        options.xMaxShowS.SetValue(QString::number(10 + shift * 0.37));
        LayOut(plane, canvas, options, zoom);
        plane.Draw(canvas.dc);
    }
}
BENCHMARK(BM_RedrawAfterRangeChange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The largest families of grid lines and dots that are still drawn.
void BM_LargestGrid(benchmark::State &state)
{
    const KZOptionAxes2 options = OptionsFor(Form(state.range(0)), 1.0);
    Canvas canvas(1.0);
    KZPlane2 plane;
    LayOut(plane, canvas, options, 1.0);
    for (auto _ : state)
        plane.DrawGrid(canvas.dc);
    BenchSupport::ReportTarget(state, BenchSupport::kFourFramesMs);
}
BENCHMARK(BM_LargestGrid)->Arg(LargestLines)->Arg(LargestDots)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts need the application's font database.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchSupport::RunBenchmarks(argc, argv);
}
