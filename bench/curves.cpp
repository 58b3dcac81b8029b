// Curved and composite shapes: flattening a Bezier path for drawing, and the distance and
// nearest-point queries of Bezier paths, polygons, rectangles and rounded rectangles that
// the attraction search asks on every mouse move. Paths and polygons grow with their number
// of anchors or vertices; rectangles with their number in the drawing.

#include "model/GADBezierCurve.h"
#include "model/GADFilledRect.h"
#include "model/GADPolygon.h"
#include "model/GADRectangle.h"
#include "model/GADRoundRect.h"
#include "model/KZParameter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A wavy open path of n anchors across the page.
GADBezierCurve WavyPath(int n)
{
    GADBezierCurve path;
    for (int i = 0; i < n; ++i)
        path.AddAnchor({1000.0 + i * 400.0, 15000.0 + 3000.0 * std::sin(i * 0.7)});
    path.SmoothThroughAnchors(0, kGADCircleHandleFactor);
    return path;
}

// A star-shaped polygon of n vertices around the middle of the page.
GADPolygon Star(int n)
{
    GADPolygon polygon;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307 * i / n;
        const double r = (i % 2) ? 6000.0 : 9000.0;
        polygon.AddVertex({15000.0 + r * std::cos(a), 15000.0 + r * std::sin(a)});
    }
    polygon.ComputeMeasures();
    return polygon;
}

KZPoint Scatter(int i)
{
    return {std::fmod(i * 7919.0, 28000.0), std::fmod(i * 104729.0, 28000.0)};
}

const KZPoint kMouse(15123.4, 14876.5);

void BM_BezierFlatten(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const GADBezierCurve path = WavyPath(n);
    std::vector<QPoint> device;
    device.reserve(100000);
    for (auto _ : state) {
        device.clear();
        path.ToDevicePoints(1.5, 0.0, 1.0, device, 100000);
        benchmark::DoNotOptimize(device.data());
    }
    state.counters["points"] = double(device.size());
    state.SetComplexityN(n);
}
BENCHMARK(BM_BezierFlatten)->DenseRange(2, 66, 16)->Complexity(benchmark::oN);

void BM_BezierDistanceAndNearest(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const GADBezierCurve path = WavyPath(n);
    KZParameter param;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.DistanceExtended(kMouse));
        benchmark::DoNotOptimize(path.NearestPoint(kMouse, param, true));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_BezierDistanceAndNearest)->DenseRange(2, 66, 16)->Complexity(benchmark::oN);

void BM_PolygonDistanceAndNearest(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const GADPolygon polygon = Star(n);
    KZParameter param;
    for (auto _ : state) {
        benchmark::DoNotOptimize(polygon.DistanceExtended(kMouse));
        benchmark::DoNotOptimize(polygon.NearestPoint(kMouse, param, true));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PolygonDistanceAndNearest)
    ->RangeMultiplier(4)
    ->Range(4, 1000)
    ->Complexity(benchmark::oN);

// One mouse position asked of n shapes of one kind, as over a drawing of n figures.
template <typename Shape> void BM_ManyShapes(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const KZPoint c = Scatter(i);
        const KZVector s1(800 + i % 300, 100 - i % 200);
        const KZVector s2 = s1.Perpendicular() * 0.6;
        auto shape = std::make_unique<Shape>();
        if constexpr (std::is_same_v<Shape, GADRoundRect>)
            shape->SetFromCorners(c, c + s1, c + s2, c + s1 + s2, 120);
        else
            shape->SetCorners(c, c + s1, c + s1 + s2, c + s2);
        shapes.push_back(std::move(shape));
    }
    for (auto _ : state) {
        double best = kGADSearchStartDistance;
        KZParameter param;
        for (const auto &shape : shapes) {
            best = std::min(best, shape->DistanceExtended(kMouse));
            benchmark::DoNotOptimize(shape->NearestPoint(kMouse, param, true));
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ManyShapes<GADRectangle>)
    ->Name("Rectangles")
    ->RangeMultiplier(4)
    ->Range(64, 16384)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ManyShapes<GADFilledRect>)
    ->Name("FilledRects")
    ->RangeMultiplier(4)
    ->Range(64, 16384)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ManyShapes<GADRoundRect>)
    ->Name("RoundRects")
    ->RangeMultiplier(4)
    ->Range(64, 16384)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
