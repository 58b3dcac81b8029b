#pragma once

#include "typeset/KZSMetrics.h"

#include <QString>

#include <vector>

class KZDC;
class KZSOptions;
struct KZSToken;
class KZSTokenFactory;
class KZSTokenRow;

// Rules of the layout (KZSLayout.cpp) that drawing reads again.

// The box that a modifier's mark goes over: its first row, or a lone variable's own box, lower
// for a letter without an ascender.
KZSMetrics ModifierRowMetrics(KZSToken &modifier, KZDC &dc, const KZSOptions &options,
                              KZSTokenFactory &factory);
// g, j, p, q and y reach below the baseline, so marks under them move down.
bool HasDescender(const QString &text);

// Where a token of a matrix's first row stands. The cells come column by column, top to
// bottom; a space or no-space token after a cell ends its column, and each further one
// directly after it widens the gap after that column.
struct KZSMatrixPlace
{
    enum Kind { Cell, Gap, Outside }; // Outside: a leading separator, or past KZS_MATRIX_MAX
    Kind kind = Outside;
    int column = 0;
    int row = 0;
};
std::vector<KZSMatrixPlace> MatrixPlaces(const KZSTokenRow &cells);
