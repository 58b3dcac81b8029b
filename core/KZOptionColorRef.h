#pragma once

#include <QString>

#include <cstdint>

class KZArchive;

// One colour setting of an option record: a 32-bit 0x00BBGGRR colour reference.
class KZOptionColorRef
{
public:
    void Setup(const QString &section, const QString &key, bool persist, uint32_t defaultValue);

    uint32_t GetValue() const { return m_value; }
    void SetValue(uint32_t value) { m_value = value; }

    uint32_t GetDefault() const { return m_default; }
    uint32_t GetSavedValue() const { return m_savedValue; }
    bool GetPersist() const { return m_persist; }
    QString GetSection() const { return m_section; }
    QString GetKey() const { return m_key; }

    // The value as 4 bytes.
    void Serialize(KZArchive &ar);

private:
    uint32_t m_value = 0;
    uint32_t m_default = 0;
    uint32_t m_savedValue = 0;
    bool m_persist = false;
    QString m_key;
    QString m_section;
};
