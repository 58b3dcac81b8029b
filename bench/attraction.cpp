// The attraction search for one mouse position over drawings of N figures of mixed kinds
// (lines, circles, arcs, polygons), and, measured apart, the rebuild of the candidates that do
// not depend on the mouse. The view runs the search on every mouse move, so it must stay well
// inside one frame; the rebuild runs once per change of the drawing.
//
// Level 2 is the default attraction level, where the costly families switch off in large
// drawings; level 3 offers every family whatever the size. "Drawing" searches are those of a
// line being drawn from a point of the drawing: the guides through that point are added.
// Searches stand beside their floor, one linear scan over the engine's own candidates.

#include "bench/BenchSideBySide.h"
#include "core/KZShellServices.h"
#include "model/GADArc.h"
#include "model/GADAttractionDocument.h"
#include "model/GADAttractionEngine.h"
#include "model/GADCircle.h"
#include "model/GADFactory.h"
#include "model/GADLine.h"
#include "model/GADPolygon.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double kPage = 30000.0;
constexpr int kGridSpacing = 500;
constexpr int kMousePositions = 64;

// A figure of one shape kind, as the geometric kinds are built: the shape is its geometry for
// hit tests and crossings.
template <typename Shape> class ShapeFigure : public KZFigure
{
public:
    ShapeFigure() { SetShape(&shape); }
    std::unique_ptr<GADBase> CreateGeometry() const override { return shape.Clone(); }
    bool HitTest(const KZPoint &p, double tolerance) override { return shape.IsNear(p, tolerance); }
    GADBounds GetHitBox() const override { return shape.GetBounds(); }

    Shape shape;
};

// The guides of a line's end are drawn from its other end.
class LineFigure : public ShapeFigure<GADLine>
{
public:
    LineFigure()
    {
        SetPointCount(2);
        GetControlPoints().SetCount(2);
        SetTypeId(32702);
    }
    KZPoint GetEndPoint(int index) override { return index == 0 ? shape.p2 : shape.p1; }
};

class Drawing : public GADAttractionDocument
{
public:
    explicit Drawing(int count)
    {
        std::mt19937 random(17);
        std::uniform_real_distribution<double> place(1000, kPage - 1000);
        std::uniform_real_distribution<double> size(500, 3000);
        std::uniform_real_distribution<double> turn(0, 2 * 3.141592654);
        for (int i = 0; i < count; ++i) {
            const KZPoint c(place(random), place(random));
            const double r = size(random) / 2;
            const double a = turn(random);
            KZFigure *figure = nullptr;
            switch (i % 5) {
            case 0:
            case 1: {
                auto *line = new LineFigure;
                line->shape.Set(c, c + KZVector(2 * r * std::cos(a), 2 * r * std::sin(a)));
                line->shape.Recalc();
                figure = line;
                break;
            }
            case 2: {
                auto *circle = new ShapeFigure<GADCircle>;
                circle->shape.centre = c;
                circle->shape.radius = r;
                figure = circle;
                break;
            }
            case 3: {
                auto *arc = new ShapeFigure<GADArc>;
                GADArc &s = arc->shape;
                s.centre = c;
                s.axisRadius = s.crossRadius = r;
                s.startPoint = c + KZVector(r * std::cos(a), r * std::sin(a));
                s.midPoint = c + KZVector(r * std::cos(a + 1), r * std::sin(a + 1));
                s.stopPoint = c + KZVector(r * std::cos(a + 2), r * std::sin(a + 2));
                s.ComputeAngles();
                figure = arc;
                break;
            }
            default: {
                auto *polygon = new ShapeFigure<GADPolygon>;
                for (int k = 0; k < 5; ++k)
                    polygon->shape.AddVertex(
                        c + KZVector(r * std::cos(a + k * 1.2566), r * std::sin(a + k * 1.2566)));
                polygon->shape.ComputeMeasures();
                figure = polygon;
                break;
            }
            }
            m_factory.RegisterFigure(figure);
            m_figures.push_back(figure);
        }
    }

    int GetFigureCount() const override { return int(m_figures.size()); }
    KZFigure *GetFigureAt(int index) const override { return m_figures[size_t(index)]; }
    void RemoveInvalidFigures() override {}
    bool IsAttractionOn() const override { return true; }
    KZPoint SnapToGrid(int x, int y) const override
    {
        return {kGridSpacing * std::floor(double(x) / kGridSpacing + 0.5),
                kGridSpacing * std::floor(double(y) / kGridSpacing + 0.5)};
    }
    Qt::KeyboardModifiers GetKeyModifiers() const override { return Qt::NoModifier; }
    void ClearSnappedFigures() override {}

    // The first line of the drawing: a new line is drawn from its end.
    KZFigure *FirstLine() const { return m_figures.front(); }
    GADFactory &Factory() { return m_factory; }

private:
    GADFactory m_factory;
    std::vector<KZFigure *> m_figures;
};

std::vector<KZPoint> MousePositions()
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0, kPage);
    std::vector<KZPoint> positions;
    for (int i = 0; i < kMousePositions; ++i)
        positions.emplace_back(place(random), place(random));
    return positions;
}

void SetUpProcess(int level)
{
    ResetModelSettings();
    ModelSettings().gadLevel = level;
    ModelSettings().selectTolerance = 50;
    RegisterAttractionStrings();
    RegisterAttractionEngineStrings();
    AttractOptions().SetDefaultAttractOptions();
}

void BM_Rebuild(benchmark::State &state)
{
    SetUpProcess(int(state.range(1)));
    Drawing drawing(int(state.range(0)));
    GADAttractionEngine engine(drawing);
    for (auto _ : state) {
        engine.RebuildGad();
        benchmark::DoNotOptimize(engine.GetIntersections().GetCount());
    }
    state.counters["candidates"] =
        engine.GetSnapPoints().GetCount() + engine.GetIntersections().GetCount();
}

// The floor of a search: one linear scan over the engine's own candidates for the mouse.
void ScanCandidates(const GADAttractionEngine &engine, const KZPoint &mouse)
{
    GADAttractedPoint result;
    double best = 0.0;
    engine.GetSnapPoints().FindStrongestAttraction(mouse, result, best, nullptr);
    engine.GetIntersections().FindStrongestAttraction(mouse, result, best, nullptr);
    benchmark::DoNotOptimize(best);
}

// One mouse move with nothing under construction, beside the scan.
void BM_Search(benchmark::State &state)
{
    SetUpProcess(int(state.range(1)));
    Drawing drawing(int(state.range(0)));
    GADAttractionEngine engine(drawing);
    engine.RebuildGad();
    const std::vector<KZPoint> mouse = MousePositions();
    size_t i = 0;
    BenchSupport::SideBySide(
        state,
        [&] {
            const KZPoint &p = mouse[i % mouse.size()];
            benchmark::DoNotOptimize(
                engine.FindAttractedPoint(int(p.x), int(p.y), 2, nullptr, false, 0));
        },
        [&] { ScanCandidates(engine, mouse[i % mouse.size()]); }, [&] { ++i; });
}

// One mouse move while a line is drawn from the end of a line of the drawing; a 120 Hz frame
// is 8,333 us.
void BM_SearchDrawing(benchmark::State &state)
{
    SetUpProcess(int(state.range(1)));
    Drawing drawing(int(state.range(0)));
    GADAttractionEngine engine(drawing);
    engine.RebuildGad();
    auto *drawn = new LineFigure;
    drawing.Factory().RegisterFigure(drawn);
    drawn->shape.p2 = static_cast<LineFigure *>(drawing.FirstLine())->shape.p2;
    const std::vector<KZPoint> mouse = MousePositions();
    size_t i = 0;
    BenchSupport::SideBySide(
        state,
        [&] {
            const KZPoint &p = mouse[i % mouse.size()];
            drawn->shape.p1 = p;
            benchmark::DoNotOptimize(engine.FindAttractedPoint(
                int(p.x), int(p.y), ModelSettings().gadLevel, drawn, false, 0));
        },
        [&] { ScanCandidates(engine, mouse[i % mouse.size()]); }, [&] { ++i; });
    state.counters["guides"] = engine.GetGuides().GetCount();
}

void Sizes(benchmark::internal::Benchmark *b)
{
    for (const int level : {2, 3})
        for (const int n : {10, 100, 1000, 5000})
            b->Args({n, level});
    b->ArgNames({"figures", "level"});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Rebuild)->Apply(Sizes);
BENCHMARK(BM_Search)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_SearchDrawing)->Apply(Sizes)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
