/*
 * Paints into an image that stands in for part of a target context, then puts the image onto the
 * target when the context is destroyed. The constructors size the image from device units and
 * pixel ratio, and shift the viewport so that the same logical coordinates fall on the matching
 * pixels. The target is held by pointer and drawn on in the destructor, so it must outlive this
 * object. The static functions tell callers when a layer, or writing pixels directly, can replace
 * ordinary drawing on a target.
 */
#include "platform/KZMemDC.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

KZMemDC::KZMemDC(KZDC *target) : KZMemDC(target, target->GetClipBox()) {}

KZMemDC::KZMemDC(KZDC *target, const KZRect &rect)
    : m_target(target), m_rect(rect), m_memory(!target->IsPrinting())
{
    // When printing there is no image: this context borrows the target's painter and state, and
    // the background is filled on the target itself.
    if (!m_memory) {
        AttachPainter(target->m_painter, false);
        CopyStateFrom(*target);
        FillSolidRect(m_rect, target->GetBkColor());
        return;
    }
    const QRect device = DeviceRect(*target, rect);
    m_origin = device.topLeft();
    const double ratio = PixelRatio(*target);
    // The size is in real pixels: 11 device units at a ratio of 2 make 22 pixels. Setting the
    // ratio on the image afterwards lets painting go on in device units.
    m_image = QImage((QSizeF(device.size()) * ratio).toSize(), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    // The whole image, which may reach a little past the rectangle's fractional edges.
    const KZColorRef background = target->GetBkColor();
    // The colour holds red in its lowest byte, then green, then blue: 0x0000FF is pure red.
    m_image.fill(QColor(int(background & 0xFF), int((background >> 8) & 0xFF),
                        int((background >> 16) & 0xFF)));
    AttachPainter(new QPainter(&m_image), true);
    CopyMappingFrom(*target);
    // The image's pixel 0 is the target's device point origin: same mapping, shifted.
    const QPoint viewport = target->GetViewportOrg();
    // With the viewport at 100 and the image cut from device x 10, the image's viewport is 90, so
    // what would land at 10 on the target lands at 0 here.
    SetViewportOrg(viewport.x() - m_origin.x(), viewport.y() - m_origin.y());
}

KZMemDC::KZMemDC(KZDC *target, Layer, const QRect &deviceArea)
    : m_target(target), m_rect(target->GetClipBox()), m_memory(true)
{
    // An empty area still gets one pixel, since a painter cannot work on a null image.
    const QRect device = deviceArea.isEmpty() ? QRect(0, 0, 1, 1) : deviceArea;
    m_origin = device.topLeft();
    const double ratio = PixelRatio(*target);
    m_image = QImage((QSizeF(device.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, and those not drawn on must stay transparent for
    // the target to show through.
    m_image.fill(Qt::transparent);
    AttachPainter(new QPainter(&m_image), true);
    CopyMappingFrom(*target);
    const QPoint viewport = target->GetViewportOrg();
    SetViewportOrg(viewport.x() - m_origin.x(), viewport.y() - m_origin.y());
    m_bkMode = target->m_bkMode;
    m_bkColour = target->m_bkColour;
    m_antialiasing = target->m_antialiasing;
    m_polyFillMode = target->m_polyFillMode;
}

QRect KZMemDC::DeviceRect(const KZDC &target, const KZRect &rect)
{
    // The corners may come out swapped when an axis of the mapping is flipped, hence the min and
    // max below. Rounding goes outwards: 10.2 to 20.5 gives origin 10 and width 11.
    const QPointF a = target.LogicalToDevice(QPoint(rect.left, rect.top));
    const QPointF b = target.LogicalToDevice(QPoint(rect.right, rect.bottom));
    const QPoint origin(int(std::floor(std::min(a.x(), b.x()))),
                        int(std::floor(std::min(a.y(), b.y()))));
    const QPoint end(int(std::ceil(std::max(a.x(), b.x()))),
                     int(std::ceil(std::max(a.y(), b.y()))));
    return {origin, QSize(std::max(1, end.x() - origin.x()), std::max(1, end.y() - origin.y()))};
}

QRect KZMemDC::DeviceRect(const KZDC &target)
{
    return DeviceRect(target, target.GetClipBox());
}

double KZMemDC::PixelRatio(const KZDC &target)
{
    const QPaintDevice *device = target.m_painter->device();
    return device ? device->devicePixelRatioF() : 1.0;
}

bool KZMemDC::TakesLayers(const KZDC &target)
{
    return Batches() && target.DrawsDirectly() && target.m_image && target.m_rop2 == R2_COPYPEN &&
           target.m_baseTransform.type() == QTransform::TxNone;
}

QImage *KZMemDC::PixelImage(const KZDC &target, QRect &reach)
{
    QImage *image = target.m_image;
    // A ratio of 1 makes a device unit one pixel, and full opacity is needed because direct writes
    // bypass the painter's blending.
    if (!TakesLayers(target) || !image || image->devicePixelRatio() != 1.0 ||
        target.m_painter->opacity() != 1.0 ||
        (image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    reach = image->rect();
    if (target.m_clipped) {
        // An empty clip has no rectangles and is refused here too. The caller may use reach only
        // when the result is not null.
        if (target.m_clip.rectCount() != 1)
            return nullptr;
        reach &= target.m_clip.boundingRect();
    }
    return image;
}

void KZMemDC::LayOver(KZDC &target, const QImage &image, const QPoint &origin)
{
    if (!target.m_painter->isActive())
        return;
    target.ApplyState(false, false);
    target.m_painter->drawImage(QPointF(origin), image);
}

KZMemDC::~KZMemDC()
{
    if (!m_memory)
        return;
    // The image is destroyed before the base class that holds the painter, so painting has to end
    // first.
    if (m_painter->isActive())
        m_painter->end();
    // Pixel for pixel at the device position the image was cut from.
    LayOver(*m_target, m_image, m_origin);
}
