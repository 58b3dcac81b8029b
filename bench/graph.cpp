// One animation tick of a function graph: the document's constant moves, and the engine takes
// it up, recompiles, lays out, recalculates and draws a 150 x 100 mm graph of five functions
// (one using the constant), an inequality region, two integrals and a tangent. The region is
// sampled or traced, at the default grid and at 500 divisions.
#include "algebra/AlgebraRegistration.h"
#include "bench/BenchSupport.h"
#include "bench/FrameTarget.h"
#include "core/CoreRegistration.h"
#include "document/KZVariableSubstitutions.h"
#include "graph/GraphRegistration.h"
#include "graph/KZGraph3.h"
#include "platform/KZDC.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

const char *const kDefinitions[] = {"y=a*x^2-3", "y=2x+1", "y=sin(x)", "y=x^3/20", "y<x/2+2"};

struct Tick
{
    Tick(bool traced, int divisions) : image(600, 400, QImage::Format_RGB32), dc(&image)
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 10000);
        dc.SetWindowExt(15000, -10000);
        dc.SetViewportExt(600, 400);
        for (const char *name : {"m", "a", "b", "c", "d"})
            substitutions.Add(QLatin1String(name), 1.0);
        KZGraphData3 &data = engine->Data;
        KZOptionGraph3 &options = data.Options;
        options.FROnly.SetValue(traced);
        options.FRSolid.SetValue(traced);
        if (divisions > 0)
            options.FRDivisions.SetValue(divisions);
        int i = 0;
        for (const char *text : kDefinitions)
            data.Functions[size_t(i++)].data.definitionText = QLatin1String(text);
        for (const char *upper : {"2", "4"}) {
            KZIntegralFunction integral;
            integral.Function1 = 1;
            integral.LowerText = QStringLiteral("0");
            integral.UpperText = QLatin1String(upper);
            engine->AddIntegral(integral, true);
        }
        KZDerivativeFunction tangent;
        tangent.FunctionIndex = 2;
        tangent.XText = QStringLiteral("1");
        engine->AddTangent(tangent, true);
        substitutions.request.index = 1;
        engine->SetPixelRect(0, 10000, 15000, 0);
        Run();
    }

    void Run()
    {
        value = value > 3 ? -3 : value + 0.25;
        substitutions.SetValue(1, value);
        substitutions.SetChanged(true);
        engine->ApplyConstants(substitutions);
        engine->RecompileFunctions();
        if (engine->LayoutPlane(&dc))
            engine->Data.RecalcPending = 2;
        engine->Recalculate(&substitutions);
        engine->Draw(dc, 0);
    }

    QImage image;
    KZDC dc;
    KZVariableSubstitutions substitutions;
    std::unique_ptr<KZGraph3> engine = std::make_unique<KZGraph3>();
    double value = 1.0;
};

void BM_AnimationTick(benchmark::State &state)
{
    Tick tick(state.range(0) != 0, int(state.range(1)));
    for (auto _ : state) {
        tick.Run();
        benchmark::DoNotOptimize(tick.engine->RegionCount);
    }
    BenchSupport::ReportTarget(state, BenchSupport::kOneFrameMs);
}
// Sampled and traced region; 0 divisions keeps the default.
BENCHMARK(BM_AnimationTick)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterCoreClasses();
    RegisterAlgebraClasses();
    RegisterAlgebraStrings();
    RegisterGraphClasses();
    RegisterGraphStrings();
    return BenchSupport::RunBenchmarks(argc, argv);
}
