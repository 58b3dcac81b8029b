// Annotation figures on the page: a full repaint of 1,000 labelled points (a point mark and a
// label measured and drawn), of 1,000 annotations (two lines measured, drawn and the box
// fitted, then the leader) and of 1,000 freehand strokes at 100 % and 400 %; one movement of an
// eraser drag over 1,000 strokes with the repaint it asks for; and a shaded region over a large
// box of a page at zoom 1: flooded as on screen, and traced into polygons through the context
// and, as for a copy, from the page image. Each must fit one frame of a 120 Hz screen: 8.3 ms.

#include "bench/BenchSupport.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "figures/annotation/KZFigAnnotation.h"
#include "figures/annotation/KZFigClickRegion.h"
#include "figures/annotation/KZFigFreehand.h"
#include "model/KZTipInfo.h"
#include "model/GADFactory.h"

#include <QImage>

#include <cmath>
#include <memory>

namespace {

constexpr double kPage = 30000.0;
const QSize kWindow(1600, 1000);

void SetUp()
{
    BenchSupport::RegisterDrawingLayers([](KZPreferenceStore &store) {
        RegisterAnnotatedPointPreferences(store);
        RegisterAnnotationBoxPreferences(store);
    });
    RegisterAnnotationClasses();
    RegisterAnnotationKinds();
    KZPreferenceStore::Main().LoadPreferences();
    ReadGlobalPreferences(KZPreferenceStore::Main());
    BenchSupport::LoadFigureTemplates();
}

KZFigure *LabelledPoint(KZP3Doc &doc, const KZPoint &at, const KZVector &offset)
{
    KZFigure *point = BenchSupport::DragOut(doc, KZFigAnnotatedPoint::kTypeId, at, at + offset);
    doc.AutoLabelPoint(point);
    return point;
}

// An annotation of two lines with its anchor at the point and its box beside it.
KZFigure *Annotation(KZP3Doc &doc, const KZPoint &at, const KZVector &offset)
{
    auto *annotation =
        dynamic_cast<KZFigAnnotation *>(doc.CreateFigureForTool(KZFigAnnotation::kTypeId));
    GADAttractedPoint point;
    for (const KZPoint &p : {at, at + offset, at + offset + KZVector(1000, -1000)}) {
        point.position = p;
        annotation->PlaceCreationPoint(point);
        annotation->NextCreationStep();
    }
    KZTipInfo tip;
    tip.SetText(QStringLiteral("Length = 12.5 cm\nAngle = 30"));
    annotation->TakeTip(tip, -1);
    return annotation;
}

// A wavy stroke of 40 points from the point, as a drag leaves it.
KZFigure *Stroke(KZP3Doc &doc, const KZPoint &at, const KZVector &offset)
{
    KZFigure *stroke = doc.CreateFigureForTool(KZFigFreehand::kTypeId);
    GADAttractedPoint point;
    point.position = at;
    stroke->PlaceCreationPoint(point);
    stroke->NextCreationStep();
    for (int i = 1; i <= 40; ++i) {
        stroke->NextCreationStep();
        point.position = at + KZVector(offset.dx * i / 40.0 + 100.0 * i,
                                       offset.dy * i / 40.0 + 300.0 * std::sin(i / 5.0));
        stroke->PlaceCreationPoint(point);
    }
    return stroke;
}

// n figures of one kind scattered over the page, and a view on them.
struct Scattered
{
    Scattered(KZFigure *(*make)(KZP3Doc &, const KZPoint &, const KZVector &), int n)
    {
        std::uniform_real_distribution<double> along(1000.0, kPage - 1000.0);
        std::uniform_real_distribution<double> offset(-800.0, 800.0);
        BenchSupport::ScatterFigures(doc, n, [&](KZP3Doc &drawing, int, std::mt19937 &random) {
            const KZPoint a(along(random), along(random));
            return make(drawing, a, KZVector(offset(random), offset(random)));
        });
        doc.RebuildGad();
        view.resize(kWindow);
    }
    ~Scattered() { GADFactory::ResetGlobalForTesting(); }

    KZP3Doc doc;
    KZP3View view{&doc};
    QImage window{kWindow, QImage::Format_RGB32};
};

void FullRepaint(benchmark::State &state, KZFigure *(*make)(KZP3Doc &, const KZPoint &,
                                                           const KZVector &))
{
    Scattered figures(make, 1000);
    figures.view.SetZoom(double(state.range(0)) / 100.0);
    for (auto _ : state) {
        figures.view.OnUpdate();
        KZDC dc(&figures.window);
        figures.view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
    }
}
BENCHMARK_CAPTURE(FullRepaint, LabelledPoints, &LabelledPoint)
    ->Arg(100)
    ->Arg(400)
    ->ArgName("zoom")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullRepaint, Annotations, &Annotation)
    ->Arg(100)
    ->Arg(400)
    ->ArgName("zoom")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullRepaint, Strokes, &Stroke)
    ->Arg(100)
    ->Arg(400)
    ->ArgName("zoom")
    ->Unit(benchmark::kMillisecond);

// Each movement hides the points round the eraser in every stroke it meets and repaints them.
void BM_EraserDrag(benchmark::State &state)
{
    Scattered strokes(&Stroke, 1000);
    strokes.doc.OnCommand(KZFigFreehandEraser::kTypeId);
    strokes.view.OnLButtonDown(Qt::NoModifier, QPoint(10, 10));
    int step = 0;
    for (auto _ : state) {
        ++step;
        strokes.view.OnMouseMove(Qt::NoModifier,
                                 QPoint(10 + (step * 7) % 1580, 10 + (step * 13) % 980));
        KZDC dc(&strokes.window);
        strokes.view.PaintWindow(dc, strokes.view.GetPendingRegion());
    }
    strokes.view.OnLButtonUp(Qt::NoModifier, QPoint(10, 10));
}
BENCHMARK(BM_EraserDrag)->Unit(benchmark::kMillisecond);

// A page at zoom 1 with a box of 200 by 150 mm drawn on it, and a region clicked inside.
struct ShadedPage
{
    ShadedPage()
    {
        page.fill(Qt::white);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetViewportOrg(0, page.height());
        dc.SelectObject(KZGdiPen{PS_SOLID, 50, 0});
        dc.SelectObject(KZGdiBrush{BS_NULL, 0, 0});
        dc.Rectangle(5000, 25000, 25000, 10000);
        GADAttractedPoint point;
        point.position = KZPoint(15000, 17000);
        region.PlaceCreationPoint(point);
        region.GetEditData().fillStyle = 1;
        region.GetEditData().fillColour = KZRGB(255, 0, 0);
    }

    QImage page{1200, 1200, QImage::Format_RGB32};
    KZDC dc{&page};
    KZFigClickRegion region;
};

void BM_RegionTrace(benchmark::State &state)
{
    ShadedPage shaded;
    for (auto _ : state) {
        shaded.region.TraceRegionBoundary(shaded.dc);
        benchmark::DoNotOptimize(shaded.region.GetPolygons().size());
    }
}
BENCHMARK(BM_RegionTrace)->Unit(benchmark::kMillisecond);

// As copies and prints trace: from the page image's own lines.
void BM_RegionTraceFromPage(benchmark::State &state)
{
    ShadedPage shaded;
    for (auto _ : state) {
        shaded.region.TraceRegionBoundary(shaded.dc, shaded.page);
        benchmark::DoNotOptimize(shaded.region.GetPolygons().size());
    }
}
BENCHMARK(BM_RegionTraceFromPage)->Unit(benchmark::kMillisecond);

void BM_RegionFlood(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto shaded = std::make_unique<ShadedPage>();
        state.ResumeTiming();
        shaded->region.Draw(shaded->dc, false, kzOutputScreen);
        state.PauseTiming();
        shaded.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegionFlood)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, &SetUp);
}
