/*
 * Copies and archives a labelled point's mark, size, label and font, after KZEditData has handled
 * the common attributes.
 */
#include "figures/annotation/KZEditDataAnnotatedPoint.h"

#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

KZ_IMPLEMENT_SERIAL(KZEditDataAnnotatedPoint, KZEditData, 1)

using kzarchive::Exchange;

void KZEditDataAnnotatedPoint::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *point = dynamic_cast<const KZEditDataAnnotatedPoint *>(&source);
    // Another class of source passes on only the common attributes.
    if (!point)
        return;
    centreMark = point->centreMark;
    size = point->size;
    label = point->label;
    font.Copy(point->font);
}

void KZEditDataAnnotatedPoint::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    // On version 0 the four fields keep the values they had before the call.
    if (SerializeVersion(ar, kVersion) < 1)
        return;
    Exchange(ar, centreMark);
    Exchange(ar, size);
    if (ar.IsStoring())
        ar << label;
    else
        ar >> label;
    font.Serialize(ar);
}
