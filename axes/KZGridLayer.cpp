#include "axes/KZGridLayer.h"

#include "platform/KZDC.h"
#include "platform/KZMemDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Ten metres in hundredths of a millimetre, as far as a page reaches.
constexpr double kWidestReach = 1.0e6;

// The device box of the picture's lines and circles with room for their pens' ends and
// antialiasing.
QRect DeviceBounds(const KZDC &dc, const KZGridPicture &picture)
{
    QRect bounds;
    double reach = 0.0;
    for (const KZGridFamily &family : picture) {
        for (const QLine &line : family.lines)
            bounds |= QRect(dc.LPtoDP(line.p1()), dc.LPtoDP(line.p2())).normalized();
        for (const QRect &box : family.circles)
            bounds |= QRect(dc.LPtoDP(box.topLeft()), dc.LPtoDP(box.bottomRight())).normalized();
        reach = std::max(reach, family.penWidth * family.penFactor);
    }
    // A pen wider than any page (a damaged option) draws straight onto the device.
    if (bounds.isNull() || !(reach <= kWidestReach))
        return {};
    const QSize pen = dc.LPtoDP(QSize(int(std::ceil(reach)), int(std::ceil(reach))));
    const qint64 margin =
        std::max(std::abs(qint64(pen.width())), std::abs(qint64(pen.height()))) + 4;
    if (bounds.left() - margin < INT_MIN || bounds.top() - margin < INT_MIN ||
        bounds.right() + margin > INT_MAX || bounds.bottom() + margin > INT_MAX)
        return {};
    return bounds.adjusted(-int(margin), -int(margin), int(margin), int(margin));
}

} // namespace

void KZGridLayer::Draw(KZDC &dc, KZGridPicture picture)
{
    const QRect area = DeviceBounds(dc, picture).intersected(KZMemDC::DeviceRect(dc));
    const double ratio = KZMemDC::PixelRatio(dc);
    // Dots overlap their neighbours where the grid is dense: gathered on a layer, the edges
    // they share blend apart from dots laid on the page one by one.
    const bool dots = std::any_of(picture.begin(), picture.end(), [](const KZGridFamily &f) {
        return f.shape == KZGridFamily::Dots && !f.dots.isEmpty();
    });
    if (dots || area.isEmpty() || !KZMemDC::TakesLayers(dc) ||
        double(area.width()) * area.height() * ratio * ratio > kMaxPixels) {
        DrawGridPicture(dc, picture);
        return;
    }
    const QPoint viewport = dc.GetViewportOrg() - area.topLeft();
    const Placement placement{dc.GetMapMode(),
                              dc.GetWindowOrg(),
                              viewport,
                              dc.GetWindowExt(),
                              dc.GetViewportExt(),
                              dc.GetDeviceCaps(LOGPIXELSX),
                              dc.GetDeviceCaps(LOGPIXELSY),
                              area.size(),
                              ratio,
                              dc.GetAntialiasing(),
                              dc.GetBkMode(),
                              dc.GetBkColor(),
                              dc.GetPolyFillMode()};
    if (!m_image.isNull() && placement == m_placement && picture == m_picture) {
        KZMemDC::LayOver(dc, m_image, area.topLeft());
        return;
    }
    m_image = QImage();
    {
        KZMemDC layer(&dc, KZMemDC::kLayer, area);
        if (!layer.Image().isNull()) {
            DrawGridPicture(layer, picture);
            m_image = layer.Image();
        }
    }
    if (m_image.isNull()) {
        DrawGridPicture(dc, picture);
        return;
    }
    m_placement = placement;
    m_picture = std::move(picture);
}
