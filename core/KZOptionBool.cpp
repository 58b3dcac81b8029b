/*
 * Keeps one yes/no setting as a byte; Setup must come first, as it supplies the ini section, key
 * and default that Load and Save use. A separate saved copy follows the current value on setup,
 * load and save.
 */
#include "core/KZOptionBool.h"

#include "core/CIniFile.h"
#include "platform/KZArchive.h"

void KZOptionBool::Setup(const QString &section, const QString &key, bool persist,
                         bool defaultValue)
{
    m_section = section;
    m_key = key;
    m_persist = persist;
    m_value = m_default = m_savedValue = defaultValue ? 1 : 0;
}

bool KZOptionBool::Load(const CIniFile &ini)
{
    const int stored = ini.GetValueI(m_section, m_key);
    m_value = stored == 1 ? 1 : stored == -1 ? m_default : 0;
    m_savedValue = m_value;
    return true;
}

bool KZOptionBool::Save(CIniFile &ini, bool writeDefault)
{
    const uint8_t chosen = writeDefault ? m_default : m_value;
    ini.SetValueI(m_section, m_key, chosen == 1 ? 1 : 0, true);
    m_savedValue = m_value;
    return true;
}

// Reading replaces the current value only, so the saved copy can then differ from it.
void KZOptionBool::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
