// The drawing document: saving and opening drawings of N line segments through a compound
// file, undo and redo of one transaction that touches 1,000 figures, and picking the figure
// under a click in a drawing of 10,000 figures. Opening includes what follows the read: the
// figures registered again, their links remapped and the attraction candidates rebuilt.
//
// Beside open and save stand their floors: reading the streams of the same file without
// interpreting them, and writing the same bytes to a new file, syncing it and renaming it over
// the old one. After the benchmarks the open of 10,000 segments stands beside olefile reading
// the same stream, when Debian's python3-olefile is there (`make bench` installs it).

#include "bench/BenchSideBySide.h"
#include "bench/BenchSupport.h"
#include "bench/PeerComparison.h"
#include "model/GADFactory.h"
#include "platform/KZCompoundFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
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

constexpr int kOlefileRuns = 21;
constexpr int kOlefileReadsPerRun = 3;
constexpr double kWarmSeconds = 0.1;

// Debian's interpreter first: python3-olefile is Debian's package.
QString Python()
{
    const QString debian =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : debian;
}

// olefile's fastest of a few reads of the drawing's stream, in seconds, or nothing with the
// reason printed.
std::optional<double> TimeOlefile(const QString &python, const QString &path)
{
    QProcess process;
    process.start(python, {QStringLiteral(KZ_OLEFILE_SCRIPT), path,
                           QString::number(kOlefileReadsPerRun)});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        std::printf("olefile skipped: %s\n", process.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromLatin1(process.readAllStandardOutput()).split(' ').value(0).toDouble() *
           1e-6;
}

// Ours and olefile in turns, so that both see the same load on the machine.
void CompareOpenWithOlefile()
{
    using namespace PeerComparison;
    constexpr int kFigures = 10000;
    const QString python = Python();
    if (python.isEmpty()) {
        std::printf("olefile skipped: no python3\n");
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("olefile.kzp"));
    MakeDrawing(kFigures)->OnSaveDocument(path);
    GADFactory::ResetGlobalForTesting();
    std::vector<double> ours;
    std::vector<double> olefile;
    // Each turn takes the fastest of a few opens after a tenth of a second of untimed ones, as
    // the script times its reads after the interpreter's start: waiting for the other process
    // leaves this one's processor idle, slow and cold for tens of milliseconds.
    const auto openOnce = [&] {
        std::optional<KZP3Doc> doc;
        const double seconds = Seconds([&] {
            doc.emplace();
            doc->OnOpenDocument(path);
        });
        doc.reset();
        GADFactory::ResetGlobalForTesting();
        return seconds;
    };
    for (int run = 0; run < kOlefileRuns; ++run) {
        for (double warm = 0.0; warm < kWarmSeconds;)
            warm += openOnce();
        double fastest = openOnce();
        for (int i = 1; i < kOlefileReadsPerRun; ++i)
            fastest = std::min(fastest, openOnce());
        ours.push_back(fastest);
        const std::optional<double> peer = TimeOlefile(python, path);
        if (!peer)
            return;
        olefile.push_back(*peer);
    }
    PrintHeader("open a drawing", "ms", "olefile");
    PrintRow("10,000 line segments", SpreadOf(ours), SpreadOf(olefile), 1e3);
}

} // namespace

// The figures' text needs a gui application for its fonts.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchSupport::RegisterDrawingLayers();
    const int result = BenchSupport::RunBenchmarks(argc, argv);
    CompareOpenWithOlefile();
    return result;
}
