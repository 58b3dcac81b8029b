/*
 * Adds forty side marks to the common attributes, copied and stored as a whole.
 */
#include "model/KZEditDataPolygon.h"

#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataPolygon, KZEditData, 1)

void KZEditDataPolygon::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *polygon = dynamic_cast<const KZEditDataPolygon *>(&source))
        sides = polygon->sides;
}

void KZEditDataPolygon::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    // Has to return before SerializeVersion: the older record has no version word, and reading one
    // would eat into the data that follows.
    if (ar.IsLoading() && ModelSettings().fileGeneration < kzCurrentFileGeneration)
        return;
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsLoading() && version < 1)
        return;
    for (KZEditDataSideMark &side : sides)
        side.Serialize(ar);
}
