#pragma once

#include <QChar>

// The user's decimal and list separators, each read on request; a locale that gives none
// leaves character 0.
struct KZLocaleSeparators
{
    QChar decimalSeparator;
    QChar listSeparator;

    void ReadDecimalSeparator();
    void ReadListSeparator();
};
