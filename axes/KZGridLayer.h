#pragma once

#include "axes/KZGridPicture.h"

#include <QImage>
#include <QPoint>
#include <QSize>

class KZDC;

// A grid as last drawn on an image, kept as a transparent layer over the device area it was
// drawn in. Drawn again unchanged at the same mapping over an area of the same size and phase
// (a paint of the same place, or one moved by whole device pixels), the layer is laid over
// instead of stroking every line and circle again. Dots, printers, metafiles and raster
// operations get every primitive.
class KZGridLayer
{
public:
    void Draw(KZDC &dc, KZGridPicture picture);

    // Layers above this many device pixels are not kept.
    static constexpr double kMaxPixels = 16.0e6;

private:
    // Everything besides the picture that decides the layer's pixels.
    struct Placement
    {
        int mapMode = 0;
        QPoint windowOrg;
        QPoint viewportOrg; // relative to the layer's top left
        QSize windowExt;
        QSize viewportExt;
        int dpiX = 0;
        int dpiY = 0;
        QSize size;
        double ratio = 0.0;
        bool antialiasing = false;
        int bkMode = 0;
        KZColorRef bkColour = 0;
        int polyFillMode = 0;
        bool operator==(const Placement &) const = default;
    };

    KZGridPicture m_picture;
    Placement m_placement;
    QImage m_image;
};
