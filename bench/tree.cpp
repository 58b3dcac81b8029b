// The largest tree diagram allowed (20,000 lines) built from its description in a page-sized
// box: it must be ready within 100 ms of the dialog's OK.
#include "bench/BenchSupport.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigTreeDiagram.h"
#include "figures/annotation/KZTreeDescription.h"
#include "model/GADFactory.h"

namespace {

void BM_BuildLargestTree(benchmark::State &state)
{
    // 2 x (4 + 4 x 49 + 4 x 49 x 50) = 20,000 lines.
    const QString description = QStringLiteral("4,49,50");
    // Checked before timing, so that a changed limit or line count reports an error instead of a
    // time for a smaller tree.
    if (KZTreeDescription::Parse(description).LineCount() != KZTreeDescription::kMaxLines) {
        state.SkipWithError("not the largest tree");
        return;
    }
    for (auto _ : state) {
        // Each pass has its own factory, so creating the figure and deleting everything are part
        // of the measured time.
        GADFactory factory;
        auto *tree =
            static_cast<KZFigTreeDiagram *>(factory.CreateFigure(KZFigTreeDiagram::kTypeId));
        KZControlPointArray &corners = tree->GetControlPoints();
        // The corners run clockwise from the top left, with y upwards, around a landscape A4 page
        // in hundredths of a millimetre.
        corners.GetPointRef(0) = KZPoint(0, 21000);
        corners.GetPointRef(1) = KZPoint(29700, 21000);
        corners.GetPointRef(2) = KZPoint(29700, 0);
        corners.GetPointRef(3) = KZPoint(0, 0);
        tree->Settings().description = description;
        tree->Settings().branchProbabilities = tree->Settings().vertexProbabilities = true;
        // The lines are built from the corners and settings, so both must be in place before this
        // call.
        tree->BuildLines();
        tree->GeometryChanged();
        benchmark::DoNotOptimize(tree->GetMemberCount());
        factory.DeleteAll();
    }
}
BENCHMARK(BM_BuildLargestTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin. A platform
    // already set in the environment is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::RegisterDrawingLayers(&RegisterDiagramPreferences);
    RegisterAnnotationClasses();
    RegisterAnnotationKinds();
    return BenchSupport::RunBenchmarks(argc, argv);
}
