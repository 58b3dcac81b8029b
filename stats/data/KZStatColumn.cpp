#include "stats/data/KZStatColumn.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZStatColumn, KZObject, 0)

namespace {

// Ends the cell records of a column record.
constexpr int32_t kEndOfCells = -1;

} // namespace

KZStatColumn::KZStatColumn()
{
    m_parseFormat.emptyOnError = true;
    Clear();
    ClearValueTable();
}

void KZStatColumn::Clear()
{
    m_cells.fill(KZStatCell());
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
}

void KZStatColumn::CopyFrom(const KZStatColumn &other)
{
    m_title = other.m_title;
    m_formula = other.m_formula;
    m_columnType = other.m_columnType;
    m_columnNumber = other.m_columnNumber;
    m_shortTitle = other.m_shortTitle;
    m_cells = other.m_cells;
    SetChanged();
}

void KZStatColumn::SetCell(int row, const KZStatCell &cell)
{
    m_cells[row] = cell;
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
        if (row < 0 || row >= kzStatRows)
            throw KZArchiveException(
                KZArchiveException::Generic,
                QStringLiteral("statistics cell row %1 outside 0-499").arg(row));
        KZStatCell &cell = m_cells[row];
        ar >> cell.value >> cell.frequency >> cell.text;
        if (!std::isfinite(cell.value))
            cell.value = kEmptyValue;
    }
}
