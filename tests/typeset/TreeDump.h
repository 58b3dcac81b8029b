#pragma once

#include "tests/typeset/TokenDump.h" // PrintTo for QString
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenRow.h"

#include <QString>
#include <QStringList>

namespace kztest {

// A token tree as text: each token as its kind without "TK_", ":" and its text when it has
// one, "@" and its mark when it has one, then "{first row}" and "{second row}" when they hold
// tokens ("{}" stands for an empty first row before a second). Characters outside printable ASCII
// show as #n, so invisible brackets read OPEN and CLOSE and a space SPACE:#32.
inline QString TreeDump(const KZSTokenRow &row)
{
    QStringList parts;
    for (const KZSToken *token : row) {
        QString part = KZSTokenKindName(token->kind).mid(3);
        if (!token->text.isEmpty()) {
            part += QLatin1Char(':');
            for (QChar c : token->text)
                part += (c.unicode() > 32 && c.unicode() < 127)
                            ? QString(c)
                            : QLatin1Char('#') + QString::number(c.unicode());
        }
        if (token->mark != 0)
            part += QLatin1Char('@') + QString::number(token->mark);
        if (!token->firstRow.IsEmpty() || !token->secondRow.IsEmpty())
            part += QLatin1Char('{') + TreeDump(token->firstRow) + QLatin1Char('}');
        if (!token->secondRow.IsEmpty())
            part += QLatin1Char('{') + TreeDump(token->secondRow) + QLatin1Char('}');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace kztest
