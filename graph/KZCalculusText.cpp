/*
 * Formats with default settings, and finds constants by plain letter search, so the text max also
 * answers true.
 */
#include "graph/KZCalculusText.h"

#include "core/KZNumberFormat.h"

QString CalculusNumber(double value, int decimals)
{
    return FormatNumber(KZNumberFormat{}, value, decimals);
}

bool NamesAnyConstant(const QString &text)
{
    for (const char name : {'a', 'b', 'c', 'd', 'm'}) {
        if (text.contains(QLatin1Char(name)))
            return true;
    }
    return false;
}
