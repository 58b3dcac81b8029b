// The statistics data grid on the fullest data set, with ten formula columns: a page scrolled
// and painted, one cell edited with its formula recalculation and repaint, and a block of
// 26 columns by 500 rows pasted. A scroll step and an edit must each fit a 120 Hz frame.
#include "bench/BenchSupport.h"
#include "stats/data/KZEditGrid.h"
#include "stats/data/KZStatData.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <memory>
#include <random>

namespace {

constexpr int kFormulaColumns = 10;
constexpr int kFirstFormula = kzStatDataColumns - kFormulaColumns;
// A scroll step, an edit and a paste each fit one frame of a 120 Hz screen.
constexpr const char *kFrameTarget = "target 8.3 ms";

struct GridOnScreen
{
    GridOnScreen() : data(std::make_unique<KZStatData>()), image(900, 600, QImage::Format_ARGB32_Premultiplied)
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> value(1, 1000);
        for (int column = 0; column < kFirstFormula; ++column)
            for (int row = 0; row < kzStatRows; ++row)
                data->Column(column).SetCell(row, value(random), 1);
        for (int column = kFirstFormula; column < kzStatDataColumns; ++column) {
            data->Column(column).SetColumnType(kzColumnFormula);
            data->Column(column).SetFormula(QStringLiteral("2*a+b*%1").arg(column));
        }
        grid.resize(image.size());
        grid.Attach(data.get());
        grid.RecalculateFormulaColumns();
        grid.show();
    }

    void Paint() { grid.render(&image); }

    std::unique_ptr<KZStatData> data;
    KZEditGrid grid;
    QImage image;
};

GridOnScreen &Grid()
{
    return BenchSupport::OnScreen<GridOnScreen>();
}

void BM_ScrollStep(benchmark::State &state)
{
    GridOnScreen &g = Grid();
    QScrollBar *bar = g.grid.verticalScrollBar();
    bool down = true;
    for (auto _ : state) {
        bar->setValue(down ? bar->value() + bar->pageStep() : 0);
        down = !down;
        g.Paint();
    }
    state.SetLabel(kFrameTarget);
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_EditCell(benchmark::State &state)
{
    GridOnScreen &g = Grid();
    int edit = 0;
    for (auto _ : state) {
        g.grid.OnEndCellEdit(250, 0, QString::number(++edit % 1000));
        g.Paint();
    }
    state.SetLabel(kFrameTarget);
}
BENCHMARK(BM_EditCell)->Unit(benchmark::kMillisecond);

void BM_PasteBlock(benchmark::State &state)
{
    GridOnScreen &g = Grid();
    QString blocks[2];
    for (int b = 0; b < 2; ++b) {
        QStringList lines;
        for (int row = 0; row < kzStatRows; ++row) {
            QStringList fields;
            for (int column = 0; column < kzStatDataColumns; ++column)
                fields << QString::number((row * 31 + column * 7 + b) % 997);
            lines << fields.join(QLatin1Char('\t'));
        }
        blocks[b] = lines.join(QLatin1Char('\n'));
    }
    int b = 0;
    for (auto _ : state) {
        g.grid.PasteText(0, 0, blocks[b]);
        b = 1 - b;
        g.grid.RecalculateFormulaColumns();
        g.Paint();
    }
    state.SetLabel(kFrameTarget);
}
BENCHMARK(BM_PasteBlock)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchSupport::RunBenchmarks(argc, argv);
}
