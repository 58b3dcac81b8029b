/*
 * Copies and archives the attribute record of a straight segment. Serialize stores a version and a
 * word of flags, then just the groups the flags name, so reading must test the flags in the order
 * of writing. SerializeMark and SerializeLabel each handle a group in both directions. A group
 * that is absent leaves its fields as they were before loading.
 */
#include "figures/geometry/KZEditDataLine.h"

#include "platform/KZArchive.h"
#include "platform/KZArchiveFields.h"

#include <algorithm>

KZ_IMPLEMENT_SERIAL(KZEditDataLine, KZEditData, 1)

namespace {

// Presence flags of the stored groups.
constexpr uint16_t kHasStartMark = 1;
constexpr uint16_t kHasStopMark = 2;
constexpr uint16_t kHasMidMark = 4;
constexpr uint16_t kHasLabel = 8;

// What a version-1 record means: its mark kinds were 10 higher, and its label position 8 put
// the label above the line.
constexpr int kVersion1MarkOffset = 10;
constexpr int32_t kVersion1LabelAbove = 8;
constexpr double kLabelAbove = -0.5;
constexpr double kLabelBelow = 0.5;
// The most decimal places the line's properties offer; every place is a character drawn.
constexpr int kMaxDecimalPlaces = 6;

void SerializeMark(KZArchive &ar, int &kind, uint8_t &size)
{
    if (ar.IsStoring()) {
        ar << int32_t(kind) << size;
        return;
    }
    // The kind passes through a 32-bit integer both ways, which fixes its width in the file
    // whatever the size of int.
    int32_t stored = 0;
    ar >> stored >> size;
    kind = stored;
}

} // namespace

void KZEditDataLine::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *line = dynamic_cast<const KZEditDataLine *>(&source);
    if (!line)
        return;
    startMark = line->startMark;
    stopMark = line->stopMark;
    midMark = line->midMark;
    startSize = line->startSize;
    stopSize = line->stopSize;
    midSize = line->midSize;
    midPosition = line->midPosition;
    textHorizontal = line->textHorizontal;
    infoText = line->infoText;
    font.Copy(line->font);
    textVertical = line->textVertical;
    infoType = line->infoType;
    clearBackground = line->clearBackground;
    showMeasurement = line->showMeasurement;
    withUnits = line->withUnits;
    decimalPlaces = line->decimalPlaces;
    drawnDirection = line->drawnDirection;
}

void KZEditDataLine::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    // Taken as a signed word, a version of 0x8000 or more is negative and ends the reading just as
    // 0 does.
    const auto version = int16_t(SerializeVersion(ar, kVersion));
    if (version <= 0)
        return;

    uint16_t flags = 0;
    if (ar.IsStoring()) {
        // A start and a middle mark without a stop mark or label give 1 + 4 = 5. A mark of kind 0
        // is left out together with its size.
        flags = (startMark != 0 ? kHasStartMark : 0) | (stopMark != 0 ? kHasStopMark : 0) |
                (midMark != 0 ? kHasMidMark : 0) | (HasLabel() ? kHasLabel : 0);
        ar << flags;
    } else {
        ar >> flags;
    }

    if (flags & kHasStartMark)
        SerializeMark(ar, startMark, startSize);
    if (flags & kHasStopMark)
        SerializeMark(ar, stopMark, stopSize);
    if (flags & kHasMidMark) {
        SerializeMark(ar, midMark, midSize);
        if (ar.IsStoring())
            ar << midPosition;
        else
            ar >> midPosition;
    }
    if (flags & kHasLabel)
        SerializeLabel(ar, uint16_t(version));

    // This waits until the groups are read, since they bring the old numbers: 12 becomes 2. A mark
    // that was absent and still 0 becomes -10, which draws nothing.
    if (ar.IsLoading() && version == 1) {
        startMark -= kVersion1MarkOffset;
        stopMark -= kVersion1MarkOffset;
        midMark -= kVersion1MarkOffset;
    }
}

void KZEditDataLine::SerializeLabel(KZArchive &ar, uint16_t version)
{
    if (ar.IsStoring())
        ar << textHorizontal << infoText;
    else
        ar >> textHorizontal >> infoText;
    font.Serialize(ar);

    // Version 1 holds an integer position where the offset now stands, and its label ends after
    // the info type. Position 8 gives -0.5 and any other 0.5; the later label fields keep their
    // values.
    if (ar.IsLoading() && version == 1) {
        int32_t labelPosition = 0;
        ar >> labelPosition;
        textVertical = labelPosition == kVersion1LabelAbove ? kLabelAbove : kLabelBelow;
        kzarchive::Exchange(ar, infoType);
        return;
    }
    if (ar.IsStoring())
        ar << textVertical;
    else
        ar >> textVertical;
    kzarchive::Exchange(ar, infoType);
    kzarchive::Exchange(ar, clearBackground);
    kzarchive::Exchange(ar, showMeasurement);
    kzarchive::Exchange(ar, withUnits);
    kzarchive::Exchange(ar, decimalPlaces);
    // A count out of range is corrected on loading, so 40 becomes 6 and -1 becomes 0.
    if (ar.IsLoading())
        decimalPlaces = std::clamp(decimalPlaces, 0, kMaxDecimalPlaces);
    // The direction belongs to the label group, so a line without a label does not store it.
    kzarchive::Exchange(ar, drawnDirection);
}
