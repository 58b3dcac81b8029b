#pragma once

#include "model/KZEditData.h"

// The corner radius of rounded rectangles.
class KZEditDataRoundRect : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataRoundRect)

public:
    static constexpr uint16_t kVersion = 1;

    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, INT corner radius.
    void Serialize(KZArchive &ar) override;

    int cornerRadius = 0; // hundredths of a millimetre
};
