#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"

// The body and scale of rulers. The ruler works out the scale fields from its scale unit.
class KZEditDataRuler : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataRuler)

public:
    // Version 1 had no offset.
    static constexpr uint16_t kVersion = 2;

    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version; the font; DOUBLE height, DOUBLE base scale; INT
    // number, level-1 and level-2 moduli; DOUBLE division base; INT margin; BYTE scale shown;
    // DOUBLE scale factor; BYTE reversed; INT start value; BYTE scale at top; INT scale unit;
    // from version 2 DOUBLE offset.
    void Serialize(KZArchive &ar) override;

    KZLogFont font;      // of the numbers
    int scaleUnit = 0;   // 1 mm, 2 cm, 3 pt, 4 inch, else custom
    double height = 0.0; // depth of the body, hundredths of a millimetre
    int margin = 0;      // how far the body reaches past each end
    bool scaleShown = false;
    double scaleFactor = 1.0; // multiplies the tick spacing
    bool reversed = false;    // the scale starts at point 1
    int startValue = 0;
    bool scaleAtTop = false;
    double baseScale = 0.0;    // spacing of the smallest ticks
    int numberModulus = 0;     // every n-th tick is numbered
    int level1Modulus = 0;     // ... is long
    int level2Modulus = 0;     // ... is medium
    double divisionBase = 0.0; // tick index over it gives the number
    double offset = 0.0;       // of the body edge from the segment
};
