/*
 * Adds marks, mark sizes, closing and line type to the common attributes of a line. Reading passes
 * the integers through fixed-width locals, which lets the marks of version 1 be renumbered before
 * they reach the members.
 */
#include "model/KZEditDataSmoothLine.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataSmoothLine, KZEditData, 1)

namespace {

// How much higher version 1 numbered the marks.
constexpr int kVersion1MarkOffset = 10;

} // namespace

void KZEditDataSmoothLine::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    const auto *line = dynamic_cast<const KZEditDataSmoothLine *>(&source);
    if (!line)
        return;
    startMark = line->startMark;
    stopMark = line->stopMark;
    middleMark = line->middleMark;
    startSize = line->startSize;
    stopSize = line->stopSize;
    middleSize = line->middleSize;
    middlePosition = line->middlePosition;
    lengthValue = line->lengthValue;
    closed = line->closed;
    lineType = line->lineType;
    width = line->width;
}

void KZEditDataSmoothLine::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    const uint16_t version = SerializeVersion(ar, kVersion);
    if (ar.IsStoring()) {
        // The reading chain below has to follow this order exactly; the three sizes go out as
        // single bytes between the marks and the position.
        ar << int32_t(startMark) << int32_t(stopMark) << int32_t(middleMark) << startSize
           << stopSize << middleSize << middlePosition << int32_t(lengthValue)
           << uint8_t(closed ? 1 : 0) << int32_t(lineType) << int32_t(width);
        return;
    }
    // Without a version there are no fields to read, and the members stay as they were.
    if (version < 1)
        return;
    int32_t marks[3] = {};
    int32_t storedLength = 0;
    uint8_t storedClosed = 0;
    int32_t storedType = 0;
    int32_t storedWidth = 0;
    ar >> marks[0] >> marks[1] >> marks[2] >> startSize >> stopSize >> middleSize >>
        middlePosition >> storedLength >> storedClosed >> storedType >> storedWidth;
    // A mark stored as 13 by version 1 is mark 3 now. Sizes were not numbered differently and are
    // left alone.
    if (version == 1) {
        for (int32_t &mark : marks)
            mark -= kVersion1MarkOffset;
    }
    startMark = marks[0];
    stopMark = marks[1];
    middleMark = marks[2];
    lengthValue = storedLength;
    closed = storedClosed != 0;
    lineType = storedType;
    width = storedWidth;
}
