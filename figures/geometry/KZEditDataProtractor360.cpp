/*
 * Copies and archives the direction in which a protractor's scale is numbered, with anticlockwise
 * as the fallback.
 */
#include "figures/geometry/KZEditDataProtractor360.h"

#include "platform/KZArchiveFields.h"

KZ_IMPLEMENT_SERIAL(KZEditDataProtractor360, KZEditData, 1)

void KZEditDataProtractor360::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *protractor = dynamic_cast<const KZEditDataProtractor360 *>(&source))
        direction = protractor->direction;
}

void KZEditDataProtractor360::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    // Older versions hold a word here too, so it is read even when its value is then dropped.
    kzarchive::ExchangeWord(ar, direction);
    if (ar.IsStoring())
        return;
    if (version < kVersion || (direction != AntiClockwise && direction != Clockwise))
        direction = AntiClockwise;
}
