#pragma once

#include "typeset/KZSToken.h"
#include "typeset/KZSTokenRow.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kztest {

// "KIND:text" for each token of a row, kinds without their "TK_" prefix, codes outside
// printable ASCII as {n}, so that failures show the Symbol codes as numbers.
inline QString TokenDump(const KZSTokenRow &row)
{
    QStringList parts;
    for (const KZSToken *token : row) {
        QString text;
        for (QChar c : token->text)
            text += (c.unicode() > 32 && c.unicode() < 127)
                        ? QString(c)
                        : QStringLiteral("{%1}").arg(c.unicode());
        parts << KZSTokenKindName(token->kind).mid(3) + QLatin1Char(':') + text;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace kztest
