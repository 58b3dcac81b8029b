// The figure model at drawing sizes: creating and registering N figures through the factory,
// and writing and reading N figure records (read back, renumbered and their links remapped,
// as opening a drawing does).
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/GADLine.h"
#include "model/KZEditDataCircle.h"
#include "model/KZFigure.h"
#include "model/KZIdMap.h"
#include "model/ModelRegistration.h"
#include "platform/KZArchive.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <memory>
#include <vector>

namespace {

// This one number fills the first two fields of the table entry below and is what MakeDrawing asks
// the factory for, so creation fails to find the kind if they drift apart.
constexpr uint32_t kBenchTool = 32702;

// A segment as the geometric kinds are built: two points, a record and a shape of its own.
class KZBenchSegment : public KZFigure
{
    KZ_DECLARE_SERIAL(KZBenchSegment)

public:
    // The shape can be handed over only in the body, because the base is constructed before
    // m_line. The figure keeps its shape inside itself, so the pointer is valid for as long as the
    // figure stays where it was built.
    KZBenchSegment() : KZFigure(std::make_unique<KZEditDataCircle>())
    {
        SetShape(&m_line);
        SetPointCount(2);
        // Both points must exist from the start: MakeDrawing writes to indexes 0 and 1 without
        // adding any.
        GetControlPoints().SetCount(2);
    }
    // Copies both control points into m_line. Moving a point leaves the shape as it was until this
    // runs.
    void Recalculate() override
    {
        m_line.Set(GetControlPoints().GetPoint(0), GetControlPoints().GetPoint(1));
    }

private:
    GADLine m_line;
};
KZ_IMPLEMENT_SERIAL(KZBenchSegment, KZFigure, 1)

void RegisterBenchKind()
{
    // The benchmarks call this themselves because BENCHMARK_MAIN leaves no place for setup, so it
    // runs several times in one process and all three registrations must bear repeating.
    RegisterModelClasses();
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZBenchSegment));
    GADFigureKindTable::Global().Register({kBenchTool,
                                           kBenchTool,
                                           KZ_RUNTIME_CLASS(KZBenchSegment),
                                           kzCreateDragTwoPoints,
                                           true,
                                           false,
                                           {}});
}

// N segments in a factory, each after the first with its start linked to the one before.
std::vector<KZFigure *> MakeDrawing(GADFactory &factory, int count)
{
    std::vector<KZFigure *> figures;
    figures.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        KZFigure *figure = factory.CreateFigure(kBenchTool);
        figure->GetControlPoints().GetPointRef(0) = KZPoint(i, i);
        figure->GetControlPoints().GetPointRef(1) = KZPoint(i + 100, i);
        // The first figure has nothing to link to, so 1,000 figures carry 999 links. Figure 3 runs
        // from (3, 3) to (103, 3) and its point 0 names figure 2.
        if (!figures.empty()) {
            KZPointLink link;
            link.kind = KZLL_LOCKEDTOPOINT;
            link.firstId = figures.back()->GetId();
            link.ownerId = figure->GetId();
            figure->GetControlPoints().SetLink(0, link);
        }
        figures.push_back(figure);
    }
    return figures;
}

QByteArray WriteDrawing(const std::vector<KZFigure *> &figures)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    for (const KZFigure *figure : figures)
        ar.WriteObject(figure);
    return buffer.data();
}

void BM_CreateAndRegister(benchmark::State &state)
{
    RegisterBenchKind();
    const int count = int(state.range(0));
    for (auto _ : state) {
        GADFactory factory;
        benchmark::DoNotOptimize(MakeDrawing(factory, count));
        // Deleting the figures is kept off the clock, which leaves creation, registration and
        // linking as the measured work.
        state.PauseTiming();
        factory.DeleteAll();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CreateAndRegister)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_WriteFigures(benchmark::State &state)
{
    RegisterBenchKind();
    const int count = int(state.range(0));
    GADFactory factory;
    const std::vector<KZFigure *> figures = MakeDrawing(factory, count);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDrawing(figures));
    state.SetComplexityN(count);
}
BENCHMARK(BM_WriteFigures)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_ReadFigures(benchmark::State &state)
{
    RegisterBenchKind();
    const int count = int(state.range(0));
    // The bytes live outside the block because they must outlast the factory and figures that
    // produced them.
    QByteArray bytes;
    {
        GADFactory factory;
        bytes = WriteDrawing(MakeDrawing(factory, count));
    }
    for (auto _ : state) {
        GADFactory factory;
        // QBuffer works on the array itself without copying it, and a new one per iteration starts
        // reading at the first byte again.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        KZArchive ar(&buffer, KZArchive::Load);
        std::vector<KZFigure *> figures;
        figures.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            figures.push_back(static_cast<KZFigure *>(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure))));
        KZIdMap map;
        for (KZFigure *figure : figures)
            figure->RegisterWithTable(factory, map, figure->GetId());
        // A second pass, because a link names its target by id: the map has to know every figure's
        // id before links are translated.
        for (KZFigure *figure : figures)
            figure->RemapReferences(map);
        state.PauseTiming();
        factory.DeleteAll();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ReadFigures)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

} // namespace

// The macro supplies main and creates no Qt application object, so a benchmark added here can't
// use fonts or widgets.
BENCHMARK_MAIN();
