#pragma once

#include "core/KZNumberFormat.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>

// The shape of a data set: 26 data columns A to Z, then the row-number column, each of 500
// cells (grid row 1 is cell 0).
inline constexpr int kzStatRows = 500;
inline constexpr int kzStatDataColumns = 26;
inline constexpr int kzRowNumberColumn = 26;
inline constexpr int kzStatColumnCount = 27;

// Marks the free entries of a column's sorted work table.
inline constexpr double kzSortedFree = 9e99;

// Column kinds. Stored in files: never renumber.
enum KZStatColumnType : int32_t {
    kzColumnData = 1,
    kzColumnLabel = 2,
    kzColumnGroup = 3, // value: lower class boundary, text: upper class boundary
    kzColumnFormula = 4,
    kzColumnFrequency = 5, // the frequencies of the column on its left
};

// One cell, also an entry of a column's value table: a number (kEmptyValue when it holds
// none, as a label does), the weight it has in every count and sum, and a label or upper
// class boundary.
struct KZStatCell
{
    double value = kEmptyValue;
    int32_t frequency = 0;
    QString text;
};

// A cell copied into the sorted work table, with the row it came from.
struct KZStatSortedEntry
{
    double value = kzSortedFree;
    int32_t frequency = 0;
    QString text;
    int32_t row = 0;
};

// A cell value that takes part in statistics: neither the empty value nor infinite nor NaN.
inline bool IsStatNumber(double value)
{
    return value != kEmptyValue && std::isfinite(value);
}

// The weight a cell carries in every count and sum: its frequency, but nothing for a cell
// without a number, and a negative frequency counts as none.
inline int32_t StatWeight(const KZStatCell &cell)
{
    return IsStatNumber(cell.value) && cell.frequency > 0 ? cell.frequency : 0;
}

// Frequencies summed into a value-table entry saturate rather than wrap.
inline int32_t AddStatFrequencies(int32_t a, int32_t b)
{
    const int64_t sum = int64_t(a) + b;
    return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : int32_t(sum);
}
