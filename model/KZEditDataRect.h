#pragma once

#include "model/KZEditData.h"
#include "model/KZEditDataSideMark.h"

#include <array>

// The marks drawn on the four edges of rectangles.
class KZEditDataRect : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataRect)

public:
    static constexpr uint16_t kVersion = 1;
    static constexpr int kSides = 4;

    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, then four side marks. The previous file
    // generation has no own part at all.
    void Serialize(KZArchive &ar) override;

    std::array<KZEditDataSideMark, kSides> sides;
};
