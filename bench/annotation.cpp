// Annotation figures on the page: a full repaint of 1,000 labelled points (a point mark and a
// label measured and drawn) and of 1,000 annotations (two lines measured, drawn and the box
// fitted, then the leader) at 100 % and 400 %. Each must fit one frame of a 120 Hz screen:
// 8.3 ms.

#include "bench/BenchSupport.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "figures/annotation/KZFigAnnotation.h"
#include "model/KZTipInfo.h"
#include "model/GADFactory.h"

#include <QImage>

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

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, &SetUp);
}
