// A graph with ten functions, ten integrals and ten tangents: storing and reading its data
// record, and recalculating every integral and tangent, which each animation tick repeats.
#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunctionText.h"
#include "axes/KZPlane2.h"
#include "bench/BenchSupport.h"
#include "core/CoreRegistration.h"
#include "graph/GraphRegistration.h"
#include "graph/KZGraphData3.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

// Sized by kUserFunctions because the constructor indexes it with the same count; a shorter list
// would compile and leave null texts at the end. All ten are defined at x = 1.5, where the
// tangents are taken. 1/(x-2) has its pole at x = 2, inside the interval 0.5 to 2.5 that all the
// integrals share.
const char *const kDefinitions[KZGraphData3::kUserFunctions] = {
    "y=x^2",      "y=2x+1",       "y=sin(x)",     "y=3x^3-2x^2+x-5", "y=1/(x-2)",
    "y=sqrt(9-x^2)", "y=exp(-x^2/2)", "y=abs(x-1)", "y=(x^2-1)/(x^2+1)", "y=ln(x)"};

// The graph on a plane from -10 to 10 both ways.
struct Graph
{
    Graph() : image(600, 400, QImage::Format_RGB32), dc(&image)
    {
        // Maps 15000 x 10000 logical units with y up onto the 600 x 400 image, 25 units to a pixel
        // both ways: (0, 10000) lands on pixel (0, 0) and (15000, 0) on (600, 400).
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 10000);
        dc.SetWindowExt(15000, -10000);
        dc.SetViewportExt(600, 400);
        data->ApplyOptions(&plane, nullptr);
        plane.Layout(0, 10000, 15000, 0, -10, 10, -10, 10, data->Options.Axes, &dc);
        for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
            KZFunction3 &function = data->Functions[size_t(i)];
            function.data.definitionText = QLatin1String(kDefinitions[i]);
            function.Define();
            KZIntegralFunction integral;
            integral.Function1 = i;
            // Spreads three kinds of integral over the functions by i % 3: 0 goes against the y
            // axis, 1 lies between function i and the next one, and 2 sets neither flag. So i = 3
            // uses the axis, i = 4 pairs functions 4 and 5, and i = 5 has both flags false.
            integral.Function2 = i % 3 == 0 ? kzIntegralYAxis : (i + 1) % 10;
            integral.BetweenFunctions = i % 3 == 1;
            integral.AgainstYAxis = i % 3 == 0;
            integral.LowerText = QStringLiteral("0.5");
            integral.UpperText = QStringLiteral("2.5");
            data->Integrals.Add(integral, true);
            KZDerivativeFunction tangent;
            tangent.FunctionIndex = i;
            tangent.XText = QStringLiteral("1.5");
            data->Derivatives.Add(tangent, true);
        }
        data->Integrals.SetPlane(&plane);
        data->Derivatives.SetPlane(&plane);
    }

    QImage image;
    KZDC dc;
    KZPlane2 plane;
    // Declared after plane, so it is destroyed first and the plane pointers handed to it stay
    // valid for its whole life. In the same way image precedes dc, which draws on it.
    std::unique_ptr<KZGraphData3> data = std::make_unique<KZGraphData3>();
};

void BM_StoreAndReadGraphData(benchmark::State &state)
{
    Graph graph;
    for (auto _ : state) {
        KZArchive out;
        graph.data->Serialize(out);
        const QByteArray bytes = out.TakeBytes();
        KZGraphData3 read;
        // The view does not own its data, so bytes has to outlive this archive. The same
        // Serialize() writes to the default-constructed archive and reads from this one.
        KZArchive in(QByteArrayView{bytes});
        read.Serialize(in);
        benchmark::DoNotOptimize(read.RecalcPending);
    }
}
BENCHMARK(BM_StoreAndReadGraphData)->Unit(benchmark::kMicrosecond);

void BM_CalculateAllIntegralsAndTangents(benchmark::State &state)
{
    Graph graph;
    for (auto _ : state) {
        graph.data->Integrals.CalculateAll(*graph.data, nullptr);
        graph.data->Derivatives.CalculateAll(*graph.data, nullptr);
        benchmark::DoNotOptimize(graph.data->Integrals.At(0).Integral);
    }
}
BENCHMARK(BM_CalculateAllIntegralsAndTangents)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set before this line, since the constructor loads the platform
    // plugin. The registrations come before RunBenchmarks(), which is where the graphs get built.
    QApplication app(argc, argv);
    RegisterCoreClasses();
    RegisterAlgebraClasses();
    RegisterAlgebraStrings();
    RegisterGraphClasses();
    RegisterGraphStrings();
    return BenchSupport::RunBenchmarks(argc, argv);
}
