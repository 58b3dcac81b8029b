/*
 * Turns a thickness text into half its length through a cache, with points as the default unit.
 */
#include "figures/geometry/KZHalfPen.h"

#include "core/KZLengthValue.h"

double KZHalfPen::Of(const QString &thickness) const
{
    return m_half.Of(thickness, [](const QString &text) {
        KZLengthValue length;
        length.unit = kzLengthPoint;
        length.defaultUnit = kzLengthPoint;
        return length.LengthFromText(text) / 2.0;
    });
}
