// Annotation figures on the page: a full repaint of 1,000 labelled points at 100 % and 400 %,
// each a point mark and a label measured and drawn. It must fit one frame of a 120 Hz screen:
// 8.3 ms.

#include "bench/BenchSupport.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/KZFigAnnotatedPoint.h"
#include "model/GADFactory.h"

#include <QImage>

namespace {

constexpr double kPage = 30000.0;
const QSize kWindow(1600, 1000);

void SetUp()
{
    BenchSupport::RegisterDrawingLayers(&RegisterAnnotatedPointPreferences);
    RegisterAnnotationClasses();
    RegisterAnnotationKinds();
    KZPreferenceStore::Main().LoadPreferences();
    ReadGlobalPreferences(KZPreferenceStore::Main());
    BenchSupport::LoadFigureTemplates();
}

// n labelled points scattered over the page, each labelled as the tool labels it, and a view
// on them.
struct LabelledPoints
{
    explicit LabelledPoints(int n)
    {
        std::uniform_real_distribution<double> along(1000.0, kPage - 1000.0);
        std::uniform_real_distribution<double> offset(-800.0, 800.0);
        BenchSupport::ScatterFigures(doc, n, [&](KZP3Doc &drawing, int, std::mt19937 &random) {
            const KZPoint a(along(random), along(random));
            KZFigure *point = BenchSupport::DragOut(drawing, KZFigAnnotatedPoint::kTypeId, a,
                                                    a + KZVector(offset(random), offset(random)));
            drawing.AutoLabelPoint(point);
            return point;
        });
        doc.RebuildGad();
        view.resize(kWindow);
    }
    ~LabelledPoints() { GADFactory::ResetGlobalForTesting(); }

    KZP3Doc doc;
    KZP3View view{&doc};
    QImage window{kWindow, QImage::Format_RGB32};
};

void BM_LabelledPointsRepaint(benchmark::State &state)
{
    LabelledPoints points(1000);
    points.view.SetZoom(double(state.range(0)) / 100.0);
    for (auto _ : state) {
        points.view.OnUpdate();
        KZDC dc(&points.window);
        points.view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
    }
}
BENCHMARK(BM_LabelledPointsRepaint)->Arg(100)->Arg(400)->ArgName("zoom")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, &SetUp);
}
