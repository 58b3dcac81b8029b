// All-pairs crossings of N mixed shapes (lines, circles, arcs, polygons), as the attraction
// rebuild asks every pair once with the earlier shape as receiver. The work is quadratic in N;
// the box test keeps the pairs that lie apart cheap, so the constant depends on how crowded
// the page is: "Scattered" spreads the shapes over the whole page, "Crowded" over a sixth of
// it. Attraction level 3 lifts the figure limit of the intersection family.

#include "model/GADArc.h"
#include "model/GADAttractedPointArray.h"
#include "model/GADCircle.h"
#include "model/GADLine.h"
#include "model/GADPolygon.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A fixed pattern, so every run sees the same drawing.
KZPoint Scatter(int i, double side)
{
    return {std::fmod(i * 7919.0, side), std::fmod(i * 104729.0, side)};
}

std::unique_ptr<GADBase> MakeShape(int i, double side)
{
    const KZPoint c = Scatter(i, side);
    const double size = 400 + i % 700;
    switch (i % 4) {
    case 0:
        return std::make_unique<GADLine>(c, c + KZVector(size, 300 - i % 600));
    case 1:
        return std::make_unique<GADCircle>(c, size / 2);
    case 2: {
        auto arc = std::make_unique<GADArc>();
        arc->centre = c;
        arc->axisRadius = arc->crossRadius = size / 2;
        arc->startPoint = c + KZVector(size / 2, 0);
        arc->midPoint = c + KZVector(0, size / 2);
        arc->stopPoint = c + KZVector(-size / 2, -1);
        arc->closing = i % 3;
        arc->ComputeAngles();
        return arc;
    }
    default: {
        auto polygon = std::make_unique<GADPolygon>();
        const int corners = 3 + i % 5;
        for (int k = 0; k < corners; ++k) {
            const double a = 6.283185307 * k / corners;
            polygon->AddVertex(c + KZVector(size / 2 * std::cos(a), size / 2 * std::sin(a)));
        }
        polygon->ComputeMeasures();
        return polygon;
    }
    }
}

void BM_AllPairs(benchmark::State &state, double side)
{
    RegisterAttractionStrings();
    AttractOptions().SetDefaultAttractOptions();
    ModelSettings().gadLevel = 3;
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<GADBase>> shapes;
    shapes.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        shapes.push_back(MakeShape(i, side));
    GADAttractedPointArray crossings;
    for (auto _ : state) {
        crossings.RemoveAll();
        for (int i = 0; i < n; ++i) {
            for (int k = i + 1; k < n; ++k)
                shapes[size_t(i)]->AddIntersections(shapes[size_t(k)].get(), crossings, n);
        }
        benchmark::DoNotOptimize(crossings.GetCount());
    }
    state.counters["crossings"] = crossings.GetCount();
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * (int64_t(n) * (n - 1) / 2));
    ResetModelSettings();
}

void Register(const char *name, double side)
{
    benchmark::RegisterBenchmark(name, BM_AllPairs, side)
        ->Arg(10)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMicrosecond)
        ->Complexity(benchmark::oNSquared);
}

} // namespace

int main(int argc, char **argv)
{
    Register("Scattered", 30000.0);
    Register("Crowded", 5000.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
