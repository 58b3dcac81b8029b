#include "core/KZLengthTextCache.h"

#include "platform/KZLocale.h"

double KZLengthTextCache::Of(const QString &text, Reader read) const
{
    const QChar separator = KZLocale::Current().DecimalSeparator();
    // A figure hands in the text it handed in last, sharing its characters: no need to read them.
    const bool same =
        (text.constData() == m_text.constData() && text.size() == m_text.size()) || text == m_text;
    if (m_read && separator == m_separator && same)
        return m_value;
    m_value = read(text);
    m_text = text;
    m_separator = separator;
    m_read = true;
    return m_value;
}
