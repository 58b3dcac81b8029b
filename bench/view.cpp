// The drawing view: a full repaint of drawings of N figures (segments and circles scattered
// over the page) into the off-screen image at 100 % and 400 %, the repaint while one figure
// is dragged, and a mouse move over a drawing of 1,000 figures with the line tool (the
// attraction search, then the repaint of what changed). A mouse move must fit one frame of a
// 120 Hz screen: 8.3 ms.

#include "bench/BenchSideBySide.h"
#include "bench/BenchSupport.h"
#include "core/KZShellServices.h"
#include "document/KZP3View.h"
#include "document/KZP3ViewClientDC.h"
#include "model/GADFactory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kLineTool = 32702;
constexpr int kCircleTool = 32703;
constexpr double kPage = 30000.0;
const QSize kWindow(1600, 1000);

void RegisterEverything()
{
    BenchSupport::RegisterDrawingLayers();
    RegisterGeometryStrings();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.LoadPreferences();
    ReadGlobalPreferences(store);
    BenchSupport::LoadFigureTemplates();
}

// n figures over the page, four segments to every circle, and a view on them.
struct Drawing
{
    explicit Drawing(int n)
    {
        std::uniform_real_distribution<double> along(1000.0, kPage - 1000.0);
        std::uniform_real_distribution<double> size(300.0, 3000.0);
        BenchSupport::ScatterFigures(doc, n, [&](KZP3Doc &drawing, int i, std::mt19937 &random) {
            const KZPoint a(along(random), along(random));
            const KZPoint b(a.x + size(random) - 1650.0, a.y + size(random) - 1650.0);
            const int tool = i % 5 == 4 ? kCircleTool : kLineTool;
            shapes.push_back({tool == kCircleTool, a, b});
            return BenchSupport::DragOut(drawing, tool, a, b);
        });
        doc.RebuildGad();
        // Shown, so that the viewport takes the window's size less the scroll bars.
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

    // The floor of a full repaint at 100 %: the same segments, circles and grid dots drawn
    // straight with QPainter, with the figures' pen and antialiasing, into a back image that
    // is then copied to the window.
    void PaintWithQPainter()
    {
        const double pixelsPerUnit = 96.0 / 2540.0;
        const auto device = [&](const KZPoint &p) {
            return QPointF(p.x * pixelsPerUnit, (kPage - p.y) * pixelsPerUnit);
        };
        back.fill(Qt::white);
        QPainter painter(&back);
        std::vector<QPoint> dots;
        const int spacing = doc.GetGrid().GetSpacing();
        for (int x = 0; x <= int(kPage); x += spacing)
            for (int y = 0; y <= int(kPage); y += spacing)
                dots.push_back(device(KZPoint(x, y)).toPoint());
        painter.setPen(QColor(0x78, 0x78, 0x78));
        painter.drawPoints(dots.data(), int(dots.size()));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0.5, 0.5);
        // The figures' own pen, one device pixel when thinner, as the context draws it.
        const double width = doc.GetFigureAt(0)->GetPen().width * pixelsPerUnit;
        painter.setPen(width <= 1.0
                           ? QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                           : QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const Shape &shape : shapes) {
            if (shape.circle) {
                // Dragged across a diameter, with its centre mark.
                const KZPoint centre((shape.a.x + shape.b.x) / 2, (shape.a.y + shape.b.y) / 2);
                const double r = std::hypot(shape.b.x - shape.a.x, shape.b.y - shape.a.y) / 2;
                painter.drawEllipse(device(centre), r * pixelsPerUnit, r * pixelsPerUnit);
                painter.drawEllipse(device(centre), 2.5, 2.5);
            } else {
                painter.drawLine(device(shape.a), device(shape.b));
            }
        }
        painter.end();
        QPainter(&window).drawImage(0, 0, back);
    }

    struct Shape
    {
        bool circle;
        KZPoint a;
        KZPoint b;
    };
    std::vector<Shape> shapes;
    KZP3Doc doc;
    KZP3View view{&doc};
    QImage window{kWindow, QImage::Format_RGB32};
    QImage back{kWindow, QImage::Format_RGB32};
};

void BM_FullRepaint(benchmark::State &state)
{
    Drawing drawing(int(state.range(0)));
    drawing.view.SetZoom(double(state.range(1)) / 100.0);
    for (auto _ : state) {
        // Everything out of date, as after a change of the drawing.
        drawing.view.OnUpdate();
        KZDC dc(&drawing.window);
        drawing.view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FullRepaint)
    ->ArgsProduct({{100, 1000, 10000}, {100, 400}})
    ->ArgNames({"figures", "zoom"})
    ->Unit(benchmark::kMillisecond);

// The full repaint at 100 % beside the floor of the same primitives drawn straight with
// QPainter; ratio_min and ratio_median above 1 mean ours is slower.
void BM_FullRepaintBesideQPainter(benchmark::State &state)
{
    Drawing drawing(int(state.range(0)));
    drawing.view.SetZoom(1.0);
    BenchSupport::SideBySide(
        state,
        [&] {
            drawing.view.OnUpdate();
            KZDC dc(&drawing.window);
            drawing.view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
        },
        [&] { drawing.PaintWithQPainter(); }, [] {});
}
BENCHMARK(BM_FullRepaintBesideQPainter)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("figures")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One segment of a drawing of 1,000 dragged back and forth with the select tool: each step
// moves it, then repaints what the move changed.
void BM_RepaintDuringDrag(benchmark::State &state)
{
    Drawing drawing(1000);
    KZShellServices::Instance().SetCurrentTool(32706);
    KZFigure *line = drawing.doc.CreateFigureForTool(kLineTool);
    line->GetControlPoints().GetPointRef(0) = KZPoint(10000, 25000);
    line->GetControlPoints().GetPointRef(1) = KZPoint(14000, 25000);
    line->Recalculate();
    drawing.doc.AddFigure(line);
    drawing.doc.AddToSelection(line);
    drawing.view.OnLButtonDown(Qt::ControlModifier, drawing.Device(12000, 25000));
    int step = 0;
    for (auto _ : state) {
        const double dx = (step++ % 40 < 20 ? step % 20 : 20 - step % 20) * 40.0;
        drawing.view.OnMouseMove(Qt::ControlModifier, drawing.Device(12000 + dx, 25000 - dx));
        KZDC dc(&drawing.window);
        drawing.view.PaintWindow(dc, drawing.view.GetPendingRegion());
    }
}
BENCHMARK(BM_RepaintDuringDrag)->Unit(benchmark::kMillisecond);

// The line tool hovering over a drawing of 1,000 figures: every move searches the attraction
// candidates and repaints the marker's old and new places.
void BM_MouseMoveOverThousand(benchmark::State &state)
{
    Drawing drawing(1000);
    KZShellServices::Instance().SetCurrentTool(kLineTool);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(1000.0, 20000.0);
    std::uniform_real_distribution<double> y(16000.0, 29000.0);
    // Moves of a few pixels, as a hand makes them.
    double px = 10000.0, py = 22000.0;
    for (auto _ : state) {
        px += x(random) > 10500.0 ? 40.0 : -40.0;
        py += y(random) > 22500.0 ? 40.0 : -40.0;
        BenchSupport::MoveAndRepaint(drawing.view, drawing.window, drawing.Device(px, py));
    }
}
BENCHMARK(BM_MouseMoveOverThousand)->Unit(benchmark::kMillisecond);

// The same while a segment is being drawn from a point of the drawing: the search adds the
// guides through the start, and the growing segment repaints.
void BM_DrawLineOverThousand(benchmark::State &state)
{
    Drawing drawing(1000);
    KZShellServices::Instance().SetCurrentTool(kLineTool);
    drawing.view.OnLButtonDown(Qt::NoModifier, drawing.Device(8000, 20000));
    int step = 0;
    for (auto _ : state) {
        const double d = (step++ % 50) * 60.0;
        BenchSupport::MoveAndRepaint(drawing.view, drawing.window,
                                     drawing.Device(9000 + d, 21000 + d / 2));
    }
}
BENCHMARK(BM_DrawLineOverThousand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, &RegisterEverything);
}
