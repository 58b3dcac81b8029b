/*
 * Adds a centre mark and its size to the common attributes, and brings version-1 records to the
 * present numbering while reading.
 */
#include "model/KZEditDataCircle.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataCircle, KZEditData, 1)

namespace {

// What a version-1 record means: its size, and the two marks it numbered the other way.
constexpr int kVersion1MarkSize = 35;
constexpr int kVersion1SwappedMarkA = 4;
constexpr int kVersion1SwappedMarkB = 6;

} // namespace

void KZEditDataCircle::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *circle = dynamic_cast<const KZEditDataCircle *>(&source)) {
        centreMark = circle->centreMark;
        markSize = circle->markSize;
    }
}

void KZEditDataCircle::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsStoring()) {
        ar << int32_t(centreMark) << int32_t(markSize);
        return;
    }
    if (version < 1)
        return;
    int32_t mark = 0;
    ar >> mark;
    centreMark = mark;
    if (version >= 2) {
        int32_t size = 0;
        ar >> size;
        markSize = size;
        return;
    }
    // Version 1 ends after the mark, so the size is supplied here. The else below matters: a
    // stored 4 becomes 6, and a separate second test would turn it straight back into 4.
    markSize = kVersion1MarkSize;
    if (centreMark == kVersion1SwappedMarkA)
        centreMark = kVersion1SwappedMarkB;
    else if (centreMark == kVersion1SwappedMarkB)
        centreMark = kVersion1SwappedMarkA;
}
