/*
 * Holds a text setting and cuts it to the maximum length whenever it is set, read, loaded or
 * saved. Setup comes first, because it supplies the key, default and length that the others use.
 */
#include "core/KZOptionString.h"

#include "core/CIniFile.h"
#include "platform/KZArchive.h"

void KZOptionString::Setup(const QString &section, const QString &key, bool persist,
                           const QString &defaultValue, int maxLength)
{
    m_section = section;
    m_key = key;
    m_persist = persist;
    m_value = m_default = m_savedValue = defaultValue;
    m_maxLength = maxLength;
}

QString KZOptionString::GetValue() const
{
    ApplyMaxLength();
    return m_value;
}

void KZOptionString::SetValue(const QString &value)
{
    m_value = value;
    ApplyMaxLength();
}

void KZOptionString::ApplyMaxLength() const
{
    // A negative maximum means no limit and 0 empties the text. With a maximum of 3, "abcdef"
    // becomes "abc".
    if (m_maxLength >= 0 && m_value.size() > m_maxLength)
        m_value.truncate(m_maxLength);
}

bool KZOptionString::Load(const CIniFile &ini)
{
    const QString stored = ini.GetValue(m_section, m_key);
    // The default is chosen before the cut, so it is shortened too when it is used as the value.
    m_value = stored.isEmpty() ? m_default : stored;
    ApplyMaxLength();
    m_savedValue = m_value;
    return true;
}

bool KZOptionString::Save(CIniFile &ini, bool writeDefault)
{
    ApplyMaxLength();
    ini.SetValue(m_section, m_key, writeDefault ? m_default : m_value, true);
    m_savedValue = m_value;
    return true;
}

void KZOptionString::Serialize(KZArchive &ar)
{
    // A longer text read from an archive is held whole until the next GetValue or Save cuts it.
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
