// The summary statistics of statistics columns and data sets, and each regression fit.
#include "bench/BenchSupport.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatTwoColumnData.h"

#include <memory>
#include <random>

namespace {

enum Arrangement { Random, ReverseSorted, Weighted, Grouped };

// The first rows of a column filled in one of the arrangements, from one seeded generator.
void FillColumn(KZStatColumn &column, Arrangement arrangement, int rows, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1000, 1000);
    column.Clear();
    if (arrangement == Grouped)
        column.SetColumnType(kzColumnGroup);
    for (int row = 0; row < rows; ++row) {
        switch (arrangement) {
        case Random:
            column.SetCell(row, value(random), 1);
            break;
        case ReverseSorted:
            column.SetCell(row, rows - row, 1);
            break;
        case Weighted:
            column.SetCell(row, value(random), 1 + int(random() % 50));
            break;
        case Grouped:
            column.SetCell(row, row * 10.0, 1 + int(random() % 50), QString::number(row * 10 + 10));
            break;
        }
    }
}

void BM_Recalculate(benchmark::State &state, Arrangement arrangement)
{
    auto column = std::make_unique<KZStatColumn>();
    FillColumn(*column, arrangement, int(state.range(0)));
    for (auto _ : state) {
        column->SetChanged();
        column->Recalculate();
        benchmark::DoNotOptimize(column->Results().Median);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_Recalculate, random, Random)->DenseRange(100, 500, 100)->Complexity();
BENCHMARK_CAPTURE(BM_Recalculate, reverse, ReverseSorted)->DenseRange(100, 500, 100)->Complexity();
BENCHMARK_CAPTURE(BM_Recalculate, weighted, Weighted)->DenseRange(100, 500, 100)->Complexity();
BENCHMARK_CAPTURE(BM_Recalculate, grouped, Grouped)->DenseRange(100, 500, 100)->Complexity();

void BM_Percentiles(benchmark::State &state)
{
    auto column = std::make_unique<KZStatColumn>();
    FillColumn(*column, Arrangement(state.range(0)), kzStatRows);
    for (auto _ : state) {
        // A cell write makes the value table stale, as an edit in the grid does.
        column->SetCell(0, column->Cell(0).value, column->Cell(0).frequency, column->Cell(0).text);
        column->ComputePercentiles();
        benchmark::DoNotOptimize(column->Results().Percentiles[50]);
    }
}
BENCHMARK(BM_Percentiles)->DenseRange(Random, Grouped);

// Every column of a full data set, as a graph with all series recalculates on each paint;
// this should stay inside one frame of a 120 Hz screen (8.3 ms).
void BM_FullDataSet(benchmark::State &state)
{
    auto data = std::make_unique<KZStatData>();
    for (int c = 0; c < kzStatDataColumns; ++c)
        FillColumn(data->Column(c), Arrangement(c % 3), kzStatRows, 7 + c);
    for (auto _ : state) {
        for (int c = 0; c < kzStatColumnCount; ++c) {
            KZStatColumn &column = data->Column(c);
            column.SetChanged();
            column.Recalculate();
            column.ComputePercentiles();
        }
        benchmark::DoNotOptimize(data->Column(0).Results().Q3);
    }
}
BENCHMARK(BM_FullDataSet)->Unit(benchmark::kMillisecond);

void BM_Fit(benchmark::State &state)
{
    auto data = std::make_unique<KZStatData>();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> noise(-1, 1);
    for (int row = 0; row < kzStatRows; ++row) {
        const double x = 1 + row * 0.1;
        data->Column(0).SetCell(row, x, 1 + row % 3);
        data->Column(1).SetCell(row, 2 + 3 * x + noise(random) + 10, 1 + row % 3);
    }
    auto pairs = std::make_unique<KZStatTwoColumnData>();
    pairs->SetData(*data);
    const int kind = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(pairs->PairAndRegress(0, 1, kind).A);
}
BENCHMARK(BM_Fit)->DenseRange(kzRegressionLinear, kzRegressionReciprocal);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
