/*
 * Each call copies one separator from the current locale and leaves the other field untouched.
 */
#include "core/KZLocaleSeparators.h"

#include "platform/KZLocale.h"

void KZLocaleSeparators::ReadDecimalSeparator()
{
    decimalSeparator = KZLocale::Current().DecimalSeparator();
}

void KZLocaleSeparators::ReadListSeparator()
{
    listSeparator = KZLocale::Current().ListSeparator();
}
