/*
 * Times ParseNumber() over a fixed list of texts and FormatNumber() over a fixed list of values,
 * each with a default-constructed KZNumberFormat made before the timed loop. One iteration goes
 * through the whole list, so the item counts multiply iterations by list size, and the reported
 * rate is per number.
 */
#include "core/KZNumberFormat.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

const QStringList &Texts()
{
    // Built once, on the first call, which BM_ParseNumber makes before its loop, so creating the
    // strings is not timed.
    static const QStringList texts = {
        QStringLiteral("1.5"),       QStringLiteral("-1234.5678"), QStringLiteral("3,25"),
        QStringLiteral("pi/4"),      QStringLiteral("2pi"),        QStringLiteral("1.25E-3"),
        QStringLiteral("12abc"),     QStringLiteral("1/3"),        QStringLiteral("0.000001"),
        QStringLiteral("987654321"),
    };
    return texts;
}

void BM_ParseNumber(benchmark::State &state)
{
    const KZNumberFormat format;
    const QStringList &texts = Texts();
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(ParseNumber(format, text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ParseNumber);

void BM_FormatNumber(benchmark::State &state)
{
    const KZNumberFormat format;
    const int decimals = static_cast<int>(state.range(0));
    const double values[] = {1.5, -1234.5678, 3.25, 0.7853981635, 1e-6, 987654321.0, 0.1};
    for (auto _ : state) {
        for (double value : values)
            benchmark::DoNotOptimize(FormatNumber(format, value, decimals));
    }
    state.SetItemsProcessed(state.iterations() * std::size(values));
}
// Each Arg is a separate run, and its value reaches FormatNumber() as decimals.
BENCHMARK(BM_FormatNumber)->Arg(-1)->Arg(0)->Arg(2);

} // namespace

BENCHMARK_MAIN();
