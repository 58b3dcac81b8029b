/*
 * Keeps named constants in parallel arrays, where one index is one entry and m_count ends the
 * filled part. Entries are added at the end and are not removed. Values are reached by index,
 * enabled flags by name, and Serialize stores the whole table as a record of fixed shape.
 */
#include "document/KZVariableSubstitutions.h"

KZ_IMPLEMENT_SERIAL(KZVariableSubstitutions, KZObject, 1)

void KZVariableSubstitutions::Add(const QString &name, double value)
{
    if (m_count >= kMaxEntries)
        return;
    // Names are not checked for duplicates; a repeated name takes another slot.
    m_names[size_t(m_count)] = name;
    m_values[size_t(m_count)] = value;
    ++m_count;
}

void KZVariableSubstitutions::SetEnabled(const QString &name, bool enabled)
{
    for (int i = 0; i < kMaxEntries; ++i) {
        if (m_names[size_t(i)] == name)
            m_enabled[size_t(i)] = enabled;
    }
    // Disabling leaves m_inUse alone, since other entries may still be enabled.
    if (enabled)
        m_inUse = true;
}

bool KZVariableSubstitutions::IsEnabled(const QString &name) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_names[size_t(i)] == name)
            return m_enabled[size_t(i)];
    }
    return false;
}

void KZVariableSubstitutions::ClearEnabled()
{
    for (int i = 0; i < m_count; ++i)
        m_enabled[size_t(i)] = false;
    m_inUse = false;
}

QString KZVariableSubstitutions::GetName(int i) const
{
    return i >= 0 && i < m_count ? m_names[size_t(i)] : QString();
}

double KZVariableSubstitutions::GetValue(int i) const
{
    return i >= 0 && i < m_count ? m_values[size_t(i)] : 0.0;
}

void KZVariableSubstitutions::SetValue(int i, double value)
{
    if (i >= 0 && i < m_count)
        m_values[size_t(i)] = value;
}

KZSubstitutionValues KZVariableSubstitutions::GetValues() const
{
    KZSubstitutionValues values;
    values.count = m_count;
    values.names = m_names;
    values.values = m_values;
    return values;
}

void KZVariableSubstitutions::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << int32_t(m_count) << uint8_t(m_inUse) << uint8_t(m_drawn);
        // Unfilled slots are written too, because the reader takes kMaxEntries entries whatever
        // the count. Changing that number would shift everything stored after the table.
        for (int i = 0; i < kMaxEntries; ++i)
            ar << m_names[size_t(i)] << m_values[size_t(i)] << uint8_t(m_enabled[size_t(i)]);
        return;
    }

    uint16_t version = 0;
    ar >> version;
    if (version < 1)
        return;
    int32_t count = 0;
    uint8_t inUse = 0;
    uint8_t drawn = 0;
    ar >> count >> inUse >> drawn;
    // The getters use m_count as their only upper bound on an index, so a stored 6 has to stop
    // here.
    if (count < 0 || count > kMaxEntries) {
        throw KZArchiveException(KZArchiveException::Generic,
                                 QStringLiteral("substitution count %1 out of range").arg(count));
    }
    // Read into a copy, so a table cut short keeps its present contents.
    KZVariableSubstitutions read;
    // The members not stored, request and m_changed, have their defaults in this copy, so a
    // completed read resets them as well.
    read.m_count = count;
    read.m_inUse = inUse != 0;
    read.m_drawn = drawn != 0;
    for (int i = 0; i < kMaxEntries; ++i) {
        uint8_t enabled = 0;
        ar >> read.m_names[size_t(i)] >> read.m_values[size_t(i)] >> enabled;
        read.m_enabled[size_t(i)] = enabled != 0;
    }
    *this = read;
}
