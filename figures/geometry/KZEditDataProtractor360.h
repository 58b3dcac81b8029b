#pragma once

#include "model/KZEditData.h"

#include <cstdint>

// The 360-degree protractor's attributes: which way its scale is numbered.
class KZEditDataProtractor360 : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataProtractor360)

public:
    // Versions below 3 held a word of no meaning in its place.
    static constexpr uint16_t kVersion = 3;
    enum Direction : int { AntiClockwise = 0, Clockwise = 1 };

    // The common attributes except locked and the direction.
    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, WORD direction.
    void Serialize(KZArchive &ar) override;

    int direction = AntiClockwise; // any other value read is anticlockwise
};
