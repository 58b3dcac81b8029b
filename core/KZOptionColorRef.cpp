/*
 * Binds a colour to its section and key, with value, default and saved value starting equal.
 * Archives carry the value alone, so reading one leaves the saved value as it was.
 */
#include "core/KZOptionColorRef.h"

#include "platform/KZArchive.h"

void KZOptionColorRef::Setup(const QString &section, const QString &key, bool persist,
                             uint32_t defaultValue)
{
    m_section = section;
    m_key = key;
    m_persist = persist;
    m_value = m_default = m_savedValue = defaultValue;
}

void KZOptionColorRef::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
