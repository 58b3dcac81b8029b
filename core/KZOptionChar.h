#pragma once

#include <QChar>
#include <QString>

class KZArchive;

// A one-character setting kept as text (the decimal point and list separator of the
// maths-text options); its owner fills the texts directly.
class KZOptionChar
{
public:
    QString GetValue() const { return m_value; }
    void SetValue(const QString &value) { m_value = value; }
    QString GetDefault() const { return m_default; }
    void SetDefault(const QString &value) { m_default = value; }

    // The first character of the value, or 0 when it is empty.
    QChar GetChar() const { return m_value.isEmpty() ? QChar() : m_value.front(); }

    // The value in the archive's text form.
    void Serialize(KZArchive &ar);

private:
    QString m_value;
    QString m_default;
};
