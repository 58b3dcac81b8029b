#include "figures/geometry/KZHalfPen.h"

#include "core/KZLengthValue.h"

double KZHalfPen::Of(const QString &thickness) const
{
    if (m_read && thickness == m_text)
        return m_half;
    KZLengthValue length;
    length.unit = kzLengthPoint;
    length.defaultUnit = kzLengthPoint;
    m_half = length.LengthFromText(thickness) / 2.0;
    m_text = thickness;
    m_read = true;
    return m_half;
}
