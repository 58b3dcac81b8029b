#pragma once

// The fullest data set the statistics format holds: 26 columns of 500 values between 1 and
// 1000, each of frequency 200 (100,000 a column), named A to Z so that the formulas of the
// smoothing and residuals can name them. The statistics benchmarks draw it, and the picture
// tests draw what the benchmarks draw.

#include "stats/data/KZStatData.h"

#include <QChar>
#include <QString>

#include <memory>
#include <random>

inline std::unique_ptr<KZStatData> FullStatDataSet()
{
    auto data = std::make_unique<KZStatData>();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(1, 1000);
    for (int column = 0; column < kzStatDataColumns; ++column)
        for (int row = 0; row < kzStatRows; ++row)
            data->Column(column).SetCell(row, value(random), 100000 / kzStatRows);
    for (int column = 0; column < kzStatDataColumns; ++column)
        data->Column(column).SetShortTitle(QString(QChar(u'A' + column)));
    return data;
}
