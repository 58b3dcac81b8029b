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
    if (!m_memory) {
        AttachPainter(target->m_painter, false);
        CopyStateFrom(*target);
        FillSolidRect(m_rect, target->GetBkColor());
        return;
    }
    const QPointF a = target->LogicalToDevice(QPoint(rect.left, rect.top));
    const QPointF b = target->LogicalToDevice(QPoint(rect.right, rect.bottom));
    const QPoint origin(int(std::floor(std::min(a.x(), b.x()))),
                        int(std::floor(std::min(a.y(), b.y()))));
    m_origin = origin;
    const QPoint end(int(std::ceil(std::max(a.x(), b.x()))),
                     int(std::ceil(std::max(a.y(), b.y()))));
    QPaintDevice *targetDevice = target->m_painter->device();
    const double ratio = targetDevice ? targetDevice->devicePixelRatioF() : 1.0;
    const QSize size(std::max(1, end.x() - origin.x()), std::max(1, end.y() - origin.y()));
    m_image = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    // The whole image, which may reach a little past the rectangle's fractional edges.
    const KZColorRef background = target->GetBkColor();
    m_image.fill(QColor(int(background & 0xFF), int((background >> 8) & 0xFF),
                        int((background >> 16) & 0xFF)));
    AttachPainter(new QPainter(&m_image), true);
    CopyMappingFrom(*target);
    // The image's pixel 0 is the target's device point origin: same mapping, shifted.
    const QPoint viewport = target->GetViewportOrg();
    SetViewportOrg(viewport.x() - origin.x(), viewport.y() - origin.y());
}

KZMemDC::~KZMemDC()
{
    if (!m_memory)
        return;
    if (m_painter->isActive())
        m_painter->end();
    if (!m_target->m_painter->isActive())
        return;
    // Pixel for pixel at the device position the image was cut from.
    m_target->ApplyState(false, false);
    m_target->m_painter->drawImage(QPointF(m_origin), m_image);
}
