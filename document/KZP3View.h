#pragma once

#include "core/KZPoint.h"
#include "model/GADAttractedPoint.h"
#include "model/KZWindowTip.h"
#include "platform/KZCommandTarget.h"
#include "platform/KZDC.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>

#include <array>
#include <memory>

class KZConstantsPanel;
class KZEditData;
class KZFigure;
class KZP3Doc;
class KZViewPrinting;

// Command ids the view takes before its document. Menus, toolbars and accelerators share
// these numbers: never renumber.
enum KZViewCommandId : int {
    kzCmdEndInPlaceActivation = 32701,
    kzCmdCloseAndReturn = 32794,
    kzCmdCopyImage = 33022,
    kzCmdCopyMetafile = 33043,
    kzCmdPrint = 57607,
    kzCmdPrintPreview = 57609,
    kzCmdZoom = 32975,
    kzCmdRightClick = 33041,
    kzCmdViewMode0 = 20253,
    kzCmdViewMode1 = 20252,
    kzCmdViewMode2 = 20254,
    kzCmdViewMode3 = 20261,
    kzCmdAddAnnotation = 32968,
    kzCmdEditProperties = 32969,
    kzCmdEditFirstSelected = 20255,
    kzCmdFormatPainter = 32996,
};

// What the view's mouse is doing.
enum KZMouseMode : int {
    kzMouseCreating = 0,
    kzMouseMovingSelection = 1,
    kzMouseDraggingPoint = 2,
    kzMouseIdle = 3,
};

// The view of a drawing: maps the page (hundredths of a millimetre, y up, 30000 square) onto
// the window at a zoom, paints the drawing double-buffered, hosts the figure tip, turns mouse
// and keyboard input into selection, moves, control-point drags and figure creation, and runs
// the requests that first paint at 100 % (clipboard image, metafile copy, printing, closing
// back to the embedding host).
//
// The handlers take device points in the viewport's pixels; the Qt events call them.
class KZP3View : public QAbstractScrollArea, public KZCommandTarget
{
    Q_OBJECT

public:
    static constexpr int kTipDelay = 250;           // milliseconds
    static constexpr int kDragDistance = 100;       // shorter presses are clicks
    static constexpr int kArrowNudge = 25;          // per arrow key
    static constexpr int kKindMoving = 14;          // the creation kind while moving
    static constexpr double kMinZoom = 0.1;         // smaller zoom box values are ignored
    static constexpr int kMaxZoomPercent = 8000;    // larger ones are taken as this
    static constexpr int kBoundingRectMargin = 100; // logical units around the bounds
    static constexpr int kTipAnchorMarkSize = 25;
    static constexpr KZColorRef kIdleTipBackground = 0xC8FFFF;

    explicit KZP3View(KZP3Doc *document, QWidget *parent = nullptr);
    ~KZP3View() override;
    KZP3View(const KZP3View &) = delete;
    KZP3View &operator=(const KZP3View &) = delete;

    KZP3Doc *GetDocument() const { return m_document; }

    // Scroll sizes, then the zoom command once so that the zoom box text applies.
    void OnInitialUpdate();

    // Mapping. The logical space is the page enlarged by the zoom: T = round(zoom x 30000)
    // units square, window origin (0, T).
    double GetZoom() const { return m_zoom; }
    // The zoom as the zoom box shows it ("50%"): the user's zoom, also while a render request
    // draws at 100 %.
    QString GetZoomText() const;
    // Every figure's scale and the select tolerance follow; returns the previous zoom.
    double SetZoom(double zoom);
    int GetPageExtent() const;
    void OnPrepareDC(KZDC &dc) const;
    // DPtoLP on a prepared context, divided by the zoom and rounded.
    QPoint DocumentPointOf(const QPoint &device) const;
    QPoint DocumentPointOfLogical(const QPoint &logical) const;

    // Painting, into an off-screen image over the context's clip box.
    void OnDraw(KZDC &dc);
    // What a paint event does on a context of the window (or of an image its size): the
    // region in device units painted, and nothing left pending.
    void PaintWindow(KZDC &dc, const QRegion &region);
    // Repaints the figure's rectangle, or everything without one.
    void OnUpdate(KZFigure *figure = nullptr);
    // Everything, painted before this returns.
    void RepaintNow();

    // The animation of a graph constant runs on the view's timer, one step per interval;
    // Edit Properties and the user's own changes stop it.
    void StartConstantAnimation(int intervalMs);
    void StopConstantAnimation();
    bool IsConstantAnimationRunning() const { return m_animationTimer.isActive(); }
    // Null until the first update, and where no provider is installed.
    KZConstantsPanel *GetConstantsPanel() const { return m_constantsPanel.get(); }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, KZCommandState &state) override;

    // Mouse and keyboard, in viewport pixels.
    void OnLButtonDown(Qt::KeyboardModifiers keys, const QPoint &device);
    void OnMouseMove(Qt::KeyboardModifiers keys, const QPoint &device);
    void OnLButtonUp(Qt::KeyboardModifiers keys, const QPoint &device);
    void OnLButtonDblClk(Qt::KeyboardModifiers keys, const QPoint &device);
    void OnRButtonDown(Qt::KeyboardModifiers keys, const QPoint &device);
    void OnRButtonUp(Qt::KeyboardModifiers keys, const QPoint &device);
    // True when the key was used.
    bool OnKeyDown(int key, Qt::KeyboardModifiers keys);

    // The tip of the single selected figure under the position, or none.
    void UpdateTip(const KZTipPosition &position);
    // "(x,y)" of a document point in the user's length unit from the page's top left, put
    // into the status text or appended to it after " - ".
    void ShowStatusCoordinates(const KZPoint &p);
    static QString StatusCoordinatesText(const KZPoint &p);

    // State, for the shell and for tests.
    int GetMouseMode() const { return m_mouseMode; }
    int GetCreationKind() const { return m_creationKind; }
    int GetViewMode() const { return m_viewMode; }
    KZFigure *GetFigureUnderConstruction() const { return m_construction; }
    const GADAttractedPoint &GetCurrentAttractedPoint() const { return m_attracted; }
    bool IsRightClickMode() const { return m_rightClickMode; }
    bool IsFormatPainterOn() const { return m_painterSource != nullptr; }
    bool IsEditingProperties() const { return m_editingProperties; }
    KZWindowTip &GetTipWindow() { return m_tip; }
    // The region the next paint covers; empty when nothing waits to be painted.
    const QRegion &GetPendingRegion() const { return m_pending; }

    // In-place text editing (KZP3ViewText.cpp). A text box gets an editor laid over it after it
    // is drawn and on a double click; Copy, Cut, Paste, Delete and the arrow keys go to the
    // editor while it is open. Escape, any other command, a press in the view, a change of
    // zoom or scroll and any update of the document end it: the text becomes the figure's in
    // one undo step and the box fits the text.
    void BeginTextEdit(KZFigure *figure);
    void EndTextEdit();
    // The open editor, or null.
    QPlainTextEdit *GetTextEditor() const { return m_textEditor; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Escape in the text editor ends the editing.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Deferred requests that paint at 100 % first.
    enum RenderRequest : int {
        kzRenderCloseAndReturn,
        kzRenderCopyImage,
        kzRenderCopyMetafile,
        kzRenderPrint,
        kzRenderPrintPreview,
        kzRenderRequestCount,
    };

    // What a mouse move repaints: the overlay alone, or the figures below it as well.
    struct Damage
    {
        QRegion overlay;
        QRegion figures;
    };

    // Mapping and repainting. The window keeps an image of the grid and the figures; handles,
    // the frame, the snap hint, the figure under construction and the tip mark are painted
    // over a copy of it.
    void UpdateScrollBars();
    void Invalidate();
    void InvalidateOverlay(const QRegion &device);
    void InvalidateFigures(const QRegion &device);
    // The device rectangle a figure covers at the view's zoom, with room for its handles.
    QRect DeviceRectOf(KZDC &client, KZFigure *figure) const;
    // A rectangle in view units grown by reach view units, the figure's pen and handles.
    QRect DeviceRectAround(KZDC &client, const KZRect &r, int reach, KZFigure *figure) const;
    // Where the figure under construction may change: a stroke only at its end.
    QRect ConstructionRect(KZDC &client) const;
    QRect MarkerRect(KZDC &client, const GADAttractedPoint &point) const;
    // Whether the snap hint of the point is its marker alone.
    static bool IsPlainHint(const GADAttractedPoint &point);
    bool IsSnapMarkerShown() const;
    void DropHintOfRemovedFigures();
    // Where what a mouse move may change lies, before or after the move.
    Damage MoveDamage(bool before) const;
    void UpdateBackground();
    // Hidden unless one figure is selected and no property dialog is open.
    void ShowConstantsPanel();
    // The grid and the figures; with meetingClipOnly only the figures that reach the clip.
    void PaintFigures(KZDC &dc, bool meetingClipOnly);
    // The tip keeps within the window: its size in logical units.
    void TellTipVisibleArea();
    // Handles, the frame, the snap hint, the figure under construction and the tip mark.
    void PaintOverlay(KZDC &dc, const KZRect &frame);
    // The drawing's bounds with the frame's margin, in view units; empty while no frame is
    // drawn.
    KZRect FrameRect() const;

    // Commands.
    void OnZoom();
    void RequestRender(RenderRequest request);
    void RunRenderRequest();
    void OnGroup();
    void OnDelete();
    void OnEditProperties();
    // An annotation of the selected figure made from its hover tip.
    void OnAddAnnotation();
    void OnEditFirstSelected();
    void ToggleFormatPainter();
    // What the view does for a command it takes, or null; the one list of those commands.
    using CommandHandler = void (*)(KZP3View &view);
    static CommandHandler CommandHandlerOf(int id);

    // What a command does while the text editor is open; false for the commands that end the
    // editing and then run as usual.
    bool TextEditorCommand(int id);
    bool UpdateTextEditorCommand(int id, KZCommandState &state) const;
    // An arrow or Delete key for the text editor.
    bool TextEditorKey(int key, Qt::KeyboardModifiers keys);

    // Steps the mouse handlers share.
    KZTipPosition PositionAt(Qt::KeyboardModifiers keys, const QPoint &device);
    // The position of the last mouse event.
    KZTipPosition LastPosition() const;
    int FastMoveLevel(const QPoint &p) const;
    // False when a figure already existed.
    bool StartFigureFrom(const GADAttractedPoint &point);
    void AbandonConstruction();
    bool FinishCreation();
    void ApplyFormatPainter();
    // Exactly one figure selected that handles the mouse itself in the view mode.
    KZFigure *MouseFigure() const;
    // The tool's figure with its first point; countStep counts that point as a step.
    void CreateAtPress(const GADAttractedPoint &first, bool countStep);
    void PressOnEmptySpace(const GADAttractedPoint &attracted);
    void BeginPointDrag(int index);
    void PressWithSelection(Qt::KeyboardModifiers keys, const KZTipPosition &position,
                            const GADAttractedPoint &attracted);
    void MoveWhileCreating(const QPoint &p, int level);
    void MoveSelection(Qt::KeyboardModifiers keys, QPoint &p);
    void DragControlPoint(const QPoint &p, int level);
    void ReleaseDrag(const QPoint &p);
    void ReleaseClick(Qt::KeyboardModifiers keys);
    void FinishPolygon(bool needsTwoPoints);
    // The move vector of the selection: whole grid steps from the press unless Ctrl is held
    // or the grid is off; p becomes the point the selection reaches.
    KZVector SelectionStep(Qt::KeyboardModifiers keys, QPoint &p) const;
    bool IsWhitePixelAt(const QPoint &device) const;
    // One undo step for what a figure's own tool or key changed; none when nothing did.
    void RecordFigureEdit(KZFigure &figure, std::unique_ptr<KZEditData> before);
    // The eraser at a document point: the strokes it changed are repainted.
    void EraseAt(const QPoint &p, bool erase);
    void UnfadeKeyboardOnWhiteboard();

    KZP3Doc *m_document;
    KZWindowTip m_tip;
    std::unique_ptr<KZViewPrinting> m_printing;

    double m_zoom = 1.0;
    double m_savedZoom = 1.0;
    std::array<bool, kzRenderRequestCount> m_renderRequests{};

    bool m_buttonDown = false;
    int m_moveCount = 0;
    int m_creationKind = 0;
    GADAttractedPoint m_attracted;
    QPoint m_lastPoint;
    QPoint m_pressPoint;
    GADAttractedPoint m_pressAttracted;
    KZPoint m_selectionOriginAtPress;
    KZFigure *m_construction = nullptr;
    int m_hitControlPoint = -1;
    GADAttractedPoint m_pointBeforeDrag; // the dragged point as it was at the press
    std::unique_ptr<KZEditData> m_editBeforePress; // of a figure that takes the mouse itself
    int m_mouseMode = kzMouseIdle;
    int m_viewMode = 0;
    int m_toolAtLastPress = 0;
    QPoint m_devicePoint;
    QPoint m_documentPoint;
    KZFigure *m_painterSource = nullptr; // set while the format painter is on
    bool m_editingProperties = false;
    std::unique_ptr<KZConstantsPanel> m_constantsPanel;
    QBasicTimer m_animationTimer;
    bool m_rightClickMode = false;
    bool m_restoring = false; // the eraser dragged with the right button

    QRegion m_pending; // device units
    QImage m_background;
    QRegion m_backgroundDirty;
    KZRect m_paintedFrame; // the drawing's frame as the window shows it

    // The text box being edited in place; only to be used while its editor exists, since the
    // figure closes the editor when it goes.
    KZFigure *m_textFigure = nullptr;
    QPointer<QPlainTextEdit> m_textEditor;
};
