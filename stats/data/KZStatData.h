#pragma once

#include "platform/KZObject.h"
#include "stats/data/KZOptionStat2.h"
#include "stats/data/KZStatColumn.h"

#include <array>

class KZArchive;

// A statistics graph's data: the columns A to Z (indices 0 to 25), the row-number column
// (index 26) and the graph options, owned by value. About 2 MB: holders keep it on the heap.
class KZStatData : public KZObject
{
    KZ_DECLARE_SERIAL(KZStatData)

public:
    // Every column empty but the row-number column, which holds 1 to 500.
    KZStatData();
    KZStatData(const KZStatData &) = delete;
    KZStatData &operator=(const KZStatData &) = delete;

    void CopyFrom(const KZStatData &other);
    // The options record, then the 27 column records in index order.
    void Serialize(KZArchive &ar) override;

    KZStatColumn &Column(int index) { return m_columns[index]; }
    const KZStatColumn &Column(int index) const { return m_columns[index]; }
    KZOptionStat2 &Options() { return m_options; }
    const KZOptionStat2 &Options() const { return m_options; }

private:
    std::array<KZStatColumn, kzStatColumnCount> m_columns;
    KZOptionStat2 m_options;
};
