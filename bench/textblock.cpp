// Plain text in rotated boxes: the layout and drawing of a text of n characters, and a frame
// of 50 text boxes of 500 characters, which should fit in one 120 Hz frame (8.3 ms).

#include "bench/BenchSupport.h"
#include "bench/FrameTarget.h"
#include "core/KZLogFont.h"
#include "core/KZTextBlock.h"
#include "platform/KZDC.h"

#include <QApplication>
#include <QImage>

#include <cmath>

namespace {

QString Words(int characters)
{
    static const QString words = QStringLiteral("the quick brown fox jumps over a lazy dog ");
    QString text;
    while (text.size() < characters)
        text += words;
    return text.left(characters);
}

// A box 60 mm wide turned by 30 degrees, in hundredths of a millimetre.
KZTextCorners RotatedBox(double x, double y)
{
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    const double w = 6000;
    const double h = 4000;
    return {KZPoint(x, y), KZPoint(x + w * c, y + w * s), KZPoint(x + w * c + h * s, y + w * s - h * c),
            KZPoint(x + h * s, y - h * c)};
}

// A window-sized page in hundredths of a millimetre and the text face.
struct Canvas {
    Canvas() : image(1600, 1000, QImage::Format_ARGB32_Premultiplied), dc(&image)
    {
        dc.SetMapMode(MM_HIMETRIC);
        font.logFont.faceName = QStringLiteral("Arial");
    }
    QImage image;
    KZDC dc;
    KZLogFont font;
};

void BM_TextInRotatedBox(benchmark::State &state)
{
    Canvas canvas;
    KZDC &dc = canvas.dc;
    const KZLogFont &font = canvas.font;
    const QString text = Words(int(state.range(0)));
    const KZTextCorners box = RotatedBox(2000, -20000);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawTextInRect(dc, text, box, TA_LEFT | TA_TOP, font));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextInRotatedBox)->RangeMultiplier(2)->Range(125, 1000)->Complexity();

// The layout alone, which the drawing repeats.
void BM_MeasureInRotatedBox(benchmark::State &state)
{
    Canvas canvas;
    KZDC &dc = canvas.dc;
    const KZLogFont &font = canvas.font;
    const QString text = Words(int(state.range(0)));
    const KZTextCorners box = RotatedBox(2000, -20000);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureTextInRect(dc, text, box, TA_LEFT | TA_TOP, font));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MeasureInRotatedBox)->RangeMultiplier(2)->Range(125, 1000)->Complexity();

void BM_FrameOfFiftyBoxes(benchmark::State &state)
{
    Canvas canvas;
    KZDC &dc = canvas.dc;
    const KZLogFont &font = canvas.font;
    const QString text = Words(500);
    // As a text box draws its lines: without a background behind each.
    dc.SetBkMode(TRANSPARENT);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            benchmark::DoNotOptimize(DrawTextInRect(
                dc, text, RotatedBox(1000 + (i % 10) * 3500, -8000 - (i / 10) * 5000),
                TA_LEFT | TA_TOP, font));
    }
    BenchSupport::ReportTarget(state, BenchSupport::kOneFrameMs);
}
BENCHMARK(BM_FrameOfFiftyBoxes)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts need the application's font database.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchSupport::RunBenchmarks(argc, argv);
}
