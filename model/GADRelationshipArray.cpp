/*
 * Keeps guides in a vector with a separate used count; both ways of adding end in the rvalue Add,
 * which fills storage past the count before it grows the vector.
 */
#include "model/GADRelationshipArray.h"

#include <stdexcept>

void GADRelationshipArray::Add(GADRelationship &relationship)
{
    // The other fields stay with the caller, who may reuse the record for the next guide.
    std::unique_ptr<GADBase> shape = std::move(relationship.shape);
    // The shape has been moved out already, so this copy clones nothing.
    GADRelationship entry(relationship);
    entry.shape = std::move(shape);
    // Without std::move this would call the same overload again.
    Add(std::move(entry));
}

void GADRelationshipArray::Add(GADRelationship &&relationship)
{
    if (size_t(m_used) < m_entries.size())
        m_entries[size_t(m_used)] = std::move(relationship);
    else
        m_entries.push_back(std::move(relationship));
    ++m_used;
}

void GADRelationshipArray::RemoveAll()
{
    m_entries.clear();
    m_used = 0;
}

GADRelationship &GADRelationshipArray::operator[](int i)
{
    // The bound is the storage, not the used count.
    if (i < 0 || size_t(i) >= m_entries.size())
        throw std::out_of_range("relationship index out of range");
    return m_entries[size_t(i)];
}

const GADRelationship &GADRelationshipArray::operator[](int i) const
{
    if (i < 0 || size_t(i) >= m_entries.size())
        throw std::out_of_range("relationship index out of range");
    return m_entries[size_t(i)];
}
