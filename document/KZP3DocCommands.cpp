// The document's commands: tools, selection edits, format, attraction level, undo, save.
#include "document/KZP3Doc.h"

#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZCurrentFormat.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZFigGroup.h"
#include "document/KZFigureClipboard.h"
#include "document/KZUndoFig.h"
#include "document/KZUndoFigCreate.h"
#include "document/KZUndoFigDelete.h"
#include "document/KZUndoFigEdit.h"
#include "document/KZUndoTransaction.h"
#include "model/GADLine.h"
#include "model/KZFigure.h"
#include "model/KZIdMap.h"
#include "model/KZModelSettings.h"
#include "platform/KZMessageBox.h"
#include "platform/KZString.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// The commands that only choose their tool.
constexpr std::array<int, 61> kTools = {
    32702, 32703, 32705, 32706, 32733, 32734, 32735, 32742, 32744, 32747, 32790, 32791, 32793,
    32796, 32797, 32798, 32799, 32800, 32801, 32802, 32803, 32805, 32806, 32807, 32808, 32809,
    32810, 32811, 32812, 32813, 32814, 32816, 32831, 32839, 32841, 32876, 32915, 32920, 32921,
    32922, 32925, 32926, 32927, 32931, 32932, 32933, 32937, 32940, 32942, 32943, 32958, 32959,
    32993, 32995, 32998, 33000, 33001, 33004, 33006, 33011, 33023,
};

// Menu entries that the document takes and does nothing with.
constexpr std::array<int, 5> kIgnored = {32817, 32818, 32819, 32830, 32836};

// The angle-mark tools need attraction to figures.
constexpr int kFigureAttraction = 2;
// The highest of the levels 0 to 3 that LevelOf returns. SetAttractionLevel rebuilds the GAD for
// levels from kFigureAttraction up to this one.
constexpr int kUnlimitedAttraction = 3;

// These two are compared with the result of GetSelectionLockState. Any other result counts as a
// selection that is not wholly locked.
constexpr int kLockAll = 1;
constexpr int kNothingSelected = -2;

// A plain linear search, so the id lists above need no particular order.
template <typename Range> bool Holds(const Range &range, int value)
{
    return std::find(range.begin(), range.end(), value) != range.end();
}

// Up is positive y here, the same sense in which a paste moves down by a negative step. The
// default stands for the small nudge to the right, so call this only for an id that IsNudge
// accepts.
KZVector NudgeOf(int command)
{
    const int big = KZP3Doc::kNudgeStep;
    const int small = KZP3Doc::kSmallNudgeStep;
    switch (command) {
    case kzCmdNudgeUp:
        return {0, double(big)};
    case kzCmdNudgeDown:
        return {0, double(-big)};
    case kzCmdNudgeLeft:
        return {double(-big), 0};
    case kzCmdNudgeRight:
        return {double(big), 0};
    case kzCmdNudgeUpSmall:
        return {0, double(small)};
    case kzCmdNudgeDownSmall:
        return {0, double(-small)};
    case kzCmdNudgeLeftSmall:
        return {double(-small), 0};
    default:
        return {double(small), 0};
    }
}

bool IsNudge(int command)
{
    // This is a range test, so the nudge ids must stay consecutive, with kzCmdNudgeRight the
    // lowest and kzCmdNudgeLeftSmall the highest. Another command numbered between them would be
    // taken for a nudge, and NudgeOf would move the selection a small step right.
    return command >= kzCmdNudgeRight && command <= kzCmdNudgeLeftSmall;
}

// Degrees, positive for anticlockwise. The default covers kzCmdRotate1Anticlockwise, so a further
// rotation added to IsRotation needs its own case here or it turns by 1 degree.
double RotationOf(int command)
{
    switch (command) {
    case kzCmdRotate15Clockwise:
        return -15.0;
    case kzCmdRotate15Anticlockwise:
        return 15.0;
    case kzCmdRotate1Clockwise:
        return -1.0;
    default:
        return 1.0;
    }
}

bool IsRotation(int command)
{
    return command == kzCmdRotate15Clockwise || command == kzCmdRotate15Anticlockwise ||
           command == kzCmdRotate1Clockwise || command == kzCmdRotate1Anticlockwise;
}

// ReflectSelectionOver treats the last of these four as its default, so an id added here needs a
// case there too.
bool IsReflection(int command)
{
    return command == kzCmdReflectHorizontal || command == kzCmdReflectVertical ||
           command == kzCmdReflectYEqualsX || command == kzCmdReflectYEqualsMinusX;
}

// ChangeZOrder names three of these and sends to the back for whatever is left.
bool IsZOrder(int command)
{
    return command == kzCmdBringForward || command == kzCmdBringToFront ||
           command == kzCmdSendBackward || command == kzCmdSendToBack;
}

// ApplyCurrentFormat names four of these in both of its switches and takes the rest as the fill
// style.
bool IsFormat(int command)
{
    return command == kzCmdLineColour || command == kzCmdLineStyle ||
           command == kzCmdLineThickness || command == kzCmdFillColour || command == kzCmdFillStyle;
}

// The attraction level of a level command, or -1.
int LevelOf(int command)
{
    switch (command) {
    case kzCmdNoGridOrGad:
        return 0;
    case kzCmdUseGrid:
        return 1;
    case kzCmdUseGad:
        return 2;
    case kzCmdUseUnlimitedGad:
        return 3;
    default:
        return -1;
    }
}

// Whether a command opens a dialog of the seam, and whether that dialog is there.
bool IsDialogCommand(int command)
{
    switch (command) {
    case kzCmdSnapGrid:
    case kzCmdGraphAxes:
    case kzCmdGraphPreferences:
    case kzCmdGeneralPreferences:
    case kzCmdEquationPreferences:
    case kzCmdStatisticsPreferences:
    case kzCmdScreenAdjust:
        return true;
    default:
        return false;
    }
}

// Keep this in step with IsDialogCommand. An id listed there but not here falls to the default and
// stays disabled.
bool IsDialogAvailable(int command)
{
    const KZDocumentDialogs &dialogs = KZDocumentDialogs::Instance();
    switch (command) {
    case kzCmdSnapGrid:
        return bool(dialogs.snapGrid);
    case kzCmdGraphAxes:
        return bool(dialogs.graphAxes);
    case kzCmdGraphPreferences:
        return bool(dialogs.graphPreferences);
    case kzCmdGeneralPreferences:
        return bool(dialogs.generalPreferences);
    case kzCmdEquationPreferences:
        return bool(dialogs.equationPreferences);
    case kzCmdStatisticsPreferences:
        return bool(dialogs.statisticsPreferences);
    case kzCmdScreenAdjust:
        return bool(dialogs.screenAdjust);
    default:
        return false;
    }
}

} // namespace

// Returns true when the document knows the command, and state then tells how to show it. The
// families are tested before the single ids and the first match wins, so an id in kTools never
// reaches the switch.
bool KZP3Doc::OnUpdateCommand(int id, KZCommandState &state)
{
    const bool selected = !m_selection.empty();
    const int gadLevel = ModelSettings().gadLevel;
    if (Holds(kTools, id)) {
        state.checked = KZShellServices::Instance().CurrentTool() == id;
        if (id == kzToolAngleMark || id == kzToolAngleMarkAtIntersection)
            state.enabled = gadLevel >= kFigureAttraction;
        else if (id == kzToolGalleryFigure)
            state.enabled = m_galleries.GetCurrentFigureIndex() != KZGalleryCollection::kNone;
        return true;
    }
    if (IsRotation(id) || IsReflection(id)) {
        state.enabled = selected;
        return true;
    }
    if (const int level = LevelOf(id); level >= 0) {
        // Exactly one of the four level commands is checked while gadLevel lies between 0 and 3.
        state.checked = gadLevel == level;
        return true;
    }
    if (IsDialogCommand(id)) {
        // OnCommand refuses disabled commands, so this check also keeps RunPreferencesDialog from
        // calling a dialog that was not supplied.
        state.enabled = IsDialogAvailable(id);
        return true;
    }
    switch (id) {
    case kzCmdUndo:
    case kzCmdRedo:
        // Both stay enabled even with nothing to undo or redo; OnUndo and OnRedo answer that case
        // with a beep.
        state.enabled = true;
        return true;
    case kzCmdDelete:
        state.enabled = selected;
        return true;
    case kzCmdGroup:
        state.enabled = m_selection.size() >= 2;
        return true;
    case kzCmdUngroup:
        // Enabled for one selected figure of whatever kind. UngroupSelection itself finds out
        // whether it is a group.
        state.enabled = m_selection.size() == 1;
        return true;
    case kzCmdLock:
        state.checked = GetSelectionLockState() == kLockAll;
        return true;
    case kzCmdUseGadLinks:
        state.checked = ModelSettings().useDependencies;
        return true;
    case kzCmdCopy:
    case kzCmdCut:
        state.enabled = selected;
        return true;
    case kzCmdPaste:
        state.enabled = KZFigureClipboard::Instance().HoldsFigures();
        return true;
    case kzCmdRemoveLinks:
        state.enabled = SelectionHasLinks();
        return true;
    case kzToolSelectFromGallery:
        // It is never shown as checked, although SetTool can make it the current tool for a
        // moment.
        state.checked = false;
        return true;
    case kzCmdSaveToGallery:
        state.enabled = selected;
        return true;
    default:
        // Taken without a rule of its own: enabled.
        return CommandHandlerOf(id) != nullptr;
    }
}

bool KZP3Doc::OnCommand(int id)
{
    // A disabled command is taken and not run, as the menus and accelerators refuse it.
    KZCommandState state;
    if (OnUpdateCommand(id, state) && !state.enabled)
        return true;
    // A null handler means that the document does not take the command, and false lets the caller
    // look elsewhere.
    const CommandHandler run = CommandHandlerOf(id);
    if (!run)
        return false;
    run(*this, id);
    return true;
}

// Finds the handler without running it. OnUpdateCommand also calls this merely to learn whether a
// command is known, so the lookup must have no side effects. The handlers capture nothing and get
// the document and the id when run, which lets one handler serve a whole family, such as the eight
// nudges.
KZP3Doc::CommandHandler KZP3Doc::CommandHandlerOf(int id)
{
    if (Holds(kTools, id)) {
        return [](KZP3Doc &doc, int tool) {
            doc.SetTool(tool);
            // Choosing one of these three tools, even again, resets the radius to -1, so a radius
            // left from earlier use is not carried over.
            if (tool == kzToolCompass || tool == kzToolFixedRadiusCircle ||
                tool == kzToolFilledFixedRadiusCircle)
                doc.m_rememberedRadius = -1;
        };
    }
    if (IsNudge(id))
        return [](KZP3Doc &doc, int command) { doc.NudgeSelection(NudgeOf(command)); };
    if (IsRotation(id))
        return [](KZP3Doc &doc, int command) { doc.RotateSelection(RotationOf(command)); };
    if (IsReflection(id))
        return [](KZP3Doc &doc, int command) { doc.ReflectSelectionOver(command); };
    if (IsZOrder(id))
        return [](KZP3Doc &doc, int command) { doc.ChangeZOrder(command); };
    if (IsFormat(id))
        return [](KZP3Doc &doc, int command) { doc.ApplyCurrentFormat(command); };
    if (LevelOf(id) >= 0)
        return [](KZP3Doc &doc, int command) { doc.SetAttractionLevel(LevelOf(command)); };
    if (IsDialogCommand(id))
        return [](KZP3Doc &doc, int command) { doc.RunPreferencesDialog(command); };
    // An empty handler rather than null, so that OnCommand reports these entries as taken.
    if (Holds(kIgnored, id))
        return [](KZP3Doc &, int) {};
    switch (id) {
    case kzToolWebGraphic:
        // The menu id and the tool id differ here: kzToolWebGraphic itself never becomes the
        // current tool through this handler.
        return [](KZP3Doc &doc, int) { doc.SetTool(kzToolSelectForWeb); };
    case kzCmdUndo:
        return [](KZP3Doc &doc, int) { doc.OnUndo(); };
    case kzCmdRedo:
        return [](KZP3Doc &doc, int) { doc.OnRedo(); };
    case kzCmdSelectAll:
        return [](KZP3Doc &doc, int) { doc.SelectAll(); };
    case kzCmdDuplicate:
        return [](KZP3Doc &doc, int) { doc.DuplicateSelection(); };
    case kzCmdCopy:
        return [](KZP3Doc &doc, int) { doc.CopySelection(); };
    case kzCmdCut:
        return [](KZP3Doc &doc, int) { doc.CutSelection(); };
    case kzCmdPaste:
        return [](KZP3Doc &doc, int) { doc.PasteFigures(); };
    case kzCmdRemoveLinks:
        return [](KZP3Doc &doc, int) { doc.UnlinkSelection(); };
    case kzCmdExportToFile:
        return [](KZP3Doc &doc, int) { doc.OnExportToFile(); };
    case kzCmdGroup:
        return [](KZP3Doc &doc, int) { doc.GroupSelection(); };
    case kzCmdUngroup:
        return [](KZP3Doc &doc, int) { doc.UngroupSelection(); };
    case kzCmdLock:
        return [](KZP3Doc &doc, int) { doc.ToggleSelectionLock(); };
    case kzCmdUseGadLinks:
        return [](KZP3Doc &doc, int) { doc.ToggleUseDependencies(); };
    case kzCmdFileSave:
        return [](KZP3Doc &doc, int) { doc.OnFileSave(); };
    case kzCmdFileSaveAs:
        return [](KZP3Doc &doc, int) { doc.OnFileSaveAs(); };
    case kzCmdFixOldText:
        return [](KZP3Doc &doc, int) { doc.OnFixOldText(); };
    case kzCmdSaveToGallery:
        return [](KZP3Doc &doc, int) { doc.OnSaveToGallery(); };
    case kzToolSelectFromGallery:
        return [](KZP3Doc &doc, int) { doc.OnSelectFromGallery(); };
    default:
        return nullptr;
    }
}

void KZP3Doc::SetTool(int toolId)
{
    KZShellServices &shell = KZShellServices::Instance();
    // Leaving the gallery figure tool first goes back to the gallery selection tool and shows its
    // button. This must come before the call below, because the last SetCurrentTool decides which
    // tool stays.
    if (shell.CurrentTool() == kzToolGalleryFigure) {
        shell.SetCurrentTool(kzToolSelectFromGallery);
        shell.ShowSelectFromGalleryButton();
    }
    shell.SetCurrentTool(toolId);
    // The selection is dropped on every call, also when the tool chosen is the one already in use.
    ClearSelection();
    RebuildGad();
    UpdateAllViews();
}

void KZP3Doc::NudgeSelection(const KZVector &v)
{
    // The points are remembered before the loop moves them, as afterwards the old positions are
    // gone. RecordTranslation then closes the step, so the order remember, change, record must be
    // kept.
    RememberPointsBeforeChange();
    for (KZFigure *figure : m_selection) {
        figure->Offset(v);
        figure->Recalculate();
    }
    RecordTranslation(v);
    DrawingChanged();
}

void KZP3Doc::RotateSelection(double degrees)
{
    RememberPointsBeforeChange();
    for (KZFigure *figure : m_selection) {
        // All figures turn about the one stored m_selectionCentre, so the selection keeps its
        // shape as a whole. The centre is not worked out here and must already fit the selection.
        figure->Rotate(degrees, m_selectionCentre);
        figure->Recalculate();
    }
    // This takes no angle, unlike RecordTranslation with its vector, so the points remembered
    // above have to be there.
    RecordRotation();
    DrawingChanged();
}

// Builds a mirror line through the middle of the selection's bounds and reflects over it. For
// bounds from (0, 0) to (100, 40) the centre is (50, 20) and e is 100, so the y = x mirror runs
// from (-50, -80) to (150, 120).
void KZP3Doc::ReflectSelectionOver(int command)
{
    const KZRect r = GetSelectionBounds();
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The larger side is used for both directions, which keeps the diagonals at 45 degrees and
    // gives them length even when one side is zero.
    const int e = std::max(r.right - r.left, r.bottom - r.top);
    GADLine line;
    switch (command) {
    case kzCmdReflectHorizontal:
        line.Set(KZPoint(r.left, cy), KZPoint(r.right, cy));
        break;
    case kzCmdReflectVertical:
        line.Set(KZPoint(cx, r.top), KZPoint(cx, r.bottom));
        break;
    case kzCmdReflectYEqualsX:
        line.Set(KZPoint(cx - e, cy - e), KZPoint(cx + e, cy + e));
        break;
    default:
        line.Set(KZPoint(cx - e, cy + e), KZPoint(cx + e, cy - e));
        break;
    }
    // The line must be recalculated after its ends are set and before it is used. The same line
    // then goes to the reflection and to its undo record.
    line.Recalc();
    ReflectSelection(line);
    RecordReflection(line);
    // A reflection changes the drawing like any other edit: unmarked, closing would lose it.
    MarkModifiedAndUpdateViews();
}

// The end of m_figures is the front of the drawing and its beginning the back. Only the order of
// the list changes, not the figures.
void KZP3Doc::ChangeZOrder(int command)
{
    if (m_selection.empty())
        return;
    // Selected figures are moved one by one, the last of the selection first. Bringing the
    // selection {a, b} to the front of {a, b, c} gives {a, c, b} and then {c, b, a}, so the first
    // selected ends on top.
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        const auto place = std::find(m_figures.begin(), m_figures.end(), *it);
        if (place == m_figures.end())
            continue;
        switch (command) {
        case kzCmdBringForward:
            // With {a, b, c}, moving a forward gives {b, a, c}. A figure already at the end stays
            // there, as swapping with end() would be invalid.
            if (place + 1 != m_figures.end())
                std::iter_swap(place, place + 1);
            break;
        case kzCmdSendBackward:
            if (place != m_figures.begin())
                std::iter_swap(place, place - 1);
            break;
        case kzCmdBringToFront:
            // The erase makes place invalid, so the figure is put back from the selection entry,
            // which still holds its pointer.
            m_figures.erase(place);
            m_figures.push_back(*it);
            break;
        default:
            m_figures.erase(place);
            m_figures.insert(m_figures.begin(), *it);
            break;
        }
    }
    DrawingChanged();
}

void KZP3Doc::ToggleSelectionLock()
{
    const int state = GetSelectionLockState();
    if (state == kNothingSelected)
        return;
    // Only a wholly locked selection is unlocked. One that is partly locked becomes locked
    // throughout, and the next call unlocks it.
    SetSelectionLocked(state != kLockAll);
    DrawingChanged();
}

// With nothing selected, the current format is stored as the preference for new figures. With a
// selection, the figures take the format and the preferences are left alone.
void KZP3Doc::ApplyCurrentFormat(int command)
{
    // A reference to the shared format, so replacing kNoLine by kSolidLine below changes the
    // current format as well as the stored value.
    KZCurrentFormat &format = CurrentFormat();
    if (m_selection.empty()) {
        KZPreferenceStore &store = KZPreferenceStore::Main();
        const QString s = QStringLiteral("Current");
        switch (command) {
        case kzCmdLineColour:
            store.SetColour(s, QStringLiteral("LineColor"), format.lineColour);
            break;
        case kzCmdLineStyle:
            // New figures never start without a line.
            if (format.lineStyle == KZCurrentFormat::kNoLine)
                format.lineStyle = KZCurrentFormat::kSolidLine;
            store.SetInt(s, QStringLiteral("LineStyle"), format.lineStyle);
            break;
        case kzCmdLineThickness:
            store.SetString(s, QStringLiteral("LineThickness"), format.lineThickness);
            break;
        case kzCmdFillColour:
            store.SetColour(s, QStringLiteral("FillColor"), format.fillColour);
            break;
        default:
            store.SetInt(s, QStringLiteral("FillStyle"), format.fillStyle);
            break;
        }
    } else {
        // One transaction spans the loop, so a format change to several figures is undone as a
        // single step.
        KZUndoTransaction transaction(*m_undo);
        for (KZFigure *figure : m_selection) {
            // Must be taken before the setter runs. The undo entry pairs this state with a second
            // snapshot taken after the change.
            std::unique_ptr<KZEditData> before = figure->CreateEditData();
            switch (command) {
            case kzCmdLineColour:
                figure->SetLineColour(format.lineColour);
                break;
            case kzCmdLineStyle:
                figure->SetLineStyle(format.lineStyle);
                break;
            case kzCmdLineThickness:
                figure->SetLineThickness(format.lineThickness);
                break;
            case kzCmdFillColour:
                figure->SetFillColour(format.fillColour);
                break;
            default:
                figure->SetFillStyle(format.fillStyle);
                break;
            }
            transaction.Add(std::make_unique<KZUndoFigEdit>(figure, std::move(before),
                                                            figure->CreateEditData()));
        }
    }
    DrawingChanged();
}

void KZP3Doc::SetAttractionLevel(int level)
{
    ModelSettings().gadLevel = level;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetInt(QStringLiteral("Global"), QStringLiteral("GADLevel"), level);
    store.SavePreferences();
    // Levels 0 and 1 do not attract to figures, so the GAD is left as it is for them.
    if (level >= kFigureAttraction && level <= kUnlimitedAttraction)
        RebuildGad();
}

void KZP3Doc::ToggleUseDependencies()
{
    KZModelSettings &settings = ModelSettings();
    settings.useDependencies = !settings.useDependencies;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetBool(QStringLiteral("Global"), QStringLiteral("UseDependencies"),
                  settings.useDependencies);
    store.SavePreferences();
    DrawingChanged();
}

// Removes the selected figures without destroying them here: the undo entries still point to them,
// and PushDeleted takes them over.
void KZP3Doc::DeleteSelection()
{
    if (m_selection.empty())
        return;
    {
        KZUndoTransaction transaction(*m_undo);
        for (KZFigure *figure : m_selection) {
            // The place is looked up before the removal, so that undo can restore the stacking
            // order. Each index counts in the list as already shortened: deleting a and b from {a,
            // b, c} records 0 and 0, which fits only if b is put back before a.
            const auto place = std::find(m_figures.begin(), m_figures.end(), figure);
            transaction.Add(
                std::make_unique<KZUndoFigDelete>(figure, int(place - m_figures.begin()), this));
            RemoveFromFigures(figure);
            figure->DetachDependents();
            PushDeleted(figure);
            // This runs inside the loop over m_selection, so it must not change that list. The
            // selection is cleared once the loop is done.
            Forget(figure);
        }
    }
    ClearSelection();
    RebuildGad();
    SyncCurrentFormat();
    MarkModifiedAndUpdateViews();
}

// Returns new figures that are not part of m_figures. Each is inserted at the front, so selecting
// a, b, c gives the copies of c, b, a. A figure whose type cannot be created is left out, and the
// id map has no entry for it.
std::vector<KZFigure *> KZP3Doc::CopySelectionToList()
{
    std::vector<KZFigure *> copies; // the head is front()
    KZIdMap idMap;
    for (KZFigure *figure : m_selection) {
        // A copied gallery figure is a plain group from then on, and so is its source.
        if (figure->GetTypeId() == kzToolGalleryFigure)
            figure->SetTypeId(KZFigGroup::kTypeId);
        KZFigure *copy = CreateFigureForTool(figure->GetTypeId());
        if (!copy)
            continue;
        copy->CopyFrom(*figure);
        idMap.Add(figure->GetId(), copy->GetId());
        copy->SetSubstitutions(&m_substitutions);
        copies.insert(copies.begin(), copy);
    }
    // References are remapped in a pass of their own, because a copy may name one made after it
    // and the map is complete only now. Walking backwards visits the copies in selection order.
    for (auto it = copies.rbegin(); it != copies.rend(); ++it)
        (*it)->RemapReferences(idMap);
    // Links are entered as dependents only after remapping. Before it they would still name the
    // source figures and hang the copies on those.
    for (KZFigure *copy : copies)
        KZFigGroup::EnterLinksAsDependents(*copy);
    return copies;
}

// Adds new copies of the given figures to the drawing, selects them and records their creation as
// one undo step. The given figures stay outside the drawing, but their points are moved.
void KZP3Doc::PasteFigureList(const std::vector<KZFigure *> &figures)
{
    ClearSelection();
    {
        KZUndoTransaction transaction(*m_undo);
        const double step = m_grid.GetSpacing();
        KZIdMap idMap;
        std::vector<KZFigure *> pasted;
        for (KZFigure *source : figures) {
            // Each paste lands one more grid step to the right and down.
            source->GetControlPoints().Offset(KZVector(step, -step));
            KZFigure *copy = CreateFigureForTool(source->GetTypeId());
            if (!copy)
                continue;
            copy->CopyFrom(*source);
            // The map leads from the clipboard figure's id to that of the new copy, so links
            // inside the pasted set lead to the pasted figures.
            idMap.Add(source->GetId(), copy->GetId());
            AddToSelection(copy);
            m_figures.push_back(copy);
            copy->Recalculate();
            copy->SetScale(m_figureScale);
            transaction.Add(std::make_unique<KZUndoFigCreate>(copy, this));
            pasted.push_back(copy);
        }
        // This needs the finished id map, so it cannot be merged into the loop above.
        for (KZFigure *copy : pasted) {
            copy->Recalculate();
            copy->RefreshGeometry(0);
            copy->RemapReferences(idMap);
        }
        // As in copying, dependents are entered only once every pasted copy names its new ids.
        for (KZFigure *copy : pasted)
            KZFigGroup::EnterLinksAsDependents(*copy);
        // The whole drawing is recalculated and not only the copies, here from the last figure to
        // the first. The snap points below are then rebuilt from the new geometry, and a second
        // pass runs from first to last.
        for (auto it = m_figures.rbegin(); it != m_figures.rend(); ++it)
            (*it)->Recalculate();
        for (KZFigure *copy : pasted) {
            copy->RebuildOwnSnapPoints();
            copy->UpdateDependents(0);
        }
        for (KZFigure *figure : m_figures)
            figure->Recalculate();
        m_lastCreatedFigure = nullptr;
    }
    DrawingChanged();
}

void KZP3Doc::DuplicateSelection()
{
    // Through the clipboard, as a copy and a paste; a copy that failed pastes nothing older.
    if (CopySelection())
        PasteFigures();
}

// Replaces the selected figures by one group. Member points are rewritten as thousandths of the
// group's frame, so that changing the frame carries the members along. No undo entry is made for
// this.
void KZP3Doc::GroupSelection()
{
    if (m_selection.size() < 2)
        return;
    auto *group = dynamic_cast<KZFigGroup *>(CreateFigureForTool(KZFigGroup::kTypeId));
    // This return comes before anything is changed, so a failed creation leaves the drawing and
    // the undo history as they were.
    if (!group)
        return;
    KZRect r = GetSelectionBounds();
    // A selection without width or height still needs a frame that maps back: a zero extent
    // counts as 1.
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    KZControlPointArray &corners = group->GetControlPoints();
    corners.GetPointRef(0) = KZPoint(r.left, r.top);
    corners.GetPointRef(1) = KZPoint(r.right, r.top);
    corners.GetPointRef(2) = KZPoint(r.right, r.bottom);
    corners.GetPointRef(3) = KZPoint(r.left, r.bottom);
    GADRectangle frame;
    frame.SetFromRect(r.left, r.top, r.right, r.bottom);
    // Earlier undo entries refer to places in m_figures and to points in drawing coordinates, and
    // the loop below changes both.
    m_undo->Clear();

    // These are doubles so that the division below keeps its fraction, and at least 1 thanks to
    // the limits set above, so it never divides by zero.
    const double width = r.right - r.left;
    const double height = r.bottom - r.top;
    for (KZFigure *member : m_selection) {
        RemoveFromFigures(member);
        KZControlPointArray &points = member->GetControlPoints();
        for (int i = 0; i < points.GetCount(); ++i) {
            KZPoint &p = points.GetPointRef(i);
            // With a frame from 200 to 600, an x of 300 becomes (300 - 200) / 400 * 1000 = 250.
            // The frame's own edges become 0 and 1000.
            p = KZPoint((p.x - r.left) / width * 1000.0, (p.y - r.top) / height * 1000.0);
        }
        // The frame is set after all points are converted, and from then on the stored values are
        // read relative to it.
        points.SetFrame(frame);
        member->Recalculate();
        group->AddMember(member);
        // A count rather than a flag, since a member may itself be a group and be grouped again.
        // UngroupSelection takes one off.
        member->SetGroupCount(member->GetGroupCount() + 1);
        Forget(member);
    }
    AddFigure(group);
    m_selection = {group};
    SyncCurrentFormat();
    UpdateAllViews();
}

// The reverse of GroupSelection. The members become selected and go to the end of m_figures, in
// front of the other figures, not to the place that the group held.
void KZP3Doc::UngroupSelection()
{
    auto *group =
        m_selection.size() == 1 ? dynamic_cast<KZFigGroup *>(m_selection.front()) : nullptr;
    if (group) {
        m_undo->Clear();
        ClearSelection();
        for (KZFigure *member : group->GetMembers()) {
            KZControlPointArray &points = member->GetControlPoints();
            for (int i = 0; i < points.GetCount(); ++i)
                points.GetPointRef(i) = points.GetPoint(i);
            points.SetFrame(GADRectangle());
            member->Recalculate();
            member->SetGroupCount(std::max(member->GetGroupCount() - 1, 0));
            m_figures.push_back(member);
            AddToSelection(member);
            Forget(member);
        }
        RemoveFromFigures(group);
        // The member list is emptied last, because the loop above is still walking through it.
        group->RemoveAllMembers();
    }
    SyncCurrentFormat();
    DrawingChanged();
}

void KZP3Doc::OnUndo()
{
    if (m_undo->GetTransactionCounter() == 0) {
        KZMessageBox::Beep();
        return;
    }
    // The selection goes first, since undoing may take away figures that it points to. The GAD is
    // rebuilt once the figures have settled.
    ClearSelection();
    KZUndoFig::UndoTransaction(*m_undo);
    RebuildGad();
    UpdateAllViews();
    SetModifiedFlag();
}

void KZP3Doc::OnRedo()
{
    if (m_undo->CanRedo() == 0) {
        KZMessageBox::Beep();
        return;
    }
    // Cleared for the same reason as in OnUndo: a redone deletion would leave the selection
    // pointing to a removed figure.
    ClearSelection();
    KZUndoFig::RedoTransaction(*m_undo);
    RebuildGad();
    UpdateAllViews();
    SetModifiedFlag();
}

// Sets the path to the preferred folder and the title, adding a slash only where the folder lacks
// one: "/work" and "/work/" both give "/work/a" for the title "a". Without a preferred folder the
// path is kept.
void KZP3Doc::UseDefaultFolder()
{
    const QString folder =
        KZPreferenceStore::Main().GetString(QStringLiteral("Default"), QStringLiteral("Location"));
    if (folder.isEmpty())
        return;
    m_pathName =
        folder.endsWith(QLatin1Char('/')) ? folder + m_title : folder + QLatin1Char('/') + m_title;
}

bool KZP3Doc::OnFileSave()
{
    UseDefaultFolder();
    // A file not there yet, or not writable, is asked for again.
    const QFileInfo file(m_pathName);
    if (m_pathName.isEmpty() || !file.exists() || !file.isWritable())
        return DoSave(QString());
    return DoSave(m_pathName);
}

bool KZP3Doc::OnFileSaveAs()
{
    UseDefaultFolder();
    return DoSave(QString());
}

// An empty path means that the user is asked for one. False covers a missing dialog and a
// cancelled one as well as a save that failed.
bool KZP3Doc::DoSave(const QString &path)
{
    QString target = path;
    if (target.isEmpty()) {
        const auto &saveAs = KZDocumentDialogs::Instance().saveAs;
        if (!saveAs)
            return false;
        // The dialog proposes the present path, or just the title while there is no path.
        target = saveAs(m_pathName.isEmpty() ? m_title : m_pathName);
        if (target.isEmpty())
            return false;
    }
    return OnSaveDocument(target);
}

void KZP3Doc::OnFixOldText()
{
    KZModelSettings &settings = ModelSettings();
    if (settings.fileGeneration != kzPreviousFileGeneration)
        return;
    // Nothing has been changed up to this point, so anything but OK leaves the text as it is.
    if (KZMessageBox::Show(KZString(kzIDS_FIX_OLD_TEXT), KZString(kzIDS_FIX_OLD_TEXT_CAPTION),
                           kzMB_OKCANCEL) != kzIDOK)
        return;
    for (KZFigure *figure : m_figures)
        figure->FixOldTextSize();
    // Takes the drawing out of the generation that the first check demands, so that sizes are not
    // adjusted twice. This works only while kzPreviousFileGeneration is not 0.
    settings.fileGeneration = 0;
}

// The dialogs are called without testing that they exist. That holds as long as calls come through
// OnCommand, which stops a command whose dialog IsDialogAvailable does not find.
void KZP3Doc::RunPreferencesDialog(int command)
{
    const KZDocumentDialogs &dialogs = KZDocumentDialogs::Instance();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    switch (command) {
    case kzCmdSnapGrid: {
        // The dialog edits a copy of the grid's settings, and m_grid changes only when it is
        // accepted. The kind travels as a single flag, so accepting always leaves either an
        // isometric or a square grid.
        KZGridDialogValues values;
        values.sizeText = m_grid.GetSizeText();
        values.isometric = m_grid.GetKind() == kzGridIsometric;
        values.shown = m_grid.IsShown();
        values.bigDots = m_grid.HasBigDots();
        if (dialogs.snapGrid(values)) {
            m_grid.SetSizeText(values.sizeText);
            m_grid.SetKind(values.isometric ? kzGridIsometric : kzGridSquare);
            m_grid.SetShown(values.shown);
            m_grid.SetBigDots(values.bigDots);
            SetModifiedFlag();
        }
        UpdateAllViews();
        break;
    }
    case kzCmdGraphAxes:
        dialogs.graphAxes();
        UpdateAllViews();
        break;
    case kzCmdGraphPreferences:
        dialogs.graphPreferences();
        break;
    case kzCmdGeneralPreferences:
        dialogs.generalPreferences();
        break;
    case kzCmdEquationPreferences:
        // Accepting saves the preferences and also marks the drawing as modified and redraws it,
        // while the statistics preferences below are only saved.
        if (dialogs.equationPreferences()) {
            store.SavePreferences();
            MarkModifiedAndUpdateViews();
        }
        break;
    case kzCmdStatisticsPreferences:
        if (dialogs.statisticsPreferences())
            store.SavePreferences();
        break;
    // What remains is kzCmdScreenAdjust. The message is shown only if the adjustment was accepted.
    default:
        if (dialogs.screenAdjust())
            KZMessageBox::Show(KZString(kzIDS_MUST_RESTART), QStringLiteral("Orvanta"), kzMB_OK);
        break;
    }
}
