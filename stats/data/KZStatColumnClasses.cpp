/*
 * Groups a column's values into classes and derives statistics from data that is already grouped.
 * The grouping methods recalculate first for the minimum, maximum and range, then lay classes out
 * in the value table and count the cells into them by binary search, which needs the lower
 * boundaries in ascending order. The grouped pass instead reads classes from the sorted table and
 * builds two temporary columns, one with each class at its midpoint for the moments and mode, one
 * with points spread across the classes for the median, quartiles and percentiles. These methods
 * overwrite shared work tables, so they clear m_calculated.
 */
#include "stats/data/KZStatColumn.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The class widths that groupings choose from, ascending; the last entry closes the table.
constexpr double kClassWidths[] = {
    0.0001, 0.0002, 0.0005, 0.001,  0.002,  0.005,  0.01,    0.02,    0.05,    0.1,      0.2,  0.5,
    1,      2,      5,      10,     20,     50,     100,     200,     500,     1000,     2000, 5000,
    10000,  20000,  50000,  100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000, 9e99};

// A width needed above 10,000,000 gets the closing entry 9e99, as does NaN, which compares false
// with every entry. Between entries the next one up is taken: 3 gives 5.
double FirstWidthNotBelow(double c)
{
    for (double w : kClassWidths) {
        if (w >= c)
            return w;
    }
    return kClassWidths[std::size(kClassWidths) - 1];
}

bool IsFreeClass(const KZStatSortedEntry &entry)
{
    // The second test is needed because the free mark 9e99 is itself finite and would pass as a
    // number.
    return !IsStatNumber(entry.value) || entry.value == kzSortedFree;
}

} // namespace

double ChooseClassWidth(double low, double high, int count)
{
    const double c = (high - low) / count;
    // Written as a negation so that NaN, as from 0 / 0, also gives 0. For 0 to 47 in 10 classes c
    // is 4.7 and the width 5.
    if (!(c > 0))
        return 0;
    return FirstWidthNotBelow(c);
}

bool KZStatColumn::GroupIntoClasses(int groups)
{
    Recalculate();
    const KZStatResults &r = m_results;
    // One class fewer is used for the division because the classes start half a width below a
    // multiple of the width. Values from 12 to 47 in 8 groups give 35 / 7 = 5 and a start of 10 -
    // 2.5 = 7.5, hence lower boundaries 7.5, 12.5, ... 42.5: 8 classes.
    const double c = (r.Range == 0 || groups < 2) ? 1 : r.Range / (groups - 1);
    const double w = c <= 0.0001 ? 0.0001 : FirstWidthNotBelow(c);
    ClearValueTable();
    if (groups <= 0)
        return false;
    double start = std::floor(r.Minimum / w) * w - w / 2;
    // Keeps the boundaries of positive data from going negative: minimum 3 and width 5 would start
    // at -2.5 and start at 0 instead.
    if (start < 0 && r.Minimum > 0)
        start = 0;
    return FindClasses(start, w, r.Maximum, true);
}

bool KZStatColumn::GroupIntoClassesOfWidth(double width)
{
    Recalculate();
    ClearValueTable();
    if (!std::isfinite(width) || width <= 0)
        return false;
    // The maximum is exclusive here: with width 5 and values from 12 to 47.5 no class starts at
    // 47.5, and that value is counted in the last class, 42.5 to 47.5.
    const double start = width * std::floor(m_results.Minimum / width) - width / 2;
    return FindClasses(start, width, m_results.Maximum, false);
}

// Classes from start in steps of width while their lower boundary is below the maximum (or
// reaches it, when inclusive), then the counts. A grouping that needs more classes than the
// table holds makes none: values past the last class would have no class.
bool KZStatColumn::FindClasses(double start, double width, double maximum, bool inclusive)
{
    int count = 0;
    for (double lower = start; inclusive ? lower <= maximum : lower < maximum; lower += width) {
        // Tested before the write, so the table is never overrun. It also ends the loop when the
        // width is too small beside the lower boundary for the addition to change it.
        if (count == kzStatRows) {
            ClearValueTable();
            return false;
        }
        m_valueTable[count++] =
            KZStatCell{lower, 0, FormatNumber(m_displayFormat, lower + width, 8)};
    }
    CountIntoFoundClasses();
    return true;
}

void KZStatColumn::CountIntoFoundClasses()
{
    const auto classesEnd =
        std::find_if(m_valueTable.begin(), m_valueTable.end(),
                     [](const KZStatCell &entry) { return !IsStatNumber(entry.value); });
    // The search below starts at the second entry and so needs at least one class.
    if (classesEnd == m_valueTable.begin())
        return;
    for (const KZStatCell &cell : m_cells) {
        const int32_t f = StatWeight(cell);
        if (f == 0)
            continue;
        // The class with the greatest lower boundary not above the value; the first class
        // takes what lies below it.
        auto at =
            std::upper_bound(m_valueTable.begin() + 1, classesEnd, cell.value,
                             [](double x, const KZStatCell &entry) { return x < entry.value; });
        // Because the search skips the first entry, at - 1 is always a class. With lower
        // boundaries 7.5, 12.5 and 17.5, the value 12.5 goes to the second class and 5 to the
        // first.
        KZStatCell &target = *(at - 1);
        target.frequency = AddStatFrequencies(target.frequency, f);
    }
}

void KZStatColumn::CountIntoClasses(const KZStatSortedTable &classes)
{
    Recalculate();
    // Cleared after Recalculate, since the loop below replaces the value table that belongs to
    // that calculation.
    m_calculated = false;
    int other = -1;
    for (int i = 0; i < kzStatRows; ++i) {
        m_valueTable[i] = KZStatCell{classes[i].value, 0, classes[i].text};
        if (other < 0 && IsFreeClass(classes[i]))
            other = i;
    }
    const int classCount = other < 0 ? kzStatRows : other;
    if (other >= 0) {
        m_valueTable[other].value = kEmptyValue;
        m_valueTable[other].text = QStringLiteral("Other");
    }
    for (const KZStatCell &cell : m_cells) {
        const int32_t f = StatWeight(cell);
        if (f == 0)
            continue;
        int target = other;
        if (classCount > 0 && cell.value >= classes[0].value) {
            const auto at = std::upper_bound(
                classes.begin() + 1, classes.begin() + classCount, cell.value,
                [](double x, const KZStatSortedEntry &entry) { return x < entry.value; });
            const int index = int(at - classes.begin()) - 1;
            // A class includes its lower but not its upper boundary. With classes 0 to 10 and 15
            // to 20, the value 0 is counted in the first, while 10, 12 and 20 stay with "Other".
            if (ParseNumber(m_parseFormat, classes[index].text) > cell.value)
                target = index;
        }
        // With every entry a class there is no room for "Other": such values count nowhere.
        if (target >= 0)
            m_valueTable[target].frequency = AddStatFrequencies(m_valueTable[target].frequency, f);
    }
    if (other >= 0 && m_valueTable[other].frequency == 0)
        m_valueTable[other].text.clear();
}

// The upper boundary of sorted class index: its text, else the next class's lower boundary,
// else (the last class) its lower boundary plus the first class's width.
double KZStatColumn::GroupUpperBoundary(int index, int classCount, double firstWidth) const
{
    const double read = ParseNumber(m_parseFormat, m_sorted[index].text);
    if (read != kEmptyValue)
        return read;
    if (index + 1 < classCount)
        return m_sorted[index + 1].value;
    return m_sorted[index].value + firstWidth;
}

void KZStatColumn::ComputeGroupedStatistics()
{
    m_calculated = false;
    KZStatResults &r = m_results;
    r.NoPositiveFrequency = true;
    r.GroupsHaveGap = r.GroupsOverlap = r.GroupsUnequalWidth = false;
    r.Minimum = 0;
    SortValues();
    int classCount = 0;
    while (classCount < kzStatRows && IsStatNumber(m_sorted[classCount].value)) {
        if (m_sorted[classCount].frequency >= 1)
            r.NoPositiveFrequency = false;
        ++classCount;
    }

    // A lone class without an upper boundary has width 0.
    double firstWidth = 0;
    if (classCount > 0 &&
        (classCount > 1 || ParseNumber(m_parseFormat, m_sorted[0].text) != kEmptyValue))
        firstWidth = GroupUpperBoundary(0, classCount, 0) - m_sorted[0].value;
    // The upper boundaries are all taken before any midpoint is stored, because a class without
    // its own text reads the next class's lower boundary from the sorted table.
    std::vector<double> uppers(classCount);
    for (int j = 0; j < classCount; ++j)
        uppers[j] = GroupUpperBoundary(j, classCount, firstWidth);

    const bool midpoints = !r.NoPositiveFrequency && classCount > 0;
    if (midpoints) {
        r.Minimum = m_sorted[0].value;
        for (int j = 1; j < classCount; ++j) {
            const double lower = m_sorted[j].value, previousUpper = uppers[j - 1];
            // Boundaries written in decimals differ from their sums in the last bits.
            const double tolerance = 1e-9 * std::max({1.0, std::fabs(lower), std::fabs(uppers[j])});
            // Each class is compared with its predecessor, and its width with the first class's: 0
            // to 10 followed by 12 to 20 sets both the gap and the unequal width flag.
            if (lower > previousUpper + tolerance)
                r.GroupsHaveGap = true;
            if (lower < previousUpper - tolerance)
                r.GroupsOverlap = true;
            if (std::fabs(uppers[j] - lower - firstWidth) > tolerance)
                r.GroupsUnequalWidth = true;
        }
        for (int j = 0; j < classCount; ++j) {
            m_sorted[j].value = (m_sorted[j].value + uppers[j]) / 2;
            m_sorted[j].text = FormatNumber(m_displayFormat, uppers[j], 8);
        }
    }
    // Without a counted class the range is a nominal 0 to 10. Otherwise it runs from the first
    // lower to the last upper boundary.
    r.Maximum = midpoints ? uppers[classCount - 1] : 10;
    r.Range = r.Maximum - r.Minimum;

    // Every observation of a class at its midpoint.
    const auto atMidpoints = std::make_unique<KZStatColumn>();
    for (int i = 0; i < kzStatRows; ++i)
        atMidpoints->m_cells[i] = KZStatCell{m_sorted[i].value, m_sorted[i].frequency, QString()};
    atMidpoints->Revise();
    // A new column has the kind data, so this takes the ungrouped pass and does not come back
    // here.
    atMidpoints->Recalculate();
    const KZStatResults &m = atMidpoints->m_results;
    // Minimum, maximum and range are not taken over: they come from the class boundaries, and
    // midpoints would narrow them.
    r.GeometricMean = m.GeometricMean;
    r.ModeCount = m.ModeCount;
    r.Mode1 = m.Mode1;
    r.Mode2 = m.Mode2;
    r.Mean = m.Mean;
    r.PositiveCount = m.PositiveCount;
    r.SampleSD = m.SampleSD;
    r.NonEmptyCount = m.NonEmptyCount;
    r.PopulationSD = m.PopulationSD;
    r.PopulationVariance = m.PopulationVariance;
    r.MeanAbsoluteDeviation = m.MeanAbsoluteDeviation;
    r.SumFX = m.SumFX;
    r.SumFX2 = m.SumFX2;
    r.TotalFrequency = m.TotalFrequency;

    // Sorting again from the cells replaces the midpoints with the lower boundaries, which
    // SpreadClassPoints needs.
    SortValues();

    // The observations spread evenly across each class.
    const auto spread = std::make_unique<KZStatColumn>();
    SpreadClassPoints(*spread, firstWidth, classCount);
    spread->Recalculate();
    // Recalculate leaves the percentiles out, so they need a call of their own before they are
    // copied.
    spread->ComputePercentiles();
    const KZStatResults &s = spread->m_results;
    r.LowerThirdMedian = s.LowerThirdMedian;
    r.UpperThirdMedian = s.UpperThirdMedian;
    r.Percentiles = s.Percentiles;
    r.StanineBounds = s.StanineBounds;
    r.Median = s.Median;
    r.IQR = s.IQR;
    r.Q1 = s.Q1;
    r.Q3 = s.Q3;
}

// Points of weight step across each class; the step is the smallest with which every class's
// points fit into the column.
void KZStatColumn::SpreadClassPoints(KZStatColumn &points, double firstWidth, int classCount) const
{
    // Divides rounding up: frequency 7 at step 3 needs 3 points, weighing 3, 3 and 1. Frequency 0
    // needs none.
    auto pointsNeeded = [&](int64_t step) {
        int64_t total = 0;
        for (int j = 0; j < classCount; ++j)
            total += (int64_t(m_sorted[j].frequency) + step - 1) / step;
        return total;
    };
    int64_t low = 1, high = 1;
    for (int j = 0; j < classCount; ++j)
        high = std::max<int64_t>(high, m_sorted[j].frequency);
    // Halving works because a larger step never needs more points. The greatest frequency as step
    // gives at most one point per class, which fits, so an answer exists. Frequencies 600 and 400
    // need 1000 points at step 1 and exactly 500 at step 2.
    while (low < high) {
        const int64_t mid = low + (high - low) / 2;
        if (pointsNeeded(mid) <= kzStatRows)
            high = mid;
        else
            low = mid + 1;
    }
    const int64_t step = low;

    int row = 0;
    for (int j = 0; j < classCount; ++j) {
        const int64_t f = m_sorted[j].frequency;
        const double lo = m_sorted[j].value;
        const double hi = GroupUpperBoundary(j, classCount, firstWidth);
        for (int64_t c = 0; c < f && row < kzStatRows; c += step) {
            // The half keeps points off the boundaries: a class from 10 to 20 with frequency 4 at
            // step 1 gives 11.25, 13.75, 16.25 and 18.75.
            const double x = lo + (hi - lo) * (double(c) + 0.5) / double(f);
            // The last point of a class takes just the remainder, so the weights add up to the
            // class's frequency.
            points.m_cells[row++] = KZStatCell{x, int32_t(std::min(step, f - c)), QString()};
        }
    }
    points.Revise();
}
