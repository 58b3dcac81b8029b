#pragma once

#include "model/CBitArray.h"

// A width x height bit mask over a plain bit array: the bit of row r and column c is bit
// c + r * width. Positions outside the field read set and cannot be changed.
class CBitField
{
public:
    // Largest width and height Create accepts: a full mask is then 32 MiB.
    static constexpr int kMaxSide = 16384;

    // Sizes the mask to width * height / 8 + 1 bytes, all set or all clear. Refuses (false,
    // empty field) a negative side or one past kMaxSide.
    bool Create(int width, int height, bool fill);

    void SetBit(int row, int column, bool value);
    bool GetBit(int row, int column) const;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    qint64 GetByteCount() const { return m_byteCount; }

private:
    bool IsInside(int row, int column) const;
    qint64 BitIndex(int row, int column) const { return qint64(row) * m_width + column; }

    int m_width = 0;
    int m_height = 0;
    qint64 m_byteCount = 0;
    CBitArray m_bits;
};
