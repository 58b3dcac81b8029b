/*
 * Works out which parts of the view a change makes stale and paints them in two layers. Grid and
 * figures are kept in a cached image, m_background, which is redrawn only inside
 * m_backgroundDirty; selection handles, the bounding frame, snap hints, the figure under
 * construction and the tip's mark are drawn over it at painting time. The invalidating functions
 * fill these regions with device rectangles, and paintEvent hands the exposed region to
 * PaintWindow, which refreshes the image, copies it and adds the overlay. Output other than to the
 * screen skips the image and goes through OnDraw.
 */
#include "document/KZP3View.h"

#include "core/KZPointMark1.h"
#include "core/KZShellServices.h"
#include "document/KZConstantsPanel.h"
#include "document/KZFreehandFigure.h"
#include "document/KZP3Doc.h"
#include "document/KZP3ViewClientDC.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "platform/KZMemDC.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Device pixels around a figure's rectangle that its handles and pen may reach.
constexpr int kDamageMargin = 6;
// View units (at zoom 1) by which labels and marks may stand out of a figure's rectangle.
constexpr int kFigureReach = 500;
// The frame around the drawing's bounds: a geometric inside-frame pen record.
constexpr int kFramePenKind = 2;
constexpr double kFramePenWidth = 0.25;

const QString kClosedByCross = QStringLiteral("Closed By Cross");
const QString kClosingComplete = QStringLiteral("Complete");

} // namespace

// --- What needs painting -------------------------------------------------------------------

void KZP3View::RepaintNow()
{
    // The view is marked stale first; repaint() then paints at once, where update() would leave it
    // to the event loop.
    Invalidate();
    viewport()->repaint();
}

// Runs at the end of each paintEvent, so the panel follows the selection without being told of
// changes. It shows for exactly one selected figure and hides for none, for several, or while
// properties are being edited.
void KZP3View::ShowConstantsPanel()
{
    if (!m_constantsPanel)
        return;
    m_document->CollectSelectedConstants();
    if (m_document->GetSelectedCount() != 1 || m_editingProperties)
        m_constantsPanel->Hide();
    else
        m_constantsPanel->Attach(&m_document->GetSubstitutions(), false);
}

void KZP3View::Invalidate()
{
    // Assigned rather than added: the whole viewport already covers any smaller regions that were
    // waiting.
    m_backgroundDirty = QRegion(viewport()->rect());
    m_pending = QRegion(viewport()->rect());
    viewport()->update();
}

// For changes to the layer above the figures. m_backgroundDirty is left alone, so the next paint
// can reuse the cached image.
void KZP3View::InvalidateOverlay(const QRegion &device)
{
    const QRegion r = device.intersected(viewport()->rect());
    if (r.isEmpty())
        return;
    m_pending += r;
    viewport()->update(r);
}

// For changes to the figures themselves: the region becomes stale in the cached image as well as
// on the screen. An empty region stays empty even when there is shading, so it causes no repaint.
void KZP3View::InvalidateFigures(const QRegion &device)
{
    // A shading floods whatever a changed figure opens or closes round it.
    const bool shaded = !device.isEmpty() && m_document->HasShadeRegion();
    const QRegion changed = shaded ? QRegion(viewport()->rect()) : device;
    m_backgroundDirty += changed.intersected(viewport()->rect());
    InvalidateOverlay(changed);
}

// A null figure means the change is not tied to one place, so the whole view is redrawn.
void KZP3View::OnUpdate(KZFigure *figure)
{
    if (!figure) {
        Invalidate();
        return;
    }
    KZP3ViewClientDC client(*this);
    InvalidateFigures(DeviceRectOf(client.DC(), figure));
}

// Device rectangle a figure may paint in, with room for labels and marks. The reach scales with
// the zoom: at zoom 0.5 the rectangle grows by 250 logical units on each side before it is
// converted.
QRect KZP3View::DeviceRectOf(KZDC &client, KZFigure *figure) const
{
    const KZRect r = figure->GetBoundingRect(false);
    // A figure that does not know its rectangle may be anywhere.
    if (IsRectEmpty(r))
        return viewport()->rect();
    return DeviceRectAround(client, r, int(kFigureReach * m_zoom), figure);
}

// Widens by reach in logical units first, then by a margin counted in device pixels. normalized()
// has to come before adjusted(), because a mapping that flips an axis swaps the corners, and an
// inverted rectangle would shrink instead of grow.
QRect KZP3View::DeviceRectAround(KZDC &client, const KZRect &r, int reach, KZFigure *figure) const
{
    const QPoint a = client.LPtoDP(QPoint(r.left - reach, r.top - reach));
    const QPoint b = client.LPtoDP(QPoint(r.right + reach, r.bottom + reach));
    // Adding 1 after the truncation keeps a thin pen from counting as nothing: width 0.25 at zoom
    // 1 gives 0 + 1 = 1 unit.
    const int pen =
        std::abs(client.LPtoDP(QSize(int(figure->GetPen().width * m_zoom) + 1, 0)).width());
    const int margin = kDamageMargin + std::max(ModelSettings().handleHalfSize, 0) + pen;
    return QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin);
}

// A freehand stroke reports just its growing end, so a long stroke is not repainted whole with
// each move; an empty end needs no painting. Other figures use their full rectangle.
// m_construction must not be null, since DeviceRectOf dereferences it.
QRect KZP3View::ConstructionRect(KZDC &client) const
{
    auto *stroke = dynamic_cast<KZFreehandFigure *>(m_construction);
    if (!stroke)
        return DeviceRectOf(client, m_construction);
    const KZRect end = stroke->GetGrowingEndRect();
    return IsRectEmpty(end) ? QRect() : DeviceRectAround(client, end, 0, m_construction);
}

// The attracted position is unzoomed, so it is multiplied by the zoom before conversion, while the
// radius is added afterwards in pixels. A markerRadius of 4 gives 4 + 6 = 10 pixels on each side
// of the centre.
QRect KZP3View::MarkerRect(KZDC &client, const GADAttractedPoint &point) const
{
    const QPoint centre = client.LPtoDP(QPoint(int(std::lround(point.position.x * m_zoom)),
                                               int(std::lround(point.position.y * m_zoom))));
    const int radius = std::max(ModelSettings().markerRadius, 0) + kDamageMargin;
    return QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius));
}

// True when the hint paints nothing beyond its marker, which lets MoveDamage repaint a small
// square instead of the whole viewport. A kind that draws further away has to be listed here, or
// its old guides would stay on the screen.
bool KZP3View::IsPlainHint(const GADAttractedPoint &point)
{
    // These highlight figures and draw guides across the view besides the marker.
    switch (point.attractionKind) {
    case KZAK_PARALLEL:
    case KZAK_PERPENDICULAR:
    case KZAK_INTERSECTION:
    case KZAK_ANGLE_BISECTOR:
    case KZAK_CENTRE:
    case KZAK_ELLIPSE_CENTRE:
    case KZAK_FOCUS:
    case KZAK_CENTRE_OF_CURVATURE:
    case KZAK_TANGENT:
    case KZAK_LINE_THROUGH_CENTRE:
    case KZAK_COMMON_TANGENT:
    case KZAK_ANGLE:
    case KZAK_EQUAL_LENGTH:
        return false;
    default:
        return true;
    }
}

// Asked by both MoveDamage and PaintOverlay, so the area invalidated matches what is painted. With
// the select tool the marker appears only while a button is down.
bool KZP3View::IsSnapMarkerShown() const
{
    return KZShellServices::Instance().CurrentTool() != KZShellServices::kzToolSelect ||
           m_buttonDown;
}

// Collects what a mouse move can alter: figures, whose change also makes the cached image stale,
// and overlay. The result describes the state at the time of the call, so the old and the new
// positions each need their own call.
KZP3View::Damage KZP3View::MoveDamage(bool before) const
{
    KZP3ViewClientDC client(*this);
    KZDC &dc = client.DC();
    // Regions are built by union: the rectangles overlap and come in no order.
    Damage damage;
    if (IsSnapMarkerShown())
        damage.overlay +=
            IsPlainHint(m_attracted) ? MarkerRect(dc, m_attracted) : viewport()->rect();
    if (m_construction)
        damage.overlay += ConstructionRect(dc);
    if (m_buttonDown &&
        (m_mouseMode == kzMouseMovingSelection || m_mouseMode == kzMouseDraggingPoint)) {
        // Dependents are included because they can move with a selected figure without being
        // selected themselves.
        for (int i = 0; i < m_document->GetSelectedCount(); ++i) {
            KZFigure *figure = m_document->GetSelectedAt(i);
            damage.figures += DeviceRectOf(dc, figure);
            for (const KZFigure *dependent : figure->GetDependentFigures())
                damage.figures += DeviceRectOf(dc, const_cast<KZFigure *>(dependent));
        }
        if (ModelSettings().drawBoundingRect) {
            // Before a move the frame is where it was last painted.
            const KZRect r = before ? m_paintedFrame : FrameRect();
            const QRect frame =
                QRect(dc.LPtoDP(QPoint(r.left, r.top)), dc.LPtoDP(QPoint(r.right, r.bottom)))
                    .normalized();
            // Only a band along the frame's edges is damaged, 6 pixels outwards and 6 inwards. A
            // frame under 12 pixels across has an empty inner rectangle, so nothing is subtracted
            // and the whole outer rectangle is repainted.
            const int m = kDamageMargin;
            const QRect outer = frame.adjusted(-m, -m, m, m);
            damage.overlay += QRegion(outer).subtracted(QRegion(frame.adjusted(m, m, -m, -m)));
        }
    }
    if (m_tip.IsShown()) {
        const QPoint anchor = dc.LPtoDP(m_tip.GetAnchorPoint());
        const int reach = kDamageMargin * 2;
        damage.overlay += QRect(anchor, anchor).adjusted(-reach, -reach, reach, reach);
    }
    // Handles and figures repaint where the figures were and are.
    damage.overlay += damage.figures;
    return damage;
}

// --- Painting ------------------------------------------------------------------------------

void KZP3View::paintEvent(QPaintEvent *event)
{
    {
        // The painter has its own block so that it has ended before the code below changes the
        // zoom, the output kind or other widgets.
        QPainter painter(viewport());
        KZDC dc(&painter);
        PaintWindow(dc, event->region());
    }

    // The window title acts as a signal. The paint that finds this text replaces it, so the switch
    // to image output at zoom 1 is not repeated, and Invalidate asks for another paint with the
    // new settings.
    if (windowTitle() == kClosedByCross) {
        setWindowTitle(kClosingComplete);
        m_document->SetOutputKind(kzOutputImage);
        SetZoom(1.0);
        Invalidate();
    }
    ShowConstantsPanel();
    KZShellServices::Instance().ShowGraphToolbar(m_document->IsGraphSelected() &&
                                                 !m_editingProperties);
    // Dialogs and clipboard work wait until painting has ended.
    if (std::find(m_renderRequests.begin(), m_renderRequests.end(), true) != m_renderRequests.end())
        QTimer::singleShot(0, this, &KZP3View::RunRenderRequest);
}

// Both paths end by emptying m_pending; a path that left it filled would keep counting painted
// damage as outstanding.
void KZP3View::PaintWindow(KZDC &dc, const QRegion &region)
{
    OnPrepareDC(dc);
    if (m_document->GetOutputKind() != kzOutputScreen) {
        dc.SelectClipRgn(region);
        OnDraw(dc);
        m_pending = QRegion();
        return;
    }
    // Has to precede the copy below, as it brings the stale parts of m_background up to date.
    UpdateBackground();
    TellTipVisibleArea();
    // Remembered so that MoveDamage can erase the frame where it was really drawn, even after the
    // figures have moved.
    m_paintedFrame = FrameRect();
    const QRegion damaged = region.intersected(viewport()->rect());
    if (!damaged.isEmpty()) {
        // The window system's back buffer keeps this from flickering. Drawn straight on the
        // window's device, every stroke meets the device edges a whole repaint meets, so
        // dashes keep their phase wherever the damage cuts them.
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
        dc.SelectClipRgn(damaged);
        dc.StretchBlt(0, 0, viewport()->width(), viewport()->height(), m_background);
        // The copy needed plain pixel coordinates, so the view's own mapping is set again before
        // the overlay is drawn in logical ones.
        OnPrepareDC(dc);
        PaintOverlay(dc, m_paintedFrame);
    }
    m_pending = QRegion();
}

// Draws everything anew without the cached image. Image output is clipped to the square page from
// 0 to kPageSize on both axes.
void KZP3View::OnDraw(KZDC &dc)
{
    KZMemDC mem(&dc);
    KZP3Doc &doc = *m_document;
    if (doc.GetOutputKind() == kzOutputImage) {
        const QPoint a = mem.LPtoDP(QPoint(0, KZP3Doc::kPageSize));
        const QPoint b = mem.LPtoDP(QPoint(KZP3Doc::kPageSize, 0));
        mem.SelectClipRgn(QRegion(QRect(a, b).normalized()));
    }
    TellTipVisibleArea();
    PaintFigures(mem, false);
    PaintOverlay(mem, FrameRect());
}

// Recreates the image when the viewport's size or pixel ratio changes, then redraws its stale
// parts. The image is in physical pixels: a viewport of 800 by 600 at ratio 1.5 needs 1200 by 900.
// A new QImage holds undefined pixels, which is why it is marked dirty all over.
void KZP3View::UpdateBackground()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = viewport()->size();
    if (m_background.isNull() || m_background.devicePixelRatio() != ratio ||
        m_background.size() != (QSizeF(size) * ratio).toSize()) {
        m_background = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
        m_background.setDevicePixelRatio(ratio);
        m_backgroundDirty = QRegion(viewport()->rect());
    }
    const QRegion dirty = m_backgroundDirty.intersected(viewport()->rect());
    // Cleared before drawing, so that damage reported while figures draw is kept for the next
    // paint.
    m_backgroundDirty = QRegion();
    if (dirty.isEmpty())
        return;
    {
        // This painter must end before drawing through the KZDC below, because a paint device
        // takes one active QPainter at a time.
        QPainter painter(&m_background);
        for (const QRect &r : dirty)
            painter.fillRect(r, Qt::white);
    }
    // One pass over the figures: those that reach the dirty rectangles' bounds.
    KZDC dc(&m_background);
    OnPrepareDC(dc);
    dc.SelectClipRgn(dirty);
    PaintFigures(dc, true);
}

// The grid goes first so that figures lie over it. The clip is inflated by the reach that
// DeviceRectOf also uses; otherwise a figure just outside the clip would lose the part of its
// label that falls inside.
void KZP3View::PaintFigures(KZDC &dc, bool meetingClipOnly)
{
    KZP3Doc &doc = *m_document;
    const KZRect clip = dc.GetClipBox();
    doc.DrawGrid(dc, clip.left, clip.top, clip.right, clip.bottom, m_zoom);
    if (meetingClipOnly)
        doc.DrawFiguresMeeting(dc, InflatedRect(clip, int(kFigureReach * m_zoom)));
    else
        doc.DrawFigures(dc, false);
}

// With the frame switched off the result is a default rectangle, which is why MoveDamage and
// PaintOverlay test the same setting before using it.
KZRect KZP3View::FrameRect() const
{
    if (!ModelSettings().drawBoundingRect)
        return KZRect();
    return InflatedRect(m_document->GetFiguresBounds(false), kBoundingRectMargin);
}

// Passes on the viewport's size in logical units, with the origin at 0. abs() is there because a
// logical axis may run against the device's.
void KZP3View::TellTipVisibleArea()
{
    KZP3ViewClientDC client(*this);
    const QPoint a = client.DC().DPtoLP(QPoint(0, 0));
    const QPoint b = client.DC().DPtoLP(QPoint(viewport()->width(), viewport()->height()));
    m_tip.SetVisibleArea({0, 0, std::abs(b.x() - a.x()), std::abs(b.y() - a.y())});
}

// Draws from bottom to top: handles, frame, snap hint, construction, tip mark. The frame is a
// parameter so that PaintWindow paints exactly the rectangle it stored in m_paintedFrame.
void KZP3View::PaintOverlay(KZDC &dc, const KZRect &frame)
{
    KZP3Doc &doc = *m_document;
    for (int i = 0; i < doc.GetSelectedCount(); ++i)
        doc.GetSelectedAt(i)->DrawControlPoints(dc);

    if (ModelSettings().drawBoundingRect) {
        KZLogPen logPen;
        logPen.kind = kFramePenKind;
        logPen.style = PS_GEOMETRIC | PS_INSIDEFRAME;
        logPen.width = kFramePenWidth;
        logPen.colour = ModelSettings().workingLineColour;
        const KZGdiPen oldPen = dc.SelectObject(logPen.ToGdiPen());
        const KZGdiBrush oldBrush = dc.SelectObject(StockBrush(NULL_BRUSH));
        dc.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }

    // DrawRelationHint can hold the construction back: when it returns false, the figure being
    // built is left out of this paint.
    bool drawConstruction = true;
    if (IsSnapMarkerShown())
        drawConstruction = m_attracted.DrawRelationHint(dc, m_zoom);
    if (drawConstruction && m_construction) {
        // Drawing puts a figure back to its normal mode; every paint shows it as the mouse
        // left it.
        const int mode = m_construction->GetDrawMode();
        m_construction->Draw(dc, false, kzOutputScreen);
        m_construction->SetDrawMode(mode);
    }

    if (m_tip.IsShown()) {
        KZPointMark1 mark;
        KZLogPen pen;
        pen.style = PS_SOLID;
        pen.colour = KZRGB(0, 0, 0);
        KZLogBrush brush;
        brush.style = BS_SOLID;
        brush.colour = KZRGB(255, 255, 255);
        mark.SetPen(pen);
        mark.SetBrush(brush);
        const QPoint anchor = m_tip.GetAnchorPoint();
        mark.DrawPointMark(dc, KZPoint(anchor.x(), anchor.y()), KZPT_CIRCLE, kTipAnchorMarkSize);
    }
    doc.SetSnappedFigure(nullptr);
}
