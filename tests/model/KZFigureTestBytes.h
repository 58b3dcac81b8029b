#pragma once

#include "platform/KZArchive.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <functional>

namespace kztest {

// The bytes a record should have, built field by field as the archive writes them.
class RecordBytes
{
public:
    RecordBytes &Byte(uint8_t value)
    {
        m_data.append(char(value));
        return *this;
    }
    RecordBytes &Word(uint16_t value) { return Raw(qToLittleEndian(value)); }
    RecordBytes &Int(int32_t value) { return Raw(qToLittleEndian(value)); }
    RecordBytes &Double(double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Raw(qToLittleEndian(bits));
    }
    // A text of at most 254 Latin-1 characters: its one-byte length, then the characters.
    RecordBytes &Text(const char *text)
    {
        const QByteArray bytes(text);
        m_data.append(char(bytes.size()));
        m_data.append(bytes);
        return *this;
    }
    RecordBytes &Append(const QByteArray &bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    // The common edit-data record of the current generation.
    RecordBytes &EditData(int32_t lineColour = 0, int32_t fillColour = 0, int32_t lineStyle = 0,
                          int32_t fillStyle = 0, const char *thickness = "", uint8_t locked = 0)
    {
        return Int(lineColour)
            .Int(fillColour)
            .Int(lineStyle)
            .Int(fillStyle)
            .Text(thickness)
            .Byte(locked);
    }

    const QByteArray &Data() const { return m_data; }
    operator const QByteArray &() const { return m_data; }

private:
    template <typename T> RecordBytes &Raw(T value)
    {
        m_data.append(reinterpret_cast<const char *>(&value), sizeof value);
        return *this;
    }

    QByteArray m_data;
};

// What write puts into a fresh archive.
inline QByteArray Stored(const std::function<void(KZArchive &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    write(ar);
    return buffer.data();
}

// Runs read over the bytes; returns the bytes it left unread.
inline qint64 Load(const QByteArray &bytes, const std::function<void(KZArchive &)> &read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    read(ar);
    return ar.BytesRemaining();
}

} // namespace kztest
