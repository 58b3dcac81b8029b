#pragma once

#include "model/KZEditData.h"
#include "stats/data/KZStatData.h"

#include <cstdint>
#include <memory>

// A statistics graph's attributes: the common ones and a whole data set, options included.
class KZEditDataStat : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataStat)

public:
    static constexpr int16_t kVersion = 1;

    KZEditDataStat();

    // The common attributes except locked; from another statistics record also the data set.
    void CopyFrom(const KZEditData &source) override;
    // After the common part: SHORT version, then the data set's record. A stored version
    // below 1 ends the record and leaves the data set as it is.
    void Serialize(KZArchive &ar) override;

    KZStatData &Data() { return *m_data; }
    const KZStatData &Data() const { return *m_data; }

private:
    // About 2 MB: kept on the heap.
    std::unique_ptr<KZStatData> m_data;
};
