// Polygons at drawing sizes: the line tool hovering over 1,000 triangles and over 100 polygons
// of 255 vertices (the attraction search, then the repaint of what changed), and a full
// repaint of 1,000 regular polygons. Each must fit one frame of a 120 Hz screen: 8.3 ms.

#include "bench/BenchSupport.h"
#include "core/KZShellServices.h"
#include "document/KZP3View.h"
#include "document/KZP3ViewClientDC.h"
#include "model/GADFactory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace {

constexpr int kLineTool = 32702;
constexpr int kPolygonTool = 32796;
constexpr int kRegPolyTool = 32993;
constexpr int kTriangleTool = 32841;
constexpr int kVertices = 255;
constexpr double kPage = 30000.0;
const QSize kWindow(1600, 1000);

// Stands in for one click of a creation tool: the point is placed in the current step, and only
// then does the figure advance. Callers make one call per point, in order.
void Place(KZFigure &figure, const KZPoint &p)
{
    GADAttractedPoint point;
    point.position = p;
    figure.PlaceCreationPoint(point);
    figure.NextCreationStep();
}

// A polygon of kVertices vertices on a wavy ring, as the tool leaves it after the double click.
KZFigure *MakePolygon(KZP3Doc &doc, std::mt19937 &random)
{
    // The ring reaches at most 2300 units from its centre, so a margin of 3000 keeps every vertex
    // on the page.
    std::uniform_real_distribution<double> along(3000.0, kPage - 3000.0);
    const KZPoint centre(along(random), along(random));
    KZFigure *polygon = doc.CreateFigureForTool(kPolygonTool);
    for (int k = 0; k < kVertices; ++k) {
        // Dividing by kVertices stops the last angle short of a full turn (k = 254 gives about
        // 358.6 degrees), so the first vertex is not repeated. The sine adds seven waves, with the
        // radius running between 1700 and 2300.
        const double a = 6.283185307 * k / kVertices;
        const double r = 2000.0 + 300.0 * std::sin(7 * a);
        Place(*polygon, KZPoint(centre.x + r * std::cos(a), centre.y + r * std::sin(a)));
    }
    // Place() also advances after the final vertex; the point count and the creation step are
    // taken back together to undo that.
    polygon->SetPointCount(polygon->GetPointCount() - 1);
    polygon->SetCreationStep(polygon->GetCreationStep() - 1);
    return polygon;
}

KZFigure *MakeRegularPolygon(KZP3Doc &doc, std::mt19937 &random)
{
    std::uniform_real_distribution<double> along(1000.0, kPage - 1000.0);
    std::uniform_real_distribution<double> size(300.0, 2000.0);
    const KZPoint centre(along(random), along(random));
    KZFigure *polygon = doc.CreateFigureForTool(kRegPolyTool);
    Place(*polygon, centre);
    // The offset is 300 to 2000 across and 150 to 1000 up, never zero, so the two points cannot
    // coincide.
    Place(*polygon, KZPoint(centre.x + size(random), centre.y + size(random) / 2));
    return polygon;
}

KZFigure *MakeTriangle(KZP3Doc &doc, std::mt19937 &random)
{
    std::uniform_real_distribution<double> along(1000.0, kPage - 1000.0);
    std::uniform_real_distribution<double> size(-1500.0, 1500.0);
    const KZPoint a(along(random), along(random));
    KZFigure *triangle = doc.CreateFigureForTool(kTriangleTool);
    Place(*triangle, a);
    Place(*triangle, KZPoint(a.x + size(random), a.y + size(random)));
    Place(*triangle, KZPoint(a.x + size(random), a.y + size(random)));
    return triangle;
}

// Owns the scene of one benchmark. The view is declared after the document it points to and is
// therefore destroyed first. The destructor resets the global GADFactory, because the benchmarks
// share one process and the next drawing must not inherit this one's state.
struct Drawing
{
    Drawing(int n, const std::function<KZFigure *(KZP3Doc &, std::mt19937 &)> &make)
    {
        BenchSupport::ScatterFigures(
            doc, n, [&](KZP3Doc &drawing, int, std::mt19937 &random) { return make(drawing, random); });
        doc.RebuildGad();
        view.resize(kWindow);
        view.show();
        // Handles the events queued by show() here, so that they do not fall into the timed loop.
        QCoreApplication::processEvents();
    }
    ~Drawing() { GADFactory::ResetGlobalForTesting(); }

    // Turns document units into window pixels: times the zoom for logical units, then through the
    // view's mapping. At zoom 4, x = 10000 becomes logical 40000.
    QPoint Device(double x, double y) const
    {
        KZP3ViewClientDC client(view);
        const double zoom = view.GetZoom();
        return client.DC().LPtoDP(QPoint(int(std::lround(x * zoom)), int(std::lround(y * zoom))));
    }

    KZP3Doc doc;
    KZP3View view{&doc};
    QImage window{kWindow, QImage::Format_RGB32};
};

void HoverWithLineTool(benchmark::State &state, Drawing &drawing)
{
    KZShellServices::Instance().SetCurrentTool(kLineTool);
    double px = 10000.0, py = 22000.0;
    int step = 0;
    for (auto _ : state) {
        // Both lines must see the same step, so only the second increments it. x climbs from 10000
        // to 10800 and back in 40 steps, y from 22000 to 22600 and back in 30, so the path repeats
        // after 120 moves and each move changes both coordinates.
        px += step % 40 < 20 ? 40.0 : -40.0;
        py += step++ % 30 < 15 ? 40.0 : -40.0;
        drawing.view.OnMouseMove(Qt::NoModifier, drawing.Device(px, py));
        KZDC dc(&drawing.window);
        // The pending region is read after the move, so only what the move invalidated is painted,
        // unlike the full window in BM_RepaintRegularPolygons.
        drawing.view.PaintWindow(dc, drawing.view.GetPendingRegion());
    }
}

void BM_MouseMoveOverLargePolygons(benchmark::State &state)
{
    Drawing drawing(100, MakePolygon);
    HoverWithLineTool(state, drawing);
}
BENCHMARK(BM_MouseMoveOverLargePolygons)->Unit(benchmark::kMillisecond);

void BM_MouseMoveOverThousandTriangles(benchmark::State &state)
{
    Drawing drawing(1000, MakeTriangle);
    HoverWithLineTool(state, drawing);
}
BENCHMARK(BM_MouseMoveOverThousandTriangles)->Unit(benchmark::kMillisecond);

void BM_RepaintRegularPolygons(benchmark::State &state)
{
    Drawing drawing(1000, MakeRegularPolygon);
    for (auto _ : state) {
        drawing.view.OnUpdate();
        KZDC dc(&drawing.window);
        drawing.view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
    }
}
BENCHMARK(BM_RepaintRegularPolygons)->Unit(benchmark::kMillisecond);

void RegisterEverything()
{
    BenchSupport::RegisterDrawingLayers(&RegisterPointToEllipsePreferences);
    RegisterGeometryStrings();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.LoadPreferences();
    ReadGlobalPreferences(store);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    // Set before the application and LoadPreferences(), so that a configuration looked up through
    // this variable comes from the empty temporary folder and not from the user's own. The folder
    // is declared before app, so it is removed only after app is gone.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    RegisterEverything();
    return BenchSupport::RunBenchmarks(argc, argv);
}
