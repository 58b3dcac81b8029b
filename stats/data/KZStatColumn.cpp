/*
 * Keeps the cells of one statistics column, stores and loads them, and can fill them with a
 * generated time series. A write through SetCell takes a new revision and marks the results and
 * the value table stale, so that later calculations start from the present cells. Clear, CopyFrom
 * and Serialize write the cells directly and have to take the revision themselves. Revisions come
 * from one unsynchronised counter shared by the columns, which is why writes must stay on one
 * thread. SplitGroupLabel works on its argument alone.
 */
#include "stats/data/KZStatColumn.h"

#include "platform/KZArchive.h"
#include "stats/data/KZStatRandom.h"
#include "stats/data/KZStatTwoColumnData.h"

#include <algorithm>
#include <utility>
#include <vector>

KZ_IMPLEMENT_SERIAL(KZStatColumn, KZObject, 0)

namespace {

// Ends the cell records of a column record.
constexpr int32_t kEndOfCells = -1;

// The last revision given to any column. Columns are made and written on the GUI thread;
// a paste writes thousands of cells, each taking a revision.
uint64_t s_lastRevision = 0;

} // namespace

KZStatColumn::KZStatColumn()
{
    m_parseFormat.emptyOnError = true;
    Clear();
    ClearValueTable();
}

void KZStatColumn::Revise()
{
    // Incremented before it is assigned, so the first revision is 1 and the initial 0 is never
    // handed out.
    m_revision = ++s_lastRevision;
}

void KZStatColumn::Clear()
{
    m_cells.fill(KZStatCell());
    Revise();
    for (KZStatSortedEntry &entry : m_sorted) {
        entry.value = kzSortedFree;
        entry.frequency = 0;
    }
    m_cumulative.fill(0);
    m_columnType = kzColumnData;
    const KZStatResults old = m_results;
    m_results = KZStatResults();
    // The percentiles, stanines, mode, last row and flags belong to the next calculation.
    m_results.Percentiles = old.Percentiles;
    m_results.StanineBounds = old.StanineBounds;
    m_results.ModeCount = old.ModeCount;
    m_results.Mode1 = old.Mode1;
    m_results.Mode2 = old.Mode2;
    m_results.LastRow = old.LastRow;
    m_results.NoPositiveFrequency = old.NoPositiveFrequency;
    m_results.GroupsHaveGap = old.GroupsHaveGap;
    m_results.GroupsOverlap = old.GroupsOverlap;
    m_results.GroupsUnequalWidth = old.GroupsUnequalWidth;
    m_calculated = false;
    SetChanged();
}

void KZStatColumn::SetChanged()
{
    m_outOfDate = true;
    m_valueTableBuilt = false;
}

void KZStatColumn::ClearValueTable()
{
    m_valueTable.fill(KZStatCell());
    m_calculated = false;
}

void KZStatColumn::CopyFrom(const KZStatColumn &other)
{
    m_title = other.m_title;
    m_formula = other.m_formula;
    m_columnType = other.m_columnType;
    m_columnNumber = other.m_columnNumber;
    m_shortTitle = other.m_shortTitle;
    m_cells = other.m_cells;
    Revise();
    m_calculated = false;
    SetChanged();
}

void KZStatColumn::SetCell(int row, KZStatCell cell)
{
    m_cells[row] = std::move(cell);
    Revise();
    m_calculated = false;
    SetChanged();
}

void KZStatColumn::SetCell(int row, double value, int32_t frequency, const QString &text)
{
    SetCell(row, KZStatCell{value, frequency, text});
}

void KZStatColumn::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_title << m_formula << int32_t(m_columnType) << int32_t(m_columnNumber)
           << m_shortTitle;
        for (int row = 0; row < kzStatRows; ++row) {
            const KZStatCell &cell = m_cells[row];
            if (cell.frequency != 0 || !cell.text.isEmpty())
                ar << int32_t(row) << cell.value << cell.frequency << cell.text;
        }
        ar << kEndOfCells;
        return;
    }
    // Records name just the rows that were written, so the cells must be emptied first: a row
    // without a record keeps the empty cell Clear put there.
    Clear();
    int32_t type = 0, number = 0;
    ar >> m_title >> m_formula >> type >> number >> m_shortTitle;
    m_columnType = type;
    m_columnNumber = number;
    for (;;) {
        int32_t row = 0;
        ar >> row;
        if (row == kEndOfCells)
            break;
        // Checked before the row serves as an index. The end mark -1 has already left the loop, so
        // what is refused here is any other negative row or one from 500 up.
        if (row < 0 || row >= kzStatRows)
            throw KZArchiveException(
                KZArchiveException::Generic,
                QStringLiteral("statistics cell row %1 outside 0-499").arg(row));
        KZStatCell &cell = m_cells[row];
        ar >> cell.value >> cell.frequency >> cell.text;
        if (!std::isfinite(cell.value))
            cell.value = kEmptyValue;
    }
    Revise();
}

void KZStatColumn::GenerateTimeSeries(int period, double a, double b, double c, int kind,
                                      double noise, double volatility, int n)
{
    // The offsets are indexed by t % period, so a period of 0 would divide by zero below.
    if (period < 1 || period > kzStatRows)
        return;
    n = std::clamp(n, 0, kzStatRows);
    KZStatRandom &random = KZStatRandom::Global();
    std::vector<double> trend(static_cast<size_t>(n));
    // If the model gives no number at all, the range comes out negative, but then the second loop
    // writes empty cells only and never uses it.
    double largest = -1e14, smallest = 1e15;
    for (int t = 0; t < n; ++t) {
        trend[size_t(t)] = RegressionModelAt(kind, a, b, c, t);
        if (trend[size_t(t)] == kEmptyValue)
            continue;
        largest = std::max(largest, trend[size_t(t)]);
        smallest = std::min(smallest, trend[size_t(t)]);
    }
    const double range = largest - smallest;
    const double m = GeneratedRoundingFactor(range);
    std::vector<double> offsets(size_t(period), 0.0);
    double sum = 0;
    for (int s = 0; s + 1 < period; ++s) {
        offsets[size_t(s)] = (2 * random.Uniform() - 1) * range * 2 * volatility;
        sum += offsets[size_t(s)];
    }
    // The last offset balances the drawn ones: 3, -1 and 2 drawn for period 4 give -4. With period
    // 1 nothing is drawn and the single offset is 0.
    offsets[size_t(period - 1)] = -sum;
    // The floor of 0.4 applies to the noise alone; the cycle uses the volatility as given, so 0
    // removes the cycle but not the noise. A constant trend has range 0 and gets neither.
    const double v = std::max(volatility, 0.4);
    for (int t = 0; t < n; ++t) {
        if (trend[size_t(t)] == kEmptyValue) {
            SetCell(t, kEmptyValue, 0);
            continue;
        }
        const double value = range * (2 * random.Uniform() - 1) * v * noise +
                             offsets[size_t(t % period)] + trend[size_t(t)];
        // Rounds to steps of 1/m, halves upward: with m = 100, 1.237 becomes 124 / 100 = 1.24.
        SetCell(t, std::floor(value * m + 0.5) / m, 1);
    }
}

KZGroupLabelParts SplitGroupLabel(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Searching from index 1 keeps a leading minus sign with the lower part, and the first dash
    // found splits: "10--5" gives "10" and "-5". The parts themselves are not trimmed, so "5 - 9"
    // gives "5 " and " 9".
    const qsizetype dash = trimmed.size() > 1 ? trimmed.indexOf(QLatin1Char('-'), 1) : -1;
    if (dash < 0)
        return {trimmed, QString()};
    return {trimmed.left(dash), trimmed.mid(dash + 1)};
}
