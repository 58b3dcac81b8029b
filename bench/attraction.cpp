// The attraction search for one mouse position over drawings of N figures of mixed kinds
// (lines, circles, arcs, polygons), and, measured apart, the rebuild of the candidates that do
// not depend on the mouse. The view runs the search on every mouse move, so it must stay well
// inside one frame; the rebuild runs once per change of the drawing.
//
// Level 2 is the default attraction level, where the costly families switch off in large
// drawings; level 3 offers every family whatever the size. "Drawing" searches are those of a
// line being drawn from a point of the drawing: the guides through that point are added.
// Searches stand beside their floor, one linear scan over the same snap points and crossings
// held as (x, y, strength) in one array and scored with the engine's formula; the scan of the
// engine's own candidate records stands beside that floor as a row of its own.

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

// The floor of a search: the candidates that do not depend on the mouse, flat.
class FlatCandidates
{
public:
    explicit FlatCandidates(const GADAttractionEngine &engine)
    {
        for (const GADAttractedPointArray *list :
             {&engine.GetSnapPoints(), &engine.GetIntersections()}) {
            for (const GADAttractedPoint &point : *list)
                m_candidates.push_back({point.position.x, point.position.y, point.strength});
        }
    }
    // One linear scan for the strongest at the mouse.
    void Scan(const KZPoint &mouse) const
    {
        double best = 0.0;
        int winner = -1;
        for (size_t i = 0; i < m_candidates.size(); ++i) {
            const Candidate &c = m_candidates[i];
            const double score = GADAttractedPoint::Score({c.x, c.y}, c.strength, mouse.x, mouse.y);
            if (score > best) {
                best = score;
                winner = int(i);
            }
        }
        benchmark::DoNotOptimize(winner);
    }

private:
    struct Candidate
    {
        double x;
        double y;
        int strength;
    };
    std::vector<Candidate> m_candidates;
};

// The same scan over the engine's own candidate records.
void ScanRecords(const GADAttractionEngine &engine, const KZPoint &mouse)
{
    GADAttractedPoint result;
    double best = 0.0;
    engine.GetSnapPoints().FindStrongestAttraction(mouse, result, best, nullptr);
    engine.GetIntersections().FindStrongestAttraction(mouse, result, best, nullptr);
    benchmark::DoNotOptimize(best);
}

// The search is to stay within this many times its floor.
constexpr double kFloorTarget = 3.0;
// A 120 Hz frame, in microseconds.
constexpr double kFrameUs = 8333.0;

// One mouse move with nothing under construction, beside the floor.
void BM_Search(benchmark::State &state)
{
    SetUpProcess(int(state.range(1)));
    Drawing drawing(int(state.range(0)));
    GADAttractionEngine engine(drawing);
    engine.RebuildGad();
    const FlatCandidates floor(engine);
    const std::vector<KZPoint> mouse = MousePositions();
    size_t i = 0;
    BenchSupport::SideBySide(
        state,
        [&] {
            const KZPoint &p = mouse[i % mouse.size()];
            benchmark::DoNotOptimize(
                engine.FindAttractedPoint(int(p.x), int(p.y), 2, nullptr, false, 0));
        },
        [&] { floor.Scan(mouse[i % mouse.size()]); }, [&] { ++i; });
    state.counters["ratio_target"] = kFloorTarget;
}

// The scan of the engine's candidate records beside the floor.
void BM_RecordScan(benchmark::State &state)
{
    SetUpProcess(int(state.range(1)));
    Drawing drawing(int(state.range(0)));
    GADAttractionEngine engine(drawing);
    engine.RebuildGad();
    const FlatCandidates floor(engine);
    const std::vector<KZPoint> mouse = MousePositions();
    size_t i = 0;
    BenchSupport::SideBySide(
        state, [&] { ScanRecords(engine, mouse[i % mouse.size()]); },
        [&] { floor.Scan(mouse[i % mouse.size()]); }, [&] { ++i; });
}

// One mouse move while a line is drawn from the end of a line of the drawing, beside the
// floor of a search; it is to stay inside a frame.
void BM_SearchDrawing(benchmark::State &state)
{
    SetUpProcess(int(state.range(1)));
    Drawing drawing(int(state.range(0)));
    GADAttractionEngine engine(drawing);
    engine.RebuildGad();
    const FlatCandidates floor(engine);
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
        [&] { floor.Scan(mouse[i % mouse.size()]); }, [&] { ++i; });
    state.counters["target_us"] = kFrameUs;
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
BENCHMARK(BM_RecordScan)->Apply(Sizes)->UseManualTime();
BENCHMARK(BM_SearchDrawing)->Apply(Sizes)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
