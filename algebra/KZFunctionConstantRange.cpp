#include "algebra/KZFunctionConstantRange.h"

#include "platform/KZArchive.h"

#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFunctionConstantRange, KZObject, 0)
KZ_IMPLEMENT_SERIAL(KZFunctionConstantRanges, KZObject, 0)

bool KZFunctionConstantRange::IsFamily() const
{
    if (!(to > from) || !(step > 0.0))
        return false;
    const double steps = (to - from) / step;
    // The members are from + k * step for k = 0 .. floor(steps); a hair of tolerance keeps a
    // step that divides the range exactly from losing its last member to rounding.
    return steps > 1.0 && std::floor(steps + 1e-9) + 1.0 <= kMaxFamilyMembers;
}

void KZFunctionConstantRange::CopyFrom(const KZFunctionConstantRange &other)
{
    from = other.from;
    to = other.to;
    step = other.step;
    value = other.value;
}

void KZFunctionConstantRange::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        ar << from << to << step << value;
    else
        ar >> from >> to >> step >> value;
}

void KZFunctionConstantRanges::CopyFrom(const KZFunctionConstantRanges &other)
{
    for (int i = 0; i < kCount; ++i)
        ranges[i].CopyFrom(other.ranges[i]);
}

void KZFunctionConstantRanges::Serialize(KZArchive &ar)
{
    for (KZFunctionConstantRange &range : ranges)
        range.Serialize(ar);
}
