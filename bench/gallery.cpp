// Galleries: the header scan of a folder of 500 galleries, which every new drawing pays, and
// loading a gallery of 1,000 figures against reading its bytes alone.

#include "bench/BenchSupport.h"
#include "document/KZFigGallery.h"
#include "document/KZGallery.h"
#include "document/KZGalleryCollection.h"
#include "model/GADFactory.h"
#include "platform/KZArchive.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

constexpr int kLineTool = 32702;

// A gallery file of n items, each of three lines, written in one go.
QString MakeGallery(const QTemporaryDir &folder, const QString &title, int n)
{
    const QString path = folder.filePath(title + QStringLiteral(".gal"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Declared after the file, so the archive is destroyed first, while the file is still open.
    // The file then closes itself, and the gallery is complete on disk when the caller gets the
    // path.
    KZArchive ar(&file, KZArchive::Store);
    // The order of writing is the file format: tag, version and title, then the counted items, a
    // string, and the counted names.
    ar << QStringLiteral("KZP3") << KZGallery::kVersion << title;
    ar.WriteCount(uint64_t(n));
    for (int i = 0; i < n; ++i) {
        // The cast is unchecked and relies on the factory making a KZFigGallery for this type id.
        auto *item = static_cast<KZFigGallery *>(
            GADFactory::Global().CreateFigure(uint32_t(KZFigGallery::kTypeId)));
        for (int j = 0; j < 3; ++j) {
            KZFigure *line = GADFactory::Global().CreateFigure(kLineTool);
            // The three lines start at x = 0, 300 and 600 and end at x = 1000 with y = 0, 300 and
            // 600.
            line->GetControlPoints().GetPointRef(0) = KZPoint(j * 300, 0);
            line->GetControlPoints().GetPointRef(1) = KZPoint(1000, j * 300);
            item->AddMember(line);
        }
        ar.WriteObject(item);
    }
    ar << QString();
    ar.WriteCount(uint64_t(n));
    // Names follow all the items and belong to them by position, so both counts have to be equal.
    for (int i = 0; i < n; ++i)
        ar << QStringLiteral("Item %1").arg(i);
    return path;
}

void BM_ScanGalleries(benchmark::State &state)
{
    QTemporaryDir folder;
    // The title is also the file name, so it must differ or one gallery would overwrite another.
    for (int i = 0; i < int(state.range(0)); ++i)
        MakeGallery(folder, QStringLiteral("Gallery %1").arg(i), 1);
    // Building the files left their figures in the global factory. They are cleared before timing
    // starts.
    GADFactory::ResetGlobalForTesting();
    for (auto _ : state) {
        // A new collection each time, so no scan can build on the results of the last.
        KZGalleryCollection collection;
        collection.ScanGalleries(folder.path());
        benchmark::DoNotOptimize(collection.GetGalleryCount());
    }
}
BENCHMARK(BM_ScanGalleries)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_LoadGallery(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = MakeGallery(folder, QStringLiteral("Large"), int(state.range(0)));
    GADFactory::ResetGlobalForTesting();
    for (auto _ : state) {
        KZGallery gallery(nullptr, nullptr);
        gallery.Load(path);
        benchmark::DoNotOptimize(gallery.GetFigureCount());
        // Clearing the figures of a load is kept off the clock. For 1,000 items that is 4,000
        // figures, three lines and their group each.
        state.PauseTiming();
        GADFactory::ResetGlobalForTesting();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGallery)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor of a load: the file's bytes read.
void BM_ReadGalleryBytes(benchmark::State &state)
{
    QTemporaryDir folder;
    // Builds the same gallery as BM_LoadGallery. The two compare only while their arguments agree.
    const QString path = MakeGallery(folder, QStringLiteral("Large"), int(state.range(0)));
    GADFactory::ResetGlobalForTesting();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_ReadGalleryBytes)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Must come before the benchmarks, because MakeGallery creates its figures through the global
    // factory by number.
    BenchSupport::RegisterDrawingLayers();
    return BenchSupport::RunBenchmarks(argc, argv);
}
