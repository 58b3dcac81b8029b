/*
 * Copies an angle mark's attributes between records and moves them to and from an archive.
 * CopyFrom and Serialize both let KZEditData handle the common attributes first, then deal with
 * their own. Serialize picks the field order by the stored version: version 1 has an order of its
 * own, versions 2 and 3 share one. Reading version 1 also fills the two old figure references, and
 * readVersion tells later code which form was met.
 */
#include "figures/annotation/KZEditDataAngle.h"

#include "core/KZFontBlock.h"
#include "model/KZFigure.h"
#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

KZ_IMPLEMENT_SERIAL(KZEditDataAngle, KZEditData, 1)

using kzarchive::Exchange;
using kzarchive::ExchangeWord;

void KZEditDataAngle::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    // A source of another class has given its common attributes by now; the angle's own fields
    // then stay as they are.
    const auto *angle = dynamic_cast<const KZEditDataAngle *>(&source);
    if (!angle)
        return;
    style = angle->style;
    pointType = angle->pointType;
    textType = angle->textType;
    text = angle->text;
    showPerpendiculars = angle->showPerpendiculars;
    angled = angle->angled;
    decimalPlaces = angle->decimalPlaces;
    font.Copy(angle->font);
    angleUnit = angle->angleUnit;
    line1Id = angle->line1Id;
    line2Id = angle->line2Id;
    part1 = angle->part1;
    part2 = angle->part2;
    sectorCode = angle->sectorCode;
    radius = angle->radius;
}

void KZEditDataAngle::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    // Set before the version 0 return, so an empty record updates it too.
    readVersion = version;
    if (version == 0)
        return;
    // Order matters here: the unused int and byte must still be read, or each field after them
    // would be taken from the wrong place. The sector code and angle unit are not in this record
    // and keep their present values.
    if (version == 1) {
        // Only ever read: the current form replaced it.
        int skipped = 0;
        Exchange(ar, style);
        Exchange(ar, pointType);
        Exchange(ar, skipped);
        Exchange(ar, textType);
        ar >> text;
        Exchange(ar, showPerpendiculars);
        Exchange(ar, angled);
        Exchange(ar, radius);
        oldLine1 = ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure));
        oldLine2 = ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure));
        Exchange(ar, line1Id);
        Exchange(ar, line2Id);
        uint8_t skippedByte = 0;
        ar >> skippedByte;
        Exchange(ar, part1);
        Exchange(ar, part2);
        SerializeFontBlock(ar, font);
        ExchangeWord(ar, decimalPlaces);
        return;
    }
    Exchange(ar, style);
    Exchange(ar, pointType);
    Exchange(ar, textType);
    if (ar.IsStoring())
        ar << text;
    else
        ar >> text;
    Exchange(ar, radius);
    Exchange(ar, showPerpendiculars);
    Exchange(ar, angled);
    SerializeFontBlock(ar, font);
    ExchangeWord(ar, decimalPlaces);
    Exchange(ar, line1Id);
    Exchange(ar, line2Id);
    Exchange(ar, part1);
    Exchange(ar, part2);
    Exchange(ar, sectorCode);
    // A version 2 record ends at the sector code, so angleUnit is left alone: 0, degrees, in a
    // newly constructed object.
    if (version >= 3)
        Exchange(ar, angleUnit);
}
