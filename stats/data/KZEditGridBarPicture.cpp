/*
 * Filters a scroll bar's events so that some of its paint events are answered from saved pixels.
 * Mouse and hover events update two flags, and a paint event goes to Paint, which consults those
 * flags through MayKeep. Paint then copies the saved picture back, or lets the bar draw itself and
 * records the result, or drops the record and returns false so that the bar paints as usual.
 */
#include "stats/data/KZEditGridBarPicture.h"

#include "stats/data/KZEditGridCellPictures.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

KZEditGridBarPicture::KZEditGridBarPicture(QScrollBar *bar) : QObject(bar), m_bar(bar)
{
    bar->installEventFilter(this);
}

bool KZEditGridBarPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_bar)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_pressed = true;
        break;
    case QEvent::MouseButtonRelease:
        // buttons() holds what is still down after this release, so letting go of the left button
        // while the right one is held leaves the bar pressed.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
            m_pressed = false;
        break;
    // A hidden bar may not get the release, which would leave the flag set.
    case QEvent::Hide:
        m_pressed = false;
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hovered = true;
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        break;
    case QEvent::Paint:
        return Paint(event);
    default:
        break;
    }
    return false;
}

bool KZEditGridBarPicture::MayKeep() const
{
    return KZEditGridCellPictures::IsKeeping() && !m_pressed && !m_hovered &&
           !m_bar->underMouse() && !m_bar->isSliderDown() &&
           !m_bar->testAttribute(Qt::WA_StyleSheet) &&
           !m_bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, m_bar);
}

KZEditGridBarPicture::Look KZEditGridBarPicture::LookNow(QImage::Format format) const
{
    QStyleOption option;
    option.initFrom(m_bar);
    return {m_bar->style(),
            option.state,
            option.direction,
            m_bar->size(),
            m_bar->palette(),
            m_bar->font(),
            format,
            m_bar->orientation(),
            m_bar->minimum(),
            m_bar->maximum(),
            m_bar->value(),
            m_bar->sliderPosition(),
            m_bar->singleStep(),
            m_bar->pageStep(),
            m_bar->invertedAppearance(),
            m_bar->invertedControls()};
}

bool KZEditGridBarPicture::Paint(QEvent *event)
{
    const QRect rect = m_bar->rect();
    if (!MayKeep() ||
        !QRegion(rect).subtracted(static_cast<QPaintEvent *>(event)->region()).isEmpty()) {
        m_look.reset();
        return false;
    }
    QPainter painter(m_bar);
    QPoint offset;
    const QImage *target = KZEditGridCellPictures::PlainRasterImage(painter, offset);
    const QRect onDevice = rect.translated(offset);
    const QRegion clip = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    if (!target || !target->rect().contains(onDevice) ||
        !(clip.isEmpty() || QRegion(onDevice).subtracted(clip).isEmpty())) {
        m_look.reset();
        return false;
    }
    const Look look = LookNow(target->format());
    // Taken before the bar draws, because its drawing overwrites these pixels.
    QImage beneath = target->copy(onDevice);
    if (m_look && *m_look == look && beneath == m_beneath) {
        // The kept pixels are the bar's whole picture, what was beneath it included.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(rect.topLeft(), m_picture);
        return true;
    }
    // The painter ends first because a widget takes one active painter at a time. Calling event()
    // directly passes by the event filters, so this paint does not come back here.
    painter.end();
    static_cast<QObject *>(m_bar)->event(event);
    m_picture = target->copy(onDevice);
    m_beneath = std::move(beneath);
    m_look = look;
    return true;
}
