#pragma once

#include "core/KZLogFont.h"
#include "model/KZEditData.h"

#include <cstdint>

// What the label of a segment shows. Stored in drawing files: never renumber.
enum KZLineInfoType : int {
    KZLI_TEXT = 0,
    KZLI_MATHS = 1,    // typeset maths text
    KZLI_CHEMICAL = 2, // shown as a fixed text
};

// The attributes of the straight kinds: end marks at the start, the stop and a point in
// between, and a label with a typed text, a maths text or the measured length.
class KZEditDataLine : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataLine)

public:
    // Version 1 kept the mark kinds 10 higher and a label position instead of the offset and
    // the label's later fields.
    static constexpr uint16_t kVersion = 2;

    KZEditDataLine() = default;

    // The common attributes except locked and every field of a line record.
    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, WORD presence flags, then the groups present: the
    // start mark, the stop mark, the middle mark, the label.
    void Serialize(KZArchive &ar) override;

    int startMark = 0; // end-mark kinds (KZEM_...); any other value draws nothing
    int stopMark = 0;
    int midMark = 0;
    uint8_t startSize = 12; // mark sizes in steps of 20 hundredths of a millimetre
    uint8_t stopSize = 12;
    uint8_t midSize = 12;
    double midPosition = 0.5;    // fraction of the way from start to stop
    double textHorizontal = 0.5; // fraction of the way where the label is anchored
    QString infoText;
    KZLogFont font;             // its angle is rewritten whenever the label is placed
    double textVertical = -0.5; // offset across the line, in font sizes
    int infoType = KZLI_TEXT;   // other values draw no label
    bool clearBackground = false;
    bool showMeasurement = false; // the label shows the length instead of the text
    bool withUnits = false;
    int decimalPlaces = 2;
    int drawnDirection = 1; // -1 when completed with the stop left of the start

private:
    // Present when the text is not empty or the measurement is shown.
    bool HasLabel() const { return !infoText.isEmpty() || showMeasurement; }
    void SerializeLabel(KZArchive &ar, uint16_t version);
};
