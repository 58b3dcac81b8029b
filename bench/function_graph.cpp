/*
 * Times the life of a function graph: sampling a definition, finding its points of interest,
 * tracing a relation and drawing the result into an image in memory. GraphFixture holds what one
 * graph needs, with the device context painting on the image and the function attached to the
 * plane. A benchmark calls Define first, then Recalculate, and only then draws, since each step
 * works on what the one before left. What stands outside a benchmark's loop is preparation and
 * isn't timed.
 */
#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunction3.h"
#include "axes/KZOptionAxes2.h"
#include "axes/KZPlane2.h"
#include "bench/BenchSupport.h"
#include "core/CoreRegistration.h"
#include "platform/KZDC.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

// A plane of the given device width (so that many samples) in a drawing-sized image.
struct GraphFixture
{
    explicit GraphFixture(int width, const char *x0 = "-10", const char *x1 = "10")
        : image(640, 440, QImage::Format_RGB32), dc(&image)
    {
        image.fill(Qt::white);
        // Hundredths of a millimetre at the image's 96 dpi, y up, as the view maps a drawing.
        dc.SetMapMode(MM_HIMETRIC);
        // Moves the origin to the bottom edge. At 96 dpi the 440 pixels are 440 / 96 * 2540, about
        // 11,642 units, so a plane 10,000 high fits.
        dc.SetWindowOrg(0, dc.DPtoHIMETRIC(image.size()).height());
        options.xMinShowS.SetValue(QLatin1String(x0));
        options.xMaxShowS.SetValue(QLatin1String(x1));
        options.yMinShowS.SetValue(QStringLiteral("-10"));
        options.yMaxShowS.SetValue(QStringLiteral("10"));
        options.AngleSystem.SetValue(KZAS_RADIANS);
        plane.Layout(0, 10000, width, 0, 0, 0, 0, 0, options, &dc);
    }
    // Each call replaces the function, so a reference returned earlier is dead after the next
    // call.
    KZFunction3 &Define(const QString &definition)
    {
        function = std::make_unique<KZFunction3>(&plane);
        function->data.definitionText = definition;
        function->Define();
        return *function;
    }
    void Recalculate()
    {
        function->ClipDomain();
        function->Resample();
        function->FindAllPointsOfInterest();
        // Counts down so that branch 0 is the current array at the end, which is the one
        // CurrentSamples reports on afterwards.
        for (int branch = function->hasSecondBranch ? 1 : 0; branch >= 0; --branch) {
            function->SetCurrentArray(branch);
            function->TransformSamples();
        }
    }

    // The order of these members matters: dc is built on the image and function on the plane, and
    // destruction runs in reverse, so each user goes before what it points to.
    QImage image;
    KZDC dc;
    KZOptionAxes2 options;
    KZPlane2 plane;
    std::unique_ptr<KZFunction3> function;
};

// One explicit function recalculated and drawn; the argument is the plane's device width.
void BM_RecalculateAndDraw(benchmark::State &state)
{
    GraphFixture graph(static_cast<int>(state.range(0)));
    graph.Define(QStringLiteral("y=x^3/10-2x+1"));
    for (auto _ : state) {
        graph.Recalculate();
        graph.function->DrawWithFamily(graph.dc);
    }
    state.counters["samples"] = double(graph.function->CurrentSamples().size());
}
BENCHMARK(BM_RecalculateAndDraw)->Arg(400)->Arg(800)->Arg(15000)->Unit(benchmark::kMicrosecond);

void BM_PointsOfInterest(benchmark::State &state)
{
    // The polynomial is x(x^2-1)(x^2-4), with five zeros from -2 to 2. Over -100 to 100 in radians
    // the sine has 63 zeros, and the tangent has as many plus 64 poles.
    static const char *const definitions[] = {"y=x^5-5x^3+4x", "y=sin(x)", "y=tan(x)"};
    GraphFixture graph(15000, "-100", "100");
    graph.Define(QString::fromLatin1(definitions[state.range(0)]));
    graph.Recalculate();
    for (auto _ : state) {
        // Empties the list so that each search starts from the same state.
        graph.function->pointsOfInterest.count = 0;
        graph.function->FindAllPointsOfInterest();
    }
    state.SetLabel(definitions[state.range(0)]);
}
BENCHMARK(BM_PointsOfInterest)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_TraceRelation(benchmark::State &state)
{
    GraphFixture graph(15000);
    graph.Define(QStringLiteral("sin(x)+cos(y)=1/2"));
    for (auto _ : state)
        graph.Recalculate();
    state.counters["points"] =
        double(graph.function->samples[0].size() + graph.function->samples[1].size());
}
BENCHMARK(BM_TraceRelation)->Unit(benchmark::kMillisecond);

// The argument is the drawing scale in per cent, the view's zoom: at 100 % the default pen is
// one pixel wide.
void BM_DrawFamilyOfTen(benchmark::State &state)
{
    GraphFixture graph(15000);
    KZFunction3 &f = graph.Define(QStringLiteral("y=a*sin(x)"));
    // From 1 to 10 in steps of 1 gives a the ten values of the family.
    KZFunctionConstantRange &a = f.data.constants.ranges[KZFunctionConstantRanges::kA];
    a.from = 1;
    a.to = 10;
    a.step = 1;
    f.data.options.drawingScale = double(state.range(0)) / 100.0;
    graph.Recalculate();
    for (auto _ : state)
        f.DrawWithFamily(graph.dc);
}
BENCHMARK(BM_DrawFamilyOfTen)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// A chain of points and vectors recalculated and drawn.
void BM_DrawChain(benchmark::State &state)
{
    GraphFixture graph(15000);
    graph.Define(QStringLiteral("(1, 2) + <3, -4> - <1, 1>; (-5, 5) + (-2, 8) + <a, 2>"));
    for (auto _ : state) {
        graph.Recalculate();
        graph.function->DrawWithFamily(graph.dc);
    }
}
BENCHMARK(BM_DrawChain)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while the application is constructed, so it must be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterCoreClasses();
    RegisterAlgebraStrings();
    return BenchSupport::RunBenchmarks(argc, argv);
}
