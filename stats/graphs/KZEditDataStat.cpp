/*
 * Keeps a statistics data set beside the common attributes; copying and storing both handle the
 * base part first, and the stored order must stay so for files to remain readable.
 */
#include "stats/graphs/KZEditDataStat.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataStat, KZEditData, 1)

KZEditDataStat::KZEditDataStat() : m_data(std::make_unique<KZStatData>()) {}

void KZEditDataStat::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *stat = dynamic_cast<const KZEditDataStat *>(&source))
        m_data->CopyFrom(*stat->m_data);
}

void KZEditDataStat::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const auto version = static_cast<int16_t>(SerializeVersion(ar, uint16_t(kVersion)));
    if (version < 1)
        return;
    m_data->Serialize(ar);
}
