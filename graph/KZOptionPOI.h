#pragma once

#include "core/KZOptionInt.h"
#include "core/KZOptionString.h"

#include <QString>

#include <array>

class KZArchive;
class KZPreferenceStore;

// The twelve kinds of point-of-interest labels, in stored order: never renumber.
enum KZPOILabelKind : int {
    KZPOIL_YINT = 0,
    KZPOIL_XINT = 1,
    KZPOIL_HINFLECT = 2,
    KZPOIL_LOCALMAX = 3,
    KZPOIL_LOCALMIN = 4,
    KZPOIL_INTERSECT = 5,
    KZPOIL_VINFLECT = 6,
    KZPOIL_PINFLECT = 7,
    KZPOIL_POLARTURN = 8,
    KZPOIL_POINTDISCONT = 9,
    KZPOIL_HASYM = 10,
    KZPOIL_VASYM = 11,
    KZPOIL_COUNT = 12,
};

// How points of interest are named and how many decimal places their positions get, one
// label and one number per kind; the labels' defaults follow the user's country code.
class KZOptionPOI
{
public:
    KZOptionPOI();

    void SetupOptions();
    KZOptionPOI &CopyFrom(const KZOptionPOI &other);
    // The tagged record "KZOptionPOI", version 1: per kind the label text and an INT.
    void Serialize(KZArchive &ar);

    // The labels' defaults are the record's current labels.
    void DefinePreferences(KZPreferenceStore &store, const QString &section) const;
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &section);
    void WriteToPreferences(KZPreferenceStore &store, const QString &section) const;

    std::array<KZOptionString, KZPOIL_COUNT> Labels;
    std::array<KZOptionInt, KZPOIL_COUNT> DecimalPlaces; // 0 to 10
};
