#pragma once

#include <QString>

class CIniFile;
class KZArchive;

// One text setting of an option record, optionally cut to a maximum length.
class KZOptionString
{
public:
    static constexpr int kNoMaxLength = -1;

    void Setup(const QString &section, const QString &key, bool persist,
               const QString &defaultValue, int maxLength);

    // Both cut the value to the maximum length and keep the result.
    QString GetValue() const;
    void SetValue(const QString &value);

    QString GetDefault() const { return m_default; }
    QString GetSavedValue() const { return m_savedValue; }
    bool GetPersist() const { return m_persist; }
    QString GetSection() const { return m_section; }
    QString GetKey() const { return m_key; }
    int GetMaxLength() const { return m_maxLength; }

    void CopyFrom(const KZOptionString &other) { *this = other; }

    // An empty text gives the default.
    bool Load(const CIniFile &ini);
    bool Save(CIniFile &ini, bool writeDefault);

    // The value in the archive's text form.
    void Serialize(KZArchive &ar);

private:
    void ApplyMaxLength() const;

    mutable QString m_value; // reading cuts the held value to the maximum length
    QString m_default;
    QString m_savedValue;
    bool m_persist = false;
    QString m_key;
    QString m_section;
    int m_maxLength = kNoMaxLength;
};
