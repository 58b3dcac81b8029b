// The statistics results pane rewritten as the dialog does on every refresh: all statistics
// of a full column, and a regression of two full columns with their blocks. Each must fit a
// 60 Hz frame.
#include "bench/BenchSupport.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZStatPaneWriter.h"

#include <QApplication>
#include <QTextEdit>

#include <memory>
#include <random>

namespace {

struct PaneOnScreen
{
    PaneOnScreen() : data(std::make_unique<KZStatData>())
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> value(1, 1000);
        for (int column = 0; column < 2; ++column) {
            data->Column(column).SetShortTitle(QString(QChar(u'A' + column)));
            for (int row = 0; row < kzStatRows; ++row)
                data->Column(column).SetCell(row, value(random), 1);
        }
        pane.resize(600, 400);
        pane.setReadOnly(true);
        pane.show();
    }

    std::unique_ptr<KZStatData> data;
    QTextEdit pane;
};

void Rewrite(benchmark::State &state, const KZStatPaneSelection &selection)
{
    PaneOnScreen &screen = BenchSupport::OnScreen<PaneOnScreen>();
    for (auto _ : state) {
        ShowStatPane(screen.pane, WriteStatPane(*screen.data, selection));
        QApplication::processEvents();
    }
}

void BM_AllDataOfAFullColumn(benchmark::State &state)
{
    Rewrite(state, {true, 0, 1, -1, -1});
}
BENCHMARK(BM_AllDataOfAFullColumn)->Unit(benchmark::kMillisecond);

void BM_RegressionOfTwoFullColumns(benchmark::State &state)
{
    Rewrite(state, {false, -1, -1, 0, 1});
}
BENCHMARK(BM_RegressionOfTwoFullColumns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchSupport::RunBenchmarks(argc, argv);
}
