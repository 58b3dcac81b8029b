#pragma once

#include "model/KZEditData.h"

#include <cstdint>

// The attributes of the arc kinds: the centre mark, end marks at the start, the stop and a
// position along the arc, and how the arc is closed.
class KZEditDataArc : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataArc)

public:
    // Version 1 had no centre-mark size, numbered the end marks 10 higher and ended with the
    // large-arc byte.
    static constexpr uint16_t kVersion = 2;

    // The "Arc" preferences into the kind fields, the "Current" style into the common ones.
    void LoadDefaults();
    // The common attributes except locked and every field of an arc record.
    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, INT centre mark, INT centre size, INT start, stop
    // and middle mark kinds, BYTE start, stop and middle sizes, DOUBLE middle position, INT
    // close type.
    void Serialize(KZArchive &ar) override;

    int centreMark = 0;  // point-mark kind (KZPT_...)
    int centreSize = 35; // hundredths of a millimetre at zoom 1
    int startMark = 0;   // end-mark kinds (KZEM_...); any other value draws nothing
    int stopMark = 0;
    int midMark = 0;
    uint8_t startSize = 12; // steps of 20 hundredths of a millimetre
    uint8_t stopSize = 12;
    uint8_t midSize = 12;
    double midPosition = 0.5; // fraction of the arc's length from the start
    int closeType = 0;        // GADArc::Closing
    // Only a version-1 record sets it: the side its arc took, for the kinds' conversion.
    bool previousLarge = false;
};
