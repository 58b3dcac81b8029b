#pragma once

#include "core/KZOptionBool.h"
#include "core/KZOptionDouble.h"
#include "core/KZOptionInt.h"
#include "platform/KZObject.h"

class KZArchive;

// The stored options of the constant controls, section "Constants", never written to the
// preferences.
class KZOptionConstants : public KZObject
{
    KZ_DECLARE_SERIAL(KZOptionConstants)

public:
    KZOptionConstants();

    void SetupOptions();
    void CopyFrom(const KZOptionConstants &other);
    // The tagged record "KZOptionConstants", version 1, the five values in member order.
    void Serialize(KZArchive &ar) override;

    KZOptionDouble FamilyFactor;
    KZOptionInt AnimateSpeed;
    KZOptionInt NumberOfSteps; // key "NumberOfSteps;"
    KZOptionBool Reverse;      // key "Reverse;"
    KZOptionBool GradeCurves;
};
