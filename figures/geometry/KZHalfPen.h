#pragma once

#include "core/KZLengthTextCache.h"

#include <QString>

// Half the width of a pen from its thickness text in points ("0.5pt", or a bare number of
// points), in hundredths of a millimetre. Bounding rectangles ask for it on every repaint, so
// the text is read again only when it changes.
class KZHalfPen
{
public:
    double Of(const QString &thickness) const;

private:
    KZLengthTextCache m_half;
};
