// Text boxes and Venn diagrams on the page: a full repaint of 1,000 two-line text boxes (plain
// and maths) at 100 % and 400 %, and of 20 three-set Venn diagrams with every area shaded and
// every text given. Each must fit one frame of a 120 Hz screen: 8.3 ms.

#include "bench/BenchSupport.h"
#include "bench/FrameTarget.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "figures/annotation/KZFigText.h"
#include "figures/annotation/KZFigVenn.h"
#include "figures/annotation/TextRegistration.h"
#include "model/GADFactory.h"

#include <QImage>

namespace {

constexpr double kPage = 30000.0;
const QSize kWindow(1600, 1000);

// Runs only as the callback that main passes to RunWidgetBenchmarks. The preference sections are
// registered before LoadPreferences, and the globals are read from the store only after it has
// loaded.
void SetUp()
{
    BenchSupport::RegisterDrawingLayers([](KZPreferenceStore &store) {
        RegisterTextPreferences(store);
        RegisterNormalCurvePreferences(store);
    });
    RegisterAnnotationClasses();
    RegisterAnnotationKinds();
    KZPreferenceStore::Main().LoadPreferences();
    ReadGlobalPreferences(KZPreferenceStore::Main());
    BenchSupport::LoadFigureTemplates();
}

KZFigure *TextBox(KZP3Doc &doc, int tool, const KZPoint &at, const QString &text)
{
    // y grows upwards, so the drag makes a box 2500 wide that hangs 900 below its starting point.
    KZFigure *box = BenchSupport::DragOut(doc, tool, at, at + KZVector(2500, -900));
    // The cast is unchecked: tool must be one that creates a KZFigText.
    static_cast<KZFigText &>(*box).GetTextData().text = text;
    return box;
}

struct Drawing
{
    // The body runs before the members are destroyed, so the global factory is reset while doc and
    // view still exist.
    ~Drawing() { GADFactory::ResetGlobalForTesting(); }

    void Repaint(double zoom, benchmark::State &state)
    {
        // Rebuilding and sizing stay outside the timed loop. Inside it, OnUpdate puts the whole
        // view out of date again, without which later passes would have less to paint than the
        // first.
        doc.RebuildGad();
        view.resize(kWindow);
        view.SetZoom(zoom);
        for (auto _ : state) {
            view.OnUpdate();
            KZDC dc(&window);
            view.PaintWindow(dc, QRegion(QRect(QPoint(0, 0), kWindow)));
        }
        BenchSupport::ReportTarget(state, BenchSupport::kOneFrameMs);
    }

    KZP3Doc doc;
    // The view holds a pointer to doc, so doc must be declared first: it is then built before the
    // view and destroyed after it.
    KZP3View view{&doc};
    QImage window{kWindow, QImage::Format_RGB32};
};

void BM_RepaintTextBoxes(benchmark::State &state)
{
    Drawing drawing;
    const bool maths = state.range(1) != 0;
    // The margins keep whole boxes on the page: x is below 27000, so a right edge stays below
    // 29500, and y is at least 1000, so a bottom edge stays at 100 or higher.
    std::uniform_real_distribution<double> along(1000.0, kPage - 3000.0);
    BenchSupport::ScatterFigures(drawing.doc, 1000, [&](KZP3Doc &doc, int, std::mt19937 &random) {
        return maths ? TextBox(doc, KZFigText::kEquationTool, KZPoint(along(random), along(random)),
                               QStringLiteral("x^2 + 1/2\r\ny = sqrt(x)"))
                     : TextBox(doc, KZFigText::kTypeId, KZPoint(along(random), along(random)),
                               QStringLiteral("A text box\r\nof two lines"));
    });
    drawing.Repaint(double(state.range(0)) / 100.0, state);
}
BENCHMARK(BM_RepaintTextBoxes)
    ->ArgsProduct({{100, 400}, {0, 1}})
    ->ArgNames({"zoom", "maths"})
    ->Unit(benchmark::kMillisecond);

void BM_RepaintVennDiagrams(benchmark::State &state)
{
    Drawing drawing;
    BenchSupport::ScatterFigures(drawing.doc, 20, [](KZP3Doc &doc, int i, std::mt19937 &) {
        // Five columns and four rows, with 500 between the 5000-wide boxes. The last diagram, i =
        // 19, is in column 4 and row 3: it starts at (23000, 9500) and ends at (28000, 4500).
        const KZPoint at(1000 + (i % 5) * 5500, 26000 - (i / 5) * 5500);
        auto *venn = static_cast<KZFigVenn3 *>(
            BenchSupport::DragOut(doc, KZFigVenn3::kTypeId, at, at + KZVector(5000, -5000)));
        KZEditDataVenn3 &data = venn->GetVennData();
        data.shade.fill(true);
        for (QString &text : data.texts)
            text = QStringLiteral("12");
        return venn;
    });
    drawing.Repaint(1.0, state);
}
BENCHMARK(BM_RepaintVennDiagrams)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunWidgetBenchmarks(argc, argv, &SetUp);
}
