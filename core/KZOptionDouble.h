#pragma once

#include <QString>

class KZArchive;

// One real-number setting of an option record. Its range is always in force: a value outside
// it becomes the middle of the range when it is read.
class KZOptionDouble
{
public:
    void Setup(const QString &section, const QString &key, bool persist, double defaultValue,
               double minimum, double maximum);

    // Applies the range rule and keeps the result.
    double GetValue() const;
    void SetValue(double value) { m_value = value; }

    double GetDefault() const { return m_default; }
    double GetSavedValue() const { return m_savedValue; }
    bool GetPersist() const { return m_persist; }
    QString GetSection() const { return m_section; }
    QString GetKey() const { return m_key; }

    // The value as 8 bytes.
    void Serialize(KZArchive &ar);

private:
    mutable double m_value = 0.0; // reading applies the range rule to the held value
    double m_default = 0.0;
    double m_savedValue = 0.0;
    bool m_persist = false;
    QString m_key;
    QString m_section;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
};
