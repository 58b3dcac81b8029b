#pragma once

#include <QString>

class KZStatColumn;
class KZStatData;

// The column formulas that the line graph's smoothing and the residuals graph run, written
// with the formula language's argument separator. A column enters a formula by its short
// title, which a file can set to anything: only a letter A to Z or "Row" builds a formula,
// and any other gives the empty text.
namespace KZStatGraphFormulas {

bool IsColumnName(const QString &shortTitle);
// "(mpa(B,4))", "(seasonalise(B,4))" or "(predicty(@,B,1))" for the smoothing kinds 1 to 3;
// empty for any other kind.
QString Smoothing(int kind, const QString &column, int cycleLength, int regressionKind);
// "(residualy(A,B,1))", or with an empty x "(residualy(@,B,1))" against the row numbers.
QString Residuals(const QString &x, const QString &y, int regressionKind);
// Every row's result of the formula in the column; rows without a result stay empty.
void EvaluateInto(const QString &formula, KZStatData &data, KZStatColumn &column);

} // namespace KZStatGraphFormulas
