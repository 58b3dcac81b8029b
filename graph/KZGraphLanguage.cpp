/*
 * Turns the country code into a label language, asking for the code at every call; a variant such
 * as "046" matches no test and gives English.
 */
#include "graph/KZGraphLanguage.h"

#include "core/KZLocalization1.h"

KZGraphLanguage CurrentGraphLanguage()
{
    const QString code = GetCountryCode();
    if (code == QLatin1String("46"))
        return KZGraphLanguage::Swedish;
    if (code == QLatin1String("39"))
        return KZGraphLanguage::Italian;
    if (code == QLatin1String("358"))
        return KZGraphLanguage::Finnish;
    if (code == QLatin1String("31") || code == QLatin1String("32"))
        return KZGraphLanguage::Dutch;
    return KZGraphLanguage::English;
}
