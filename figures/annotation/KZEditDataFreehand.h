#pragma once

#include "model/KZEditData.h"

#include <array>
#include <cstdint>

// A freehand stroke's attributes: beside the common ones, whether each of its points is shown.
// The eraser hides points and brings them back; it never removes them.
class KZEditDataFreehand : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataFreehand)

public:
    static constexpr uint16_t kVersion = 1;
    static constexpr int kPointSlots = 255;

    // Every point shown.
    KZEditDataFreehand();

    void CopyFrom(const KZEditData &source) override;
    // WORD version 1, then one byte per point slot, 0 hidden or 1 shown; a version 0 record
    // ends after its version.
    void Serialize(KZArchive &ar) override;

    std::array<uint8_t, kPointSlots> visible;
};
