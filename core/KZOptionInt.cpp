/*
 * Keeps an int setting in range while it moves between memory, preferences and archives. Setup
 * comes first, since it supplies the key, default and limits the other methods use. Load and Save
 * also record the value as the saved one.
 */
#include "core/KZOptionInt.h"

#include "core/CIniFile.h"
#include "platform/KZArchive.h"

void KZOptionInt::Setup(const QString &section, const QString &key, bool persist, int defaultValue,
                        int minimum, int maximum)
{
    m_section = section;
    m_key = key;
    m_persist = persist;
    m_value = m_default = m_savedValue = defaultValue;
    m_minimum = minimum;
    m_maximum = maximum;
}

int KZOptionInt::GetValue() const
{
    ApplyRange();
    return m_value;
}

void KZOptionInt::SetValue(int value)
{
    m_value = value;
    ApplyRange();
}

void KZOptionInt::ApplyRange() const
{
    // The sum is taken as long long because two large limits could overflow an int. Limits 1 and
    // 10 give 11 / 2 = 5.
    if (m_value < m_minimum || m_value > m_maximum)
        m_value = static_cast<int>((static_cast<long long>(m_minimum) + m_maximum) / 2);
}

bool KZOptionInt::Load(const CIniFile &ini)
{
    const int stored = ini.GetValueI(m_section, m_key);
    m_value = stored == -1 ? m_default : stored;
    ApplyRange();
    m_savedValue = m_value;
    return true;
}

bool KZOptionInt::Save(CIniFile &ini, bool writeDefault)
{
    ApplyRange();
    m_savedValue = m_value;
    // With writeDefault the preferences get the default, while m_value and m_savedValue keep the
    // current value.
    ini.SetValueI(m_section, m_key, writeDefault ? m_default : m_value, true);
    return true;
}

void KZOptionInt::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_value);
    } else {
        // The range rule waits for the next GetValue, Save or ApplyRange call.
        int32_t value = 0;
        ar >> value;
        m_value = value;
    }
}
