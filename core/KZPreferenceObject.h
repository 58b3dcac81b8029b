#pragma once

#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"

#include <QString>

#include <cstdint>

// Preference type codes. Fixed by the design: never renumber (5, 8, 10 and 11 are unused).
enum : int {
    kzPrefInt = 0,
    kzPrefString = 1,
    kzPrefBool = 2,
    kzPrefDouble = 3,
    kzPrefColour = 4,
    kzPrefFont = 6,
    kzPrefPen = 7,
    kzPrefBrush = 9,
    kzPrefStringNoDefault = 12, // an empty stored text stays empty
};

// One preference of the store: its place in the ini file, its type, and the default and
// value of that type. Only the fields of its type are used.
struct KZPreferenceObject
{
    QString section;
    QString key;
    int type = kzPrefInt;
    int intDefault = 0;
    int intValue = 0;
    QString stringDefault;
    QString stringValue;
    uint8_t boolDefault = 0;
    uint8_t boolValue = 0;
    double doubleDefault = 0.0;
    double doubleValue = 0.0;
    KZColorRef colourDefault = 0;
    KZColorRef colourValue = 0;
    KZLogPen penDefault;
    KZLogPen penValue;
    KZLogBrush brushDefault;
    KZLogBrush brushValue;
    KZLogFont fontDefault;
    KZLogFont fontValue;
    double minimum = 0.0; // range of int and double entries
    double maximum = 0.0;
};
