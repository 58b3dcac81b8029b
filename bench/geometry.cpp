// Boxes and ellipses on the page: a full repaint of 1,000 rectangles, rounded rectangles or
// ellipses at 100 % and 400 %, and the line tool hovering over 1,000 rounded rectangles (the
// attraction search over their eight parts each) or ellipses (their chords), then the repaint
// of what changed. Each must fit one frame of a 120 Hz screen: 8.3 ms.

#include "bench/BenchSupport.h"
#include "core/KZShellServices.h"
#include "document/KZP3View.h"
#include "document/KZP3ViewClientDC.h"
#include "model/GADFactory.h"

#include <QImage>

#include <cmath>

namespace {

constexpr int kLineTool = 32702;
constexpr int kFilledRectangleTool = 32925;
constexpr int kRoundRectTool = 32798;
constexpr int kEllipseTool = 32799;
constexpr double kPage = 30000.0;
const QSize kWindow(1600, 1000);

void SetUp()
{
    BenchSupport::RegisterDrawingLayers(&RegisterPointToEllipsePreferences);
    RegisterGeometryStrings();
    KZPreferenceStore::Main().LoadPreferences();
    ReadGlobalPreferences(KZPreferenceStore::Main());
    BenchSupport::LoadFigureTemplates();
}

// n boxes of one tool dragged out over the page, and a view on them.
struct Boxes
{
    Boxes(int tool, int n)
    {
        std::uniform_real_distribution<double> along(1000.0, kPage - 1000.0);
        std::uniform_real_distribution<double> size(-3000.0, 3000.0);
        BenchSupport::ScatterFigures(doc, n, [&](KZP3Doc &drawing, int, std::mt19937 &random) {
            const KZPoint a(along(random), along(random));
            return BenchSupport::DragOut(drawing, tool, a,
                                         a + KZVector(size(random), size(random)));
        });
        doc.RebuildGad();
        view.resize(kWindow);
    }
    ~Boxes() { GADFactory::ResetGlobalForTesting(); }

    KZP3Doc doc;
    KZP3View view{&doc};
    QImage window{kWindow, QImage::Format_RGB32};
};

void BM_FullRepaint(benchmark::State &state)
{
    Boxes boxes(int(state.range(0)), 1000);
    boxes.view.SetZoom(double(state.range(1)) / 100.0);
    for (auto _ : state) {
        boxes.view.OnUpdate();
        KZDC dc(&boxes.window);
        boxes.view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
    }
}
BENCHMARK(BM_FullRepaint)
    ->ArgsProduct({{kFilledRectangleTool, kRoundRectTool, kEllipseTool}, {100, 400}})
    ->ArgNames({"tool", "zoom"})
    ->Unit(benchmark::kMillisecond);

void BM_LineToolHover(benchmark::State &state)
{
    Boxes boxes(int(state.range(0)), 1000);
    KZShellServices::Instance().SetCurrentTool(kLineTool);
    int step = 0;
    for (auto _ : state) {
        const double d = (step++ % 50) * 40.0;
        KZP3ViewClientDC client(boxes.view);
        const QPoint at = client.DC().LPtoDP(QPoint(int(9000 + d), int(21000 + d / 2)));
        BenchSupport::MoveAndRepaint(boxes.view, boxes.window, at);
    }
}
BENCHMARK(BM_LineToolHover)
    ->Arg(kRoundRectTool)
    ->Arg(kEllipseTool)
    ->ArgName("tool")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, &SetUp);
}
