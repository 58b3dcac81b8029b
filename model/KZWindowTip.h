#pragma once

#include "core/KZLogFont.h"
#include "core/KZPoint.h"
#include "model/KZTipInfo.h"
#include "platform/KZDC.h"

#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <array>

// A mouse position as the view hands it on: the device point in the view's window, and the
// document point in hundredths of a millimetre, rounded and as it is.
struct KZTipPosition
{
    QPoint devicePoint;
    QPoint documentPoint;
    KZPoint point;
};

// The view's figure tip: a small child of the view's window that opens when the mouse has
// rested inside the current tip's hot rectangle for the show delay, shows the tip's lines in
// a box sized to them, and passes clicks and moves on itself back to the view. It never takes
// the focus.
class KZWindowTip : public QWidget
{
    Q_OBJECT

public:
    // The show timer, as the view's timer table names it.
    static constexpr int kTimerId = 10101;
    static constexpr int kDefaultDelay = 150; // milliseconds; the view sets 250
    static constexpr KZColorRef kDefaultBackground = 0xAAFFFF;
    // Pixels (x and y distances added) the mouse must move over the popup to be reported.
    static constexpr int kMoveThreshold = 5;

    // The window exists once Create has run; before that the object serves as a record.
    KZWindowTip();
    // Makes the window a hidden child of the view's window.
    void Create(QWidget *parentView);
    bool IsCreated() const { return m_created; }

    void SetDelay(int milliseconds) { m_delay = milliseconds; }
    int GetDelay() const { return m_delay; }
    // A tip without lines leaves the current one.
    void SetTipInfo(const KZTipInfo &tip);
    KZTipInfo GetTipInfo() const { return m_tip; }
    // The current tip's hot rectangle times the zoom.
    void ScaleRect(double zoom);

    // For every mouse move over the view: a new device point hides the popup, and starts the
    // show delay again when the document point lies strictly inside the hot rectangle.
    void Track(const KZTipPosition &position);
    // As Track, but shows the popup at once, whatever the stored point.
    void ShowAt(const KZTipPosition &position);
    void StartTimer();
    // Stops the delay and hides the popup.
    void HideTip();
    bool IsShown() const { return m_shown; }

    // The size of the view's client area in its logical units, set whenever the view paints.
    void SetVisibleArea(const KZRect &area) { m_visibleArea = area; }
    const KZRect &GetVisibleArea() const { return m_visibleArea; }
    // The box last laid out, in the view's logical units.
    const KZRect &GetTipBox() const { return m_tipBox; }
    const KZTipPosition &GetPosition() const { return m_position; }

    // A point the view marks while a tip is active (function-graph tips write both).
    void SetAnchorPoint(const QPoint &point) { m_anchorPoint = point; }
    QPoint GetAnchorPoint() const { return m_anchorPoint; }
    void SetTipActive(bool active) { m_tipActive = active; }
    bool IsTipActive() const { return m_tipActive; }
    // The figure whose tip is current, kept for the view.
    void SetTipFigureId(int id) { m_tipFigureId = id; }
    int GetTipFigureId() const { return m_tipFigureId; }
    // The key list ("Hint:101;...") the figure wrote with its tip, for its mouse tools.
    void SetKeyText(const QString &keys) { m_keys = keys; }
    const QString &GetKeyText() const { return m_keys; }

    void SetBackgroundColour(KZColorRef colour) { m_background = colour; }
    KZColorRef GetBackgroundColour() const { return m_background; }
    void SetFont(const KZLogFont &font) { m_font.Copy(font); }
    const KZLogFont &GetFont() const { return m_font; }

    // Where the last reported move over any tip window was; the next is reported only
    // kMoveThreshold pixels away from it.
    static void ResetLastForwardedMoveForTesting();

    // Each carries the tag of the current tip and arrives through the event loop, after the
    // mouse event that caused it.
Q_SIGNALS:
    void TipLeftButtonDown(int tag);
    void TipLeftButtonUp(int tag);
    void TipRightButtonUp(int tag);
    void TipDoubleClick(int tag);
    void TipMoved(int tag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The lines' sizes in logical units of a context in MM_HIMETRIC, and the widest and total.
    struct LineSizes
    {
        std::array<QSize, KZTipInfo::kMaxLines> sizes;
        int width = 0;
        int height = 0;
    };

    void OnTimer();
    // Stops the delay and hides; true when the point lies inside the hot rectangle.
    bool Restart(const KZTipPosition &position);
    void Popup();
    // Sizes the window to the lines and places it beside the mouse.
    void Layout();
    LineSizes MeasureLines(KZDC &dc) const;
    void PaintTip(KZDC &dc) const;
    KZLogFont MathsFont() const;
    // Queues the signal, as a posted message would arrive.
    void Post(void (KZWindowTip::*signal)(int));

    bool m_created = false;
    KZRect m_tipBox;
    bool m_shown = false;
    KZRect m_visibleArea;
    QPoint m_anchorPoint;
    bool m_tipActive = false;
    int m_tipFigureId = -1;
    KZTipInfo m_tip;
    QString m_keys;
    int m_delay = kDefaultDelay;
    KZTipPosition m_position;
    KZColorRef m_background = kDefaultBackground;
    KZLogFont m_font;
    QTimer m_timer;
};
