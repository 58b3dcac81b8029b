/*
 * Adds a corner radius to the common attributes, stored behind its own version word.
 */
#include "model/KZEditDataRoundRect.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataRoundRect, KZEditData, 1)

void KZEditDataRoundRect::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *roundRect = dynamic_cast<const KZEditDataRoundRect *>(&source))
        cornerRadius = roundRect->cornerRadius;
}

void KZEditDataRoundRect::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsStoring()) {
        ar << int32_t(cornerRadius);
        return;
    }
    // Version 0 has no radius after it, so the field keeps the value it had before the call.
    if (version < 1)
        return;
    int32_t radius = 0;
    ar >> radius;
    cornerRadius = radius;
}
