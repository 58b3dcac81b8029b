/*
 * Shows a tip in a small child window beside the mouse, after a delay through Track or at once
 * through ShowAt. Both go through Restart, which hides the old popup and accepts only points
 * inside the tip's rectangle; Popup then sizes, places and shows the window. Layout and PaintTip
 * share MeasureLines, so the window fits what is painted. Create must come first, since nothing is
 * shown before it. Mouse events on the popup go out as queued signals that carry the tip's tag.
 */
#include "model/KZWindowTip.h"

#include "core/KZFont.h"
#include "core/KZMathLineTypesetter.h"
#include "core/KZNumeric.h"

#include <QImage>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// Logical units (0.01 mm) of the box around the lines, and of the text's inset in it.
constexpr int kBoxMargin = 300;
// Half of kBoxMargin, so the widest line has the same gap on both sides of the box.
constexpr int kTextInset = 150;
// Extra size given to the window beyond the painted box, in the same units.
constexpr int kLayoutSlack = 100;
// Pixels between the mouse point and the popup.
constexpr int kMouseOffset = 15;
// Where a hidden popup waits.
constexpr QPoint kHiddenPlace{20, 20};
// Maths lines are set smaller than the plain ones.
constexpr double kMathsFontScale = 0.7;
constexpr double kMetresPerInch = 0.0254;

// One point shared by all popups; it starts at (0, 0).
QPoint &LastForwardedMove()
{
    static QPoint point;
    return point;
}

} // namespace

KZWindowTip::KZWindowTip()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Moves without a button pressed are reported too.
    setMouseTracking(true);
    // Each start gives at most one timeout, and starting again while it runs begins the delay
    // anew.
    m_timer.setSingleShot(true);
    m_timer.setObjectName(QString::number(kTimerId));
    connect(&m_timer, &QTimer::timeout, this, &KZWindowTip::OnTimer);
}

void KZWindowTip::Create(QWidget *parentView)
{
    // As a child, the popup is positioned in the view's coordinates, which Layout relies on.
    setParent(parentView);
    setWindowTitle(QStringLiteral("ITS ME"));
    setGeometry(0, 0, 10, 10);
    hide();
    m_created = true;
}

void KZWindowTip::SetTipInfo(const KZTipInfo &tip)
{
    if (tip.GetLineCount() <= 0)
        return;
    m_tip = tip;
    // A shown popup takes its new size at once; a hidden one is laid out by the next Popup.
    if (m_shown) {
        Layout();
        update();
    }
}

void KZWindowTip::ScaleRect(double zoom)
{
    m_tip.ScaleRect(zoom);
}

void KZWindowTip::Track(const KZTipPosition &position)
{
    // Repeated reports of the same device point must not hide the tip or begin the delay again.
    if (!m_created || position.devicePoint == m_position.devicePoint)
        return;
    if (Restart(position))
        StartTimer();
}

void KZWindowTip::ShowAt(const KZTipPosition &position)
{
    if (Restart(position))
        Popup();
}

void KZWindowTip::StartTimer()
{
    m_timer.start(m_delay);
}

void KZWindowTip::HideTip()
{
    // Stopped even when nothing is shown, to cancel a tip still waiting for its delay.
    m_timer.stop();
    if (!m_shown)
        return;
    hide();
    setGeometry(QRect(kHiddenPlace, QSize(1, 1)));
    m_shown = false;
}

bool KZWindowTip::Restart(const KZTipPosition &position)
{
    // Hiding comes first, so a point outside the rectangle also takes away the current tip.
    HideTip();
    const KZRect &hot = m_tip.GetRect();
    const QPoint p = position.documentPoint;
    // The edges count as outside: with left 0 and right 100, x is accepted from 1 to 99. Top must
    // be the smaller y value.
    if (!(hot.left < p.x() && p.x() < hot.right && hot.top < p.y() && p.y() < hot.bottom))
        return false;
    m_position = position;
    return true;
}

void KZWindowTip::OnTimer()
{
    m_timer.stop();
    Popup();
}

void KZWindowTip::Popup()
{
    // Never as a window of its own.
    if (!m_created)
        return;
    // Set before the window is shown, because paintEvent draws nothing while it is false.
    m_shown = true;
    Layout();
    show();
    raise();
    update();
}

void KZWindowTip::Layout()
{
    // Measured where the window paints: a context of the same resolution.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage takes dots per metre: 96 dpi gives 96 / 0.0254, rounded to 3780.
    probe.setDotsPerMeterX(qRound(logicalDpiX() / kMetresPerInch));
    probe.setDotsPerMeterY(qRound(logicalDpiY() / kMetresPerInch));
    KZDC dc(&probe);
    dc.SetMapMode(MM_HIMETRIC);
    const LineSizes lines = MeasureLines(dc);

    const int width = lines.width + kLayoutSlack;
    const int height = lines.height + kLayoutSlack;
    const int px = m_position.documentPoint.x();
    const int py = m_position.documentPoint.y();
    int left = px;
    int top = py;
    if (m_visibleArea.right < px + width + kBoxMargin ||
        py - height - kBoxMargin < m_visibleArea.bottom) {
        left = px - width - kBoxMargin;
        top = py + height + kBoxMargin;
    }
    m_tipBox = {left, top, left + lines.width + kBoxMargin, top - kBoxMargin - lines.height};

    const QSize logicalSize(width + kBoxMargin, height + kBoxMargin);
    const QSize size = dc.LPtoDP(logicalSize);
    // The window needs positive sizes: signs are dropped, and zero becomes one pixel.
    const QSize device(std::max(1, std::abs(size.width())), std::max(1, std::abs(size.height())));

    // Beside the mouse point, or on its other side where the view's window ends.
    QPoint place = m_position.devicePoint + QPoint(kMouseOffset, kMouseOffset);
    if (const QWidget *view = parentWidget()) {
        // In a view 800 wide, a popup of 200 at mouse x 700 would end at 915, so it goes to 485
        // instead. A popup too wide for either side starts at 0.
        if (place.x() + device.width() > view->width())
            place.setX(std::max(0, m_position.devicePoint.x() - kMouseOffset - device.width()));
        if (place.y() + device.height() > view->height())
            place.setY(std::max(0, m_position.devicePoint.y() - kMouseOffset - device.height()));
    }
    setGeometry(QRect(place, device));
}

KZWindowTip::LineSizes KZWindowTip::MeasureLines(KZDC &dc) const
{
    LineSizes result;
    KZFont font(m_font);
    font.Select(dc, true);
    const KZLogFont maths = MathsFont();
    for (int i = 0; i < m_tip.GetLineCount(); ++i) {
        QSize size;
        switch (m_tip.GetLineStyle(i)) {
        case kzTipPlainLine:
            size = dc.GetTextExtent(m_tip.GetLine(i));
            break;
        case kzTipMathLine:
            size = KZMathLineTypesetter::Instance().Measure(dc, maths, m_tip.GetLine(i));
            break;
        // Another style keeps the default QSize of -1 by -1, which becomes 1 by 1 below, so the
        // line still takes one unit of height.
        default:
            break;
        }
        size = QSize(std::abs(size.width()), std::abs(size.height()));
        result.sizes[i] = size;
        result.width = std::max(result.width, size.width());
        // Added in double, since the sum of two ints could overflow before it is converted back.
        result.height = SaturateToInt(double(result.height) + size.height());
    }
    font.Release(dc);
    return result;
}

void KZWindowTip::paintEvent(QPaintEvent *)
{
    if (!m_shown)
        return;
    KZDC dc(this);
    PaintTip(dc);
}

void KZWindowTip::PaintTip(KZDC &dc) const
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetMapMode(MM_HIMETRIC);
    // The previous pen and brush are kept and selected again at the end, so the caller's context
    // gets its own back.
    const KZGdiPen previousPen = dc.SelectObject(KZGdiPen{PS_INSIDEFRAME, 1, 0});
    const KZGdiBrush previousBrush = dc.SelectObject(KZGdiBrush{BS_SOLID, m_background, 0});

    const LineSizes lines = MeasureLines(dc);
    // In MM_HIMETRIC y grows upward, so everything below the window's top edge has a negative y.
    dc.Rectangle(0, 0, lines.width + kBoxMargin, -kBoxMargin - lines.height);

    KZFont font(m_font);
    font.Select(dc, true);
    const KZLogFont maths = MathsFont();
    int y = 0;
    for (int i = 0; i < m_tip.GetLineCount(); ++i) {
        const int h = lines.sizes[i].height();
        switch (m_tip.GetLineStyle(i)) {
        case kzTipPlainLine:
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.TextOut(kTextInset, -kTextInset - y, m_tip.GetLine(i));
            break;
        case kzTipMathLine:
            dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
            // Placed by its bottom edge, hence the extra h: as the second line of that example it
            // sits at -1050.
            KZMathLineTypesetter::Instance().Draw(dc, kTextInset, -kTextInset - y - h, maths,
                                                  m_tip.GetLine(i));
            break;
        default:
            break;
        }
        y += h;
    }
    font.Release(dc);
    dc.SelectObject(previousPen);
    dc.SelectObject(previousBrush);
}

KZLogFont KZWindowTip::MathsFont() const
{
    KZLogFont maths;
    maths.Copy(m_font);
    maths.size = SaturateToInt(m_font.size * kMathsFontScale);
    return maths;
}

void KZWindowTip::Post(void (KZWindowTip::*signal)(int))
{
    // The tag is read now, so a tip set before the queued call runs does not change it. Queuing
    // lets the mouse handler return before receivers act on the popup, and Qt drops the call if
    // the popup is destroyed first.
    const int tag = m_tip.GetTag();
    const auto emitSignal = [this, signal, tag] { Q_EMIT(this->*signal)(tag); };
    QMetaObject::invokeMethod(this, emitSignal, Qt::QueuedConnection);
}

void KZWindowTip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Post(&KZWindowTip::TipLeftButtonDown);
    // Clicks on the popup are its own; they do not reach the view beneath as well.
    event->accept();
}

void KZWindowTip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Post(&KZWindowTip::TipLeftButtonUp);
    else if (event->button() == Qt::RightButton)
        Post(&KZWindowTip::TipRightButtonUp);
    event->accept();
}

void KZWindowTip::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Post(&KZWindowTip::TipDoubleClick);
    event->accept();
}

void KZWindowTip::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    QPoint &last = LastForwardedMove();
    // Compared with the last forwarded point, not the previous event, so small steps in one
    // direction add up until they reach the threshold.
    if ((point - last).manhattanLength() >= kMoveThreshold) {
        last = point;
        Post(&KZWindowTip::TipMoved);
    }
    event->accept();
}

void KZWindowTip::ResetLastForwardedMoveForTesting()
{
    LastForwardedMove() = QPoint();
}
