/*
 * Stores, copies and converts a brush record whose kind decides how style is read. Serialize must
 * write and read the four fields in the same order, and ToLogBrush derives the drawing brush
 * without changing the record.
 */
#include "core/KZLogBrush.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZLogBrush, KZObject, 1)

void KZLogBrush::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kind) << int32_t(style) << uint32_t(colour) << int32_t(hatch);
    } else {
        int32_t storedKind = 0;
        int32_t storedStyle = 0;
        uint32_t storedColour = 0;
        int32_t storedHatch = 0;
        ar >> storedKind >> storedStyle >> storedColour >> storedHatch;
        kind = storedKind;
        style = storedStyle;
        colour = storedColour;
        hatch = storedHatch;
    }
}

void KZLogBrush::Copy(const KZLogBrush &other)
{
    kind = other.kind;
    style = other.style;
    colour = other.colour;
    hatch = other.hatch;
}

KZGdiBrush KZLogBrush::ToLogBrush() const
{
    if (kind == KZBK_RAW)
        return {style, colour, hatch};
    // Ordered like the fill-style codes from KZFS_FDIAGONAL on: KZFS_CROSS is 6, so index 6 - 2 =
    // 4 picks HS_CROSS.
    static constexpr int kHatches[] = {HS_FDIAGONAL, HS_BDIAGONAL, HS_HORIZONTAL,
                                       HS_VERTICAL,  HS_CROSS,     HS_DIAGCROSS};
    if (kind == KZBK_CODE && style == KZFS_SOLID)
        return {BS_SOLID, colour, 0};
    if (kind == KZBK_CODE && style >= KZFS_FDIAGONAL && style <= KZFS_DIAGCROSS)
        return {BS_HATCHED, colour, kHatches[style - KZFS_FDIAGONAL]};
    // KZFS_NONE ends here as well, so an unfilled shape gets a hollow brush.
    return {BS_HOLLOW, colour, 0};
}
