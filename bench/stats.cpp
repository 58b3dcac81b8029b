// The summary statistics of statistics columns and data sets, and each regression fit.
#include "bench/BenchSupport.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"
#include "stats/data/KZStatRandom.h"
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
        // A cell write, as an edit in the grid makes, is what makes a column calculate again.
        column->SetCell(0, column->Cell(0));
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

// Every column of a full data set calculated, as after an edit of every column; this should
// stay inside one frame of a 120 Hz screen (8.3 ms).
void BM_FullDataSet(benchmark::State &state)
{
    auto data = std::make_unique<KZStatData>();
    for (int c = 0; c < kzStatDataColumns; ++c)
        FillColumn(data->Column(c), Arrangement(c % 3), kzStatRows, 7 + c);
    for (auto _ : state) {
        for (int c = 0; c < kzStatColumnCount; ++c) {
            KZStatColumn &column = data->Column(c);
            column.SetCell(0, column.Cell(0));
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

const KZStatFormulaSyntax kFormulaSyntax{QLatin1Char('.'), QLatin1Char(',')};

// Evaluates the formula for the rows from first to last into the given column.
void FormulaPass(KZStatData &data, KZStatEvaluate &evaluate, int column, int first = 0,
                 int last = kzStatRows - 1)
{
    for (int row = first; row <= last; ++row) {
        KZStatCell cell;
        evaluate.EvaluateRow(cell, data, row, column);
        data.Column(column).SetCell(row, cell);
    }
}

// 100,000 row evaluations of a formula of 30 postfix items: 200 passes over a column of 500
// rows, within 50 ms.
void BM_FormulaRows(benchmark::State &state)
{
    auto data = std::make_unique<KZStatData>();
    FillColumn(data->Column(0), Random, kzStatRows);
    FillColumn(data->Column(1), Weighted, kzStatRows, 9);
    KZStatEvaluate evaluate(kFormulaSyntax);
    evaluate.SetFormula(QStringLiteral("2*A+B/3-SIN(A)*COS(B)+ABS(A-B)^2/(1+SQRT(ABS(A)))+ROUND(A,2)"));
    evaluate.Compile();
    for (auto _ : state) {
        for (int pass = 0; pass < 200; ++pass)
            FormulaPass(*data, evaluate, 2);
        benchmark::DoNotOptimize(data->Column(2).Cell(499).value);
    }
    state.counters["items"] = double(evaluate.Postfix().size());
}
BENCHMARK(BM_FormulaRows)->Unit(benchmark::kMillisecond);

// One pass of each function that builds a whole-column table on its first row.
void BM_WholeColumnFormula(benchmark::State &state)
{
    static const char *const formulas[] = {
        "SORT(A)",         "RANKA(A)",          "GROUP(A)",
        "PREDICTY(A,B,1)", "SEASONALISE(B,4)",  "BIDATAGEN(E,0,100,5,2,0,1,0.8,500)",
        "TSDGEN(12,100,2,0,1,0.2,0.3,0,500)",
    };
    const char *formula = formulas[state.range(0)];
    state.SetLabel(formula);
    auto data = std::make_unique<KZStatData>();
    KZStatRandom::Global().Seed(3);
    for (auto _ : state) {
        state.PauseTiming();
        FillColumn(data->Column(0), Random, kzStatRows);
        FillColumn(data->Column(1), Random, kzStatRows, 9);
        state.ResumeTiming();
        KZStatEvaluate evaluate(kFormulaSyntax);
        evaluate.SetFormula(QString::fromLatin1(formula));
        evaluate.Compile();
        FormulaPass(*data, evaluate, 3);
    }
}
BENCHMARK(BM_WholeColumnFormula)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// 26 formula columns of a full set, all rows within 100 ms; seven rows of each after an edit
// within one frame of a 120 Hz screen.
void BM_FormulaColumns(benchmark::State &state)
{
    const bool window = state.range(0) != 0;
    auto data = std::make_unique<KZStatData>();
    std::vector<std::unique_ptr<KZStatEvaluate>> formulas;
    for (int c = 0; c < kzStatDataColumns; ++c) {
        const QChar before(QLatin1Char(char('A' + c - 1)));
        auto evaluate = std::make_unique<KZStatEvaluate>(kFormulaSyntax);
        evaluate->SetFormula(c == 0 ? QStringLiteral("@*3-1")
                                    : QStringLiteral("2*%1+SIN(%1)-@/3").arg(before));
        evaluate->Compile();
        formulas.push_back(std::move(evaluate));
    }
    for (auto _ : state) {
        for (size_t i = 0; i < formulas.size(); ++i) {
            if (window)
                FormulaPass(*data, *formulas[i], int(i), 250, 256);
            else
                FormulaPass(*data, *formulas[i], int(i));
        }
        benchmark::DoNotOptimize(data->Column(25).Cell(250).value);
    }
    state.SetLabel(window ? "seven rows" : "all rows");
}
BENCHMARK(BM_FormulaColumns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::RunBenchmarks(argc, argv);
}
