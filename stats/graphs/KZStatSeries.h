#pragma once

#include "stats/data/KZStatData.h"

#include <algorithm>
#include <vector>

// The series slots and label columns as the graph kinds read them: an index from a file or the
// preferences outside 0-26 names no column.
inline bool IsStatColumnIndex(int column)
{
    return column >= 0 && column < kzStatColumnCount;
}

// The columns the series slots name, in slot order.
inline std::vector<int> UsedSeriesColumns(const KZOptionStat2 &options)
{
    std::vector<int> columns;
    for (int column : options.SeriesColumns)
        if (IsStatColumnIndex(column))
            columns.push_back(column);
    return columns;
}

// A row holds data when one of the series columns has a value in it.
inline bool RowHoldsData(const KZStatData &data, const std::vector<int> &series, int row)
{
    return std::any_of(series.begin(), series.end(), [&](int column) {
        return IsStatNumber(data.Column(column).Cell(row).value);
    });
}
