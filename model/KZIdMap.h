#pragma once

#include <QHash>

#include <optional>

// Pairs of (old id, new id) recorded while figures read from an archive or copied are
// registered again, so that their links can be rewritten to the new ids. It holds as many
// pairs as a drawing has figures.
class KZIdMap
{
public:
    // A second pair for an old id already held does not replace the first.
    void Add(int oldId, int newId);
    // The new id paired with oldId, or nothing when the map does not hold it.
    std::optional<int> Find(int oldId) const;
    bool Contains(int oldId) const { return m_newIds.contains(oldId); }
    // Pairs added, repeats included.
    int GetCount() const { return m_count; }
    void Clear();
    // Room for that many pairs without growing.
    void Reserve(int pairs) { m_newIds.reserve(pairs); }

private:
    QHash<int, int> m_newIds;
    int m_count = 0;
};
