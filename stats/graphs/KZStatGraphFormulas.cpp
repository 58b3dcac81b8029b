/*
 * Turns a column's short title and a few whole numbers into a formula text, and runs such a text
 * over every row of a data set. The builders answer a title they cannot use with an empty text.
 * EvaluateInto returns at once on an empty text, so a caller can chain the two without a check in
 * between.
 */
#include "stats/graphs/KZStatGraphFormulas.h"

#include "core/KZNumberFormat.h"
#include "stats/data/KZStatColumn.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"

namespace KZStatGraphFormulas {

namespace {

QString Whole(int n)
{
    return FormatNumber(KZNumberFormat(), n, 0);
}

QString Separator()
{
    return KZStatFormulaSyntax::FromOptions().argumentSeparator;
}

} // namespace

bool IsColumnName(const QString &shortTitle)
{
    if (shortTitle == QLatin1String("Row"))
        return true;
    // The length is tested first, so an empty title never has its first character read; "AB" and
    // "b" are refused too.
    return shortTitle.size() == 1 && shortTitle[0] >= u'A' && shortTitle[0] <= u'Z';
}

QString Smoothing(int kind, const QString &column, int cycleLength, int regressionKind)
{
    if (!IsColumnName(column))
        return {};
    const QString s = Separator();
    switch (kind) {
    case 1:
        return QStringLiteral("(mpa(") + column + s + Whole(cycleLength) + QStringLiteral("))");
    case 2:
        return QStringLiteral("(seasonalise(") + column + s + Whole(cycleLength) +
               QStringLiteral("))");
    case 3:
        return QStringLiteral("(predicty(@") + s + column + s + Whole(regressionKind) +
               QStringLiteral("))");
    default:
        return {};
    }
}

QString Residuals(const QString &x, const QString &y, int regressionKind)
{
    // An empty x is let through because it becomes @ below, while an empty y fails IsColumnName
    // and gives the empty text.
    if ((!x.isEmpty() && !IsColumnName(x)) || !IsColumnName(y))
        return {};
    const QString s = Separator();
    return QStringLiteral("(residualy(") + (x.isEmpty() ? QStringLiteral("@") : x) + s + y + s +
           Whole(regressionKind) + QStringLiteral("))");
}

void EvaluateInto(const QString &formula, KZStatData &data, KZStatColumn &column)
{
    if (formula.isEmpty())
        return;
    KZStatEvaluate evaluate;
    evaluate.SetFormula(formula);
    // A formula that does not compile leaves the column as it was.
    if (!evaluate.Compile().ok)
        return;
    KZStatCell result;
    for (int row = 0; row < kzStatRows; ++row) {
        // These functions read only their arguments, never the formula column given.
        evaluate.EvaluateRow(result, data, row, 0);
        // The markers of a row without a result are no values to plot.
        if (result.value != kzStatNoRowValue && result.value != kzStatOutOfDomain)
            column.SetCell(row, result);
    }
}

} // namespace KZStatGraphFormulas
