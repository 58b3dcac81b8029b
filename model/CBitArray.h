#pragma once

#include <QtGlobal>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// A growable array of bits in a byte buffer, in one of two forms fixed at construction:
// plain (bit b is bit b % 8 of byte b / 8, least significant first) or compressed (a header
// byte 1, then literal bytes and runs of all-clear (0x00) or all-set (0xFF) bytes with a
// 16-bit little-endian count). Sizes and indices are 64-bit so large masks cannot overflow.
class CBitArray
{
public:
    explicit CBitArray(bool compressed = false) : m_compressed(compressed) {}

    // n = 0 frees the buffer. Growing past the capacity reallocates (plain form: 100 spare
    // bytes); bytes that come into use read clear.
    void SetSize(qint64 bytes);

    // 0 or 1; negative indices and bits past the end read 0.
    int GetBit(qint64 bit) const;
    // True when the bit changed. The plain form grows to hold the bit; negative indices are
    // ignored.
    bool SetBit(qint64 bit);
    // Plain form only; bits past the end are left alone.
    void ClearBit(qint64 bit);

    // Sets every byte in use (plain form), as a mask is created filled or empty.
    void Fill(uint8_t value);

    bool IsCompressed() const { return m_compressed; }
    qint64 GetLength() const { return m_length; }
    qint64 GetCapacity() const { return static_cast<qint64>(m_buffer.size()); }
    // The bytes in use: the bits, or the encoding of the compressed form.
    std::span<const uint8_t> GetBytes() const { return {m_buffer.data(), size_t(m_length)}; }

private:
    int GetCompressedBit(qint64 bit) const;
    bool SetCompressedBit(qint64 bit);
    int RunCount(size_t offset) const;
    void SetRunCount(size_t offset, int count);
    // Replaces remove bytes of the encoding at offset at with bytes.
    void Splice(size_t at, size_t remove, std::initializer_list<uint8_t> bytes);

    std::vector<uint8_t> m_buffer; // its size is the capacity
    qint64 m_length = 0;           // bytes in use
    bool m_compressed = false;
};
