// The measuring instruments on the page: a full repaint of a 30,000-unit ruler and of each
// protractor at 100 % and 400 %, and one protractor dragged over a drawing of 1,000 figures
// with the select tool (each step moves it, then repaints what the move changed). Each must
// fit one frame of a 120 Hz screen: 8.3 ms.

#include "bench/BenchSupport.h"
#include "core/KZShellServices.h"
#include "document/KZP3View.h"
#include "document/KZP3ViewClientDC.h"
#include "model/GADFactory.h"

#include <QCoreApplication>
#include <QImage>

#include <cmath>

namespace {

constexpr int kRulerTool = 32927;
constexpr int kProtractorTool = 32931;
constexpr int kProtractor360Tool = 32932;
constexpr int kLineTool = 32702;
constexpr int kCircleTool = 32703;
constexpr int kSelectTool = 32706;
constexpr double kPage = 30000.0;
const QSize kWindow(1600, 1000);

void RegisterInstrumentPreferences(KZPreferenceStore &store)
{
    RegisterRulerPreferences(store);
    RegisterPointToEllipsePreferences(store);
    RegisterArcPreferences(store);
    RegisterProtractorPreferences(store);
}

void SetUp()
{
    BenchSupport::RegisterDrawingLayers(&RegisterInstrumentPreferences);
    RegisterGeometryStrings();
    KZPreferenceStore::Main().LoadPreferences();
    ReadGlobalPreferences(KZPreferenceStore::Main());
    BenchSupport::LoadFigureTemplates();
}

// A drawing of n figures scattered over the page, four segments to every circle as in the
// view's benchmarks, then the instrument of the tool from a to b on top, and a view shown on
// them.
struct Drawing
{
    Drawing(int n, int tool, const KZPoint &a, const KZPoint &b)
    {
        std::uniform_real_distribution<double> along(1000.0, kPage - 1000.0);
        std::uniform_real_distribution<double> size(300.0, 3000.0);
        BenchSupport::ScatterFigures(doc, n, [&](KZP3Doc &drawing, int i, std::mt19937 &random) {
            const KZPoint p(along(random), along(random));
            const KZPoint q(p.x + size(random) - 1650.0, p.y + size(random) - 1650.0);
            return BenchSupport::DragOut(drawing, i % 5 == 4 ? kCircleTool : kLineTool, p, q);
        });
        instrument = BenchSupport::DragOut(doc, tool, a, b);
        instrument->Recalculate();
        doc.AddFigure(instrument);
        doc.RebuildGad();
        view.resize(kWindow);
        view.show();
        QCoreApplication::processEvents();
    }
    ~Drawing() { GADFactory::ResetGlobalForTesting(); }

    QPoint Device(double x, double y) const
    {
        KZP3ViewClientDC client(view);
        const double zoom = view.GetZoom();
        return client.DC().LPtoDP(QPoint(int(std::lround(x * zoom)), int(std::lround(y * zoom))));
    }

    KZP3Doc doc;
    KZP3View view{&doc};
    KZFigure *instrument = nullptr;
    QImage window{kWindow, QImage::Format_RGB32};
};

void BM_InstrumentRepaint(benchmark::State &state)
{
    const int tool = int(state.range(0));
    // The ruler runs the page's width; the protractor sits where the window opens.
    const bool ruler = tool == kRulerTool;
    Drawing drawing(0, tool, ruler ? KZPoint(0, 25000) : KZPoint(8000, 24000),
                    ruler ? KZPoint(kPage, 25000) : KZPoint(13000, 24000));
    drawing.view.SetZoom(double(state.range(1)) / 100.0);
    for (auto _ : state) {
        drawing.view.OnUpdate();
        KZDC dc(&drawing.window);
        drawing.view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
    }
}
BENCHMARK(BM_InstrumentRepaint)
    ->ArgsProduct({{kRulerTool, kProtractorTool, kProtractor360Tool}, {100, 400}})
    ->ArgNames({"tool", "zoom"})
    ->Unit(benchmark::kMillisecond);

void BM_DragProtractorOverThousand(benchmark::State &state)
{
    Drawing drawing(1000, int(state.range(0)), KZPoint(10000, 22000), KZPoint(14000, 22000));
    KZShellServices::Instance().SetCurrentTool(kSelectTool);
    drawing.doc.AddToSelection(drawing.instrument);
    drawing.view.OnLButtonDown(Qt::ControlModifier, drawing.Device(14000, 22000));
    int step = 0;
    for (auto _ : state) {
        const double dx = (step++ % 40 < 20 ? step % 20 : 20 - step % 20) * 40.0;
        drawing.view.OnMouseMove(Qt::ControlModifier, drawing.Device(14000 + dx, 22000 - dx));
        KZDC dc(&drawing.window);
        drawing.view.PaintWindow(dc, drawing.view.GetPendingRegion());
    }
}
BENCHMARK(BM_DragProtractorOverThousand)
    ->Arg(kProtractorTool)
    ->Arg(kProtractor360Tool)
    ->ArgName("tool")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, &SetUp);
}
