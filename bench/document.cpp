// The drawing document: saving and opening drawings of N line segments through a compound
// file, undo and redo of one transaction that touches 1,000 figures, and picking the figure
// under a click in a drawing of 10,000 figures. Opening includes what follows the read: the
// figures registered again, their links remapped and the attraction candidates rebuilt.

#include "bench/BenchSupport.h"
#include "model/GADFactory.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

constexpr int kLineTool = 32702;
constexpr double kPage = 30000.0;

// A drawing of n segments scattered over the page, every tenth linked to the one before.
std::unique_ptr<KZP3Doc> MakeDrawing(int n)
{
    auto doc = std::make_unique<KZP3Doc>();
    std::uniform_real_distribution<double> along(0.0, kPage);
    KZFigure *previous = nullptr;
    BenchSupport::ScatterFigures(*doc, n, [&](KZP3Doc &drawing, int i, std::mt19937 &random) {
        KZFigure *line = drawing.CreateFigureForTool(kLineTool);
        KZControlPointArray &points = line->GetControlPoints();
        points.GetPointRef(0) = KZPoint(along(random), along(random));
        points.GetPointRef(1) = KZPoint(along(random), along(random));
        if (previous && i % 10 == 0) {
            KZPointLink link;
            link.kind = KZLL_ONFIGURE;
            link.firstId = previous->GetId();
            link.ownerId = line->GetId();
            points.SetLink(0, link);
        }
        previous = line;
        return line;
    });
    doc->RebuildGad();
    return doc;
}

void BM_SaveDrawing(benchmark::State &state)
{
    const int n = int(state.range(0));
    std::unique_ptr<KZP3Doc> doc = MakeDrawing(n);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.kzp"));
    for (auto _ : state) {
        if (!doc->OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    state.SetComplexityN(n);
    doc.reset();
    GADFactory::ResetGlobalForTesting();
}
BENCHMARK(BM_SaveDrawing)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_OpenDrawing(benchmark::State &state)
{
    const int n = int(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.kzp"));
    MakeDrawing(n)->OnSaveDocument(path);
    GADFactory::ResetGlobalForTesting();
    for (auto _ : state) {
        {
            KZP3Doc doc;
            if (!doc.OnOpenDocument(path))
                state.SkipWithError("open failed");
        }
        state.PauseTiming();
        GADFactory::ResetGlobalForTesting();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_OpenDrawing)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// One nudge of 1,000 selected figures in a drawing of 1,000, undone and redone.
void BM_UndoRedoThousandFigures(benchmark::State &state)
{
    std::unique_ptr<KZP3Doc> doc = MakeDrawing(1000);
    doc->SelectAll();
    doc->NudgeSelection(KZVector(100, 0));
    for (auto _ : state) {
        doc->OnUndo();
        doc->OnRedo();
    }
    doc.reset();
    GADFactory::ResetGlobalForTesting();
}
BENCHMARK(BM_UndoRedoThousandFigures)->Unit(benchmark::kMillisecond);

void BM_PickFigure(benchmark::State &state)
{
    std::unique_ptr<KZP3Doc> doc = MakeDrawing(10000);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> along(0, int(kPage));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->PickFigureAt(along(random), along(random)));
    doc.reset();
    GADFactory::ResetGlobalForTesting();
}
BENCHMARK(BM_PickFigure)->Unit(benchmark::kMicrosecond);

} // namespace

// The figures' text needs a gui application for its fonts.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchSupport::RegisterDrawingLayers();
    return BenchSupport::RunBenchmarks(argc, argv);
}
