#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace kztest {

// A rectangle as metafile records store it: four signed 32-bit edges.
struct EmfRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// One record of an enhanced metafile, with little-endian readers at byte offsets from the
// record's start (the type is at 0, the size at 4).
struct EmfRecord
{
    uint32_t type = 0;
    QByteArray bytes;

    uint32_t U32(int offset) const;
    int32_t I32(int offset) const;
    uint16_t U16(int offset) const;
    uint8_t U8(int offset) const;
    EmfRect Rect(int offset) const;
    // count UTF-16 units, or up to the first terminator when count is -1.
    QString Utf16(int offset, int count) const;
};

// An enhanced metafile walked record by record, with its header's fields. error is empty when
// the walk reached the end of the data with every record whole.
struct EmfFile
{
    QString error;
    std::vector<EmfRecord> records;

    EmfRect bounds;
    EmfRect frame;
    uint32_t signature = 0;
    uint32_t version = 0;
    uint32_t bytes = 0;
    uint32_t recordCount = 0;
    uint16_t handles = 0;
    int32_t deviceWidth = 0;
    int32_t deviceHeight = 0;
    int32_t millimetresWidth = 0;
    int32_t millimetresHeight = 0;

    std::vector<const EmfRecord *> OfType(uint32_t type) const;
    int Count(uint32_t type) const { return int(OfType(type).size()); }
};

EmfFile ParseEmf(const QByteArray &data);

} // namespace kztest
