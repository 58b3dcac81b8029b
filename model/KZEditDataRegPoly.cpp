#include "model/KZEditDataRegPoly.h"

#include "platform/KZArchive.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZEditDataRegPoly, KZEditData, 1)

void KZEditDataRegPoly::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *regular = dynamic_cast<const KZEditDataRegPoly *>(&source)) {
        sides = regular->sides;
        marks = regular->marks;
    }
}

void KZEditDataRegPoly::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsLoading() && version < 1)
        return;
    if (ar.IsStoring()) {
        ar << int32_t(sides);
    } else {
        int32_t stored = 0;
        ar >> stored;
        // A count of 0 would divide by zero, a huge one never end, and one past the marks
        // would draw other vertices than it measures.
        sides = std::clamp(int(stored), int(kMinSides), int(kSides));
    }
    for (KZEditDataSideMark &mark : marks)
        mark.Serialize(ar);
}
