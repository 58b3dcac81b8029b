// The graph tools on a 150 x 100 mm graph of five functions in a real view: one mouse move
// dragging out an integral (the preview calculated and repainted), and one arrow-key pan (the
// graph recalculated and repainted). Each must fit a frame of a 120 Hz screen.
#include "algebra/AlgebraRegistration.h"
#include "bench/BenchSupport.h"
#include "document/KZP3ViewClientDC.h"
#include "graph/GraphRegistration.h"
#include "graph/KZFigGraph.h"
#include "model/KZWindowTip.h"

#include <QImage>

#include <memory>

namespace {

const char *const kDefinitions[] = {"y=x*x/4-3", "y=2x+1", "y=sin(x)", "y=x^3/20", "y=cos(x)+2"};

struct GraphInView
{
    GraphInView() : window(1200, 800, QImage::Format_RGB32)
    {
        view->resize(window.size());
        view->OnInitialUpdate();
        graph = static_cast<KZFigGraph *>(BenchSupport::DragOut(
            *doc, KZFigGraph::kTypeId, KZPoint(2000, 22000), KZPoint(17000, 12000)));
        doc->AddFigure(graph);
        doc->AddToSelection(graph);
        KZGraphData3 &data = graph->Engine().Data;
        int i = 0;
        for (const char *text : kDefinitions)
            data.Functions[size_t(i++)].data.definitionText = QLatin1String(text);
        data.RecalcPending = 2;
        Repaint();
    }

    QPoint At(double x, double y)
    {
        // Plane units are the view's logical units: document units times the zoom.
        KZP3ViewClientDC client(*view);
        return client.DC().LPtoDP(graph->Engine().Plane.WorldToPixel(x, y));
    }

    void Repaint()
    {
        KZDC dc(&window);
        view->PaintWindow(dc, QRegion(window.rect()));
    }

    QImage window;
    std::unique_ptr<KZP3Doc> doc = std::make_unique<KZP3Doc>();
    std::unique_ptr<KZP3View> view = std::make_unique<KZP3View>(doc.get());
    KZFigGraph *graph = nullptr;
};

void BM_IntegralDragMove(benchmark::State &state)
{
    GraphInView scene;
    scene.view->OnCommand(kzCmdViewMode2);
    // Pressed on the second function's curve with its tip shown.
    const QPoint start = scene.At(-2, -3);
    scene.view->OnMouseMove(Qt::NoModifier, start);
    KZWindowTip &tip = scene.view->GetTipWindow();
    tip.ShowAt(tip.GetPosition());
    scene.view->OnLButtonDown(Qt::NoModifier, start);
    const QPoint ends[] = {scene.At(3, 0), scene.At(4, 0)};
    int k = 0;
    for (auto _ : state) {
        BenchSupport::MoveAndRepaint(*scene.view, scene.window, ends[k++ % 2]);
        benchmark::DoNotOptimize(scene.graph->PreviewIntegral().Integral);
    }
    state.counters["valid"] = scene.graph->PreviewIntegral().Valid ? 1 : 0;
}
BENCHMARK(BM_IntegralDragMove)->Unit(benchmark::kMillisecond);

void BM_ArrowKeyPan(benchmark::State &state)
{
    GraphInView scene;
    int k = 0;
    for (auto _ : state) {
        scene.view->OnKeyDown(k++ % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        KZDC dc(&scene.window);
        scene.view->PaintWindow(dc, scene.view->GetPendingRegion());
    }
}
BENCHMARK(BM_ArrowKeyPan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, [] {
        BenchSupport::RegisterDrawingLayers(RegisterGraphPreferences);
        RegisterAlgebraClasses();
        RegisterAlgebraStrings();
        RegisterGraphClasses();
        RegisterGraphKinds();
        RegisterGraphStrings();
        BenchSupport::LoadFigureTemplates();
    });
}
