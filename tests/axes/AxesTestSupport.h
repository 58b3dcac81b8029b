#pragma once

#include "platform/KZDC.h"
#include "tests/typeset/FixedTextMeasure.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>

#include "platform/KZArchive.h"

namespace axestest {

template <class Object> QByteArray Store(Object &object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    object.Serialize(ar);
    return buffer.data();
}

// Reads the bytes into the object and gives how many were left unread.
template <class Object> qint64 Load(Object &object, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    object.Serialize(ar);
    return ar.BytesRemaining();
}

// A white image mapped with y up at kUnitsPerPixel logical units a pixel (about the view's
// hundredths of a millimetre at 100 %), logical (0, 0) at its bottom left.
struct Canvas
{
    static constexpr int kUnitsPerPixel = 25;

    explicit Canvas(int width = 640, int height = 440)
        : image(width, height, QImage::Format_RGB32), dc(&image)
    {
        image.fill(Qt::white);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, height * kUnitsPerPixel);
        dc.SetWindowExt(width * kUnitsPerPixel, -height * kUnitsPerPixel);
        dc.SetViewportExt(width, height);
    }
    QPoint Pixel(int x, int y) const { return dc.LPtoDP(QPoint(x, y)); }
    bool IsInk(QRgb rgb) const { return qGray(rgb) < 200; }
    // The pixels of the logical rectangle (corners in any order).
    QRect PixelBox(int x1, int y1, int x2, int y2) const
    {
        const QPoint a = Pixel(x1, y1);
        const QPoint b = Pixel(x2, y2);
        return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))) &
               image.rect();
    }
    // Pixels of ink within the logical rectangle.
    int InkIn(int x1, int y1, int x2, int y2) const
    {
        const QRect box = PixelBox(x1, y1, x2, y2);
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += IsInk(image.pixel(x, y)) ? 1 : 0;
        return count;
    }
    // Ink within r logical units of a point.
    bool InkNear(int x, int y, int r = 30) const { return InkIn(x - r, y - r, x + r, y + r) > 0; }
    // The box of the ink within the logical rectangle, in pixels.
    QRect InkBox(int x1, int y1, int x2, int y2) const
    {
        const QRect area = PixelBox(x1, y1, x2, y2);
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (IsInk(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    QImage image;
    KZDC dc;
};

} // namespace axestest
