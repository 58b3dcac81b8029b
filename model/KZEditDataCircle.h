#pragma once

#include "model/KZEditData.h"

// The centre or point mark of circles, ellipses and points.
class KZEditDataCircle : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataCircle)

public:
    // Version 1 had no size and numbered two of the marks the other way round.
    static constexpr uint16_t kVersion = 2;

    void CopyFrom(const KZEditData &source) override;
    // After the common part: WORD version, INT centre mark, INT mark size.
    void Serialize(KZArchive &ar) override;

    int centreMark = 0;
    int markSize = 0;
};
