/*
 * Copies and stores constant ranges as bare doubles in array order, so a change to the array sizes
 * changes the stored layout.
 */
#include "graph/KZConstantRange.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZConstantRange, KZObject, 0)
KZ_IMPLEMENT_SERIAL(KZConstantRanges, KZObject, 0)

void KZConstantRange::CopyFrom(const KZConstantRange &other)
{
    values = other.values;
    flag1 = other.flag1;
    flag2 = other.flag2;
}

void KZConstantRange::Serialize(KZArchive &ar)
{
    for (double &value : values) {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
    // The archive holds no flags, so loading resets them to their initial values whatever the
    // object held before.
    if (ar.IsLoading()) {
        flag1 = 1;
        flag2 = 0;
    }
}

void KZConstantRanges::CopyFrom(const KZConstantRanges &other)
{
    for (int i = 0; i < kCount; ++i)
        ranges[size_t(i)].CopyFrom(other.ranges[size_t(i)]);
}

void KZConstantRanges::Serialize(KZArchive &ar)
{
    for (KZConstantRange &range : ranges)
        range.Serialize(ar);
}
