// Graph paper filling an A4 landscape page in each lattice, at the default spacing and at
// 0.5 mm, repainted into a 1600 x 1000 view at 100 %, 400 % and 8000 %: a repaint must fit a
// 120 Hz frame (8.3 ms).
#include "bench/BenchSupport.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigGridDot.h"
#include "platform/KZDC.h"

#include <QImage>

namespace {

enum Paper { Lines, LogLines, Dots, Isometric, Polar, Hexagonal };

void Configure(KZEditDataGridDot &data, Paper paper, bool fine)
{
    data.style = paper == Dots ? 0 : 1;
    data.xLog = data.yLog = paper == LogLines;
    data.coord = paper == Isometric ? kzLatticeTriangular
                 : paper == Polar   ? kzLatticeCircular
                 : paper == Hexagonal ? kzLatticeHexagonal
                                      : kzLatticeSquare;
    if (fine) {
        data.majorSize = QStringLiteral("5mm");
        data.minorSize = QStringLiteral("0.5mm");
        if (paper != Lines && paper != LogLines)
            data.majorSize = QStringLiteral("0.5mm");
        data.minorAngle = 1;
    }
}

void BM_RepaintGraphPaper(benchmark::State &state)
{
    const Paper paper = Paper(state.range(0));
    const bool fine = state.range(1) != 0;
    const double zoom = double(state.range(2)) / 100;
    KZFigGridDot figure;
    KZControlPointArray &points = figure.GetControlPoints();
    points.GetPointRef(0) = KZPoint(0, 21000);
    points.GetPointRef(1) = KZPoint(29700, 21000);
    points.GetPointRef(2) = KZPoint(29700, 0);
    points.GetPointRef(3) = KZPoint(0, 0);
    Configure(figure.GetGridData(), paper, fine);
    figure.SetScale(zoom);
    QImage image(1600, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        KZDC dc(&image);
        // A 100 % view shows about 25 hundredths of a millimetre a pixel, y up; a zoomed view
        // shows the part of the page about the middle of the paper.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(int(14850 * zoom) - 20000, int(10500 * zoom) + 12500);
        dc.SetWindowExt(40000, -25000);
        dc.SetViewportExt(1600, 1000);
        figure.Draw(dc, false, kzOutputScreen);
    }
}
BENCHMARK(BM_RepaintGraphPaper)
    ->ArgsProduct({{Lines, LogLines, Dots, Isometric, Polar, Hexagonal}, {0, 1}, {100, 400, 8000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

// Point marks need the application's font and paint set-up.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::RegisterDrawingLayers([](KZPreferenceStore &store) {
        RegisterNormalCurvePreferences(store);
        RegisterDiagramPreferences(store);
    });
    RegisterAnnotationClasses();
    return BenchSupport::RunBenchmarks(argc, argv);
}
