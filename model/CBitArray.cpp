/*
 * Stores bits either directly in bytes or as an encoding of literal bytes and counted runs, and
 * the public calls branch on the form. Reading the encoding walks its entries from the header,
 * adding up the plain bytes each one covers until the target byte is reached. Setting a bit makes
 * the same walk and then edits the entry in place through Splice, so the cost grows with the
 * number of entries. A literal is never 0x00 or 0xFF, because those values mark runs.
 */
#include "model/CBitArray.h"

#include <algorithm>

namespace {

constexpr uint8_t kClearRun = 0x00;
constexpr uint8_t kSetRun = 0xFF;
constexpr uint8_t kHeader = 1;
constexpr int kMaxRunCount = 0xFFFF;
constexpr qint64 kPlainSpareBytes = 100;

bool IsRun(uint8_t entry)
{
    return entry == kClearRun || entry == kSetRun;
}

} // namespace

void CBitArray::SetSize(qint64 bytes)
{
    if (bytes <= 0) {
        m_buffer = {};
        m_length = 0;
        return;
    }
    // Shrinking keeps the buffer, so a later regrow within the capacity needs no reallocation.
    if (bytes > GetCapacity())
        m_buffer.resize(size_t(bytes + (m_compressed ? 0 : kPlainSpareBytes)));
    // A shrink followed by a regrow must not bring old bits back.
    if (bytes > m_length)
        std::fill(m_buffer.begin() + m_length, m_buffer.begin() + bytes, uint8_t(0));
    m_length = bytes;
}

int CBitArray::GetBit(qint64 bit) const
{
    if (bit < 0)
        return 0;
    if (m_compressed)
        return GetCompressedBit(bit);
    if (bit >= m_length * 8)
        return 0;
    return (m_buffer[size_t(bit / 8)] >> (bit % 8)) & 1;
}

bool CBitArray::SetBit(qint64 bit)
{
    if (bit < 0)
        return false;
    if (m_compressed)
        return SetCompressedBit(bit);
    if (bit >= m_length * 8)
        SetSize(bit / 8 + 1);
    // The reference is taken after SetSize, which may move the buffer. Bit 17, for example, needs
    // 3 bytes and is mask 0x02 in byte 2.
    uint8_t &byte = m_buffer[size_t(bit / 8)];
    const uint8_t mask = uint8_t(1u << (bit % 8));
    const bool changed = (byte & mask) == 0;
    byte |= mask;
    return changed;
}

void CBitArray::ClearBit(qint64 bit)
{
    if (m_compressed || bit < 0 || bit >= m_length * 8)
        return;
    m_buffer[size_t(bit / 8)] &= uint8_t(~(1u << (bit % 8)));
}

void CBitArray::Fill(uint8_t value)
{
    if (!m_compressed)
        std::fill(m_buffer.begin(), m_buffer.begin() + m_length, value);
}

int CBitArray::RunCount(size_t offset) const
{
    return m_buffer[offset + 1] | (m_buffer[offset + 2] << 8);
}

void CBitArray::Splice(size_t at, size_t remove, std::initializer_list<uint8_t> bytes)
{
    const size_t oldSize = m_buffer.size();
    if (bytes.size() > remove) {
        m_buffer.resize(oldSize + bytes.size() - remove);
        // The tail overlaps its new place further up, so it is copied from the back.
        std::move_backward(m_buffer.begin() + at + remove, m_buffer.begin() + oldSize,
                           m_buffer.end());
    } else if (bytes.size() < remove) {
        m_buffer.erase(m_buffer.begin() + at + bytes.size(), m_buffer.begin() + at + remove);
    }
    std::copy(bytes.begin(), bytes.end(), m_buffer.begin() + at);
}

void CBitArray::SetRunCount(size_t offset, int count)
{
    m_buffer[offset + 1] = uint8_t(count & 0xFF);
    m_buffer[offset + 2] = uint8_t(count >> 8);
}

int CBitArray::GetCompressedBit(qint64 bit) const
{
    // With the encoding 1, 0x00, 3, 0, 0x05, bit 26 lies in byte 3: the run covers bytes 0 to 2,
    // and bit 2 of the literal 0x05 reads 1.
    const qint64 target = bit / 8;
    qint64 first = 0; // first plain byte the current entry covers
    size_t i = 1;
    const size_t end = size_t(m_length);
    while (i < end) {
        const uint8_t entry = m_buffer[i];
        if (IsRun(entry)) {
            if (i + 2 >= end)
                return 0;
            const int count = RunCount(i);
            if (target < first + count)
                return entry == kSetRun ? 1 : 0;
            first += count;
            i += 3;
        } else {
            if (first == target)
                return (entry >> (bit % 8)) & 1;
            ++first;
            ++i;
        }
    }
    return 0;
}

bool CBitArray::SetCompressedBit(qint64 bit)
{
    const qint64 target = bit / 8;
    const uint8_t mask = uint8_t(1u << (bit % 8));
    m_buffer.resize(size_t(m_length)); // the encoding is edited in place: capacity = length
    if (m_buffer.empty())
        Splice(0, 0, {kHeader});
    // Each exit goes through here, as Splice changes the buffer's size but not m_length.
    const auto finish = [this](bool changed) {
        m_length = qint64(m_buffer.size());
        return changed;
    };

    qint64 first = 0;
    size_t i = 1;
    size_t previous = 0; // offset of the entry before i; 0 when there is none
    while (i < m_buffer.size()) {
        const uint8_t entry = m_buffer[i];
        if (!IsRun(entry)) {
            if (first != target) {
                previous = i;
                ++first;
                ++i;
                continue;
            }
            if (entry & mask)
                return finish(false);
            m_buffer[i] = uint8_t(entry | mask);
            if (m_buffer[i] != kSetRun)
                return finish(true);
            // The byte has become 0xFF, which now reads as a run marker and needs a count. It
            // joins a neighbouring set run that has room, the earlier one first, or becomes a run
            // of its own.
            const bool nextIsSetRun = i + 3 < m_buffer.size() && m_buffer[i + 1] == kSetRun;
            if (previous != 0 && m_buffer[previous] == kSetRun &&
                RunCount(previous) < kMaxRunCount) {
                SetRunCount(previous, RunCount(previous) + 1);
                Splice(i, 1, {});
            } else if (nextIsSetRun && RunCount(i + 1) < kMaxRunCount) {
                Splice(i, 1, {});
                // Removing the byte has moved the following run down to offset i.
                SetRunCount(i, RunCount(i) + 1);
            } else {
                Splice(i + 1, 0, {1, 0}); // a set run of one byte
            }
            return finish(true);
        }

        if (i + 2 >= m_buffer.size())
            break;
        const int count = RunCount(i);
        if (target >= first + count) {
            previous = i;
            first += count;
            i += 3;
            continue;
        }
        // Bits in a set run are already set; the cases below split a clear run around the target
        // byte.
        if (entry == kSetRun)
            return finish(false);
        if (count == 1) {
            Splice(i, 3, {mask});
        } else if (target == first + count - 1) {
            SetRunCount(i, count - 1);
            Splice(i + 3, 0, {mask});
        } else if (target > first) {
            // A run of 5 starting at byte 10 with target 12 becomes a run of 2, the literal, and a
            // run of 2.
            const int before = int(target - first);
            const int after = count - before - 1;
            SetRunCount(i, before);
            Splice(i + 3, 0, {mask, kClearRun, uint8_t(after & 0xFF), uint8_t(after >> 8)});
        } else {
            SetRunCount(i, count - 1);
            Splice(i, 0, {mask});
        }
        return finish(true);
    }

    // The target lies past the encoded bytes, so clear runs bridge the gap. A gap of 70000 takes
    // two, of 65535 and 4465.
    for (qint64 gap = target - first; gap > 0;) {
        const int run = int(std::min<qint64>(gap, kMaxRunCount));
        Splice(m_buffer.size(), 0, {kClearRun, uint8_t(run & 0xFF), uint8_t(run >> 8)});
        gap -= run;
    }
    Splice(m_buffer.size(), 0, {mask});
    return finish(true);
}
