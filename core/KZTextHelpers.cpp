/*
 * Looks up resource texts and tests for lower case, which digits and empty text pass.
 */
#include "core/KZTextHelpers.h"

#include "platform/KZString.h"

QString LoadResString(int id)
{
    return KZString(id);
}

bool IsLowerCase(const QString &text)
{
    return text == text.toLower();
}
