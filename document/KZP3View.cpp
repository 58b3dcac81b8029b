/*
 * Shows a drawing in a scrolling, zoomable window and turns commands, timer ticks, mouse and keys
 * into calls on the document and its figures. Device points go through the mapping of OnPrepareDC
 * to zoomed logical units, then are divided by the zoom to give document units. Copying and
 * printing are deferred: RequestRender sets a flag and zoom 1, and RunRenderRequest later does the
 * work and restores the saved zoom. Changes to the document arrive through its ViewsNeedUpdate
 * signal.
 */
#include "document/KZP3View.h"

#include "core/KZNumberFormat.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZConstantsPanel.h"
#include "document/KZP3Doc.h"
#include "document/KZP3ViewClientDC.h"
#include "document/KZViewPrinting.h"
#include "model/KZEditData.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

// Gives a DC for converting coordinates outside a paint. The single pixel is never shown; what
// matters is that the image carries the viewport's resolution, on which the millimetre mapping
// depends, before the DC is made. At 96 dpi that is 96 / 0.0254, rounded to 3780 dots per metre.
KZP3ViewClientDC::KZP3ViewClientDC(const KZP3View &view) : m_image(1, 1, QImage::Format_RGB32)
{
    const QWidget *viewport = view.viewport();
    m_image.setDotsPerMeterX(qRound(viewport->logicalDpiX() / 0.0254));
    m_image.setDotsPerMeterY(qRound(viewport->logicalDpiY() / 0.0254));
    m_dc = std::make_unique<KZDC>(&m_image);
    view.OnPrepareDC(*m_dc);
}

KZP3View::KZP3View(KZP3Doc *document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    // Without tracking, Qt reports moves only while a button is held down.
    viewport()->setMouseTracking(true);
    // The off-screen image paints the background.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    m_tip.SetDelay(kTipDelay);
    m_tip.Create(viewport());
    // The order matters: the edit is closed and stale figures leave the hint before the repaint is
    // asked for, so the paint does not meet them.
    connect(m_document, &KZP3Doc::ViewsNeedUpdate, this, [this] {
        EndTextEdit();
        DropHintOfRemovedFigures();
        Invalidate();
    });
    UpdateScrollBars();
}

KZP3View::~KZP3View()
{
    EndTextEdit();
}

// The hint's figures are only compared by address with those in the drawing, never dereferenced,
// so a figure that has already gone can be checked.
void KZP3View::DropHintOfRemovedFigures()
{
    const auto inDrawing = [this](const KZFigure *figure) {
        for (int i = 0; i < m_document->GetFigureCount(); ++i) {
            if (m_document->GetFigureAt(i) == figure)
                return true;
        }
        return false;
    };
    // A deleted or undone figure would otherwise show highlighted in the hint.
    for (const KZFigure *figure : {m_attracted.firstFigure, m_attracted.secondFigure}) {
        if (figure && !inDrawing(figure)) {
            // One missing figure discards the whole hint except its position, which does not
            // depend on any figure.
            const KZPoint position = m_attracted.position;
            m_attracted = GADAttractedPoint();
            m_attracted.position = position;
            return;
        }
    }
}

// A second call keeps the existing panel. OnZoom then applies the zoom text the shell shows at
// that moment.
void KZP3View::OnInitialUpdate()
{
    if (!m_constantsPanel)
        m_constantsPanel = KZConstantsPanel::Create(*this);
    UpdateScrollBars();
    OnZoom();
}

void KZP3View::StartConstantAnimation(int intervalMs)
{
    // An interval of 0 would make the timer fire whenever the event loop is idle, so at least 1 ms
    // is used. Starting it again while it runs just changes the interval.
    m_animationTimer.start(std::max(intervalMs, 1), this);
}

void KZP3View::StopConstantAnimation()
{
    m_animationTimer.stop();
}

void KZP3View::timerEvent(QTimerEvent *event)
{
    // The base class may run timers of its own on this object, so other ids are passed on.
    if (event->timerId() != m_animationTimer.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // The animation ends by itself when there is no panel or the panel reports no further step.
    if (!m_constantsPanel || !m_constantsPanel->AnimationStep()) {
        StopConstantAnimation();
        return;
    }
    m_document->SetModifiedFlag();
    Invalidate();
}

// --- Mapping -------------------------------------------------------------------------------

int KZP3View::GetPageExtent() const
{
    return int(std::lround(m_zoom * KZP3Doc::kPageSize));
}

// Returns the previous zoom. The value must be above zero, since the tolerance here and the
// conversion of points both divide by it.
double KZP3View::SetZoom(double zoom)
{
    EndTextEdit();
    const double old = m_zoom;
    m_zoom = zoom;
    const int base = KZPreferenceStore::Main().GetInt(QStringLiteral("Global"),
                                                      QStringLiteral("SelectTolerance"));
    // The tolerance is kept in document units, so it shrinks as the zoom grows and the reach on
    // screen stays about the same: a preference of 100 becomes 50 at zoom 2.
    ModelSettings().selectTolerance = int(base / zoom);
    UpdateScrollBars();
    for (int i = 0; i < m_document->GetFigureCount(); ++i)
        m_document->GetFigureAt(i)->SetScale(zoom);
    m_document->SetFigureScale(zoom);
    Invalidate();
    return old;
}

QString KZP3View::GetZoomText() const
{
    const bool rendering =
        std::find(m_renderRequests.begin(), m_renderRequests.end(), true) != m_renderRequests.end();
    // While a copy or print is pending, m_zoom is only the temporary 1.0, so the saved zoom is
    // shown. Close and Return saves none, hence the exception.
    const double zoom =
        rendering && !m_renderRequests[size_t(kzRenderCloseAndReturn)] ? m_savedZoom : m_zoom;
    const double adjust = ModelSettings().zoomAdjust;
    // Takes out the factor OnZoom multiplied in: a zoom of 1.5 with an adjustment of 1.2 reads
    // 125%.
    const double percent = adjust > 0 ? zoom / adjust * 100.0 : zoom * 100.0;
    return QString::number(std::lround(percent)) + QLatin1Char('%');
}

void KZP3View::OnPrepareDC(KZDC &dc) const
{
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // Logical y runs upwards, so giving the window origin the page's full height puts the page's
    // top edge at the top of the view and logical 0,0 at its lower left corner. The negative
    // scroll values move the page left and up.
    dc.SetWindowOrg(0, GetPageExtent());
}

QPoint KZP3View::DocumentPointOf(const QPoint &device) const
{
    KZP3ViewClientDC client(*this);
    return DocumentPointOfLogical(client.DC().DPtoLP(device));
}

QPoint KZP3View::DocumentPointOfLogical(const QPoint &logical) const
{
    // Logical units carry the zoom: logical 300 at zoom 1.5 is document 200.
    return QPoint(int(std::lround(logical.x() / m_zoom)), int(std::lround(logical.y() / m_zoom)));
}

void KZP3View::UpdateScrollBars()
{
    KZP3ViewClientDC client(*this);
    const int extent = GetPageExtent();
    const QSize total = client.DC().LPtoDP(QSize(extent, extent));
    const QSize visible = viewport()->size();
    QScrollBar *bars[] = {horizontalScrollBar(), verticalScrollBar()};
    // The mapping turns y over, so the converted height can come out negative.
    const int totals[] = {std::abs(total.width()), std::abs(total.height())};
    const int pages[] = {visible.width(), visible.height()};
    for (int i = 0; i < 2; ++i) {
        // A page smaller than the viewport gets the range 0 to 0 and cannot be scrolled.
        bars[i]->setRange(0, std::max(0, totals[i] - pages[i]));
        bars[i]->setPageStep(std::max(1, pages[i]));
        bars[i]->setSingleStep(std::max(1, pages[i] / 10));
    }
}

void KZP3View::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    Invalidate();
}

// The base class is not called: OnPrepareDC reads the bar positions, so a repaint shows the page
// in its new place. An open text edit is ended first because its position belongs to the old
// scroll offset.
void KZP3View::scrollContentsBy(int, int)
{
    EndTextEdit();
    Invalidate();
}

// --- Commands ------------------------------------------------------------------------------

bool KZP3View::OnCommand(int id)
{
    // An open text editor has first refusal; returning false at the end lets the command travel on
    // to the next target.
    if (m_textEditor && TextEditorCommand(id))
        return true;
    const CommandHandler run = CommandHandlerOf(id);
    if (!run)
        return false;
    run(*this);
    return true;
}

// OnCommand and OnUpdateCommand both rely on this lookup, so an id added here is also enabled in
// the menus unless OnUpdateCommand gives it a rule.
KZP3View::CommandHandler KZP3View::CommandHandlerOf(int id)
{
    switch (id) {
    case kzCmdGroup:
        return [](KZP3View &view) { view.OnGroup(); };
    case kzCmdCloseAndReturn:
        return [](KZP3View &view) { view.RequestRender(kzRenderCloseAndReturn); };
    case kzCmdCopyImage:
        return [](KZP3View &view) { view.RequestRender(kzRenderCopyImage); };
    case kzCmdCopyMetafile:
        return [](KZP3View &view) { view.RequestRender(kzRenderCopyMetafile); };
    case kzCmdPrint:
        return [](KZP3View &view) { view.RequestRender(kzRenderPrint); };
    case kzCmdPrintPreview:
        return [](KZP3View &view) { view.RequestRender(kzRenderPrintPreview); };
    case kzCmdZoom:
        return [](KZP3View &view) { view.OnZoom(); };
    case kzCmdRightClick:
        return [](KZP3View &view) { view.m_rightClickMode = !view.m_rightClickMode; };
    case kzCmdViewMode0:
        return [](KZP3View &view) { view.m_viewMode = 0; };
    case kzCmdViewMode1:
        return [](KZP3View &view) { view.m_viewMode = 1; };
    case kzCmdViewMode2:
        return [](KZP3View &view) { view.m_viewMode = 2; };
    case kzCmdViewMode3:
        return [](KZP3View &view) { view.m_viewMode = 3; };
    case kzCmdEditProperties:
        return [](KZP3View &view) { view.OnEditProperties(); };
    case kzCmdAddAnnotation:
        return [](KZP3View &view) { view.OnAddAnnotation(); };
    case kzCmdEditFirstSelected:
        return [](KZP3View &view) { view.OnEditFirstSelected(); };
    case kzCmdFormatPainter:
        return [](KZP3View &view) { view.ToggleFormatPainter(); };
    case kzCmdDelete:
        return [](KZP3View &view) { view.OnDelete(); };
    default:
        return nullptr;
    }
}

bool KZP3View::OnUpdateCommand(int id, KZCommandState &state)
{
    if (m_textEditor && UpdateTextEditorCommand(id, state))
        return true;
    switch (id) {
    case kzCmdGroup:
    case kzCmdDelete:
    case kzCmdCloseAndReturn:
        // The document and the application have the rules of these, further along the route.
        return false;
    case kzCmdRightClick:
        state.checked = m_rightClickMode;
        return true;
    case kzCmdViewMode0:
        state.checked = m_viewMode == 0;
        return true;
    case kzCmdViewMode1:
        state.checked = m_viewMode == 1;
        return true;
    case kzCmdViewMode2:
        state.checked = m_viewMode == 2;
        return true;
    case kzCmdViewMode3:
        state.checked = m_viewMode == 3;
        return true;
    case kzCmdFormatPainter:
        // The painter takes its format from one figure, so exactly one must be selected.
        state.enabled = m_document->GetSelectedCount() == 1;
        state.checked = IsFormatPainterOn();
        return true;
    default:
        // Taken without a rule of its own: enabled.
        return CommandHandlerOf(id) != nullptr;
    }
}

void KZP3View::OnZoom()
{
    KZShellServices &shell = KZShellServices::Instance();
    QString digits;
    // Keeps just the digits, so "150 %" becomes "150" and then 1.5; text without a digit counts as
    // 100.
    for (const QChar c : shell.ZoomText()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits.isEmpty())
        digits = QStringLiteral("100");
    double value = ParseNumber(KZNumberFormat(), digits) / 100.0;
    // The digits are replaced along with the value, so that the text shown and stored agrees with
    // the zoom applied.
    if (value > kMaxZoomPercent / 100.0) {
        value = kMaxZoomPercent / 100.0;
        digits = QString::number(kMaxZoomPercent);
    }
    if (value >= kMinZoom)
        SetZoom(value * ModelSettings().zoomAdjust);
    const QString text = digits + QLatin1Char('%');
    shell.SetZoomText(text);
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetString(QStringLiteral("Current"), QStringLiteral("Zoom"), text);
    store.SavePreferences();
    Invalidate();
}

void KZP3View::OnGroup()
{
    KZCommandState state;
    // The document's own enabling rule is asked here, because the command can arrive while
    // grouping is not allowed.
    if (m_document->OnUpdateCommand(kzCmdGroup, state) && !state.enabled)
        return;
    m_document->GroupSelection();
    // Sets the same zoom again so that the new group figure is given its scale.
    SetZoom(m_zoom);
}

void KZP3View::RequestRender(RenderRequest request)
{
    m_document->SetOutputKind(kzOutputImage);
    if (request != kzRenderCloseAndReturn)
        m_savedZoom = m_zoom;
    // At zoom 1 a logical unit equals a document unit. The zoom has to be saved before this line,
    // or the view could not return to it.
    SetZoom(1.0);
    m_renderRequests[size_t(request)] = true;
    Invalidate();
}

// Serves one request per call, in the fixed order below; a further one stays flagged until the
// repaint asked for at the end.
void KZP3View::RunRenderRequest()
{
    KZP3Doc &doc = *m_document;
    if (m_renderRequests[kzRenderCloseAndReturn]) {
        // Once: a later paint, when the host shows the drawing again, must not close it.
        m_renderRequests[kzRenderCloseAndReturn] = false;
        doc.SetOutputKind(kzOutputPrinting);
        KZShellServices::Instance().CloseAndReturn();
        return;
    }
    const RenderRequest order[] = {kzRenderCopyImage, kzRenderCopyMetafile, kzRenderPrint,
                                   kzRenderPrintPreview};
    for (const RenderRequest request : order) {
        if (!m_renderRequests[size_t(request)])
            continue;
        // Cleared first: the print dialogs' event loops repaint the view, and a request still
        // pending would open a second dialog over the first.
        m_renderRequests[size_t(request)] = false;
        doc.SetOutputKind(kzOutputPrinting);
        switch (request) {
        case kzRenderCopyImage:
            doc.CopyImageToClipboard();
            break;
        case kzRenderCopyMetafile:
            doc.CopySelectionAsMetafile();
            break;
        default:
            // Made at the first print or preview and kept for the later ones.
            if (!m_printing)
                m_printing = std::make_unique<KZViewPrinting>(doc);
            if (request == kzRenderPrint)
                m_printing->RunPrintDialog(this);
            else
                m_printing->RunPrintPreview(this);
            break;
        }
        // Set back in this order after the dialog or copy has finished, so the next paint is an
        // ordinary screen paint at the user's zoom.
        doc.SetOutputKind(kzOutputScreen);
        SetZoom(m_savedZoom);
        Invalidate();
        return;
    }
}

// --- Qt events -----------------------------------------------------------------------------

void KZP3View::mousePressEvent(QMouseEvent *event)
{
    const QPoint device = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->modifiers(), device);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->modifiers(), device);
}

void KZP3View::mouseMoveEvent(QMouseEvent *event)
{
    OnMouseMove(event->modifiers(), event->position().toPoint());
}

void KZP3View::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint device = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->modifiers(), device);
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(event->modifiers(), device);
}

void KZP3View::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->modifiers(), event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(event->modifiers(), event->position().toPoint());
}

void KZP3View::keyPressEvent(QKeyEvent *event)
{
    // Keys the view does not use go to the base class, which scrolls with the arrow and page keys.
    if (OnKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}
