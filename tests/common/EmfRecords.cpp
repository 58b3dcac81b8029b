/*
 * Reads enhanced metafile bytes so that tests can inspect single records and header fields.
 * ParseEmf walks the data by the size stored in each record, copies the records out and then fills
 * the header fields from the first one. A broken walk returns early with error set, the records
 * read so far kept and the header fields still zero. The record readers give 0 beyond the end
 * instead of failing.
 */
#include "tests/common/EmfRecords.h"

namespace kztest {

namespace {

// The last header field read starts at offset 84 and takes 4 bytes, so 88 bytes cover them all.
constexpr int kHeaderMinimum = 88;

// Byte by byte, since GCC takes a pointer into an empty QByteArray's one-byte array for the
// whole read and warns.
uint32_t LittleEndian(const QByteArray &data, qsizetype offset, int size)
{
    // Starts with the highest byte: 34 12 becomes 0x12, then 0x1234. The uint8_t cast stops a byte
    // above 0x7F from spreading its sign. Callers check the range.
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(data[offset + i]);
    return value;
}

} // namespace

uint32_t EmfRecord::U32(int offset) const
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    return LittleEndian(bytes, offset, 4);
}

int32_t EmfRecord::I32(int offset) const
{
    return int32_t(U32(offset));
}

uint16_t EmfRecord::U16(int offset) const
{
    if (offset < 0 || offset + 2 > bytes.size())
        return 0;
    return uint16_t(LittleEndian(bytes, offset, 2));
}

uint8_t EmfRecord::U8(int offset) const
{
    if (offset < 0 || offset >= bytes.size())
        return 0;
    return uint8_t(bytes[offset]);
}

EmfRect EmfRecord::Rect(int offset) const
{
    return {I32(offset), I32(offset + 4), I32(offset + 8), I32(offset + 12)};
}

QString EmfRecord::Utf16(int offset, int count) const
{
    QString text;
    // With a count, zero units are kept as text; a negative count stops at the first one. Either
    // way the record's end cuts the text short.
    for (int i = 0; count < 0 || i < count; ++i) {
        if (offset + 2 * i + 2 > bytes.size())
            break;
        const uint16_t unit = U16(offset + 2 * i);
        if (count < 0 && unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

std::vector<const EmfRecord *> EmfFile::OfType(uint32_t type) const
{
    // The pointers lead into records, so they hold only while this EmfFile lives and its records
    // are not changed.
    std::vector<const EmfRecord *> found;
    for (const EmfRecord &record : records)
        if (record.type == type)
            found.push_back(&record);
    return found;
}

EmfFile ParseEmf(const QByteArray &data)
{
    EmfFile file;
    qsizetype offset = 0;
    while (offset < data.size()) {
        if (offset + 8 > data.size()) {
            file.error = QStringLiteral("a record is cut at offset %1").arg(offset);
            return file;
        }
        const uint32_t type = LittleEndian(data, offset, 4);
        const uint32_t size = LittleEndian(data, offset + 4, 4);
        // A size below 8 could not hold its own type and size, and 0 would keep the walk on the
        // same spot forever.
        if (size < 8 || size % 4 != 0 || offset + qsizetype(size) > data.size()) {
            file.error = QStringLiteral("record %1 at offset %2 has the size %3")
                             .arg(type)
                             .arg(offset)
                             .arg(size);
            return file;
        }
        file.records.push_back(EmfRecord{type, data.mid(offset, size)});
        offset += size;
    }
    // Empty data skips the loop without an error and is caught here.
    if (file.records.empty() || file.records.front().type != 1 ||
        file.records.front().bytes.size() < kHeaderMinimum) {
        file.error = QStringLiteral("the data does not begin with a header record");
        return file;
    }
    const EmfRecord &header = file.records.front();
    file.bounds = header.Rect(8);
    file.frame = header.Rect(24);
    file.signature = header.U32(40);
    file.version = header.U32(44);
    file.bytes = header.U32(48);
    file.recordCount = header.U32(52);
    file.handles = header.U16(56);
    file.deviceWidth = header.I32(72);
    file.deviceHeight = header.I32(76);
    file.millimetresWidth = header.I32(80);
    file.millimetresHeight = header.I32(84);
    return file;
}

} // namespace kztest
