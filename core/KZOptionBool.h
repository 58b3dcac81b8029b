#pragma once

#include <QString>

#include <cstdint>

class CIniFile;
class KZArchive;

// One yes/no setting of an option record. The value is a byte: only 1 counts as set when it
// is stored in an ini file, though any non-zero byte reads as true.
class KZOptionBool
{
public:
    void Setup(const QString &section, const QString &key, bool persist, bool defaultValue);

    bool GetValue() const { return m_value != 0; }
    void SetValue(bool value) { m_value = value ? 1 : 0; }

    bool GetDefault() const { return m_default != 0; }
    bool GetSavedValue() const { return m_savedValue != 0; }
    bool GetPersist() const { return m_persist; }
    QString GetSection() const { return m_section; }
    QString GetKey() const { return m_key; }

    // 1 gives true, a missing or empty text the default, anything else false.
    bool Load(const CIniFile &ini);
    // Writes 1 when the chosen byte is 1, else 0.
    bool Save(CIniFile &ini, bool writeDefault);

    // The value as 1 byte.
    void Serialize(KZArchive &ar);

private:
    uint8_t m_value = 0;
    uint8_t m_default = 0;
    uint8_t m_savedValue = 0;
    bool m_persist = false;
    QString m_key;
    QString m_section;
};
