#pragma once

#include "model/KZEditData.h"
#include "model/KZEditDataSideMark.h"

#include <array>

// The marks drawn on the sides of polygons.
class KZEditDataPolygon : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataPolygon)

public:
    static constexpr uint16_t kVersion = 1;
    // Sides that can carry a mark; the record always stores all of them.
    static constexpr int kSides = 40;

    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, then forty side marks. The previous file
    // generation has no own part at all.
    void Serialize(KZArchive &ar) override;

    std::array<KZEditDataSideMark, kSides> sides;
};
