/*
 * Holds a real number whose limits are checked when it is read, not when it is set or archived.
 */
#include "core/KZOptionDouble.h"

#include "platform/KZArchive.h"

void KZOptionDouble::Setup(const QString &section, const QString &key, bool persist,
                           double defaultValue, double minimum, double maximum)
{
    m_section = section;
    m_key = key;
    m_persist = persist;
    m_value = m_default = m_savedValue = defaultValue;
    m_minimum = minimum;
    m_maximum = maximum;
}

double KZOptionDouble::GetValue() const
{
    // The limits themselves are allowed. With a range of 0 to 10, a held 12 becomes 5 and stays 5.
    if (m_value < m_minimum || m_value > m_maximum)
        m_value = (m_minimum + m_maximum) * 0.5;
    return m_value;
}

void KZOptionDouble::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
