#include "core/KZLengthTextCache.h"

#include "platform/KZLocale.h"

double KZLengthTextCache::Of(const QString &text, Reader read) const
{
    const QChar separator = KZLocale::Current().DecimalSeparator();
    if (m_read && separator == m_separator && text == m_text)
        return m_value;
    m_value = read(text);
    m_text = text;
    m_separator = separator;
    m_read = true;
    return m_value;
}
