/*
 * Clears the widget and hands its painting to a callback on every paint event.
 */
#include "core/KZPreviewArea.h"

#include "platform/KZDC.h"

#include <QPainter>

KZPreviewArea::KZPreviewArea(int id, QSize minimumSize, Painter painter, QWidget *parent)
    : QWidget(parent), m_painter(std::move(painter))
{
    setObjectName(QString::number(id));
    setMinimumSize(minimumSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KZPreviewArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing);
    KZDC dc(&painter);
    // The callback must not be empty, since calling an empty std::function throws.
    m_painter(dc, rect());
}
