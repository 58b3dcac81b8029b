#include "model/KZIdMap.h"

void KZIdMap::Add(int oldId, int newId)
{
    m_newIds.emplace(oldId, newId);
    ++m_count;
}

std::optional<int> KZIdMap::Find(int oldId) const
{
    const auto found = m_newIds.find(oldId);
    if (found == m_newIds.end())
        return std::nullopt;
    return found->second;
}

void KZIdMap::Clear()
{
    m_newIds.clear();
    m_count = 0;
}
