/*
 * Turns mouse and key input on the drawing into selection, moves, control-point drags, figure
 * creation and erasing, and carries out the delete, annotate and property commands that these
 * gestures lead to. A left press picks a mouse mode and a creation kind, moves act on that pair,
 * and the release tells a drag from a click by the distance from the press before it finishes the
 * gesture and records undo. An unfinished figure stays in m_construction across presses until it
 * is completed or dropped. PositionAt stores the device and document points that LastPosition
 * hands to later steps, so it has to run first in a handler. While a move is handled, m_lastPoint
 * must still hold the previous position, because speed and step are measured from it.
 */
#include "document/KZP3View.h"

#include "core/KZLengthValue.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZP3Doc.h"
#include "document/KZAnnotationFigure.h"
#include "document/KZFreehandFigure.h"
#include "document/KZInPlaceTextFigure.h"
#include "document/KZKeyCodes.h"
#include "document/KZLabelledPointFigure.h"
#include "document/KZP3ViewClientDC.h"
#include "document/KZUndoFigCreate.h"
#include "document/KZUndoFigEdit.h"
#include "document/KZUndoTransaction.h"
#include "model/GADFigureKind.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZMessageBox.h"

#include <QColor>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace {

// Tools the mouse treats apart.
constexpr int kToolPolygon = 32796;
constexpr int kToolFreehandSelect = 33004;
constexpr int kToolEraser = 33006;
// How far from the press an angle mark's crossing may lie.
constexpr int kAngleMarkReach = 2000;
// A move this many logical pixels long snaps to the grid only.
constexpr int kFastMovePixels = 20;
// The half size of a figure's hover tip region.
constexpr int kTipHalfSize = 350;
// What Edit Properties answers when the figure asks to be ungrouped.
constexpr int kUngroupResult = kzCmdUngroup;
// An annotation's box starts this far from its anchor towards the mouse, this big.
constexpr double kAnnotationReach = 500.0;
constexpr double kAnnotationBoxSide = 1000.0;

// These three tools keep the arrow cursor while hovering over the page; OnMouseMove shows a cross
// for the others, apart from the eraser.
bool IsSelectTool(int tool)
{
    return tool == kzToolSelect || tool == kzToolSelectForWeb || tool == kToolFreehandSelect;
}

// The eraser's rubber, its working edge at the hot spot.
QCursor EraserCursor()
{
    // Built on the first call and then reused. A pixmap needs the running GUI application, so this
    // cannot become a constant set up at program start.
    static const QCursor cursor = [] {
        QPixmap picture(24, 24);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(QColor(240, 160, 170));
        painter.drawPolygon(QPolygonF{{4, 16}, {13, 6}, {20, 12}, {11, 21}});
        // The hot spot lies on the polygon's lower left edge: that edge runs from (4,16) to
        // (11,21), and its middle, (7.5,18.5), gives (7,18). Move both together if the picture
        // changes.
        return QCursor(picture, 7, 18);
    }();
    return cursor;
}

// Wraps a mouse position without any attraction: just the position is set and the link to a figure
// keeps its default. It serves where the figure must start exactly under the mouse and not at a
// nearby grid or figure point.
GADAttractedPoint RawPoint(const QPoint &p)
{
    GADAttractedPoint point;
    point.position = KZPoint(p.x(), p.y());
    return point;
}

// Asked afresh at each use and not kept from the press, so the tool can differ between two events.
// OnLButtonDown compares it with m_toolAtLastPress for that reason.
int CurrentTool()
{
    return KZShellServices::Instance().CurrentTool();
}

// How strongly points are attracted. At 0 SelectionStep leaves moves unsnapped, and callers pass a
// literal 0 where they want the weakest attraction whatever the setting is.
int GadLevel()
{
    return ModelSettings().gadLevel;
}

} // namespace

// --- Shared steps --------------------------------------------------------------------------

KZTipPosition KZP3View::PositionAt(Qt::KeyboardModifiers keys, const QPoint &device)
{
    // The document gets the modifiers before the caller runs its hit tests and searches, so that
    // it does not work with the keys of an earlier event.
    m_document->SetKeyModifiers(keys);
    m_devicePoint = device;
    m_documentPoint = DocumentPointOf(device);
    return LastPosition();
}

// Gives the same position in device units, whole document units and as a KZPoint. It reads the
// members alone, so after the mapping has changed it still returns the document point computed at
// the last mouse event.
KZTipPosition KZP3View::LastPosition() const
{
    return {m_devicePoint, m_documentPoint, KZPoint(m_documentPoint.x(), m_documentPoint.y())};
}

// Lowers the attraction for a long jump since the last move: from 20 pixels' worth of units on, a
// level of 3 becomes 1, while 0 and 1 stay as they are. m_lastPoint must not have been advanced
// yet, or the distance would be 0 and every move would count as slow.
int KZP3View::FastMoveLevel(const QPoint &p) const
{
    KZP3ViewClientDC client(*this);
    const double pixel = std::abs(client.DC().DPtoLP(QSize(1, 1)).width());
    const double d = std::hypot(p.x() - m_lastPoint.x(), p.y() - m_lastPoint.y());
    return d >= kFastMovePixels * pixel ? std::min(GadLevel(), 1) : GadLevel();
}

// Makes the figure once, on the first move or release that needs it, and does nothing on later
// calls. The result is also false when the current tool yields no figure, so callers test
// m_construction before they use it.
bool KZP3View::StartFigureFrom(const GADAttractedPoint &point)
{
    if (m_construction)
        return false;
    CreateAtPress(point, true);
    return m_construction != nullptr;
}

void KZP3View::CreateAtPress(const GADAttractedPoint &first, bool countStep)
{
    m_construction = m_document->CreateFigureForTool(CurrentTool());
    if (!m_construction)
        return;
    // The zoom is set before the first point is placed, so the figure already has the view's scale
    // when it handles that point.
    m_construction->SetScale(m_zoom);
    m_construction->PlaceCreationPoint(first);
    if (countStep)
        m_construction->NextCreationStep();
}

// Forgets the unfinished figure without adding it to the document or to undo. The mouse mode is
// left alone, so a caller that wants to leave kzMouseCreating has to set it.
void KZP3View::AbandonConstruction()
{
    setFocus();
    m_construction = nullptr;
}

// Needs a non-null m_construction. It completes the figure, adds it to the document with one undo
// step, and ends the creation whether or not the figure accepted. The result is the figure's own
// answer: ReleaseDrag uses false to start the removal of a cancelled click figure.
bool KZP3View::FinishCreation()
{
    KZFigure *figure = m_construction;
    figure->SetDrawMode(kzDrawNormal);
    // This runs while m_construction is still set and the figure is not yet in the document, so a
    // refusal can still be handled below. The figure gets screen coordinates because mapToGlobal
    // converts the viewport pixel.
    const bool ok = figure->CompleteCreation(viewport()->mapToGlobal(m_devicePoint));
    // The click kinds take a cancelled figure away again through the double click.
    const bool clickKind = m_creationKind == kzCreateClickPoint ||
                           m_creationKind == kzCreateShadeRegion ||
                           m_creationKind == kzCreateAngleMarkAtIntersection;
    // A shade region counts only on a pure white pixel. Elsewhere the figure is not added, and the
    // creation kind is changed so that a double click scheduled by ReleaseDrag no longer matches
    // the click kinds and does not go on to delete something else.
    if (m_creationKind == kzCreateShadeRegion && !IsWhitePixelAt(m_devicePoint)) {
        KZMessageBox::Beep();
        m_creationKind = kKindMoving;
    } else if (ok || clickKind) {
        m_document->SetLastCreatedFigure(figure);
        m_document->AddFigure(figure);
        figure->Recalculate();
        // The transaction closes at the end of this block, so the creation is a complete undo step
        // of its own before text editing may begin below.
        KZUndoTransaction transaction(m_document->GetUndo());
        transaction.Add(std::make_unique<KZUndoFigCreate>(figure, m_document));
    }
    // Both are reset before the text editor opens, so that nothing triggered by the editor finds a
    // creation still running.
    m_construction = nullptr;
    m_mouseMode = kzMouseIdle;
    if (ok)
        BeginTextEdit(figure);
    return ok;
}

// Works once per switching on: the source is cleared after the style has been copied. Without
// exactly one selected figure it returns early and stays armed, so a click on empty space does not
// use it up. Callers run it straight after they change the selection.
void KZP3View::ApplyFormatPainter()
{
    if (!m_painterSource || m_document->GetSelectedCount() != 1)
        return;
    KZFigure *figure = m_document->GetFirstSelected();
    // Taken before the style is copied, since the undo step needs the figure's data from both
    // sides of the change.
    std::unique_ptr<KZEditData> before = figure->CreateEditData();
    figure->CopyStyleFrom(*m_painterSource);
    {
        KZUndoTransaction transaction(m_document->GetUndo());
        transaction.Add(
            std::make_unique<KZUndoFigEdit>(figure, std::move(before), figure->CreateEditData()));
    }
    m_painterSource = nullptr;
}

// Depends on the view mode as well as on the selection, so the same figure may take the mouse in
// one mode and be moved as a whole in another. Callers treat null as "the view handles it".
KZFigure *KZP3View::MouseFigure() const
{
    if (m_document->GetSelectedCount() != 1)
        return nullptr;
    KZFigure *figure = m_document->GetFirstSelected();
    return figure->HandlesMouse(m_viewMode) ? figure : nullptr;
}

bool KZP3View::IsWhitePixelAt(const QPoint &device) const
{
    // What lies under the mouse: the page and the figures below the marker, one pixel of it.
    QImage pixel(1, 1, QImage::Format_RGB32);
    // Gives the image the viewport's resolution so that the mapping set up below matches the
    // window. At 96 dots per inch this is 96 / 0.0254, rounded to 3780 dots per metre.
    pixel.setDotsPerMeterX(qRound(viewport()->logicalDpiX() / 0.0254));
    pixel.setDotsPerMeterY(qRound(viewport()->logicalDpiY() / 0.0254));
    pixel.fill(Qt::white);
    {
        KZDC dc(&pixel);
        OnPrepareDC(dc);
        const QPoint origin = dc.GetViewportOrg();
        // Shifts the drawing so that the tested pixel lands on the image's single pixel. With an
        // origin of (10,20) and a device point of (15,50) the new origin is (-5,-30), and what
        // would be at (15,50) falls on (0,0).
        dc.SetViewportOrg(origin.x() - device.x(), origin.y() - device.y());
        // With smoothing on, a line passing close by could tint the pixel and make a white spot
        // fail the exact comparison.
        dc.SetAntialiasing(false);
        const KZRect box = dc.GetClipBox();
        m_document->DrawGrid(dc, box.left, box.top, box.right, box.bottom, m_zoom);
        m_document->DrawFigures(dc, false);
    }
    // The context has gone out of scope by now, so drawing on the image has ended before it is
    // read. The comparison is exact: a grid mark or the faintest tint counts as not white.
    return pixel.pixel(0, 0) == QColor(Qt::white).rgb();
}

// Erases with true, for the left button, and restores with false, for the right. It invalidates
// only the strokes the document reports as changed, so moving over empty paper adds no damage. The
// undo step is closed separately by EndEraserStep on release.
void KZP3View::EraseAt(const QPoint &p, bool erase)
{
    const std::vector<KZFigure *> changed =
        m_document->ApplyEraserToFreehand(KZPoint(p.x(), p.y()), erase);
    KZP3ViewClientDC client(*this);
    QRegion damage;
    for (KZFigure *figure : changed)
        damage += DeviceRectOf(client.DC(), figure);
    InvalidateFigures(damage);
}

void KZP3View::UnfadeKeyboardOnWhiteboard()
{
    KZShellServices &shell = KZShellServices::Instance();
    if (shell.IsWhiteboard() && shell.IsKeyboardShown())
        shell.UnfadeKeyboard();
}

// Shows a tip only for a single selected figure within twice the select tolerance of the mouse.
// The active flag outlives this call: the right button reads it to choose between the menu and the
// property dialog, so it has to be set on every path.
void KZP3View::UpdateTip(const KZTipPosition &position)
{
    if (m_document->GetSelectedCount() == 1) {
        KZFigure *figure = m_document->GetFirstSelected();
        if (figure->HitTest(position.point, 2.0 * ModelSettings().selectTolerance)) {
            const bool shown = figure->ShowTip(&m_tip, position.point, kTipHalfSize);
            // The id is stored even when the figure shows no tip. OnAddAnnotation later reads it
            // to know whose tip it takes over.
            m_tip.SetTipFigureId(figure->GetId());
            m_tip.SetTipActive(shown);
            if (shown)
                m_tip.Track(position);
            else
                m_tip.HideTip();
            return;
        }
    }
    m_tip.SetTipActive(false);
    m_tip.HideTip();
    // A figure's tip may have left its own colour, so the window goes back to the idle one when no
    // figure is under the mouse.
    m_tip.SetBackgroundColour(kIdleTipBackground);
}

QString KZP3View::StatusCoordinatesText(const KZPoint &p)
{
    KZLengthValue length;
    length.defaultUnit =
        KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    // The text "1" read in the user's unit gives that unit's size in document units, and s is its
    // inverse. A size of 0 gives s = 0, so the text shows zeros where a division would fail.
    const double one = length.LengthFromText(QStringLiteral("1"));
    const double s = one != 0.0 ? 1.0 / one : 0.0;
    // The page has y going up, while the text counts down from the top, hence the subtraction.
    // With a unit of 100 document units and a page of 30000, the point (1500,28000) reads
    // "(15.00,20.00)".
    return QString::asprintf("(%.2f,%.2f)", p.x * s, (KZP3Doc::kPageSize - p.y) * s);
}

// Appends to what is already there, so the status has to be cleared once per move, as OnMouseMove
// does; otherwise the coordinates would pile up.
void KZP3View::ShowStatusCoordinates(const KZPoint &p)
{
    KZShellServices &shell = KZShellServices::Instance();
    const QString text = StatusCoordinatesText(p);
    const QString status = shell.StatusText();
    shell.SetStatusText(status.isEmpty() ? text : status + QStringLiteral(" - ") + text);
}

// --- Left button down ----------------------------------------------------------------------

void KZP3View::OnLButtonDown(Qt::KeyboardModifiers keys, const QPoint &device)
{
    // Runs before any hit test, because ending the edit changes the figure's text and fits its
    // box, which can alter what lies under the mouse.
    EndTextEdit();
    // In this mode the left button plays the right one. m_buttonDown stays false, which is what
    // lets OnRButtonUp reach its selection and menu part on release.
    if (m_rightClickMode) {
        OnRButtonDown(keys, device);
        return;
    }
    KZP3Doc &doc = *m_document;
    const KZTipPosition position = PositionAt(keys, device);
    const QPoint p = position.documentPoint;
    m_moveCount = 0;

    const int tool = CurrentTool();
    m_creationKind = doc.GetCreationKind(tool);
    const GADAttractedPoint a = doc.FindAttractedPoint(
        p.x(), p.y(), GadLevel(), nullptr, m_creationKind == kzCreateAngleMarkAtIntersection, 1);
    m_attracted = a;

    // A figure of the previous tool is dropped before the press counts for the new one.
    if (tool != m_toolAtLastPress && m_mouseMode == kzMouseCreating) {
        AbandonConstruction();
        m_mouseMode = kzMouseIdle;
    }
    // While a figure is being built over several clicks the press point stays that of the first
    // click. The release measures its distance from there, so a polygon's second click 1000 units
    // away counts as a drag and adds a point, although the mouse did not move while it was down.
    if (m_mouseMode != kzMouseCreating) {
        m_pressPoint = p;
        m_pressAttracted = a;
    }
    m_toolAtLastPress = tool;
    m_lastPoint = p;
    m_buttonDown = true;
    // From here on Delete and the double click no longer refer to the figure made by an earlier
    // gesture.
    doc.SetLastCreatedFigure(nullptr);

    // The eraser leaves the selection alone and returns before hit testing. The creating mode
    // routes the following moves to MoveWhileCreating, and EraseAt has already invalidated what
    // changed.
    if (m_creationKind == kzCreateEraser) {
        m_mouseMode = kzMouseCreating;
        EraseAt(p, true);
        return;
    }
    if (doc.GetSelectedCount() <= 1) {
        KZPoint q(p.x(), p.y());
        // Handles are tested before figures, so a handle can be grabbed even where another figure
        // lies over or beside it.
        m_hitControlPoint = doc.HitSelectedControlPoint(q);
        // -2 is a figure's "inside, beside the handles": it keeps the selection and mode.
        if (tool == kzToolSelect && m_hitControlPoint == -1) {
            doc.SelectAt(p.x(), p.y());
            ApplyFormatPainter();
            UpdateTip(position);
            m_viewMode = 0;
        }
        if (doc.GetSelectedCount() == 0) {
            // An unfinished figure is kept: this press is then its next click, and the point is
            // placed by the following move or release.
            if (!m_construction)
                PressOnEmptySpace(a);
            Invalidate();
            return;
        }
        if (doc.GetSelectedCount() == 1) {
            KZPoint again(p.x(), p.y());
            // Tested again because SelectAt may just have picked a different figure. One press can
            // therefore select a figure and start dragging its handle.
            const int hit = doc.HitSelectedControlPoint(again);
            if (hit >= 0) {
                BeginPointDrag(hit);
                m_creationKind = kKindMoving;
                // Attraction is off just for this drag; OnLButtonUp turns it on again, even when
                // it finds no button down.
                if (doc.GetFirstSelected()->GetCopyFlag())
                    doc.SetAttractionOn(false);
                Invalidate();
                return;
            }
        }
    }
    PressWithSelection(keys, position, a);
    Invalidate();
}

void KZP3View::BeginPointDrag(int index)
{
    m_hitControlPoint = index;
    m_mouseMode = kzMouseDraggingPoint;
    // Undo puts the point back here.
    m_pointBeforeDrag = GADAttractedPoint();
    // Only the position is kept; the link stays at its default. It must be read before the first
    // move changes the point.
    m_pointBeforeDrag.position = m_document->GetFirstSelected()->GetControlPoints().GetPoint(index);
    m_document->RememberPointsBeforeChange();
}

// Chooses which kinds get their figure at the press. The kinds in the default branch and the
// selection rectangle and freehand wait for a move, or for a click in the case of polygons and
// three-click figures, so a plain click with a drag tool leaves nothing behind. It reads
// m_lastPoint, which OnLButtonDown has just set to the press.
void KZP3View::PressOnEmptySpace(const GADAttractedPoint &a)
{
    const QPoint &p = m_lastPoint;
    m_mouseMode = kzMouseCreating;
    switch (m_creationKind) {
    case kzCreateSelectionRect:
    case kzCreateFreehand:
        m_pressPoint = p;
        break;
    case kzCreateClickPoint:
        CreateAtPress(a, false);
        break;
    case kzCreateLabelledPoint:
        // The first point is counted as a step at once, so the points placed by later moves go to
        // the next one and leave the labelled point where it was pressed.
        CreateAtPress(a, true);
        break;
    case kzCreateShadeRegion:
        // Uses the raw press, so the region's point stays under the mouse, where IsWhitePixelAt
        // looks, and is not pulled onto a neighbouring line.
        CreateAtPress(RawPoint(p), false);
        m_pressPoint = p;
        break;
    case kzCreateAngleMarkAtIntersection:
        m_pressPoint = p;
        // The attracted point is the crossing that was found. At 2000 units or more, 20 mm on the
        // page, the press is ignored and the mode goes back to idle so that the release makes
        // nothing.
        if (PointDistance(a.position, KZPoint(p.x(), p.y())) < kAngleMarkReach)
            CreateAtPress(a, false);
        else
            m_mouseMode = kzMouseIdle;
        break;
    default:
        break;
    }
}

// Handles a press while something is selected. On the selection it starts a move; beside it,
// without Ctrl, it selects anew and then creates, moves or drags a handle. With Ctrl beside the
// selection nothing happens yet: the release toggles the figure, so the other selected ones are
// kept.
void KZP3View::PressWithSelection(Qt::KeyboardModifiers keys, const KZTipPosition &position,
                                  const GADAttractedPoint &attracted)
{
    KZP3Doc &doc = *m_document;
    const QPoint p = position.documentPoint;
    bool moving = false;
    if (doc.IsOnSelection(KZPoint(p.x(), p.y()))) {
        m_mouseMode = kzMouseMovingSelection;
        m_creationKind = kKindMoving;
        // The release subtracts this from the anchor's final position to get the whole translation
        // for undo, however many moves made it up.
        m_selectionOriginAtPress = doc.GetSelectionAnchor();
        moving = true;
    } else if (!keys.testFlag(Qt::ControlModifier)) {
        doc.SelectAt(p.x(), p.y());
        ApplyFormatPainter();
        if (doc.GetSelectedCount() == 0) {
            if (!m_construction) {
                m_mouseMode = kzMouseCreating;
                switch (m_creationKind) {
                case kzCreateClickPoint:
                case kzCreateLabelledPoint:
                    CreateAtPress(attracted, false);
                    break;
                case kzCreateShadeRegion:
                case kzCreateAngleMarkAtIntersection:
                    CreateAtPress(RawPoint(p), false);
                    m_pressPoint = p;
                    break;
                default:
                    break;
                }
            }
        } else {
            m_creationKind = kKindMoving;
            KZPoint q(p.x(), p.y());
            const int hit = doc.HitSelectedControlPoint(q);
            if (hit < 0) {
                m_hitControlPoint = hit;
                m_mouseMode = kzMouseMovingSelection;
                m_selectionOriginAtPress = doc.GetSelectionAnchor();
                moving = true;
            } else {
                BeginPointDrag(hit);
            }
        }
    }
    if (moving) {
        doc.RememberPointsBeforeChange();
        KZFigure *first = doc.GetFirstSelected();
        if (first && first->HandlesMouse(m_viewMode)) {
            // The snapshot comes before the figure sees the press, since its handler may already
            // change it. RecordFigureEdit compares against this copy on release.
            m_editBeforePress = first->CreateEditData();
            first->OnLButtonDown(position, m_viewMode, &m_tip, this);
        }
    }
}

// --- Mouse move ----------------------------------------------------------------------------

void KZP3View::OnMouseMove(Qt::KeyboardModifiers keys, const QPoint &device)
{
    // What the overlay and figures cover now has to be recorded before anything below changes; the
    // areas are united with those after the move, so both the old and the new places are
    // repainted.
    const Damage before = MoveDamage(true);
    KZShellServices &shell = KZShellServices::Instance();
    KZP3Doc &doc = *m_document;
    const KZTipPosition position = PositionAt(keys, device);
    QPoint p = position.documentPoint;
    shell.SetStatusText(QString());
    const int level = FastMoveLevel(p);
    const int tool = CurrentTool();

    if (!m_buttonDown) {
        m_attracted =
            doc.FindAttractedPoint(p.x(), p.y(), level, nullptr,
                                   doc.GetCreationKind(tool) == kzCreateAngleMarkAtIntersection, 1);
        ShowStatusCoordinates(m_attracted.position);
        if (m_mouseMode == kzMouseCreating && m_construction) {
            shell.FadeKeyboard();
            // These two kinds grow by separate clicks, so their open point follows the mouse
            // between presses, with no button held.
            if (m_creationKind == kzCreateThreeClicks || m_creationKind == kzCreatePolygon)
                m_construction->PlaceCreationPoint(m_attracted);
            m_construction->SetDrawMode(kzDrawOutline);
        }
        const bool onPage =
            p.x() >= 0 && p.y() >= 0 && p.x() <= KZP3Doc::kPageSize && p.y() <= KZP3Doc::kPageSize;
        const bool cross = onPage && !IsSelectTool(tool) && tool != kToolEraser;
        if (onPage && tool == kToolEraser)
            viewport()->setCursor(EraserCursor());
        else
            viewport()->setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
        // The right button does not set m_buttonDown, so the restoring drag of the eraser arrives
        // in this branch.
        if (m_restoring)
            EraseAt(p, false);
        UpdateTip(position);
    } else {
        shell.FadeKeyboard();
        switch (m_mouseMode) {
        case kzMouseCreating:
            MoveWhileCreating(p, level);
            break;
        case kzMouseMovingSelection:
            MoveSelection(keys, p);
            break;
        case kzMouseDraggingPoint:
            DragControlPoint(p, level);
            break;
        default:
            break;
        }
        UpdateTip(position);
    }

    const Damage after = MoveDamage(false);
    InvalidateFigures(before.figures.united(after.figures));
    InvalidateOverlay(before.overlay.united(after.overlay));
    // MoveSelection may have changed p to the point the snapped selection reached. Keeping that,
    // and not the raw mouse position, makes small moves add up until they fill a grid step.
    m_lastPoint = p;
    ++m_moveCount;
}

void KZP3View::MoveWhileCreating(const QPoint &p, int level)
{
    KZP3Doc &doc = *m_document;
    const GADAttractedPoint rawPress = RawPoint(m_pressPoint);
    // The figure being built is passed along so that the search can leave it out; otherwise its
    // moving point could be attracted to the figure itself.
    const auto attractFor = [&](KZFigure *moving) {
        m_attracted = doc.FindAttractedPoint(p.x(), p.y(), level, moving, false, 1);
    };
    switch (m_creationKind) {
    case kzCreateDragTwoPoints:
    case kzCreateBezier:
    case kzCreatePolygon:
    case kzCreateTextBox:
    case kzCreateLabelledPoint:
        StartFigureFrom(m_pressAttracted);
        attractFor(m_construction);
        if (m_construction) {
            m_construction->PlaceCreationPoint(m_attracted);
            m_construction->SetScale(m_zoom);
            if (m_creationKind == kzCreateLabelledPoint)
                doc.AutoLabelPoint(m_construction);
        }
        break;
    case kzCreateSelectionRect:
        StartFigureFrom(rawPress);
        attractFor(m_construction);
        if (m_construction)
            m_construction->PlaceCreationPoint(m_attracted);
        break;
    case kzCreateClickPoint:
    case kzCreateShadeRegion:
    case kzCreateAngleMarkAtIntersection:
        m_attracted = doc.FindAttractedPoint(p.x(), p.y(), level, nullptr,
                                             m_creationKind == kzCreateAngleMarkAtIntersection, 1);
        break;
    case kzCreateFreehand:
        StartFigureFrom(rawPress);
        // A stroke follows the hand, so it asks for attraction level 0. Each move then opens a new
        // step and places a point in it, which means the number of moves sets how finely the
        // stroke is drawn.
        m_attracted = doc.FindAttractedPoint(p.x(), p.y(), 0, nullptr, false, 1);
        if (m_construction) {
            m_construction->NextCreationStep();
            m_construction->PlaceCreationPoint(m_attracted);
        }
        break;
    case kzCreateEraser:
        EraseAt(p, true);
        break;
    case kzCreateThreeClicks: {
        const bool started = StartFigureFrom(m_pressAttracted);
        // Applies to a figure left by an earlier click that is now continued with a drag.
        // m_moveCount is 0 only on the first move after a press, so the step advances once per
        // press and not with every move. A figure started just above has already counted its step.
        if (!started && m_construction && m_moveCount == 0 &&
            (m_construction->GetCreationStep() == 1 || m_construction->GetCreationStep() == 4))
            m_construction->NextCreationStep();
        attractFor(m_construction);
        if (m_construction)
            m_construction->PlaceCreationPoint(m_attracted);
        break;
    }
    default:
        break;
    }
    if (m_creationKind != kzCreateEraser && m_creationKind != kzCreateDefault)
        ShowStatusCoordinates(m_attracted.position);
    // A stroke shows in its own pen while it is drawn, as ink does; the others as outlines.
    if (m_construction)
        m_construction->SetDrawMode(
            dynamic_cast<KZFreehandFigure *>(m_construction) ? kzDrawNormal : kzDrawOutline);
}

KZVector KZP3View::SelectionStep(Qt::KeyboardModifiers keys, QPoint &p) const
{
    KZVector v(p.x() - m_lastPoint.x(), p.y() - m_lastPoint.y());
    // Snaps the displacement from the press, not the position, so a figure keeps its offset from
    // the grid. With a grid of 100 rounding to the nearest, a press at x = 1030 and the mouse at
    // 1070 give 40, snapped to 0, and no step. At 1090 it is 60, snapped to 100: v is 100 and p
    // becomes 1130. From there 1100 gives 70, again 100, and nothing moves.
    if (GadLevel() >= 1 && !keys.testFlag(Qt::ControlModifier)) {
        const KZGrid &grid = m_document->GetGrid();
        const KZPoint now = grid.SnapToGrid(p.x() - m_pressPoint.x(), p.y() - m_pressPoint.y());
        const KZPoint last =
            grid.SnapToGrid(m_lastPoint.x() - m_pressPoint.x(), m_lastPoint.y() - m_pressPoint.y());
        v = now == last ? KZVector(0, 0) : KZVector(now.x - last.x, now.y - last.y);
        p = QPoint(m_lastPoint.x() + int(std::lround(v.dx)),
                   m_lastPoint.y() + int(std::lround(v.dy)));
    }
    return v;
}

void KZP3View::MoveSelection(Qt::KeyboardModifiers keys, QPoint &p)
{
    KZP3Doc &doc = *m_document;
    const int count = doc.GetSelectedCount();
    if (count == 0)
        return;
    KZFigure *first = doc.GetFirstSelected();
    m_attracted = doc.FindAttractedPoint(p.x(), p.y(), 0, first, false, 1);
    if (count == 1) {
        KZShellServices::Instance().SetStatusText(first->GetStatusText());
        // A shade region is selected but not dragged; the status text is still shown.
        if (first->GetTypeId() == kzToolShadeRegion)
            return;
        // Computed before the figure's own handler is asked, so p is adjusted even when that
        // handler uses the move. The handler itself gets the unsnapped mouse position from
        // LastPosition.
        const KZVector v = SelectionStep(keys, p);
        KZFigure *hook = MouseFigure();
        const KZTipPosition position = LastPosition();
        if (hook && hook->OnMouseMove(position, m_viewMode, &m_tip, this))
            return;
        doc.MoveSelectionBy(v);
        return;
    }
    ShowStatusCoordinates(m_attracted.position);
    doc.MoveSelectionBy(SelectionStep(keys, p));
}

void KZP3View::DragControlPoint(const QPoint &p, int level)
{
    KZP3Doc &doc = *m_document;
    const int count = doc.GetSelectedCount();
    if (count == 0)
        return;
    KZFigure *first = doc.GetFirstSelected();
    // The handle's index goes along with the figure, so the search knows which point is being
    // dragged.
    m_attracted = doc.FindAttractedPoint(p.x(), p.y(), level, first, false, m_hitControlPoint);
    if (count == 1) {
        KZShellServices &shell = KZShellServices::Instance();
        if (shell.StatusText().isEmpty())
            shell.SetStatusText(first->GetStatusText());
        // A move event without any change of position leaves the figure as it is. The last
        // argument is 0 during the drag and 1 for the final call in ReleaseDrag.
        if (p != m_lastPoint)
            doc.ModifyControlPoint(m_hitControlPoint, m_attracted, p, 0);
        return;
    }
    ShowStatusCoordinates(m_attracted.position);
    // A handle drag makes sense for a single figure only, so with more selected the drag ends here
    // and the release has nothing to record.
    m_mouseMode = kzMouseIdle;
}

// --- Left button up ------------------------------------------------------------------------

void KZP3View::OnLButtonUp(Qt::KeyboardModifiers keys, const QPoint &device)
{
    try {
        if (m_rightClickMode) {
            OnRButtonUp(keys, device);
            // The mode lasts for one click: it is cleared after the release has been handled as a
            // right one.
            m_rightClickMode = false;
            Invalidate();
            return;
        }
        KZP3Doc &doc = *m_document;
        doc.SetAttractionOn(true);
        // A release without a recorded press does nothing further, so nothing is finished or
        // recorded twice.
        if (!m_buttonDown)
            return;
        UnfadeKeyboardOnWhiteboard();
        m_buttonDown = false;
        const KZTipPosition position = PositionAt(keys, device);
        const QPoint p = position.documentPoint;
        if (m_creationKind == kzCreateEraser) {
            m_mouseMode = kzMouseIdle;
            // Closes the whole drag as one eraser step, and returns before the click and drag
            // handling below, which has no figure to work on.
            doc.EndEraserStep();
            return;
        }

        if (m_mouseMode == kzMouseMovingSelection) {
            m_attracted = doc.FindAttractedPoint(p.x(), p.y(), 0, nullptr, false, 1);
            doc.RebuildGad();
        } else if (m_mouseMode == kzMouseDraggingPoint && doc.GetSelectedCount() == 1) {
            m_attracted = doc.FindAttractedPoint(p.x(), p.y(), GadLevel(), doc.GetFirstSelected(),
                                                 false, m_hitControlPoint);
        } else {
            m_attracted = doc.FindAttractedPoint(p.x(), p.y(), 0, nullptr, false, 1);
        }

        // A labelled point released where it was pressed stays without a label.
        if (m_construction && m_creationKind == kzCreateLabelledPoint) {
            const auto *point = dynamic_cast<const KZLabelledPointFigure *>(m_construction);
            // The press already counted the first point as a step, so a second one may exist for
            // the label. Cutting the count to 1 removes it.
            if (point && !point->IsLabelled())
                m_construction->SetPointCount(1);
        }
        // Measured in document units, so the limit of 100 is 1 mm on the page at any zoom. From
        // (3000,4000) to (3060,4080) is exactly 100 and already a drag. The kinds below need no
        // drag, so their release goes to ReleaseDrag even at distance 0.
        const double d = std::hypot(m_pressPoint.x() - p.x(), m_pressPoint.y() - p.y());
        const bool oneClickKind =
            m_creationKind == kzCreateClickPoint || m_creationKind == kzCreateShadeRegion ||
            m_creationKind == kzCreateAngleMarkAtIntersection ||
            m_creationKind == kzCreateFreehand || m_creationKind == kzCreateLabelledPoint;
        if (d >= kDragDistance || oneClickKind)
            ReleaseDrag(p);
        else
            ReleaseClick(keys);

        UpdateTip(position);
        Invalidate();
    } catch (const std::exception &) {
        // An exception ends the gesture: with the button and mode reset, the next move is handled
        // as hovering and not as a continued drag.
        m_buttonDown = false;
        m_mouseMode = kzMouseIdle;
    }
}

void KZP3View::ReleaseDrag(const QPoint &p)
{
    KZP3Doc &doc = *m_document;
    switch (m_mouseMode) {
    case kzMouseCreating: {
        GADAttractedPoint u =
            doc.FindAttractedPoint(p.x(), p.y(), GadLevel(), m_construction, false, 1);
        switch (m_creationKind) {
        case kzCreateSelectionRect:
            if (m_construction) {
                viewport()->setCursor(Qt::ArrowCursor);
                doc.SelectInRect({m_pressPoint.x(), m_pressPoint.y(),
                                  int(std::lround(u.position.x)), int(std::lround(u.position.y))});
                // The rectangle was only a rubber band, so it is dropped without being added to
                // the document or to undo.
                m_construction = nullptr;
            }
            m_mouseMode = kzMouseIdle;
            break;
        case kzCreateClickPoint:
        case kzCreateShadeRegion:
        case kzCreateAngleMarkAtIntersection:
            u = doc.FindAttractedPoint(p.x(), p.y(), 0, nullptr,
                                       m_creationKind == kzCreateAngleMarkAtIntersection, 1);
            // The refused figure has been added by FinishCreation all the same, so that the
            // double-click path can delete it. The zero timer runs that after this handler has
            // returned, because the path changes the selection, tool and mode still in use here.
            // With the view as context object, nothing runs once the view is gone.
            if (m_construction && !FinishCreation()) {
                // The figure cancelled itself: the double click deletes it again.
                QTimer::singleShot(0, this,
                                   [this] { OnLButtonDblClk(Qt::NoModifier, QPoint(0, 0)); });
            }
            break;
        case kzCreateFreehand:
            if (m_construction) {
                m_construction->NextCreationStep();
                m_construction->PlaceCreationPoint(u);
                FinishCreation();
            }
            break;
        default:
            if (m_construction) {
                m_construction->PlaceCreationPoint(u);
                // A true result means the figure has its points and can be finished. Otherwise it
                // stays in m_construction and the mode stays kzMouseCreating, so the next press
                // continues it.
                if (m_construction->NextCreationStep()) {
                    FinishCreation();
                } else {
                    m_construction->SetDrawMode(kzDrawOutline);
                }
            }
            break;
        }
        m_attracted = u;
        // Nothing to wait for: the next press starts afresh.
        if (!m_construction)
            m_mouseMode = kzMouseIdle;
        break;
    }
    case kzMouseMovingSelection: {
        m_mouseMode = kzMouseIdle;
        KZFigure *hook = MouseFigure();
        const KZTipPosition position = LastPosition();
        // A figure that uses the release is recorded by comparing its data from before the press.
        // Otherwise the moves already made are recorded as one translation, so just one of the two
        // steps is written.
        if (hook && hook->OnLButtonUp(position, m_viewMode, &m_tip, this)) {
            RecordFigureEdit(*hook, std::move(m_editBeforePress));
        } else {
            const KZPoint anchor = doc.GetSelectionAnchor();
            const KZVector v(anchor.x - m_selectionOriginAtPress.x,
                             anchor.y - m_selectionOriginAtPress.y);
            // A drag that came back where it started changes nothing to undo.
            if (v.dx != 0.0 || v.dy != 0.0)
                doc.RecordTranslation(v);
        }
        doc.RebuildGad();
        m_hitControlPoint = -1;
        break;
    }
    case kzMouseDraggingPoint:
        m_mouseMode = kzMouseIdle;
        if (doc.GetSelectedCount() > 0) {
            // The final call comes before the recording, so the recorded state is the one the
            // figure has settled in.
            doc.ModifyControlPoint(m_hitControlPoint, m_attracted, p, 1);
            doc.RecordControlPointMove(m_hitControlPoint, m_attracted, m_pointBeforeDrag,
                                       KZPoint(p.x(), p.y()),
                                       KZPoint(m_pressPoint.x(), m_pressPoint.y()));
        }
        m_hitControlPoint = -1;
        break;
    default:
        break;
    }
}

void KZP3View::ReleaseClick(Qt::KeyboardModifiers keys)
{
    KZP3Doc &doc = *m_document;
    const QPoint p = m_documentPoint;
    // A click of a figure's own tool keeps Ctrl and Shift for the figure.
    const bool figureTool = m_viewMode != 0 && m_mouseMode == kzMouseMovingSelection && MouseFigure();
    // A click without Ctrl or Shift selects nothing here, because the press has already done so.
    if (CurrentTool() == kzToolSelect && !figureTool) {
        if (keys.testFlag(Qt::ControlModifier))
            doc.ToggleSelectAt(p.x(), p.y());
        else if (keys.testFlag(Qt::ShiftModifier))
            doc.SelectAt(p.x(), p.y());
        ApplyFormatPainter();
    }
    // A release within 100 units of the first press lands here, so clicking a started polygon's
    // first point again drops the polygon.
    if (m_construction) {
        AbandonConstruction();
        m_mouseMode = kzMouseIdle;
        return;
    }
    switch (m_mouseMode) {
    case kzMouseCreating:
        // The first click of these kinds starts the figure at the press and keeps the creating
        // mode, so the open point follows the mouse from now on. For other kinds a click without a
        // drag creates nothing.
        if (m_creationKind == kzCreateThreeClicks || m_creationKind == kzCreatePolygon) {
            StartFigureFrom(m_pressAttracted);
            if (m_construction)
                m_construction->SetDrawMode(kzDrawOutline);
            else
                m_mouseMode = kzMouseIdle;
        } else {
            m_mouseMode = kzMouseIdle;
        }
        break;
    case kzMouseMovingSelection: {
        KZFigure *hook = MouseFigure();
        const KZTipPosition position = LastPosition();
        const bool used = hook && hook->OnLButtonUp(position, m_viewMode, &m_tip, this);
        if (used)
            RecordFigureEdit(*hook, std::move(m_editBeforePress));
        else
            m_mouseMode = kzMouseIdle;
        break;
    }
    default:
        m_mouseMode = kzMouseIdle;
        break;
    }
}

// --- Double click, right button, keys ------------------------------------------------------

void KZP3View::FinishPolygon(bool needsTwoPoints)
{
    KZFigure *figure = m_construction;
    // Painting leaves a construction in its rubber-band mode; a finished one draws in its pen.
    figure->SetDrawMode(kzDrawNormal);
    // The last point is the one still following the mouse, so it is taken off together with its
    // step: of four points, three stay. Recalculate has to follow, since the shape was last
    // computed with that point.
    figure->SetPointCount(figure->GetPointCount() - 1);
    figure->SetCreationStep(figure->GetCreationStep() - 1);
    figure->Recalculate();
    // The double click asks for at least two remaining points and otherwise adds nothing. The
    // right button passes false and takes whatever is left.
    if (!needsTwoPoints || figure->GetPointCount() > 1) {
        m_document->SetLastCreatedFigure(figure);
        m_document->AddFigure(figure);
        KZUndoTransaction transaction(m_document->GetUndo());
        transaction.Add(std::make_unique<KZUndoFigCreate>(figure, m_document));
    }
    m_mouseMode = kzMouseIdle;
    m_construction = nullptr;
}

// Ends any creation, removes the figure that a click tool made with the first click, selects what
// lies under the mouse and returns to the select tool. ReleaseDrag also calls it to delete a
// figure that cancelled itself.
void KZP3View::OnLButtonDblClk(Qt::KeyboardModifiers keys, const QPoint &device)
{
    KZP3Doc &doc = *m_document;
    const KZTipPosition position = PositionAt(keys, device);
    const QPoint p = position.documentPoint;

    if (m_construction) {
        UnfadeKeyboardOnWhiteboard();
        if (CurrentTool() == kToolPolygon)
            FinishPolygon(true);
        else
            AbandonConstruction();
    }
    if (m_creationKind == kzCreateClickPoint || m_creationKind == kzCreateShadeRegion ||
        m_creationKind == kzCreateAngleMarkAtIntersection ||
        m_creationKind == kzCreateLabelledPoint) {
        // The new figure is made the whole selection so that only it is deleted. The document's
        // reference is cleared first, so it does not outlast the figure.
        if (KZFigure *last = doc.GetLastCreatedFigure()) {
            doc.ClearSelection();
            doc.AddToSelection(last);
            doc.SetLastCreatedFigure(nullptr);
        }
        doc.DeleteSelection();
    }
    doc.SelectAt(p.x(), p.y());
    ApplyFormatPainter();
    if (KZFigure *hook = MouseFigure())
        hook->OnLButtonDblClk(position, m_viewMode, &m_tip, this);
    // Choosing the select tool empties the selection and updates the views.
    KZFigure *picked = doc.GetSelectedCount() == 1 ? doc.GetFirstSelected() : nullptr;
    if (CurrentTool() != kzToolSelect)
        doc.SetTool(kzToolSelect);
    viewport()->setCursor(Qt::ArrowCursor);
    m_mouseMode = kzMouseIdle;
    Invalidate();
    // Comes last because an update of the document ends text editing, and changing the tool above
    // causes one.
    if (picked)
        BeginTextEdit(picked);
}

void KZP3View::OnRButtonDown(Qt::KeyboardModifiers keys, const QPoint &device)
{
    EndTextEdit();
    KZP3Doc &doc = *m_document;
    const KZTipPosition position = PositionAt(keys, device);
    const QPoint p = position.documentPoint;
    m_moveCount = 0;
    if (KZShellServices::Instance().IsWhiteboard()) {
        // A single figure whose tip is active stays selected, so pressing on its tip area does not
        // pick a neighbour.
        if (doc.GetSelectedCount() != 1 || !m_tip.IsTipActive())
            doc.SelectAt(p.x(), p.y());
        UpdateTip(position);
        m_tip.ShowAt(position);
    }
    m_creationKind = doc.GetCreationKind(CurrentTool());
    m_restoring = m_creationKind == kzCreateEraser;
}

void KZP3View::OnRButtonUp(Qt::KeyboardModifiers keys, const QPoint &device)
{
    KZP3Doc &doc = *m_document;
    const KZTipPosition position = PositionAt(keys, device);
    const QPoint p = position.documentPoint;
    const QPoint screen = viewport()->mapToGlobal(device);
    // The eraser's right drag restores strokes and asks for nothing else.
    if (m_restoring) {
        m_restoring = false;
        doc.EndEraserStep();
        return;
    }
    // With the left button still held, a right release leaves the gesture alone and just hides the
    // tip.
    if (!m_buttonDown) {
        if (doc.GetSelectedCount() != 1)
            doc.SelectAt(p.x(), p.y());
        if (m_construction) {
            if (CurrentTool() == kToolPolygon) {
                FinishPolygon(false);
            } else {
                AbandonConstruction();
            }
        }
        if (m_tip.IsTipActive()) {
            QMenu menu(this);
            const QAction *edit = menu.addAction(QStringLiteral("Edit Properties..."));
            const QAction *annotate = menu.addAction(QStringLiteral("Add Annotation"));
            // Blocks until the menu closes. Dismissing it returns null, which equals neither
            // action, so nothing is done.
            const QAction *chosen = menu.exec(screen);
            if (chosen == edit)
                OnEditProperties();
            else if (chosen == annotate)
                OnAddAnnotation();
        } else {
            OnEditProperties();
            m_mouseMode = kzMouseIdle;
        }
    }
    UnfadeKeyboardOnWhiteboard();
    m_tip.HideTip();
    Invalidate();
}

// Offers the key to the open text editor first, then to a single selected figure that wants keys,
// and handles arrows and Delete itself only when both decline. The order matters: arrows would
// otherwise nudge the box while its text is being edited.
bool KZP3View::OnKeyDown(int key, Qt::KeyboardModifiers keys)
{
    if (m_textEditor && TextEditorKey(key, keys))
        return true;
    KZP3Doc &doc = *m_document;
    if (doc.GetSelectedCount() == 1) {
        KZFigure *figure = doc.GetFirstSelected();
        const unsigned figureKey = KZKeyFromQt(key);
        if (figureKey != KZKey::None && figure->WantsKeys()) {
            std::unique_ptr<KZEditData> before = figure->CreateEditData();
            if (figure->OnKeyDown(figureKey, 1, 0, this)) {
                RecordFigureEdit(*figure, std::move(before));
                Invalidate();
                return true;
            }
        }
    }
    KZVector nudge;
    switch (key) {
    case Qt::Key_Left:
        nudge = KZVector(-kArrowNudge, 0);
        break;
    case Qt::Key_Right:
        nudge = KZVector(kArrowNudge, 0);
        break;
    case Qt::Key_Up:
        // Up is positive because the page has y going up. One press moves by 25 units, a quarter
        // of a millimetre.
        nudge = KZVector(0, kArrowNudge);
        break;
    case Qt::Key_Down:
        nudge = KZVector(0, -kArrowNudge);
        break;
    case Qt::Key_Delete:
        OnDelete();
        return true;
    default:
        return false;
    }
    // Nothing to nudge: the keys scroll the view instead.
    if (doc.GetSelectedCount() == 0)
        return false;
    doc.NudgeSelection(nudge);
    return true;
}

namespace {

// Turns edit data into bytes so that two snapshots of any figure type can be compared without
// knowing their fields.
QByteArray StoredBytes(KZEditData &data)
{
    KZArchive ar;
    data.Serialize(ar);
    return ar.TakeBytes();
}

} // namespace

void KZP3View::RecordFigureEdit(KZFigure &figure, std::unique_ptr<KZEditData> before)
{
    // There is no snapshot when the figure did not take the mouse at the press, and then there is
    // nothing to compare with.
    if (!before)
        return;
    std::unique_ptr<KZEditData> after = figure.CreateEditData();
    // Nothing changed (a zoom refused with a beep, a dialog cancelled): no step to undo.
    if (StoredBytes(*before) == StoredBytes(*after))
        return;
    m_document->RecordPropertyEdit(figure, std::move(before));
}

// --- Commands of the mouse tools -----------------------------------------------------------

void KZP3View::OnDelete()
{
    KZP3Doc &doc = *m_document;
    if (KZFigure *last = doc.GetLastCreatedFigure()) {
        doc.ClearSelection();
        doc.AddToSelection(last);
        doc.SetLastCreatedFigure(nullptr);
    }
    doc.DeleteSelection();
}

// The painter also goes off by itself once ApplyFormatPainter has used the source.
void KZP3View::ToggleFormatPainter()
{
    // On with the first selected figure as the source; nothing selected leaves it off.
    m_painterSource = m_painterSource ? nullptr : m_document->GetFirstSelected();
}

void KZP3View::OnAddAnnotation()
{
    KZP3Doc &doc = *m_document;
    if (m_construction || doc.GetSelectedCount() != 1)
        return;
    // Fetched before the new figure exists; the selection moves to the annotation only at the end.
    KZFigure *target = doc.GetFirstSelected();
    KZFigure *figure = doc.CreateFigureForTool(kzToolAnnotation);
    auto *annotation = dynamic_cast<KZAnnotationFigure *>(figure);
    if (!annotation)
        return;
    figure->SetScale(m_zoom);
    const KZPoint mouse = LastPosition().point;
    GADAttractedPoint point;
    // Links the first point to the target by id, which records that the anchor lies on that figure
    // and not merely at a fixed place.
    point.link.kind = KZLL_ONFIGURE;
    point.link.firstId = target->GetId();
    point.position = target->GetShape().NearestPoint(mouse, point.link.parameter, false);
    figure->PlaceCreationPoint(point);
    figure->NextCreationStep();
    const KZVector towards = mouse - point.position;
    const double length = std::hypot(towards.dx, towards.dy);
    const GADAttractedPoint anchor = point;
    // Clears the link, so the box corners are free points and only the anchor is tied to the
    // target.
    point = GADAttractedPoint();
    // The box starts 500 units from the anchor in the mouse's direction. An offset of (30,40) has
    // length 50, is multiplied by 10 and becomes (300,400). With the mouse exactly on the anchor
    // there is no direction, so it goes 500 to the right.
    point.position = anchor.position + (length > 0.0 ? towards * (kAnnotationReach / length)
                                                     : KZVector(kAnnotationReach, 0.0));
    figure->PlaceCreationPoint(point);
    figure->NextCreationStep();
    // The opposite corner lies right and down, as y goes up: a start at (5000,7000) gives
    // (6000,6000).
    point.position = point.position + KZVector(kAnnotationBoxSide, -kAnnotationBoxSide);
    figure->PlaceCreationPoint(point);
    figure->NextCreationStep();
    const int tipFigure = m_tip.GetTipFigureId();
    // A negative id means that the tip belongs to no figure, and the target's own id is used.
    annotation->TakeTip(m_tip.GetTipInfo(), tipFigure >= 0 ? tipFigure : target->GetId());
    {
        KZP3ViewClientDC client(*this);
        // Measuring text needs a context with the view's mapping. The box is fitted before the
        // figure is added, so undo and the first painting see the final size.
        annotation->FitToText(&client.DC());
    }
    doc.AddFigure(figure);
    {
        KZUndoTransaction transaction(doc.GetUndo());
        transaction.Add(std::make_unique<KZUndoFigCreate>(figure, m_document));
    }
    doc.ClearSelection();
    doc.AddToSelection(figure);
    Invalidate();
}

void KZP3View::OnEditProperties()
{
    KZP3Doc &doc = *m_document;
    const int tool = CurrentTool();
    // Without a single figure there are no properties to edit. For the two radius tools the
    // command then sets the remembered radius to -1.
    if (doc.GetSelectedCount() != 1 || m_mouseMode == kzMouseDraggingPoint) {
        if (tool == kzToolCompass || tool == kzToolFixedRadiusCircle)
            doc.SetRememberedRadius(-1);
        return;
    }
    KZFigure *figure = doc.GetFirstSelected();
    std::unique_ptr<KZEditData> before = figure->CreateEditData();
    // Kept besides the edit data because fitting a text box can move its points, which the
    // comparison below also covers.
    KZPointPositions pointsBefore = KZUndoFigPoints::PositionsOf(*figure);
    // Set while a dialog may be open, which keeps the constants panel hidden; the animation is
    // stopped so that it does not change the figure during editing.
    m_editingProperties = true;
    StopConstantAnimation();
    int result = 0;
    // A figure that handles the mouse in this view mode runs its own editing, and result stays 0
    // on that path.
    if (figure->HandlesMouse(m_viewMode)) {
        const KZTipPosition position = LastPosition();
        figure->OnEditProperties(position, m_viewMode, &m_tip, this);
    } else {
        result = figure->EditProperties(LastPosition().point);
        if (const auto *point = dynamic_cast<const KZLabelledPointFigure *>(figure))
            doc.SetLastAutoLabel(point->GetLabel());
    }
    m_editingProperties = false;
    if (auto *text = dynamic_cast<KZInPlaceTextFigure *>(figure)) {
        {
            KZP3ViewClientDC client(*this);
            // The new text may need another box size. Fitting comes before the comparison, so text
            // and box changes end up in the same undo step.
            text->FitToText(&client.DC());
        }
        // A dialog closed without a change leaves the drawing as it was: no step, no flag.
        if (StoredBytes(*before) != StoredBytes(*figure->CreateEditData())
            || pointsBefore != KZUndoFigPoints::PositionsOf(*figure))
            doc.RecordTextEdit(*figure, std::move(before), std::move(pointsBefore));
    } else {
        RecordFigureEdit(*figure, std::move(before));
    }
    // Done after the edit has been recorded, while the group is still the selected figure.
    if (result == kUngroupResult)
        doc.UngroupSelection();
    if (tool != kzToolSelect)
        doc.ClearSelection();
    Invalidate();
}

// Edits the first figure of a selection of any size, without the figure's own mouse handler and at
// the fixed point (0,0), not the mouse. It calls RecordPropertyEdit directly, without the
// comparison that RecordFigureEdit makes.
void KZP3View::OnEditFirstSelected()
{
    KZP3Doc &doc = *m_document;
    KZFigure *figure = doc.GetFirstSelected();
    if (!figure)
        return;
    std::unique_ptr<KZEditData> before = figure->CreateEditData();
    m_editingProperties = true;
    figure->EditProperties(KZPoint(0, 0));
    m_editingProperties = false;
    doc.RecordPropertyEdit(*figure, std::move(before));
    if (CurrentTool() != kzToolSelect)
        doc.ClearSelection();
    Invalidate();
}
