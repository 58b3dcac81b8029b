// Picture export: a drawing of 1,000 figures, half segments and half circles from their
// centre and radius, scattered over the page, written as an enhanced metafile and as a GIF at
// the default 100 dots per inch. Both include drawing every figure.

#include "bench/BenchSupport.h"
#include "document/KZImageExport.h"
#include "model/GADFactory.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kLineTool = 32702;
constexpr int kCircleTool = 32733;
constexpr int kFigures = 1000;
constexpr double kPage = 30000.0;

void RegisterEverything()
{
    BenchSupport::RegisterDrawingLayers(RegisterBitmapPreferences);
    // No preference file is read: the bitmaps get the default resolution.
    KZPreferenceStore::Main().SetInt(QStringLiteral("Bitmap"), QStringLiteral("DPI"), 100);
}

std::unique_ptr<KZP3Doc> MakeDrawing()
{
    auto doc = std::make_unique<KZP3Doc>();
    std::uniform_real_distribution<double> along(0.0, kPage);
    std::uniform_real_distribution<double> radius(100.0, 2000.0);
    BenchSupport::ScatterFigures(
        *doc, kFigures, [&](KZP3Doc &drawing, int i, std::mt19937 &random) {
            const bool circle = i % 2 != 0;
            KZFigure *figure = drawing.CreateFigureForTool(circle ? kCircleTool : kLineTool);
            KZControlPointArray &points = figure->GetControlPoints();
            const KZPoint start(along(random), along(random));
            points.GetPointRef(0) = start;
            points.GetPointRef(1) = circle ? KZPoint(start.x + radius(random), start.y)
                                           : KZPoint(along(random), along(random));
            return figure;
        });
    return doc;
}

void BM_ExportMetafile(benchmark::State &state)
{
    std::unique_ptr<KZP3Doc> doc = MakeDrawing();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.emf"));
    for (auto _ : state) {
        if (!doc->WriteMetafileFile(path))
            state.SkipWithError("export failed");
    }
    doc.reset();
    GADFactory::ResetGlobalForTesting();
}
BENCHMARK(BM_ExportMetafile)->Unit(benchmark::kMillisecond);

void BM_ExportGif(benchmark::State &state)
{
    std::unique_ptr<KZP3Doc> doc = MakeDrawing();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.gif"));
    for (auto _ : state) {
        if (!doc->ExportGif(path))
            state.SkipWithError("export failed");
    }
    doc.reset();
    GADFactory::ResetGlobalForTesting();
}
BENCHMARK(BM_ExportGif)->Unit(benchmark::kMillisecond);

} // namespace

// The figures' text needs a gui application for its fonts.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterEverything();
    return BenchSupport::RunBenchmarks(argc, argv);
}
