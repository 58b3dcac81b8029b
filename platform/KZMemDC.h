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
    // A transparent layer over a device rectangle of the target that draws as the target
    // does (its background, antialiasing and fill mode), laid over the target's pixels when
    // destroyed. Only over a target that TakesLayers.
    enum Layer { kLayer };
    KZMemDC(KZDC *target, Layer, const QRect &deviceArea);
    ~KZMemDC() override;
    KZMemDC(const KZMemDC &) = delete;
    KZMemDC &operator=(const KZMemDC &) = delete;

    const QImage &Image() const { return m_image; }
    const KZRect &Rect() const { return m_rect; }

    // Whether drawing on a layer laid over the target looks like drawing on the target: it
    // paints straight onto an image, untransformed, with the copying raster operation, and
    // batches its primitives.
    static bool TakesLayers(const KZDC &target);
    // The device rectangle of the target that a context over its clip box covers, and the
    // device pixels a unit of it holds.
    static QRect DeviceRect(const KZDC &target);
    static double PixelRatio(const KZDC &target);
    // The image the target paints straight onto as it TakesLayers, one pixel a device unit,
    // at full opacity, RGB32 or premultiplied ARGB32: drawing may write its pixels itself
    // within reach, the image or its part inside a clip of one rectangle. Null otherwise. (An
    // image being painted on is its own: a copy taken meanwhile is a deep one.)
    static QImage *PixelImage(const KZDC &target, QRect &reach);
    // A layer's image laid over the target again, its top left at the device point.
    static void LayOver(KZDC &target, const QImage &image, const QPoint &origin);

private:
    static QRect DeviceRect(const KZDC &target, const KZRect &rect);

    KZDC *m_target;
    KZRect m_rect;   // logical units of the target
    bool m_memory;   // false while printing
    QPoint m_origin; // the image's top left in the target's device units
    QImage m_image;
};
