/*
 * Turns a column's cells into moments, quartiles, percentiles and mode, all left in m_results. The
 * steps build on each other: sorting consults the positive count that the moments leave, and the
 * quartiles and percentiles read the sorted entries by position through the running totals in
 * m_cumulative. The value table merges equal values and gives the mode. While m_calculated is set
 * and the conventions noted with it still hold, Recalculate returns at once for an ordinary
 * column; a grouped column goes to a calculation of its own.
 */
#include "stats/data/KZStatColumn.h"

#include "stats/data/KZStatCompatibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// Percentiles that bound the nine stanines: band i runs from entry i - 1 to entry i, so band 5
// spans percentiles 40 to 60.
constexpr std::array<int, 10> kStaninePercentiles = {0, 4, 11, 23, 40, 60, 77, 89, 96, 100};

// Sort key of an entry: cells without a number go after every number.
double SortKey(const KZStatSortedEntry &entry)
{
    return IsStatNumber(entry.value) ? entry.value : std::numeric_limits<double>::infinity();
}

} // namespace

bool KZStatColumn::IsCalculated() const
{
    // The flag alone is not enough: a convention changed in the global record makes stored
    // quartiles and percentiles stale without touching this column.
    const KZStatCompatibility &conventions = KZStatCompatibility::Global();
    return m_calculated && m_calculatedQuartile == conventions.CalcQuartile &&
           m_calculatedPercentile == conventions.CalcPercentile;
}

// Every paint recalculates its series; sorting 500 cells each time was a good part of it.
void KZStatColumn::Recalculate()
{
    if (m_columnType == kzColumnGroup) {
        ComputeGroupedStatistics();
        return;
    }
    if (IsCalculated()) {
        m_valueTableBuilt = true;
        return;
    }
    ComputeMoments();
    ComputeQuartiles();
    ComputeMode();
    // Noted last: while m_calculated is still false, the BuildValueTable call inside ComputeMode
    // does its full work instead of returning the old table.
    const KZStatCompatibility &conventions = KZStatCompatibility::Global();
    m_calculatedQuartile = conventions.CalcQuartile;
    m_calculatedPercentile = conventions.CalcPercentile;
    m_calculated = true;
}

double KZStatColumn::GetMean()
{
    // One run fills all the results, so a GetPopulationSD that follows finds the flag down and
    // calculates nothing.
    if (m_outOfDate) {
        Recalculate();
        m_outOfDate = false;
    }
    return m_results.Mean;
}

double KZStatColumn::GetPopulationSD()
{
    if (m_outOfDate) {
        Recalculate();
        m_outOfDate = false;
    }
    return m_results.PopulationSD;
}

void KZStatColumn::ComputeMoments()
{
    KZStatResults &r = m_results;
    r.SumFX = r.SumFX2 = 0;
    r.TotalFrequency = 0;
    r.PositiveCount = r.NonEmptyCount = r.LastRow = 0;
    double logSum = 0;
    bool allPositive = true;
    for (int row = 0; row < kzStatRows; ++row) {
        KZStatCell &cell = m_cells[row];
        if (!IsStatNumber(cell.value)) {
            // A label takes part in nothing, whatever frequency it was given.
            cell.frequency = 0;
            continue;
        }
        // NonEmptyCount and LastRow take in numbers of frequency 0; PositiveCount and the sums do
        // not. LastRow counts from 1, so 0 means no number at all.
        ++r.NonEmptyCount;
        r.LastRow = row + 1;
        const int32_t f = StatWeight(cell);
        if (f == 0)
            continue;
        const double x = cell.value;
        r.SumFX += f * x;
        r.SumFX2 += f * x * x;
        r.TotalFrequency += f;
        ++r.PositiveCount;
        // The geometric mean is the exponential of the weighted mean logarithm: 2 and 8 give
        // exp((ln 2 + ln 8) / 2) = 4. A counted value of 0 or less has no logarithm and turns the
        // result to 0.
        if (x > 0)
            logSum += f * std::log(x);
        else
            allPositive = false;
    }

    const int64_t n = r.TotalFrequency;
    if (n < 1) {
        r.Mean = r.PopulationVariance = r.PopulationSD = r.SampleSD = 0;
        r.GeometricMean = r.MeanAbsoluteDeviation = 0;
        return;
    }
    // Deviations from the mean rather than SumFX2 / n - mean^2, which goes below 0 for equal
    // values and keeps no digits for values near 1e9.
    double mean = r.SumFX / double(n);
    // With an exact mean the weighted deviations would add up to 0, so what they do add up to,
    // divided by n, corrects its rounding error.
    double drift = 0;
    for (const KZStatCell &cell : m_cells)
        drift += StatWeight(cell) * (cell.value - mean);
    mean += drift / double(n);
    double squares = 0, absolute = 0;
    for (const KZStatCell &cell : m_cells) {
        const int32_t f = StatWeight(cell);
        if (f == 0)
            continue;
        const double d = cell.value - mean;
        squares += f * d * d;
        absolute += f * std::fabs(d);
    }
    r.Mean = mean;
    r.PopulationVariance = squares / double(n);
    r.PopulationSD = std::sqrt(r.PopulationVariance);
    // For the scores 1 and 3 the squares add up to 2, so the population SD is 1 and this one about
    // 1.41. A single score would divide by 0.
    r.SampleSD = n > 1 ? std::sqrt(squares / double(n - 1)) : 0;
    r.MeanAbsoluteDeviation = absolute / double(n);
    r.GeometricMean = allPositive ? std::exp(logSum / double(n)) : 0;
}

void KZStatColumn::SortValues()
{
    bool anyText = false;
    for (int row = 0; row < kzStatRows; ++row) {
        const KZStatCell &cell = m_cells[row];
        m_sorted[row] = KZStatSortedEntry{cell.value, StatWeight(cell), cell.text, row};
        anyText = anyText || !cell.text.isEmpty();
    }
    if (m_columnType == kzColumnGroup || (m_results.PositiveCount >= 1 && !anyText))
        SortByValue();
    else if (m_results.PositiveCount >= 1)
        SortByInsertion();

    // Frequencies 2, 0, 3 give the totals 2, 2, 5; the last one is the number of scores.
    int64_t running = 0;
    for (int i = 0; i < kzStatRows; ++i) {
        running += m_sorted[i].frequency;
        m_cumulative[i] = running;
    }
}

// Keys with their rows sorted apart from the entries, whose texts are costly to move; the row
// breaks ties, which keeps equal values in row order. No key is NaN.
void KZStatColumn::SortByValue()
{
    std::array<std::pair<double, int>, kzStatRows> keys;
    for (int i = 0; i < kzStatRows; ++i)
        keys[i] = {SortKey(m_sorted[i]), i};
    std::sort(keys.begin(), keys.end());
    KZStatSortedTable sorted;
    for (int i = 0; i < kzStatRows; ++i)
        sorted[i] = std::move(m_sorted[keys[i].second]);
    m_sorted = std::move(sorted);
}

// Labels order by the numbers read from their texts, which is no strict ordering of the
// entries; the insertion order of the design decides ties and is kept exactly.
void KZStatColumn::SortByInsertion()
{
    const KZNumberFormat textFormat;
    std::array<double, kzStatRows> textNumber;
    for (int i = 0; i < kzStatRows; ++i)
        textNumber[i] = ParseNumber(textFormat, m_sorted[i].text);
    std::array<int, kzStatRows> order;
    std::iota(order.begin(), order.end(), 0);
    auto precedes = [&](int e, int k) {
        return SortKey(m_sorted[e]) < SortKey(m_sorted[k]) ||
               (!m_sorted[e].text.isEmpty() && textNumber[e] < textNumber[k]);
    };
    // Grows a sorted tail from the last row backwards. A key moves down past the entries that
    // precede it and stops at the first that does not, so an equal entry from a later row stays
    // behind it. std::sort has undefined behaviour with such an ordering.
    for (int i = kzStatRows - 2; i >= 0; --i) {
        const int key = order[i];
        int j = i + 1;
        for (; j < kzStatRows && precedes(order[j], key); ++j)
            order[j - 1] = order[j];
        order[j - 1] = key;
    }
    KZStatSortedTable sorted;
    for (int i = 0; i < kzStatRows; ++i)
        sorted[i] = std::move(m_sorted[order[i]]);
    m_sorted = std::move(sorted);
}

// Treats the column as its scores written out in order, with k counting from 0. For the totals 2,
// 2, 5, position 2 finds the first total above 2, the third entry, and so steps over the one of
// frequency 0. A position outside the scores gives kEmptyValue.
double KZStatColumn::ValueAtPosition(int64_t k) const
{
    if (k < 0 || k >= m_cumulative.back())
        return kEmptyValue;
    const auto at = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), k);
    return m_sorted[at - m_cumulative.begin()].value;
}

void KZStatColumn::ComputeQuartiles()
{
    // Quartiles under other conventions are no longer those of the calculation.
    m_calculated = IsCalculated();
    SortValues();
    KZStatResults &r = m_results;
    r.Median = r.Q1 = r.Q3 = r.IQR = 0;
    r.LowerThirdMedian = r.UpperThirdMedian = 0;
    r.Maximum = r.Minimum = r.Range = 0;
    if (r.PositiveCount < 1)
        return;

    // Only counted entries are extremes: a frequency-0 cell takes part in nothing.
    const int64_t n = m_cumulative.back();
    r.Minimum = ValueAtPosition(0);
    r.Maximum = ValueAtPosition(n - 1);
    r.Range = r.Maximum - r.Minimum;
    if (r.PositiveCount == 1) {
        r.Median = r.Q1 = r.Q3 = r.LowerThirdMedian = r.UpperThirdMedian = r.Minimum;
        return;
    }

    auto V = [this](int64_t k) { return ValueAtPosition(k); };
    auto middle = [&](int64_t start, int64_t size) {
        const int64_t g = size / 2;
        return size % 2 == 0 ? (V(start + g - 1) + V(start + g)) / 2 : V(start + g);
    };
    const int convention = KZStatCompatibility::Global().CalcQuartile;
    if (convention == kzQuartileUsePercentiles) {
        ComputePercentiles();
        r.Median = r.Percentiles[50];
        r.Q3 = r.Percentiles[75];
        r.Q1 = r.Percentiles[25];
    } else {
        // For the scores 1 to 7, h is 3. Leaving the median out gives the halves 1-3 and 5-7 with
        // quartiles 2 and 6; taking it into both gives 1-4 and 4-7 with 2.5 and 5.5.
        const int64_t h = n / 2;
        r.Median = middle(0, n);
        int64_t lowerSize = h, upperStart = h;
        if (n % 2 == 1) {
            if (convention == kzQuartileExcludeMedian)
                upperStart = h + 1;
            else
                lowerSize = h + 1;
        }
        r.Q1 = middle(0, lowerSize);
        r.Q3 = middle(upperStart, lowerSize);
    }
    r.IQR = r.Q3 - r.Q1;

    // Seven scores give t = 2, the first two and the last two. Fewer than 3 scores leave both
    // thirds at 0.
    const int64_t t = n / 3;
    if (t > 0) {
        r.LowerThirdMedian = middle(0, t);
        r.UpperThirdMedian = middle(n - t, t);
    }
}

void KZStatColumn::ComputePercentiles()
{
    m_calculated = IsCalculated();
    // Building the table also sorts the entries and renews the totals that the positions below
    // rely on.
    if (!m_valueTableBuilt)
        BuildValueTable(0);
    KZStatResults &r = m_results;
    const int64_t n = m_cumulative.back();
    if (n < 1) {
        r.Percentiles.fill(0);
        r.StanineBounds.fill(0);
        return;
    }
    auto V = [this](int64_t k) { return ValueAtPosition(k); };
    // Positions in whole hundredths, so that no rounding carries an index past n - 1.
    const bool interpolated =
        KZStatCompatibility::Global().CalcPercentile == kzPercentileInterpolated;
    for (int j = 0; j <= 100; ++j) {
        if (interpolated) {
            // With n = 5 and j = 30 this is 120, a fifth of the way from position 1 to position 2.
            // At j = 100 rest is 0, so the position past the last is not read.
            const int64_t hundredths = j * (n - 1);
            const int64_t lo = hundredths / 100, rest = hundredths % 100;
            const double low = V(lo);
            r.Percentiles[j] = rest == 0 ? low : low + (rest / 100.0) * (V(lo + 1) - low);
        } else if (j == 0 || j == 100) {
            // The ends are set apart because the general rule would read position -1 for 0 and
            // position n for 100.
            r.Percentiles[j] = V(j == 0 ? 0 : n - 1);
        } else {
            // With n = 5, j = 40 gives 200 and the mean of positions 1 and 2; j = 30 gives 150 and
            // position 1.
            const int64_t hundredths = n * j;
            const int64_t b = hundredths / 100;
            r.Percentiles[j] = hundredths % 100 == 0 ? (V(b - 1) + V(b)) / 2 : V(b);
        }
    }
    for (size_t i = 0; i < kStaninePercentiles.size(); ++i)
        r.StanineBounds[i] = r.Percentiles[kStaninePercentiles[i]];
}

void KZStatColumn::ComputeMode()
{
    BuildValueTable(0);
    KZStatResults &r = m_results;
    r.ModeCount = 0;
    r.Mode1 = r.Mode2 = 0;
    if (r.TotalFrequency < 1)
        return;
    int32_t highest = m_valueTable[0].frequency;
    int ties = 1;
    double first = m_valueTable[0].value, second = 0;
    for (int i = 1; i < kzStatRows; ++i) {
        const KZStatCell &entry = m_valueTable[i];
        // A higher frequency starts the ties afresh: 3, 3, 5 ends with one mode.
        if (entry.frequency > highest) {
            highest = entry.frequency;
            ties = 1;
            first = entry.value;
            second = 0;
        } else if (entry.frequency == highest) {
            ++ties;
            second = entry.value;
        }
    }
    // There is no mode when no value repeats, or when three or more share the highest frequency.
    if (highest <= 1 || ties > 2)
        return;
    r.ModeCount = ties;
    r.Mode1 = first;
    r.Mode2 = second;
}

int KZStatColumn::BuildValueTable(double tolerance)
{
    if (tolerance == 0 && IsCalculated()) {
        m_valueTableBuilt = true;
        return m_valueTableEntries;
    }
    ComputeMoments();
    SortValues();
    ClearValueTable();
    int m = -1;
    double runStart = 0;
    for (const KZStatSortedEntry &entry : m_sorted) {
        if (entry.frequency == 0)
            continue;
        // Measured from the start of the run, not from its last value, so a run cannot creep: with
        // tolerance 1, the values 1, 1.8 and 2.6 give runs from 1 and 2.6.
        if (m >= 0 && std::fabs(runStart - entry.value) <= tolerance) {
            m_valueTable[m].frequency =
                AddStatFrequencies(m_valueTable[m].frequency, entry.frequency);
            continue;
        }
        ++m;
        m_valueTable[m] = KZStatCell{entry.value, entry.frequency, entry.text};
        runStart = entry.value;
    }
    m_valueTableBuilt = true;
    // m is the last index used; a column with nothing counted still reports one entry.
    m_valueTableEntries = std::max(m, 0) + 1;
    return m_valueTableEntries;
}

void KZStatColumn::BuildCumulativeValueTable(double tolerance)
{
    BuildValueTable(tolerance);
    // The frequencies below become running totals, 2, 3, 1 turning into 2, 5, 6, which ComputeMode
    // cannot use. Dropping the flag makes the next BuildValueTable start over.
    m_calculated = false;
    int32_t running = 0;
    for (KZStatCell &entry : m_valueTable) {
        if (!IsStatNumber(entry.value))
            continue;
        running = AddStatFrequencies(running, entry.frequency);
        entry.frequency = running;
    }
}
