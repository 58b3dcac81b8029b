#pragma once

#include "model/GADRelationship.h"

#include <vector>

// A list of guides or shape records, kept like the list of snap candidates.
class GADRelationshipArray
{
public:
    // Takes the relationship's shape into the stored entry, so the argument is left without
    // one and destroying it leaves the guide alone.
    void Add(GADRelationship &relationship);
    // Takes the whole relationship, for callers done with it.
    void Add(GADRelationship &&relationship);
    // Every entry and its shape goes; storage and used count both to 0, the memory stays for
    // the next filling.
    void RemoveAll();

    int GetCount() const { return m_used; }
    // Any allocated entry; std::out_of_range past the storage.
    GADRelationship &operator[](int i);
    const GADRelationship &operator[](int i) const;

    GADRelationship *begin() { return m_entries.data(); }
    GADRelationship *end() { return m_entries.data() + m_used; }
    const GADRelationship *begin() const { return m_entries.data(); }
    const GADRelationship *end() const { return m_entries.data() + m_used; }

private:
    std::vector<GADRelationship> m_entries;
    int m_used = 0;
};
