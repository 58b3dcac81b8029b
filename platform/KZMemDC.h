#pragma once

#include "platform/KZDC.h"

#include <QImage>

// The off-screen device context of double-buffered painting: an image covering a rectangle of
// the target, mapped as the target is, copied onto the target when destroyed. While printing
// it draws straight onto the target instead.
class KZMemDC : public KZDC
{
public:
    explicit KZMemDC(KZDC *target); // the target's clip box
    KZMemDC(KZDC *target, const KZRect &rect);
    ~KZMemDC() override;
    KZMemDC(const KZMemDC &) = delete;
    KZMemDC &operator=(const KZMemDC &) = delete;

    const QImage &Image() const { return m_image; }
    const KZRect &Rect() const { return m_rect; }

private:
    KZDC *m_target;
    KZRect m_rect;   // logical units of the target
    bool m_memory;   // false while printing
    QPoint m_origin; // the image's top left in the target's device units
    QImage m_image;
};
