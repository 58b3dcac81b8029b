// Hit-test queries of the line, point, angle, circle, ellipse and arc shapes: one mouse
// position asked of N shapes for its distance and nearest point, as the attraction search
// does on every mouse move. Each shape answers on its own, so the cost grows linearly in N.

#include "model/GADAngle.h"
#include "model/GADArc.h"
#include "model/GADCircle.h"
#include "model/GADEllipse.h"
#include "model/GADLine.h"
#include "model/GADPoint.h"
#include "model/KZParameter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Shapes scattered over the page in a fixed pattern, so every run sees the same drawing.
KZPoint Scatter(int i)
{
    return {std::fmod(i * 7919.0, 30000.0), std::fmod(i * 104729.0, 30000.0)};
}

std::unique_ptr<GADBase> MakeShape(int kind, int i)
{
    const KZPoint c = Scatter(i);
    switch (kind) {
    case GADSHAPE_LINE:
        return std::make_unique<GADLine>(c, c + KZVector(500 + i % 300, 200 - i % 400));
    case GADSHAPE_POINT:
        return std::make_unique<GADPoint>(c);
    case GADSHAPE_ANGLE: {
        auto angle = std::make_unique<GADAngle>();
        angle->points = {c, c + KZVector(300, 0), c + KZVector(200, 200), c + KZVector(0, 300)};
        return angle;
    }
    case GADSHAPE_CIRCLE:
        return std::make_unique<GADCircle>(c, 200 + i % 500);
    case GADSHAPE_ELLIPSE: {
        auto ellipse = std::make_unique<GADEllipse>();
        ellipse->centre = c;
        ellipse->axisRadius = 400 + i % 300;
        ellipse->crossRadius = 150 + i % 200;
        ellipse->axis = {1.0, (i % 7) * 0.3};
        return ellipse;
    }
    default: {
        auto arc = std::make_unique<GADArc>();
        arc->centre = c;
        arc->axisRadius = arc->crossRadius = 300 + i % 400;
        arc->startPoint = c + KZVector(arc->axisRadius, 0);
        arc->midPoint = c + KZVector(0, arc->axisRadius);
        arc->stopPoint = c + KZVector(-arc->axisRadius, -1);
        arc->closing = i % 3;
        arc->ComputeAngles();
        return arc;
    }
    }
}

void BM_NearestAndDistance(benchmark::State &state, int kind)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<GADBase>> shapes;
    shapes.reserve(n);
    for (int i = 0; i < n; ++i)
        shapes.push_back(MakeShape(kind, i));
    const KZPoint mouse(15123.4, 14876.5);
    for (auto _ : state) {
        double best = kGADSearchStartDistance;
        KZParameter param;
        for (const auto &shape : shapes) {
            best = std::min(best, shape->DistanceExtended(mouse));
            benchmark::DoNotOptimize(shape->NearestPoint(mouse, param, true));
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void Register(const char *name, int kind)
{
    benchmark::RegisterBenchmark(name, BM_NearestAndDistance, kind)
        ->RangeMultiplier(4)
        ->Range(64, 16384)
        ->Complexity(benchmark::oN);
}

} // namespace

int main(int argc, char **argv)
{
    Register("Line", GADSHAPE_LINE);
    Register("Point", GADSHAPE_POINT);
    Register("Angle", GADSHAPE_ANGLE);
    Register("Circle", GADSHAPE_CIRCLE);
    Register("Ellipse", GADSHAPE_ELLIPSE);
    Register("Arc", GADSHAPE_ARC);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
