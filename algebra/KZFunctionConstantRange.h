#pragma once

#include "platform/KZObject.h"

#include <array>

class KZArchive;

// A family is drawn one curve per member, so it is kept to a number that can be drawn.
inline constexpr int kMaxFamilyMembers = 1000;

// One graph constant: the range that animation and families step through, and the current
// value that the evaluator reads.
class KZFunctionConstantRange : public KZObject
{
    KZ_DECLARE_SERIAL(KZFunctionConstantRange)

public:
    // A family steps from `from` up to `to` over more than one step, with at most
    // kMaxFamilyMembers values; a step of 0, or one that moves away from `to`, makes none.
    bool IsFamily() const;
    void CopyFrom(const KZFunctionConstantRange &other);
    // from, to, step, value: four doubles, no header.
    void Serialize(KZArchive &ar) override;

    double from = 1.0;
    double to = 1.0;
    double step = 0.0;
    double value = 1.0;
};

// The five constants a, b, c, d and m, in that order; each function keeps its own copy.
class KZFunctionConstantRanges : public KZObject
{
    KZ_DECLARE_SERIAL(KZFunctionConstantRanges)

public:
    enum : int { kA = 0, kB, kC, kD, kM, kCount };

    void CopyFrom(const KZFunctionConstantRanges &other);
    // The five ranges in order: 160 bytes, no header.
    void Serialize(KZArchive &ar) override;

    std::array<KZFunctionConstantRange, kCount> ranges;
};
