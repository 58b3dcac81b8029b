/*
 * Adds the marks of the four edges to the common attributes, and reads them from the current file
 * generation alone.
 */
#include "model/KZEditDataRect.h"

#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataRect, KZEditData, 1)

void KZEditDataRect::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *rect = dynamic_cast<const KZEditDataRect *>(&source))
        sides = rect->sides;
}

void KZEditDataRect::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    // Tested before the version word is read, because that word belongs to the part this record
    // lacks.
    if (ar.IsLoading() && ModelSettings().fileGeneration != kzCurrentFileGeneration)
        return;
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsLoading() && version < 1)
        return;
    for (KZEditDataSideMark &side : sides)
        side.Serialize(ar);
}
