// Reads any bytes as a column formula, in the point-and-comma and the comma-and-semicolon
// settings, and computes it for all 500 rows of a small data set. A refusal is fine; a crash,
// a hang or a leak is not.
#include "fuzz/FuzzSupport.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"
#include "stats/data/KZStatRandom.h"

#include <memory>

namespace {

// Columns A to D with values, labels and frequencies the functions can work on.
const KZStatData &Template()
{
    static const std::unique_ptr<KZStatData> data = [] {
        auto d = std::make_unique<KZStatData>();
        for (int row = 0; row < 40; ++row) {
            d->Column(0).SetCell(row, (row * 37 % 23) - 5.5, 1);
            d->Column(1).SetCell(row, row * 0.5 + 1, 1 + row % 3);
            d->Column(2).SetCell(row, kEmptyValue, 1, QString::number(row) + QStringLiteral("-") + QString::number(row + 1));
        }
        d->Column(3).SetColumnType(kzColumnFrequency);
        return d;
    }();
    return *data;
}

void Run(const QString &formula, const KZStatFormulaSyntax &syntax)
{
    KZStatEvaluate evaluate(syntax);
    evaluate.SetFormula(formula);
    if (!evaluate.Compile().ok)
        return;
    auto data = std::make_unique<KZStatData>();
    data->CopyFrom(Template());
    for (int row = 0; row < kzStatRows; ++row) {
        KZStatCell cell;
        evaluate.EvaluateRow(cell, *data, row, 4);
        data->Column(4).SetCell(row, cell);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_statformula");
    Template();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 2000)
        return 0;
    KZStatRandom::Global().Seed(1);
    const QString formula = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    Run(formula, KZStatFormulaSyntax{QLatin1Char('.'), QLatin1Char(',')});
    Run(formula, KZStatFormulaSyntax{QLatin1Char(','), QLatin1Char(';')});
    return 0;
}
