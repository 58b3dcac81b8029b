#pragma once

#include "platform/KZObject.h"

#include <QString>

class KZArchive;

// The shared shape of the pen, brush and font options: a value record and a default record
// bound to a preference section and key. Archives hold the value record only, in its own
// form, so reading one back leaves the default, key and section as they were.
template <class Record> class KZOptionRecord : public KZObject
{
public:
    // Value and default both become copies of the default record.
    void Setup(const QString &section, const QString &key, bool persist, const Record &defaultValue)
    {
        m_section = section;
        m_key = key;
        m_persist = persist;
        m_value.Copy(defaultValue);
        m_default.Copy(defaultValue);
    }

    Record GetValue() const { return m_value; }
    void SetValue(const Record &value) { m_value.Copy(value); }
    Record GetDefault() const { return m_default; }
    bool GetPersist() const { return m_persist; }
    QString GetSection() const { return m_section; }
    QString GetKey() const { return m_key; }

    void CopyFrom(const KZOptionRecord &other)
    {
        m_value.Copy(other.m_value);
        m_default.Copy(other.m_default);
        m_persist = other.m_persist;
        m_key = other.m_key;
        m_section = other.m_section;
    }

    void Serialize(KZArchive &ar) override { m_value.Serialize(ar); }

private:
    Record m_value;
    Record m_default;
    bool m_persist = false;
    QString m_key;
    QString m_section;
};
