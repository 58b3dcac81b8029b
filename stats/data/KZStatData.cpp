/*
 * Fills, copies and streams a statistics graph's columns and options; the row-number column goes
 * through the same loops as the lettered ones.
 */
#include "stats/data/KZStatData.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZStatData, KZObject, 0)

KZStatData::KZStatData()
{
    KZStatColumn &rows = m_columns[kzRowNumberColumn];
    // Frequency 1 makes each row number count once in the statistics.
    for (int row = 0; row < kzStatRows; ++row)
        rows.SetCell(row, row + 1, 1);
    rows.SetTitle(QStringLiteral("Row Number"));
    rows.SetShortTitle(QStringLiteral("Row"));
}

void KZStatData::CopyFrom(const KZStatData &other)
{
    for (int i = 0; i < kzStatColumnCount; ++i)
        m_columns[i].CopyFrom(other.m_columns[i]);
    m_options.CopyFrom(other.m_options);
}

void KZStatData::Serialize(KZArchive &ar)
{
    m_options.Serialize(ar);
    for (KZStatColumn &column : m_columns)
        column.Serialize(ar);
}
