/*
 * Copies and stores a ruler's own attributes: the font of its numbers, its body and its scale.
 * Copying and storing each list the fields separately, so a new field has to be added to CopyFrom
 * and to both directions of Serialize.
 */
#include "model/KZEditDataRuler.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataRuler, KZEditData, 1)

void KZEditDataRuler::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *ruler = dynamic_cast<const KZEditDataRuler *>(&source);
    if (!ruler)
        return;
    font.Copy(ruler->font);
    scaleUnit = ruler->scaleUnit;
    height = ruler->height;
    margin = ruler->margin;
    scaleShown = ruler->scaleShown;
    scaleFactor = ruler->scaleFactor;
    reversed = ruler->reversed;
    startValue = ruler->startValue;
    scaleAtTop = ruler->scaleAtTop;
    baseScale = ruler->baseScale;
    numberModulus = ruler->numberModulus;
    level1Modulus = ruler->level1Modulus;
    level2Modulus = ruler->level2Modulus;
    divisionBase = ruler->divisionBase;
    offset = ruler->offset;
}

void KZEditDataRuler::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsStoring()) {
        font.Serialize(ar);
        // This order is the file format, and the reading chain below repeats it item by item. It
        // differs from the order in CopyFrom and in the class, so neither of those can serve as a
        // guide to the record.
        ar << height << baseScale << int32_t(numberModulus) << int32_t(level1Modulus)
           << int32_t(level2Modulus) << divisionBase << int32_t(margin)
           << uint8_t(scaleShown ? 1 : 0) << scaleFactor << uint8_t(reversed ? 1 : 0)
           << int32_t(startValue) << uint8_t(scaleAtTop ? 1 : 0) << int32_t(scaleUnit) << offset;
        return;
    }
    if (version < 1)
        return;
    font.Serialize(ar);
    int32_t storedNumber = 0;
    int32_t storedLevel1 = 0;
    int32_t storedLevel2 = 0;
    int32_t storedMargin = 0;
    uint8_t storedShown = 0;
    uint8_t storedReversed = 0;
    int32_t storedStart = 0;
    uint8_t storedAtTop = 0;
    int32_t storedUnit = 0;
    ar >> height >> baseScale >> storedNumber >> storedLevel1 >> storedLevel2 >> divisionBase >>
        storedMargin >> storedShown >> scaleFactor >> storedReversed >> storedStart >>
        storedAtTop >> storedUnit;
    numberModulus = storedNumber;
    level1Modulus = storedLevel1;
    level2Modulus = storedLevel2;
    margin = storedMargin;
    scaleShown = storedShown != 0;
    reversed = storedReversed != 0;
    startValue = storedStart;
    scaleAtTop = storedAtTop != 0;
    scaleUnit = storedUnit;
    // A version-1 record ends with the scale unit. Reading a further double would take bytes of
    // whatever follows, so the offset keeps its earlier value, 0.0 in a new record.
    if (version >= 2)
        ar >> offset;
}
