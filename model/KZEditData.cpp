/*
 * Stores, copies and converts the drawing attributes that figure kinds share. Loading reads four
 * 32-bit values present in both file generations, then branches on the generation held in the
 * model settings: the current one adds thickness and lock, while the previous one has its values
 * translated in place from pen, brush and palette codes. A derived kind calls Serialize here first
 * and SerializeVersion next, so the archive has to stand exactly at the end of the common part
 * when Serialize returns.
 */
#include "model/KZEditData.h"

#include "core/KZLogBrush.h"
#include "core/KZLogPen.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"

#include <utility>

KZ_IMPLEMENT_SERIAL(KZEditData, KZObject, 1)

namespace {

// Pen command ids of the previous generation and what they stand for.
struct PreviousPen
{
    int id;
    int lineStyle;
    const char *thickness;
};
constexpr PreviousPen kPreviousPens[] = {
    {32800, KZLS_DOTTED, "0.25pt"},  {32802, KZLS_DASHED, "0.25pt"},
    {32803, KZLS_DASHDOT, "0.25pt"}, {32804, KZLS_DASHDOTDOT, "0.25pt"},
    {32806, KZLS_SOLID, "0.5pt"},    {32807, KZLS_SOLID, "1pt"},
    {32808, KZLS_SOLID, "1.5pt"},    {32809, KZLS_SOLID, "2pt"},
    {32810, KZLS_SOLID, "3pt"},      {32811, KZLS_SOLID, "4pt"},
};
constexpr const char *kPreviousThickness = "0.25pt";

// Brush command ids of the previous generation: the first is solid, the rest the hatches.
constexpr int kFirstPreviousBrush = 32815;
constexpr int kLastPreviousBrush = 32821;

// Palette codes of the previous generation that fill colours above 0xFFFFFF hold.
constexpr KZColorRef kLargestColour = 0xFFFFFF;
constexpr std::pair<KZColorRef, KZColorRef> kPreviousPalette[] = {
    {0x2000000, 0x000000}, {0x1000000, 0x464646}, {38028356, 0x464646}, {39146837, 0x464646},
    {42502280, 0x5A5A5A},  {43620761, 0x6E6E6E},  {45857723, 0x8C8C8C}, {46976204, 0x8C8C8C},
    {0x2777777, 0x969696}, {0x1000007, 0xC8C8C8}, {48094685, 0xC8C8C8}, {0x1000013, 0xFFFFFF},
    {0x2FFFFFF, 0xFFFFFF},
};
constexpr KZColorRef kPreviousPaletteOther = 0x646464;

} // namespace

void KZEditData::CopyCommon(const KZEditData &source)
{
    lineColour = source.lineColour;
    fillColour = source.fillColour;
    lineStyle = source.lineStyle;
    lineThickness = source.lineThickness;
    fillStyle = source.fillStyle;
    locked = source.locked;
}

void KZEditData::CopyFrom(const KZEditData &source)
{
    // CopyCommon overwrites the lock flag, so the destination's own is saved and put back: taking
    // on another record's look neither locks nor unlocks this one.
    const bool wasLocked = locked;
    CopyCommon(source);
    locked = wasLocked;
}

void KZEditData::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(lineColour) << int32_t(fillColour) << int32_t(lineStyle) << int32_t(fillStyle)
           << lineThickness << uint8_t(locked ? 1 : 0);
        return;
    }
    uint32_t storedLineColour = 0;
    uint32_t storedFillColour = 0;
    int32_t storedLineStyle = 0;
    int32_t storedFillStyle = 0;
    ar >> storedLineColour >> storedFillColour >> storedLineStyle >> storedFillStyle;
    lineColour = storedLineColour;
    fillColour = storedFillColour;
    lineStyle = storedLineStyle;
    fillStyle = storedFillStyle;

    // A generation that matches neither branch reads nothing more, and thickness and lock keep the
    // values they had before the call.
    const int generation = ModelSettings().fileGeneration;
    if (generation == kzCurrentFileGeneration) {
        uint8_t storedLocked = 0;
        ar >> lineThickness >> storedLocked;
        locked = storedLocked != 0;
    } else if (generation == kzPreviousFileGeneration) {
        ConvertPreviousGeneration();
    }
}

void KZEditData::ConvertPreviousGeneration()
{
    locked = false;
    lineThickness = QString::fromLatin1(kPreviousThickness);

    // After reading, lineStyle still holds the old pen id, so it is moved aside before the field
    // gets its new meaning. 32807 becomes solid at 1pt; an id missing from the table stays solid
    // at 0.25pt.
    const int penId = lineStyle;
    lineStyle = KZLS_SOLID;
    for (const PreviousPen &pen : kPreviousPens) {
        if (pen.id == penId) {
            lineStyle = pen.lineStyle;
            lineThickness = QString::fromLatin1(pen.thickness);
            break;
        }
    }

    // Relies on the hatch codes following KZFS_SOLID in the old order: 32815 gives KZFS_SOLID,
    // 32818 gives KZFS_SOLID + 3.
    if (fillStyle >= kFirstPreviousBrush && fillStyle <= kLastPreviousBrush)
        fillStyle = KZFS_SOLID + (fillStyle - kFirstPreviousBrush);
    else
        fillStyle = KZFS_NONE;

    // Values up to 0xFFFFFF are plain colours and stay. 0x1000000 is found in the table and
    // becomes 0x464646, while 0x1234567 is not and becomes 0x646464.
    if (fillColour > kLargestColour) {
        KZColorRef grey = kPreviousPaletteOther;
        for (const auto &[code, colour] : kPreviousPalette) {
            if (code == fillColour) {
                grey = colour;
                break;
            }
        }
        fillColour = grey;
    }
}

uint16_t KZEditData::SerializeVersion(KZArchive &ar, uint16_t current)
{
    if (ar.IsStoring()) {
        ar << current;
        return current;
    }
    uint16_t stored = 0;
    ar >> stored;
    return stored;
}
