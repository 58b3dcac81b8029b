/*
 * Copies and archives the attributes of a normal curve. Serialize reads a short block common to
 * versions 1 and 2; version 1 stops there and has its y flags derived, while version 2 goes on
 * with the flags, range texts, shading bounds and font.
 */
#include "figures/annotation/KZEditDataNorm.h"

#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

#include <array>

KZ_IMPLEMENT_SERIAL(KZEditDataNorm, KZEditData, 1)

using kzarchive::Exchange;

void KZEditDataNorm::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    // If the source is of another class, the curve's own fields are not touched.
    const auto *norm = dynamic_cast<const KZEditDataNorm *>(&source);
    if (!norm)
        return;
    inverse = norm->inverse;
    reserved1 = norm->reserved1;
    reserved2 = norm->reserved2;
    shade = norm->shade;
    reserved3 = norm->reserved3;
    reserved4 = norm->reserved4;
    low = norm->low;
    high = norm->high;
    showxScale = norm->showxScale;
    showyScale = norm->showyScale;
    showxAxis = norm->showxAxis;
    showyAxis = norm->showyAxis;
    xMaxShowS = norm->xMaxShowS;
    xMinShowS = norm->xMinShowS;
    yMaxShowS = norm->yMaxShowS;
    yMinShowS = norm->yMinShowS;
    xMajorS = norm->xMajorS;
    xMinorS = norm->xMinorS;
    yMajorS = norm->yMajorS;
    yMinorS = norm->yMinorS;
    font.Copy(norm->font);
}

void KZEditDataNorm::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (version < 1)
        return;
    Exchange(ar, inverse);
    // The reserved values are written back as they were read, which keeps the later fields at
    // their places.
    if (ar.IsStoring())
        ar << reserved1 << reserved2;
    else
        ar >> reserved1 >> reserved2;
    Exchange(ar, shade);
    Exchange(ar, reserved3);
    if (ar.IsStoring())
        ar << reserved4;
    else
        ar >> reserved4;
    if (version == 1) {
        // One byte decides both y flags: 0 hides axis and scale, any other value shows them. The x
        // flags, texts, bounds and font keep what they held.
        showyScale = showyAxis = reserved2 != 0;
        return;
    }
    Exchange(ar, showxScale);
    Exchange(ar, showyScale);
    Exchange(ar, showxAxis);
    Exchange(ar, showyAxis);
    // The array fixes the file order, maximum before minimum and x before y within each group;
    // reordering it would swap texts in existing files.
    const std::array<QString *, 8> texts{&xMaxShowS, &xMinShowS, &yMaxShowS, &yMinShowS,
                                         &xMajorS,   &xMinorS,   &yMajorS,   &yMinorS};
    for (QString *text : texts) {
        if (ar.IsStoring())
            ar << *text;
        else
            ar >> *text;
    }
    if (ar.IsStoring())
        ar << low << high;
    else
        ar >> low >> high;
    font.Serialize(ar);
}
