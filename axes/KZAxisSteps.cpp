/*
 * Supplies fixed step tables for choosing an axis step, and the labelled powers of a log axis.
 * Each table function builds its table once, in a local static, and returns that same constant
 * object on later calls. All go through MakeTable, which lines up texts and thresholds so that
 * MajorIndex can turn a target step into a text index.
 */
#include "axes/KZAxisSteps.h"

#include <cmath>
#include <numbers>

namespace {

// Texts in order with their values; thresholds follow from the values.
KZStepTable MakeTable(std::vector<QString> texts, const std::vector<double> &values)
{
    KZStepTable table;
    table.texts = std::move(texts);
    // The first value is skipped, which shifts threshold i to text i + 1.
    for (size_t i = 1; i < values.size(); ++i)
        table.thresholds.push_back(values[i]);
    table.thresholds.push_back(kClosingThreshold);
    table.texts.push_back(QString::fromLatin1(kClosingText));
    return table;
}

QString DecimalText(int mantissa, int exponent)
{
    const QString digit = QString::number(mantissa);
    // For example, 5 with exponent -3 gives 0.005, and 2 with exponent 3 gives 2000.
    if (exponent < 0)
        return QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digit;
    return digit + QString(exponent, QLatin1Char('0'));
}

} // namespace

// The result is at least 2, so two smaller texts precede it. With DegreeSteps, 20 gives index 2
// (30) and 50 gives 4 (60); a target equal to a later step moves on to the next. Targets from 1e19
// up get the closing text.
int KZStepTable::MajorIndex(double target) const
{
    if (target < thresholds[1])
        return 2;
    for (size_t j = 3; j < texts.size(); ++j)
        if (thresholds[j - 1] > target)
            return int(j);
    return int(texts.size()) - 1;
}

const KZStepTable &DecimalSteps()
{
    static const KZStepTable table = [] {
        std::vector<QString> texts;
        std::vector<double> values;
        for (int exponent = -10; exponent <= 10; ++exponent)
            for (int mantissa : {1, 2, 5}) {
                if (exponent == 10 && mantissa > 1)
                    break;
                texts.push_back(DecimalText(mantissa, exponent));
                values.push_back(mantissa * std::pow(10.0, exponent));
            }
        return MakeTable(std::move(texts), values);
    }();
    return table;
}

const KZStepTable &DegreeSteps()
{
    static const KZStepTable table = [] {
        std::vector<QString> texts;
        std::vector<double> values;
        for (int degrees : {10, 15, 30, 45, 60, 90, 180, 360, 720}) {
            texts.push_back(QString::number(degrees));
            values.push_back(degrees);
        }
        return MakeTable(std::move(texts), values);
    }();
    return table;
}

const KZStepTable &PiSteps()
{
    constexpr double pi = std::numbers::pi;
    static const KZStepTable table =
        MakeTable({QStringLiteral("pi/18"), QStringLiteral("pi/12"), QStringLiteral("pi/6"),
                   QStringLiteral("pi/4"), QStringLiteral("pi/3"), QStringLiteral("pi/2"),
                   QStringLiteral("pi"), QStringLiteral("2pi"), QStringLiteral("4pi")},
                  {pi / 18, pi / 12, pi / 6, pi / 4, pi / 3, pi / 2, pi, 2 * pi, 4 * pi});
    return table;
}

const char *const kLogPowerTexts[kLogPowerCount] = {
    "0.001", "0.01", "0.1", "1", "10", "100", "1000", "10000", "100000", "1000000", "10000000"};
// The extra last entry lets a decade loop read the power after 1e7.
const double kLogPowerValues[kLogPowerCount + 1] = {0.001, 0.01, 0.1, 1.0, 10.0, 100.0,
                                                    1e3,   1e4,  1e5, 1e6, 1e7,  1e19};
