#pragma once

#include "graph/KZTaggedRecord.h"
#include "platform/KZArchive.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class KZFunctionPlane;

// What the integral and the tangent lists share: elements held by value in drawing order,
// the index the user last pointed at, selection, plane and the tagged list record.
template <class Element> class KZCalculusList
{
public:
    // Lists of files and dialogs never come near this; it keeps a crafted count from
    // allocating without end.
    static constexpr int kMaxCount = 1000;

    int GetCount() const { return int(m_items.size()); }
    Element &At(int index) { return m_items[size_t(index)]; }
    const Element &At(int index) const { return m_items[size_t(index)]; }
    bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }

    // An index outside the list does nothing.
    void RemoveAt(int index)
    {
        if (IsIndex(index))
            m_items.erase(m_items.begin() + index);
    }
    void RemoveAll() { m_items.clear(); }

    // The source's Current and a copy of each of its elements in order.
    void CopyFrom(const KZCalculusList &other)
    {
        Current = other.Current;
        m_items.clear();
        for (const Element &element : other.m_items)
            m_items.push_back(element);
    }
    void ClearSelection()
    {
        for (Element &element : m_items)
            element.Selected = false;
    }
    void SetSelected(int index, bool selected)
    {
        if (IsIndex(index))
            At(index).Selected = selected;
    }
    void SetPlane(const KZFunctionPlane *plane)
    {
        for (Element &element : m_items)
            element.Plane = plane;
    }
    bool UsesConstant(const QString &name) const
    {
        for (const Element &element : m_items) {
            if (element.UsesConstant(name))
                return true;
        }
        return false;
    }
    // The last element in list order that is valid and near the point, -1 for none.
    template <class Near> int LastHit(Near &&near) const
    {
        for (int i = GetCount() - 1; i >= 0; --i) {
            if (At(i).Valid && near(At(i)))
                return i;
        }
        return -1;
    }

    int32_t Current = -1; // -1 none

protected:
    // The new index, or -1 when the list is full.
    int Append(const Element &element)
    {
        if (GetCount() >= kMaxCount)
            return -1;
        m_items.push_back(element);
        return GetCount() - 1;
    }

    // Name, WORD version 1, INT count, the elements, end tag. Reading replaces the elements
    // only once all of them and the end tag were read, and clears Current; an element that
    // is not its own record (a count above the elements held meets the end tag) is a format
    // error.
    void SerializeList(KZArchive &ar, const char *className)
    {
        if (!KZTaggedRecord::Begin(ar, className, 1))
            return;
        if (ar.IsStoring()) {
            ar << int32_t(GetCount());
            for (Element &element : m_items)
                element.Serialize(ar);
            KZTaggedRecord::End(ar, className);
            return;
        }
        int32_t count = 0;
        ar >> count;
        // Every element takes at least its name's length byte.
        if (count < 0 || count > kMaxCount || count > ar.BytesRemaining())
            throw KZArchiveException(KZArchiveException::Generic,
                                     QStringLiteral("bad %1 count").arg(className));
        std::vector<Element> items(static_cast<size_t>(count));
        for (Element &element : items) {
            if (!element.SerializeRecord(ar))
                throw KZArchiveException(KZArchiveException::Generic,
                                         QStringLiteral("bad %1 element").arg(className));
        }
        KZTaggedRecord::End(ar, className);
        m_items.swap(items);
        Current = -1;
    }

    std::vector<Element> m_items;
};
