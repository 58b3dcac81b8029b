/*
 * Fills, copies and archives the attribute record of an arc. LoadDefaults takes a new record's
 * values from the preferences, while CopyFrom and Serialize let the base class do the common part
 * first. One body of Serialize both writes and reads, so the order of its steps is the file
 * format. A version-1 record is brought to the present mark numbering once its last field is read.
 */
#include "figures/geometry/KZEditDataArc.h"

#include "core/KZPreferenceStore.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "platform/KZArchiveFields.h"

#include <algorithm>
#include <cstdint>
#include <limits>

KZ_IMPLEMENT_SERIAL(KZEditDataArc, KZEditData, 1)

namespace {

// Version-1 records number the end marks this much higher.
constexpr int kVersion1MarkOffset = 10;

// In a wider type: a damaged record's lowest kinds stay the lowest, a kind no mark has.
int FromVersion1Mark(int kind)
{
    // A stored 13 becomes 3 and a stored 0 becomes -10. Subtracting from the lowest int would
    // overflow, so the result is clamped before it is narrowed.
    return int(std::max<int64_t>(int64_t(kind) - kVersion1MarkOffset,
                                 std::numeric_limits<int>::min()));
}

} // namespace

void KZEditDataArc::LoadDefaults()
{
    ReadCurrentStyle(*this);
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    const QString s = QStringLiteral("Arc");
    centreMark = store.GetInt(s, QStringLiteral("Centre"));
    centreSize = store.GetInt(s, QStringLiteral("Size"));
    startMark = store.GetInt(s, QStringLiteral("Start"));
    startSize = uint8_t(store.GetInt(s, QStringLiteral("Start_Size")));
    stopMark = store.GetInt(s, QStringLiteral("Stop"));
    stopSize = uint8_t(store.GetInt(s, QStringLiteral("Stop_Size")));
    midMark = store.GetInt(s, QStringLiteral("Mid"));
    midSize = uint8_t(store.GetInt(s, QStringLiteral("Mid_Size")));
    midPosition = store.GetDouble(s, QStringLiteral("Mid_Pos"));
    closeType = store.GetInt(s, QStringLiteral("Close_Type"));
}

void KZEditDataArc::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *arc = dynamic_cast<const KZEditDataArc *>(&source);
    // A source of another kind gives its common attributes only, and the arc's own fields stay as
    // they are.
    if (!arc)
        return;
    centreMark = arc->centreMark;
    centreSize = arc->centreSize;
    startMark = arc->startMark;
    stopMark = arc->stopMark;
    midMark = arc->midMark;
    startSize = arc->startSize;
    stopSize = arc->stopSize;
    midSize = arc->midSize;
    midPosition = arc->midPosition;
    closeType = arc->closeType;
    previousLarge = arc->previousLarge;
}

void KZEditDataArc::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (!ar.IsStoring() && version < 1)
        return;
    kzarchive::Exchange(ar, centreMark);
    // Version 1 has no size at this place: reading one would swallow the start mark and shift
    // every later field. centreSize then keeps its earlier value.
    if (ar.IsStoring() || version >= 2)
        kzarchive::Exchange(ar, centreSize);
    kzarchive::Exchange(ar, startMark);
    kzarchive::Exchange(ar, stopMark);
    kzarchive::Exchange(ar, midMark);
    if (ar.IsStoring())
        ar << startSize << stopSize << midSize << midPosition;
    else
        ar >> startSize >> stopSize >> midSize >> midPosition;
    kzarchive::Exchange(ar, closeType);
    // Only the loading of version 1 goes past this point. Kinds read from version 2 are already in
    // the present numbering and must not be lowered again.
    if (ar.IsStoring() || version >= 2)
        return;
    kzarchive::Exchange(ar, previousLarge);
    startMark = FromVersion1Mark(startMark);
    stopMark = FromVersion1Mark(stopMark);
    midMark = FromVersion1Mark(midMark);
}
