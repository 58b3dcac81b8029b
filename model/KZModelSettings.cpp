/*
 * Holds the one settings object; a reset overwrites it in place, so references stay valid.
 */
#include "model/KZModelSettings.h"

namespace {
KZModelSettings s_settings;
}

KZModelSettings &ModelSettings()
{
    return s_settings;
}

void ResetModelSettings()
{
    s_settings = KZModelSettings();
}
