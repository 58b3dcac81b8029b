// The drawing document: saving and opening drawings of N line segments through a compound
// file, undo and redo of one transaction that touches 1,000 figures, and picking the figure
// under a click in a drawing of 10,000 figures. Opening includes what follows the read: the
// figures registered again, their links remapped and the attraction candidates rebuilt.
//
// Beside open and save stand their floors: reading the streams of the same file without
// interpreting them, and writing the same bytes to a new file, syncing it and renaming it over
// the old one.

#include "bench/BenchSideBySide.h"
#include "bench/BenchSupport.h"
#include "model/GADFactory.h"
#include "platform/KZCompoundFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include <fcntl.h>
#include <unistd.h>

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

// The floor of a save: the bytes to a new file, synced, renamed over the old one.
void WriteSyncRename(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written =
        fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    const bool synced = written && ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || std::rename(temporary.constData(), target.constData()) != 0)
        std::perror("floor write");
}

// The floor of an open: the file's streams read whole, uninterpreted.
void ReadStreams(const QString &path)
{
    KZCompoundFile file;
    QByteArray contents;
    if (!file.Open(path) || !file.ReadStream(QStringLiteral("Contents"), contents))
        std::fprintf(stderr, "floor read failed\n");
    benchmark::DoNotOptimize(contents.data());
}

void BM_SaveDrawing(benchmark::State &state)
{
    const int n = int(state.range(0));
    std::unique_ptr<KZP3Doc> doc = MakeDrawing(n);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.kzp"));
    const QString floorPath = folder.filePath(QStringLiteral("floor.kzp"));
    doc->OnSaveDocument(path);
    QFile saved(path);
    saved.open(QIODevice::ReadOnly);
    const QByteArray bytes = saved.readAll();
    BenchSupport::SideBySide(
        state,
        [&] {
            if (!doc->OnSaveDocument(path))
                state.SkipWithError("save failed");
        },
        [&] { WriteSyncRename(floorPath, bytes); }, [] {});
    state.SetComplexityN(n);
    doc.reset();
    GADFactory::ResetGlobalForTesting();
}
BENCHMARK(BM_SaveDrawing)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenDrawing(benchmark::State &state)
{
    const int n = int(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.kzp"));
    MakeDrawing(n)->OnSaveDocument(path);
    GADFactory::ResetGlobalForTesting();
    std::optional<KZP3Doc> doc;
    BenchSupport::SideBySide(
        state,
        [&] {
            doc.emplace();
            if (!doc->OnOpenDocument(path))
                state.SkipWithError("open failed");
        },
        [&] { ReadStreams(path); },
        [&] {
            doc.reset();
            GADFactory::ResetGlobalForTesting();
        });
    state.SetComplexityN(n);
}
BENCHMARK(BM_OpenDrawing)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->UseManualTime()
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
