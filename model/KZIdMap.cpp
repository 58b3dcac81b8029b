/*
 * Old ids lead to new ones through a hash: after adding 5→9 and 5→12, Find(5) gives 9.
 */
#include "model/KZIdMap.h"

void KZIdMap::Add(int oldId, int newId)
{
    if (!m_newIds.contains(oldId))
        m_newIds.emplace(oldId, newId);
    ++m_count;
}

std::optional<int> KZIdMap::Find(int oldId) const
{
    const auto found = m_newIds.constFind(oldId);
    if (found == m_newIds.cend())
        return std::nullopt;
    return *found;
}

void KZIdMap::Clear()
{
    m_newIds.clear();
    m_count = 0;
}
