/*
 * Keeps a width by height grid of bits in one bit array, checking row and column before each
 * access.
 */
#include "model/CBitField.h"

bool CBitField::Create(int width, int height, bool fill)
{
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        m_width = 0;
        m_height = 0;
        m_byteCount = 0;
        m_bits.SetSize(0);
        return false;
    }
    m_width = width;
    m_height = height;
    // Widening before the multiplication avoids int overflow. The added byte covers a partial last
    // one: 10 by 10 gives 13 bytes.
    m_byteCount = qint64(width) * height / 8 + 1;
    m_bits.SetSize(m_byteCount);
    // SetSize clears only bytes newly in use, so a reused field needs this to lose its old bits.
    m_bits.Fill(fill ? 0xFF : 0x00);
    return true;
}

bool CBitField::IsInside(int row, int column) const
{
    return row >= 0 && row < m_height && column >= 0 && column < m_width;
}

void CBitField::SetBit(int row, int column, bool value)
{
    if (!IsInside(row, column))
        return;
    if (value)
        m_bits.SetBit(BitIndex(row, column));
    else
        m_bits.ClearBit(BitIndex(row, column));
}

bool CBitField::GetBit(int row, int column) const
{
    // Outside cells read as set, although writes to them are ignored.
    if (!IsInside(row, column))
        return true;
    return m_bits.GetBit(BitIndex(row, column)) != 0;
}
