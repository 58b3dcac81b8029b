#pragma once

#include "document/CUndo.h"
#include "document/KZGalleryCollection.h"
#include "document/KZGrid.h"
#include "document/KZP3DocCommands.h"
#include "document/KZUndoFigPoints.h"
#include "document/KZUndoFigureLists.h"
#include "document/KZVariableSubstitutions.h"
#include "model/GADAttractionDocument.h"
#include "model/GADAttractionEngine.h"
#include "platform/KZDC.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class GADLine;
class KZArchive;
class KZEditData;
class KZFigGallery;
class KZFigure;
class KZP3View;
class KZUndoTransaction;

// The document of one drawing: references to its figures in drawing order, the selection,
// the figures taken out while it is open, the undo history, the snap grid, the variable
// substitutions and the attraction candidates. It answers the view's questions, draws its
// figures, carries out the commands and the view's edits, and reads and writes the drawing
// file. It never deletes a figure: the figure factory owns them all.
//
// Every change of the drawing ends with RebuildGad, the modified flag and an update of all
// views; the undoable ones record one transaction with one record per figure touched.
class KZP3Doc : public QObject,
                public GADAttractionDocument,
                public KZUndoFigureLists,
                public KZCommandTarget
{
    Q_OBJECT

public:
    // Drawing limits in hundredths of a millimetre: the page, and view units without the old
    // 16-bit device limit.
    static constexpr int kPageSize = 30000;
    static constexpr int kViewLimit = 300000;
    // Hits one click can cycle through.
    static constexpr int kMaxPickHits = 39;
    // The rubber band selects a little beyond what it shows.
    static constexpr int kRubberBandMargin = 40;
    // The version written after the magic.
    static constexpr uint16_t kFileVersion = 1;
    // Distances of the nudge commands.
    static constexpr int kNudgeStep = 100;
    static constexpr int kSmallNudgeStep = 5;

    // Grid, current format and zoom from the preferences, the default attraction options and
    // the substitutions m, a, b, c, d at 1.0. The system clipboard is left as it is.
    KZP3Doc();
    // The lists empty without deleting figures.
    ~KZP3Doc() override;
    KZP3Doc(const KZP3Doc &) = delete;
    KZP3Doc &operator=(const KZP3Doc &) = delete;

    // Queries.
    int GetFigureCount() const override;
    // None outside 0 to count - 1.
    KZFigure *GetFigureAt(int index) const override;
    int GetSelectedCount() const { return int(m_selection.size()); }
    KZFigure *GetSelectedAt(int index) const;
    KZFigure *GetFirstSelected() const;
    bool IsSelected(const KZFigure *figure) const;
    int GetDeletedCount() const { return int(m_deletedFigures.size()); }
    // Newest first.
    KZFigure *GetDeletedAt(int index) const;
    // What the attraction options' figure limits are compared with.
    int CountGadFigures() const;
    bool IsOnSelection(const KZPoint &p);
    // With exactly one figure selected, the control point whose handle p lies on, p moved onto
    // it; otherwise -1.
    int HitSelectedControlPoint(KZPoint &p);
    bool IsGraphSelected() const;
    // -2 nothing selected, 1 all locked, 0 none locked, -1 mixed.
    int GetSelectionLockState() const;
    // The union of the figures' bounds within (0, 0)-(L, L): L the page in drawing units (and
    // on 16-bit devices), else kViewLimit.
    KZRect GetFiguresBounds(bool documentUnits) const;
    KZRect GetSelectionBounds() const;
    // The figure a click selects: repeated clicks on one spot step through the hits from the
    // nearest; a fresh click passes over hits whose locked handles lie under it.
    KZFigure *PickFigureAt(int x, int y);
    // The click point and cycle index are process-wide; this forgets them.
    static void ResetPickCycling();

    // Changes of the figure lists.
    // On top of the z-order, its links entered as dependents; marked modified.
    void AddFigure(KZFigure *figure);
    void RemoveInvalidFigures() override;
    // A new figure of the tool, made with the new-figure defaults and not yet in any list; for
    // the gallery figure, a copy of the chosen gallery item.
    KZFigure *CreateFigureForTool(int toolId);
    int GetCreationKind(int toolId) const;
    // Whether a shaded region is among the figures: its area depends on all the others.
    bool HasShadeRegion() const;
    // A labelled point being drawn gets the label after the last one given (the preferred
    // first label in a new drawing), once; any other figure is left as it is.
    void AutoLabelPoint(KZFigure *figure);
    const QString &GetLastAutoLabel() const { return m_lastAutoLabel; }
    void SetLastAutoLabel(const QString &label) { m_lastAutoLabel = label; }
    // Empties the figure and deleted lists (references only).
    void DeleteContents();

    // Selection.
    void ClearSelection() { m_selection.clear(); }
    void AddToSelection(KZFigure *figure) { m_selection.push_back(figure); }
    void SelectAt(int x, int y);
    void ToggleSelectAt(int x, int y);
    void SelectInRect(const KZRect &rect);
    void SelectAll();
    void SetSelectionLocked(bool locked);
    // The current format from the selection, or from section "Current" where the selected
    // figures differ.
    void SyncCurrentFormat();
    const KZPoint &GetSelectionCentre() const { return m_selectionCentre; }

    // The view's edits; the view records them when its gesture ends.
    void ModifyControlPoint(int index, const GADAttractedPoint &attracted, const QPoint &mouse,
                            int linkFlag);
    void MoveSelectionBy(const KZVector &v);
    void ReflectSelection(const GADLine &line);
    void CollectSelectedConstants();
    // Where every figure's control points stand as a move or a drag begins: recording its end
    // then also puts back exactly every figure the change moved, those the link solver moved
    // with it included.
    void RememberPointsBeforeChange();
    void RecordTranslation(const KZVector &v);
    void RecordReflection(const GADLine &line);
    // A turn has no exact inverse once the link solver has moved the followers, so its step
    // puts back the points of every figure it moved, the turned ones included.
    void RecordRotation();
    void RecordControlPointMove(int index, const GADAttractedPoint &attractedAfter,
                                const GADAttractedPoint &attractedBefore,
                                const KZPoint &positionAfter, const KZPoint &positionBefore);
    // After a property dialog changed the figure: the undo step from the record it had before,
    // the attraction rebuilt and the figures linked to it placed again.
    void RecordPropertyEdit(KZFigure &figure, std::unique_ptr<KZEditData> before);
    // The eraser over every freehand stroke: hides (erase) or shows again the points round the
    // position in document units. Answers the strokes that changed; each remembers how it was
    // before the first change since the last EndEraserStep.
    std::vector<KZFigure *> ApplyEraserToFreehand(const KZPoint &position, bool erase);
    // The end of an eraser drag: one undo step for the strokes it changed, and the modified
    // flag; nothing when it changed none.
    void EndEraserStep();
    // After a text box's text was typed in place or its properties edited, and the box refitted:
    // one undo step from the record and the points it had before; the drawing marked modified.
    void RecordTextEdit(KZFigure &figure, std::unique_ptr<KZEditData> before,
                           KZPointPositions pointsBefore);

    // Drawing. Rendering (printing, pictures) draws shade regions first, and a placeholder for
    // an empty drawing.
    void DrawFigures(KZDC &dc, bool rendering);
    void DrawSelection(KZDC &dc, bool rendering);
    void DrawGrid(KZDC &dc, int left, int top, int right, int bottom, double zoom) const;

    // Attraction.
    void RebuildGad();
    GADAttractedPoint FindAttractedPoint(int x, int y, int level, KZFigure *moving, bool angleMark,
                                         int endIndex);
    GADAttractedPoint FindAttractedPointOnFigure(int x, int y, int level, KZFigure *moving);
    const GADAttractionEngine &GetAttraction() const { return m_attraction; }
    bool IsAttractionOn() const override { return m_attractionOn; }
    void SetAttractionOn(bool on) { m_attractionOn = on; }
    KZPoint SnapToGrid(int x, int y) const override { return m_grid.SnapToGrid(x, y); }
    // The keys held at the mouse event being handled; the view sets them.
    Qt::KeyboardModifiers GetKeyModifiers() const override { return m_keyModifiers; }
    void SetKeyModifiers(Qt::KeyboardModifiers keys) { m_keyModifiers = keys; }
    void ClearSnappedFigures() override;

    // The lists as the undo records move figures between them.
    void AppendToFigures(KZFigure *figure) override;
    void RemoveFromFigures(KZFigure *figure) override;
    void PushDeleted(KZFigure *figure) override;
    void RemoveFromDeleted(KZFigure *figure) override;

    // Commands (KZP3DocCommands.cpp). OnCommand runs the command when the document handles it
    // and it is enabled; OnUpdateCommand fills the state of every command the document handles,
    // and of a few it leaves to the view. Both answer whether the document took the command.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, KZCommandState &state) override;

    void SetTool(int toolId);
    void NudgeSelection(const KZVector &v);
    // Anticlockwise by degrees about the selection centre, one undo step.
    void RotateSelection(double degrees);
    // In the line of a reflection command through the selection's bounds.
    void ReflectSelectionOver(int command);
    void ChangeZOrder(int command);
    void ToggleSelectionLock();
    // The current format's value of a format command, into the selection or the defaults.
    void ApplyCurrentFormat(int command);
    void SetAttractionLevel(int level);
    void ToggleUseDependencies();
    void DeleteSelection();
    // Copies of the selected figures, newest first, their links among themselves naming the
    // copies: what a copy puts on the clipboard list.
    std::vector<KZFigure *> CopySelectionToList();
    // New figures copied from the list's figures one grid step right and down, appended and
    // selected in one undo transaction: the figure half of a paste.
    void PasteFigureList(const std::vector<KZFigure *> &figures);
    void DuplicateSelection();
    void GroupSelection();
    void UngroupSelection();
    void OnUndo();
    void OnRedo();
    // Into the default folder when the preference "Default"/"Location" names one.
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFixOldText();

    // Galleries (KZP3DocGallery.cpp). Save To Gallery copies the selection into a new gallery
    // figure and adds it to the gallery the user picks; a beep says it is in the file. Select
    // From Gallery runs the browser and, with a figure chosen, makes the gallery figure the
    // tool.
    void OnSaveToGallery();
    void OnSelectFromGallery();
    // The gallery figure Save To Gallery would add, framed by the selection's bounds (a zero
    // extent counts as 1); null without a selection.
    KZFigGallery *MakeGalleryFigureFromSelection();
    KZGalleryCollection &GetGalleries() { return m_galleries; }

    // The clipboard (KZP3DocClipboard.cpp). Copies go to the application's clipboard list and
    // the private format; false when the system clipboard refused them (after the message).
    bool CopySelection();
    void CutSelection();
    // The figures the private format names, one grid step further right and down at every
    // paste, selected; nothing without a block of this run on the clipboard.
    void PasteFigures();
    // Frees every linked point of the selected figures and takes it off the dependents lists
    // of the figures it named.
    void UnlinkSelection();
    bool SelectionHasLinks() const;
    // Control point 0 of the first selected figure, recomputed: the reference of a move.
    // (0, 0) when nothing is selected.
    KZPoint GetSelectionAnchor();

    // Pictures of the drawing (KZP3DocExport.cpp). The frame is the figures' bounds grown by
    // kPictureMargin on every side; the bitmaps have "Bitmap"/"DPI" pixels per inch. Every
    // write failure is shown with the file's name and answers false.
    static constexpr int kPictureMargin = 250;
    void OnExportToFile();
    // Where the export's file box opens: the folder last exported to, else the drawing's own,
    // else the user's Pictures folder for a drawing never saved.
    QString ExportFolder() const;
    // By the path's extension, case aside: gif, png, bmp or emf.
    bool ExportToFile(const QString &path);
    bool ExportGif(const QString &path);
    bool ExportPng(const QString &path);
    bool ExportBmp(const QString &path);
    bool WriteMetafileFile(const QString &path);
    // The drawing as an enhanced metafile and a bitmap, and the selection as a metafile.
    bool CopyImageToClipboard();
    bool CopySelectionAsMetafile();

    // The view's partial repaints (KZP3DocView.cpp): DrawFigures of the screen for the figures
    // whose rectangle in view units meets the area. Figures without a rectangle, and shade
    // regions, which fill from what lies around them, are always drawn.
    void DrawFiguresMeeting(KZDC &dc, const KZRect &area);

    // Files (KZP3DocSerialize.cpp). Serialize writes or reads the "Contents" archive.
    // Reading a malformed stream throws the archive's exception after deleting every figure
    // it created, and leaves the document as it was; a figure that fails once taken in
    // leaves it empty.
    void Serialize(KZArchive &ar);
    // A failure is shown in a message box that names the file; nothing on disk changes.
    bool OnOpenDocument(const QString &path);
    bool OnSaveDocument(const QString &path);
    // A compound file held in memory, and a "Contents" stream alone; name is for messages.
    bool OpenFromData(const QByteArray &compoundFile, const QString &name);
    bool ReadContents(const QByteArray &contents, const QString &name);
    // The "Contents" stream of the drawing as it is; throws the archive's exception when a
    // figure cannot be written.
    QByteArray WriteContents();
    // The reason of the last failed open or save, as shown.
    const QString &GetLastError() const { return m_lastError; }
    // Off: failures are not shown, only kept in GetLastError, for a caller that shows them
    // itself once it has answered whoever asked for the open.
    void SetShowFailures(bool show) { m_showFailures = show; }

    // The framework's document state.
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    const QString &GetPathName() const { return m_pathName; }
    void SetPathName(const QString &path) { m_pathName = path; }
    const QString &GetTitle() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    // Tells every view to repaint.
    void UpdateAllViews() { Q_EMIT ViewsNeedUpdate(); }

    // Members the view, the commands and the records share.
    KZGrid &GetGrid() { return m_grid; }
    const KZGrid &GetGrid() const { return m_grid; }
    KZVariableSubstitutions &GetSubstitutions() { return m_substitutions; }
    CUndo &GetUndo() { return *m_undo; }
    uint16_t GetFileVersion() const { return m_fileVersion; }
    KZFigure *GetSnappedFigure() const { return m_snappedFigure; }
    void SetSnappedFigure(KZFigure *figure) { m_snappedFigure = figure; }
    KZFigure *GetLastCreatedFigure() const { return m_lastCreatedFigure; }
    void SetLastCreatedFigure(KZFigure *figure) { m_lastCreatedFigure = figure; }
    // -1 while no radius is remembered.
    int GetRememberedRadius() const { return m_rememberedRadius; }
    void SetRememberedRadius(int radius) { m_rememberedRadius = radius; }
    double GetFigureScale() const { return m_figureScale; }
    void SetFigureScale(double scale) { m_figureScale = scale; }
    int GetOutputKind() const { return m_outputKind; }
    void SetOutputKind(int kind) { m_outputKind = kind; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // The views that show the drawing, in the order they were made; the frames that hold
    // them add and remove them. Every view follows every change (ViewsNeedUpdate).
    void AddView(KZP3View *view) { m_views.push_back(view); }
    void RemoveView(KZP3View *view) { std::erase(m_views, view); }
    const std::vector<KZP3View *> &GetViews() const { return m_views; }

Q_SIGNALS:
    void ViewsNeedUpdate();
    // The drawing is now in this file (for the recent-file list).
    void Saved(const QString &path);

private:
    struct LoadedDrawing;

    void UpdateSelectionCentre();
    // The end of every change: the drawing's ends with the attraction rebuilt first.
    void MarkModifiedAndUpdateViews();
    void DrawingChanged();
    void Forget(KZFigure *figure); // as the snapped figure
    // One record for each figure whose points changed since RememberPointsBeforeChange.
    void RecordMovedPoints(KZUndoTransaction &transaction);
    void Read(KZArchive &ar);
    void TakeIn(LoadedDrawing &drawing, KZArchive &ar);
    void Write(KZArchive &ar);
    // The document's path in the default folder, when one is set.
    void UseDefaultFolder();
    // Asks for a path first when none is given.
    bool DoSave(const QString &path);
    bool Fail(const QString &message);
    void DrawPlaceholder(KZDC &dc) const;
    // A shaded region on the device, traced first from a page image when the device has no
    // pixels of its own to flood.
    void DrawShadeRegion(KZDC &dc, KZFigure *region);
    void RunPreferencesDialog(int command);
    // What the document does for a command it takes, or null; the one list of those commands.
    using CommandHandler = void (*)(KZP3Doc &doc, int id);
    static CommandHandler CommandHandlerOf(int id);

    std::unique_ptr<CUndo> m_undo;
    KZGrid m_grid;
    uint16_t m_fileVersion = kFileVersion;
    bool m_attractionOn = true;
    int m_rememberedRadius = -1;
    QString m_lastAutoLabel;
    double m_figureScale = 1.0;              // the view's zoom
    int m_outputKind = 0;                    // passed to every figure's Draw
    std::vector<KZFigure *> m_figures;       // drawing order: the head is drawn first
    std::vector<KZFigure *> m_selection;     // in the order of selecting
    std::deque<KZFigure *> m_deletedFigures; // newest at the head
    KZVariableSubstitutions m_substitutions;
    KZPoint m_selectionCentre;
    KZFigure *m_snappedFigure = nullptr;
    std::unordered_map<int, KZPointPositions> m_pointsBeforeChange; // by figure id
    // The strokes the eraser drag has changed so far, with their records before it.
    std::unordered_map<KZFigure *, std::unique_ptr<KZEditData>> m_erasedBefore;
    KZFigure *m_lastCreatedFigure = nullptr;
    GADAttractionEngine m_attraction;
    bool m_active = true;
    std::vector<KZP3View *> m_views;
    Qt::KeyboardModifiers m_keyModifiers = Qt::NoModifier;
    KZGalleryCollection m_galleries;

    bool m_modified = false;
    QString m_pathName;
    QString m_title;
    QString m_lastError;
    bool m_showFailures = true;
    QString m_lastExportFolder;
};
