#pragma once

#include "model/KZEditData.h"
#include "model/KZEditDataSideMark.h"

#include <array>

// The number of sides of a regular polygon and the marks on its sides.
class KZEditDataRegPoly : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataRegPoly)

public:
    static constexpr uint16_t kVersion = 1;
    // Sides that can carry a mark, and the most a regular polygon has.
    static constexpr int kSides = 30;
    static constexpr int kMinSides = 3;

    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, INT sides, then thirty side marks. A stored number
    // of sides outside 3-30 is brought into that range.
    void Serialize(KZArchive &ar) override;

    int sides = 5;
    std::array<KZEditDataSideMark, kSides> marks;
};
