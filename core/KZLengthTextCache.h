#pragma once

#include <QChar>
#include <QString>

// The number a length text reads as, read again only when the text or the user's decimal
// separator changes: figures ask for their pen thickness on every repaint.
class KZLengthTextCache
{
public:
    using Reader = double (*)(const QString &text);

    double Of(const QString &text, Reader read) const;

private:
    mutable QString m_text;
    mutable QChar m_separator;
    mutable double m_value = 0.0;
    mutable bool m_read = false;
};
