#pragma once

#include "platform/KZObject.h"

#include <array>
#include <cstdint>

class KZArchive;

// The stored range of one graph constant. Files hold these records; the constant controls
// keep their own working values.
class KZConstantRange : public KZObject
{
    KZ_DECLARE_SERIAL(KZConstantRange)

public:
    void CopyFrom(const KZConstantRange &other);
    // The four values as doubles, no header; the flags are not stored.
    void Serialize(KZArchive &ar) override;

    std::array<double, 4> values{1.0, 1.0, 0.0, 1.0};
    uint8_t flag1 = 1;
    uint8_t flag2 = 0;
};

// The ranges of a, b, c, d and m, in that order.
class KZConstantRanges : public KZObject
{
    KZ_DECLARE_SERIAL(KZConstantRanges)

public:
    static constexpr int kCount = 5;

    void CopyFrom(const KZConstantRanges &other);
    // The five ranges one after another.
    void Serialize(KZArchive &ar) override;

    std::array<KZConstantRange, kCount> ranges;
};
