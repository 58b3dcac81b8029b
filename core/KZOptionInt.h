#pragma once

#include <QString>

class CIniFile;
class KZArchive;

// One int setting of an option record, bound to a preference section and key. Its range is
// always in force: a value outside it becomes the middle of the range.
class KZOptionInt
{
public:
    void Setup(const QString &section, const QString &key, bool persist, int defaultValue,
               int minimum, int maximum);

    // Both apply the range rule and keep the result.
    int GetValue() const;
    void SetValue(int value);

    int GetDefault() const { return m_default; }
    int GetSavedValue() const { return m_savedValue; }
    bool GetPersist() const { return m_persist; }
    QString GetSection() const { return m_section; }
    QString GetKey() const { return m_key; }

    // A missing, empty or -1 text gives the default.
    bool Load(const CIniFile &ini);
    bool Save(CIniFile &ini, bool writeDefault);

    // The value as 4 bytes.
    void Serialize(KZArchive &ar);

private:
    void ApplyRange() const;

    mutable int m_value = 0; // reading applies the range rule to the held value
    int m_default = 0;
    int m_savedValue = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    bool m_persist = false;
    QString m_key;
    QString m_section;
};
