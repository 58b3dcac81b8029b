/*
 * Holds the state of one drawing: its figures in drawing order, the selection, the deleted figures
 * and the undo records, which refer to figures by plain pointer. Clicks and rubber bands change
 * the selection and then refresh its centre, the current format and the views. Moving or
 * reflecting figures rebuilds the attraction data, so that snapping sees the new positions. Undo
 * works in two halves: point positions are remembered before a change, and a Record method called
 * after it stores what differs. Later figures are drawn over earlier ones, and picking therefore
 * searches from the end of the list.
 */
#include "document/KZP3Doc.h"

#include "core/KZLabelSequence.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZCurrentFormat.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZFigGallery.h"
#include "document/KZFigGroup.h"
#include "document/KZFixedRadiusFigure.h"
#include "document/KZFreehandFigure.h"
#include "document/KZLabelledPointFigure.h"
#include "document/KZTracedRegionFigure.h"
#include "document/KZUndoFigEdit.h"
#include "document/KZUndoFigModifyCP.h"
#include "document/KZUndoFigReflect.h"
#include "document/KZUndoFigTranslate.h"
#include "document/KZUndoTransaction.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The substitutions every new drawing starts with.
constexpr const char *kSubstitutionNames[] = {"m", "a", "b", "c", "d"};

// The placeholder a picture of an empty drawing shows: nine closed outlines.
constexpr std::array<std::array<QPoint, 4>, 9> kPlaceholder = {{
    {{{1271, -1924}, {1271, -2263}, {2240, -1755}, {1271, -1924}}},
    {{{1911, -909}, {2240, -1755}, {2240, -740}, {1911, -909}}},
    {{{630, -909}, {1271, -1924}, {1911, -909}, {630, -909}}},
    {{{317, -1755}, {1271, -2263}, {1271, -1924}, {317, -1755}}},
    {{{630, -909}, {317, -1754}, {1271, -1924}, {630, -909}}},
    {{{630, -909}, {1271, -233}, {1911, -909}, {630, -909}}},
    {{{1271, -233}, {1911, -909}, {2240, -740}, {1271, -233}}},
    {{{317, -740}, {317, -1755}, {630, -909}, {317, -740}}},
    {{{317, -740}, {630, -909}, {1271, -233}, {317, -740}}},
}};

// Rectangles that do not meet give the default rectangle instead of one with crossed edges: {0, 0,
// 10, 10} and {20, 20, 30, 30} would otherwise give {20, 20, 10, 10}.
KZRect Intersect(const KZRect &a, const KZRect &b)
{
    const KZRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
    return IsRectEmpty(r) ? KZRect() : r;
}

// Left and top edges inside, right and bottom outside.
bool Holds(const KZRect &r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Takes every occurrence of the pointer out of the list and does nothing when there is none; the
// figure itself is not deleted.
template <typename List> void Erase(List &list, const KZFigure *figure)
{
    list.erase(std::remove(list.begin(), list.end(), figure), list.end());
}

// Where the last click was and which of its hits comes next; one for the whole process.
struct PickCycling
{
    QPoint lastClick{0, 0};
    // An index into the sorted hits; 0 also stands for the start of a new round.
    int next = 0;
};
PickCycling s_pickCycling;

bool IsFixedRadiusTool(int toolId)
{
    return toolId == kzToolFixedRadiusCircle || toolId == kzToolFilledFixedRadiusCircle;
}

} // namespace

KZP3Doc::KZP3Doc()
    : m_undo(std::make_unique<CUndo>(CUndo::kDocumentLevelLimit, CUndo::kDocumentTrimAmount)),
      m_attraction(*this)
{
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    CurrentFormat().LoadFromPreferences(store);
    KZShellServices::Instance().SetZoomText(
        store.GetString(QStringLiteral("Current"), QStringLiteral("Zoom")));

    const QString grid = QStringLiteral("BackgroundGrid");
    // A stored size that cannot be read gives the smallest spacing, 100, and not the grid's
    // built-in 500.
    m_grid.SetSizeText(store.GetString(grid, QStringLiteral("Size")));
    m_grid.SetKind(store.GetBool(grid, QStringLiteral("Isometric")) ? kzGridIsometric
                                                                    : kzGridSquare);
    m_grid.SetShown(store.GetBool(grid, QStringLiteral("ShowGrid")));
    m_grid.SetBigDots(store.GetBool(grid, QStringLiteral("BigDots")));

    // The hook is optional; when none is set the step is skipped.
    if (const auto &readDefaults = KZDocumentDialogs::Instance().readMathTextDefaults)
        readDefaults();
    AttractOptions().SetDefaultAttractOptions();
    for (const char *name : kSubstitutionNames)
        m_substitutions.Add(QString::fromLatin1(name), 1.0);

    // The collection gets its table and substitutions before the scan, so they are in place before
    // any of its galleries is used. An empty location stands for the default folder.
    m_galleries.SetFigureTable(&GADFactory::Global());
    m_galleries.SetSubstitutions(&m_substitutions);
    m_galleries.ScanGalleries(
        store.GetString(QStringLiteral("Galleries"), QStringLiteral("Location")));
}

KZP3Doc::~KZP3Doc() = default;

int KZP3Doc::GetFigureCount() const
{
    return int(m_figures.size());
}

KZFigure *KZP3Doc::GetFigureAt(int index) const
{
    return index >= 0 && index < GetFigureCount() ? m_figures[size_t(index)] : nullptr;
}

KZFigure *KZP3Doc::GetSelectedAt(int index) const
{
    return index >= 0 && index < GetSelectedCount() ? m_selection[size_t(index)] : nullptr;
}

KZFigure *KZP3Doc::GetFirstSelected() const
{
    return m_selection.empty() ? nullptr : m_selection.front();
}

bool KZP3Doc::IsSelected(const KZFigure *figure) const
{
    return std::find(m_selection.begin(), m_selection.end(), figure) != m_selection.end();
}

KZFigure *KZP3Doc::GetDeletedAt(int index) const
{
    return index >= 0 && index < GetDeletedCount() ? m_deletedFigures[size_t(index)] : nullptr;
}

int KZP3Doc::CountGadFigures() const
{
    return m_attraction.CountGadFigures();
}

bool KZP3Doc::IsOnSelection(const KZPoint &p)
{
    const double tolerance = ModelSettings().selectTolerance;
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](KZFigure *figure) { return figure->HitTest(p, tolerance); });
}

int KZP3Doc::HitSelectedControlPoint(KZPoint &p)
{
    // Control points can be grabbed only while exactly one figure is selected; otherwise the
    // answer is -1.
    return m_selection.size() == 1 ? m_selection.front()->HitControlPoint(p) : -1;
}

bool KZP3Doc::IsGraphSelected() const
{
    return m_selection.size() == 1 && m_selection.front()->GetTypeId() == kzToolFunctionGraph;
}

// Answers -2 for an empty selection, 0 when none is locked, 1 when all are and -1 for a mixture,
// such as one locked figure out of three.
int KZP3Doc::GetSelectionLockState() const
{
    if (m_selection.empty())
        return -2;
    const auto locked = std::count_if(m_selection.begin(), m_selection.end(),
                                      [](const KZFigure *figure) { return figure->IsLocked(); });
    if (locked == 0)
        return 0;
    return size_t(locked) == m_selection.size() ? 1 : -1;
}

KZRect KZP3Doc::GetFiguresBounds(bool documentUnits) const
{
    KZRect bounds;
    for (KZFigure *figure : m_figures)
        bounds = UnionRect(bounds, figure->GetBoundingRect(documentUnits));
    // Document units are limited to the page, and so are view units under legacyWindows; otherwise
    // the view limit applies. Parts at negative coordinates are cut off in each case.
    const int limit = documentUnits || ModelSettings().legacyWindows ? kPageSize : kViewLimit;
    return Intersect(bounds, {0, 0, limit, limit});
}

KZRect KZP3Doc::GetSelectionBounds() const
{
    KZRect bounds;
    // Each rectangle is put in order first, so that one with swapped edges still widens the union
    // correctly.
    for (KZFigure *figure : m_selection)
        bounds = UnionRect(bounds, NormalizedRect(figure->GetBoundingRect(true)));
    return Intersect(bounds, {0, 0, kPageSize, kPageSize});
}

// Collects the figures under the click, sorts them by distance and returns one of them. Further
// clicks on the same spot go through the others: with hits A, B and C, none having a control point
// nearby, the answers are A, B, C and then A again. Null when nothing is hit.
KZFigure *KZP3Doc::PickFigureAt(int x, int y)
{
    PickCycling &cycling = s_pickCycling;
    const QPoint click(x, y);
    // Only a click on exactly the same position continues the round; one unit away starts a new
    // one.
    if (click != cycling.lastClick)
        cycling.next = 0;
    cycling.lastClick = click;

    struct Hit
    {
        KZFigure *figure;
        double distance;
    };
    std::vector<Hit> hits;
    const KZPoint p(x, y);
    const double tolerance = ModelSettings().selectTolerance;
    // The walk goes from the topmost figure down and stops at the limit, so figures below that
    // many hits are not considered.
    for (auto it = m_figures.rbegin(); it != m_figures.rend() && int(hits.size()) < kMaxPickHits;
         ++it) {
        if ((*it)->HitTest(p, tolerance))
            hits.push_back({*it, (*it)->DistanceTo(p)});
    }
    // Exchange sort: of equal distances the upper figure stays first.
    for (size_t i = 0; i < hits.size(); ++i) {
        for (size_t j = i + 1; j < hits.size(); ++j) {
            if (hits[j].distance < hits[i].distance)
                std::swap(hits[i], hits[j]);
        }
    }
    if (hits.empty())
        return nullptr;

    const int count = int(hits.size());
    int chosen = 0;
    // A round starts with the nearest figure that has no control point near the click; when all of
    // them have one there, the nearest hit is taken.
    if (cycling.next == 0 && count >= 2) {
        const auto free = std::find_if(hits.begin(), hits.end(), [&](const Hit &hit) {
            return !hit.figure->NearControlPoint(p);
        });
        chosen = free == hits.end() ? 0 : int(free - hits.begin());
    } else if (cycling.next < count) {
        // A stored index beyond the hits, possible when figures have gone since the last click,
        // leaves the nearest one chosen.
        chosen = cycling.next;
    }
    // After the last hit the index returns to 0, which starts a new round.
    cycling.next = chosen + 1 == count ? 0 : chosen + 1;
    return hits[size_t(chosen)].figure;
}

void KZP3Doc::ResetPickCycling()
{
    s_pickCycling = PickCycling();
}

// Puts the figure on top of the drawing. It makes no undo record and does not update the views
// itself.
void KZP3Doc::AddFigure(KZFigure *figure)
{
    if (!figure)
        return;
    m_figures.push_back(figure);
    const int type = figure->GetTypeId();
    if (type == kzToolCompass || type == kzToolFixedRadiusCircle) {
        // A radius set by clicking is kept for the figures that follow; CreateFigureForTool hands
        // it to them.
        const auto *fixed = dynamic_cast<const KZFixedRadiusFigure *>(figure);
        if (fixed && fixed->IsRadiusByClick())
            m_rememberedRadius = fixed->GetFixedRadius();
    }
    KZFigGroup::EnterLinksAsDependents(*figure);
    RebuildGad();
    SetModifiedFlag();
}

// Invalid figures leave both lists together, so the selection does not keep one that the drawing
// has dropped. The figures are not deleted here.
void KZP3Doc::RemoveInvalidFigures()
{
    const auto invalid = [](const KZFigure *figure) { return !figure->IsValid(); };
    if (m_snappedFigure && invalid(m_snappedFigure))
        m_snappedFigure = nullptr;
    m_figures.erase(std::remove_if(m_figures.begin(), m_figures.end(), invalid), m_figures.end());
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(), invalid),
                      m_selection.end());
}

KZFigure *KZP3Doc::CreateFigureForTool(int toolId)
{
    if (toolId == kzToolGalleryFigure)
        return m_galleries.CreateFigureFromSelection();
    KZModelSettings &settings = ModelSettings();
    // The flag is raised for the factory call alone and lowered before the null test, so a failed
    // creation cannot leave it on for figures made in other ways.
    settings.newFigureDefaults = true;
    KZFigure *figure = GADFactory::Global().CreateFigure(uint32_t(toolId), 0);
    settings.newFigureDefaults = false;
    if (!figure)
        return nullptr;
    figure->SetSubstitutions(&m_substitutions);
    if (toolId == kzToolCompass || IsFixedRadiusTool(toolId)) {
        if (auto *fixed = dynamic_cast<KZFixedRadiusFigure *>(figure)) {
            // A negative value means that no radius is known yet: the first figure takes its
            // radius from the clicks, and the 0 marks that it has been handed out. Once AddFigure
            // has stored a clicked radius, say 1200, later figures get 1200 as their fixed radius.
            if (m_rememberedRadius < 0) {
                fixed->SetRadiusByClick(true);
                m_rememberedRadius = 0;
            } else {
                fixed->SetFixedRadius(m_rememberedRadius);
            }
        }
    }
    return figure;
}

bool KZP3Doc::HasShadeRegion() const
{
    return std::any_of(m_figures.begin(), m_figures.end(), [](const KZFigure *figure) {
        return figure->GetTypeId() == kzToolShadeRegion;
    });
}

void KZP3Doc::AutoLabelPoint(KZFigure *figure)
{
    if (!figure || figure->GetTypeId() != kzToolLabelledPoint)
        return;
    auto *point = dynamic_cast<KZLabelledPointFigure *>(figure);
    // A point that already has its label is left alone, so calling this repeatedly while the point
    // is drawn uses up only one label.
    if (!point || point->IsLabelled())
        return;
    // The first label comes from the preferences and each later one follows from the label given
    // before it. If the preference is empty, nothing is remembered and the next point reads the
    // preference again.
    const QString label =
        m_lastAutoLabel.isEmpty()
            ? KZPreferenceStore::Main().GetString(QStringLiteral("AnnotatedPoint"),
                                                  QStringLiteral("Text"))
            : KZLabelSequence::NextLabel(m_lastAutoLabel);
    point->GiveLabel(label);
    m_lastAutoLabel = label;
}

int KZP3Doc::GetCreationKind(int toolId) const
{
    // Until a radius is known, a circle is dragged out between two points. CreateFigureForTool
    // changes the -1 to 0, so this has to be asked before the first figure is created. A compass
    // gets the factory's kind in either case.
    if (IsFixedRadiusTool(toolId) && m_rememberedRadius == -1)
        return kzCreateDragTwoPoints;
    return GADFactory::Global().GetCreationKind(uint32_t(toolId));
}

// Drops pointers without deleting figures. The eraser's saved states are keyed by figure, so they
// go at the same time.
void KZP3Doc::DeleteContents()
{
    m_figures.clear();
    m_deletedFigures.clear();
    m_erasedBefore.clear();
}

// The bounds are clipped to the page, so this is the centre of the part of the selection that lies
// on it.
void KZP3Doc::UpdateSelectionCentre()
{
    const KZRect r = GetSelectionBounds();
    m_selectionCentre = KZPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void KZP3Doc::MarkModifiedAndUpdateViews()
{
    SetModifiedFlag();
    UpdateAllViews();
}

void KZP3Doc::DrawingChanged()
{
    RebuildGad();
    MarkModifiedAndUpdateViews();
}

// Drops the snap reference to the figure, so that the next SelectAt cannot select it through that
// pointer.
void KZP3Doc::Forget(KZFigure *figure)
{
    if (m_snappedFigure == figure)
        m_snappedFigure = nullptr;
}

void KZP3Doc::SelectAt(int x, int y)
{
    // With Control held the selection stays as it is, so that a click can be used for toggling
    // instead.
    if (m_keyModifiers.testFlag(Qt::ControlModifier))
        return;
    ClearSelection();
    // The snapped figure takes precedence over picking, unless its group count is not 0; then the
    // pick decides, which sees only figures of the list.
    KZFigure *figure = m_snappedFigure;
    if (!figure || figure->GetGroupCount() != 0)
        figure = PickFigureAt(x, y);
    if (figure)
        AddToSelection(figure);
    UpdateSelectionCentre();
    SyncCurrentFormat();
    MarkModifiedAndUpdateViews();
}

// Picking goes through the same rounds as SelectAt, so a second click on one spot where figures
// overlap may toggle the next figure and not the first again.
void KZP3Doc::ToggleSelectAt(int x, int y)
{
    if (KZFigure *figure = PickFigureAt(x, y)) {
        if (IsSelected(figure))
            Erase(m_selection, figure);
        else
            AddToSelection(figure);
    }
    UpdateSelectionCentre();
    SyncCurrentFormat();
    MarkModifiedAndUpdateViews();
}

void KZP3Doc::SelectInRect(const KZRect &rect)
{
    ClearSelection();
    // Normalising lets the rectangle be dragged in any direction, and the margin lets points just
    // outside it count.
    const KZRect band = InflatedRect(NormalizedRect(rect), kRubberBandMargin);
    for (KZFigure *figure : m_figures) {
        const KZRect points = figure->GetControlPointsRect();
        // Both corners inside means that all control points are, so a figure that the band merely
        // crosses is not selected.
        if (Holds(band, points.left, points.top) && Holds(band, points.right, points.bottom))
            AddToSelection(figure);
    }
    UpdateSelectionCentre();
    SyncCurrentFormat();
    MarkModifiedAndUpdateViews();
}

void KZP3Doc::SelectAll()
{
    // The order of the drawing is kept, so the lowest figure comes first and SyncCurrentFormat
    // starts from its format.
    m_selection = m_figures;
    m_lastCreatedFigure = nullptr;
    UpdateSelectionCentre();
    SyncCurrentFormat();
    MarkModifiedAndUpdateViews();
}

void KZP3Doc::SetSelectionLocked(bool locked)
{
    for (KZFigure *figure : m_selection)
        figure->GetEditData().locked = locked;
}

// Makes the current format show what the selected figures have in common. It starts with the first
// figure's values, and each value on which a later figure differs goes back to the preference:
// thicknesses 50, 50 and 80 with a preference of 30 give 30. An empty selection gives the
// preferences throughout.
void KZP3Doc::SyncCurrentFormat()
{
    KZCurrentFormat &format = CurrentFormat();
    KZCurrentFormat defaults;
    defaults.LoadFromPreferences(KZPreferenceStore::Main());
    if (m_selection.empty()) {
        format = defaults;
        return;
    }
    const KZEditData &first = m_selection.front()->GetEditData();
    format.lineColour = first.lineColour;
    format.lineStyle = first.lineStyle;
    format.lineThickness = first.lineThickness;
    format.fillColour = first.fillColour;
    format.fillStyle = first.fillStyle;

    // Each flag is true while its value is still common to the figures seen; once it is false, the
    // value now taken from the preferences is not compared again.
    bool lineColour = true, lineStyle = true, thickness = true, fillColour = true, fillStyle = true;
    for (size_t i = 1; i < m_selection.size(); ++i) {
        const KZEditData &data = m_selection[i]->GetEditData();
        // A colour that differs ends the comparison of its style too, keeping the first's.
        if (lineColour && data.lineColour != format.lineColour) {
            format.lineColour = defaults.lineColour;
            lineColour = lineStyle = false;
        }
        if (lineStyle && data.lineStyle != format.lineStyle) {
            format.lineStyle = defaults.lineStyle;
            lineStyle = false;
        }
        if (thickness && data.lineThickness != format.lineThickness) {
            format.lineThickness = defaults.lineThickness;
            thickness = false;
        }
        if (fillColour && data.fillColour != format.fillColour) {
            format.fillColour = defaults.fillColour;
            fillColour = fillStyle = false;
        }
        if (fillStyle && data.fillStyle != format.fillStyle) {
            format.fillStyle = defaults.fillStyle;
            fillStyle = false;
        }
    }
}

// Moves one control point of the first selected figure, then enters the point's new link with the
// figures it names, and rebuilds the attraction data. An empty selection does nothing.
void KZP3Doc::ModifyControlPoint(int index, const GADAttractedPoint &attracted, const QPoint &mouse,
                                 int linkFlag)
{
    if (m_selection.empty())
        return;
    // The whole selection is refreshed before the point changes, though only the first figure is
    // modified.
    for (KZFigure *figure : m_selection)
        figure->RefreshGeometry(0);
    KZFigure *figure = m_selection.front();
    figure->SetControlPoint(index, attracted, KZPoint(mouse.x(), mouse.y()), linkFlag != 0, false);
    KZControlPointArray &points = figure->GetControlPoints();
    if (index >= 0 && index < points.GetCount()) {
        if (KZPointLink *link = points.At(index).GetLinkRecord()) {
            // A link names up to three figures. Empty slots and the figure itself are skipped, and
            // the others are told their slot as 1, 2 or 3.
            const int ids[] = {link->firstId, link->secondId, link->thirdId};
            for (int slot = 0; slot < 3; ++slot) {
                if (ids[slot] == KZFigure::kNoId || ids[slot] == figure->GetId())
                    continue;
                // The ids are looked up in the table the figure belongs to, and in the global one
                // when it has none; an id not found there is passed over.
                const GADFactory &table =
                    figure->GetTable() ? *figure->GetTable() : GADFactory::Global();
                if (KZFigure *named = table.GetFigure(ids[slot]))
                    named->AddDependent(link, slot + 1);
            }
        }
    }
    RebuildGad();
}

void KZP3Doc::MoveSelectionBy(const KZVector &v)
{
    // A pass of its own, so that no figure is refreshed after another one of the selection has
    // already moved.
    for (KZFigure *figure : m_selection)
        figure->RefreshGeometry(0);
    for (KZFigure *figure : m_selection)
        figure->Offset(v);
    RebuildGad();
}

void KZP3Doc::ReflectSelection(const GADLine &line)
{
    for (KZFigure *figure : m_selection)
        figure->Reflect(line);
    // Goes through the whole drawing and not just the selection, because figures outside it may
    // depend on reflected ones.
    for (auto it = m_figures.rbegin(); it != m_figures.rend(); ++it)
        (*it)->Recalculate();
    RebuildGad();
}

void KZP3Doc::CollectSelectedConstants()
{
    if (m_selection.size() == 1)
        m_selection.front()->CollectConstants(&m_substitutions);
    else
        m_substitutions.ClearInUse();
}

// Takes the positions of all figures, since a change to one can move others that depend on it.
// Call it before the change; RecordMovedPoints compares with these positions and then discards
// them.
void KZP3Doc::RememberPointsBeforeChange()
{
    m_pointsBeforeChange.clear();
    for (const KZFigure *figure : m_figures)
        m_pointsBeforeChange[figure->GetId()] = KZUndoFigPoints::PositionsOf(*figure);
}

void KZP3Doc::RecordMovedPoints(KZUndoTransaction &transaction)
{
    for (KZFigure *figure : m_figures) {
        const auto before = m_pointsBeforeChange.find(figure->GetId());
        // A figure added since the positions were taken has nothing to compare with and gets no
        // record.
        if (before == m_pointsBeforeChange.end())
            continue;
        KZPointPositions after = KZUndoFigPoints::PositionsOf(*figure);
        // Only figures whose points really differ get an entry.
        if (after != before->second)
            transaction.Add(
                std::make_unique<KZUndoFigPoints>(figure, before->second, std::move(after)));
    }
    // The positions serve one record only; recording again without remembering first adds no
    // points.
    m_pointsBeforeChange.clear();
}

// Call it after the move: the selected figures are recorded by the vector, and whatever else the
// move changed by the points remembered before it.
void KZP3Doc::RecordTranslation(const KZVector &v)
{
    KZUndoTransaction transaction(*m_undo);
    for (KZFigure *figure : m_selection)
        transaction.Add(std::make_unique<KZUndoFigTranslate>(figure, v));
    RecordMovedPoints(transaction);
}

// Reflecting twice in the same line restores a figure, so the line is recorded and no positions
// are needed.
void KZP3Doc::RecordReflection(const GADLine &line)
{
    KZUndoTransaction transaction(*m_undo);
    for (KZFigure *figure : m_selection)
        transaction.Add(std::make_unique<KZUndoFigReflect>(figure, line));
}

// A rotation has no entry type of its own here and rests entirely on the remembered points;
// without them nothing is recorded.
void KZP3Doc::RecordRotation()
{
    KZUndoTransaction transaction(*m_undo);
    RecordMovedPoints(transaction);
}

void KZP3Doc::RecordControlPointMove(int index, const GADAttractedPoint &attractedAfter,
                                     const GADAttractedPoint &attractedBefore,
                                     const KZPoint &positionAfter, const KZPoint &positionBefore)
{
    KZUndoTransaction transaction(*m_undo);
    for (KZFigure *figure : m_selection)
        transaction.Add(std::make_unique<KZUndoFigModifyCP>(
            figure, index, attractedAfter, attractedBefore, positionAfter, positionBefore));
    RecordMovedPoints(transaction);
}

// The caller takes the earlier state before editing and gives up its ownership here; the later
// state is read from the figure now, so the edit must already be done.
void KZP3Doc::RecordPropertyEdit(KZFigure &figure, std::unique_ptr<KZEditData> before)
{
    {
        // The inner block ends the transaction before the rebuild and the update of the
        // dependents.
        KZUndoTransaction transaction(*m_undo);
        transaction.Add(
            std::make_unique<KZUndoFigEdit>(&figure, std::move(before), figure.CreateEditData()));
    }
    RebuildGad();
    figure.UpdateDependents(0);
    SetModifiedFlag();
}

// Applies the eraser at one position to the freehand strokes and returns those that changed.
// Strokes keep their first saved state until EndEraserStep turns the whole step into undo entries.
std::vector<KZFigure *> KZP3Doc::ApplyEraserToFreehand(const KZPoint &position, bool erase)
{
    std::vector<KZFigure *> changed;
    for (KZFigure *figure : m_figures) {
        auto *stroke = dynamic_cast<KZFreehandFigure *>(figure);
        if (figure->GetTypeId() != kzToolFreehand || !stroke)
            continue;
        // The state has to be copied before the eraser touches the stroke, and only once per step,
        // so that undo goes back to the start of the step and not to its last position.
        std::unique_ptr<KZEditData> before =
            m_erasedBefore.contains(figure) ? nullptr : figure->CreateEditData();
        if (!stroke->ApplyEraser(position, erase))
            continue;
        // Kept only now that the stroke has changed; for an untouched stroke the copy is thrown
        // away.
        if (before)
            m_erasedBefore.emplace(figure, std::move(before));
        changed.push_back(figure);
    }
    return changed;
}

void KZP3Doc::EndEraserStep()
{
    // A step that erased nothing makes no undo record and does not mark the document as modified.
    if (m_erasedBefore.empty())
        return;
    {
        KZUndoTransaction transaction(*m_undo);
        // However many positions the eraser passed, each changed stroke gets one entry, from its
        // first saved state to its present one.
        for (auto &[figure, before] : m_erasedBefore)
            transaction.Add(std::make_unique<KZUndoFigEdit>(figure, std::move(before),
                                                            figure->CreateEditData()));
    }
    m_erasedBefore.clear();
    MarkModifiedAndUpdateViews();
}

void KZP3Doc::RecordTextEdit(KZFigure &figure, std::unique_ptr<KZEditData> before,
                                KZPointPositions pointsBefore)
{
    {
        KZUndoTransaction transaction(*m_undo);
        transaction.Add(
            std::make_unique<KZUndoFigEdit>(&figure, std::move(before), figure.CreateEditData()));
        // New text can change the size of the box, so the positions are recorded in the same
        // transaction as the text.
        transaction.Add(std::make_unique<KZUndoFigPoints>(&figure, std::move(pointsBefore),
                                                          KZUndoFigPoints::PositionsOf(figure)));
    }
    // The dependents follow first, so that the rebuild inside DrawingChanged works with their new
    // positions.
    figure.UpdateDependents(0);
    DrawingChanged();
}

void KZP3Doc::DrawFigures(KZDC &dc, bool rendering)
{
    // Without rendering the figures are drawn strictly in list order, shade regions included, and
    // an empty drawing shows nothing.
    if (!rendering) {
        for (KZFigure *figure : m_figures)
            figure->Draw(dc, false, m_outputKind);
    } else if (m_figures.empty()) {
        DrawPlaceholder(dc);
    } else {
        // Shade regions fill from the pixels below them, so they go first.
        for (KZFigure *figure : m_figures) {
            if (figure->GetTypeId() == kzToolShadeRegion)
                DrawShadeRegion(dc, figure);
        }
        for (KZFigure *figure : m_figures) {
            if (figure->GetTypeId() != kzToolShadeRegion)
                figure->Draw(dc, true, m_outputKind);
        }
    }
    // Both flags are lowered once the whole drawing has been drawn. DrawSelection lowers only the
    // first, as it does not reach the figures outside the selection.
    m_substitutions.SetDrawn(false);
    m_substitutions.SetChanged(false);
}

void KZP3Doc::DrawShadeRegion(KZDC &dc, KZFigure *region)
{
    auto *traced = dynamic_cast<KZTracedRegionFigure *>(region);
    // Control point 0 is probed: where the surface gives back a pixel, the region is drawn in the
    // ordinary way.
    const KZPoint at = region->GetControlPoints().GetScaledPoint(0);
    if (!traced || dc.GetPixel(int(at.x), int(at.y)) != CLR_INVALID) {
        region->Draw(dc, true, m_outputKind);
        return;
    }
    // No pixels to flood: the area is traced from a page image of the figures before it, as
    // the screen shows them at zoom 1, and drawn as polygons.
    QImage page(1, 1, QImage::Format_RGB32);
    // The 1 by 1 image only serves to ask for the resolution. Dividing by 100000 turns hundredths
    // of a millimetre into metres: a page of 30000 is 0.3 m, which at 3780 dots per metre makes
    // 1134 pixels.
    const int side = int(std::ceil(kPageSize / 100000.0 * page.dotsPerMeterX()));
    page = QImage(side, side, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        KZDC pageDc(&page);
        // In this mode y grows upwards, so the origin goes to the bottom of the image; otherwise
        // the page would lie above it.
        pageDc.SetMapMode(MM_HIMETRIC);
        pageDc.SetViewportOrg(0, side);
        for (KZFigure *figure : m_figures) {
            if (figure == region)
                break;
            figure->Draw(pageDc, true, kzOutputScreen);
        }
        // The page image is at zoom 1, so the region is traced at scale 1 and gets its own scale
        // back before it is drawn.
        const double scale = region->GetControlPoints().GetScale();
        region->SetScale(1.0);
        traced->TraceRegionBoundary(pageDc, page);
        region->SetScale(scale);
    }
    region->Draw(dc, true, kzOutputPrinting);
}

void KZP3Doc::DrawSelection(KZDC &dc, bool rendering)
{
    if (!rendering) {
        for (KZFigure *figure : m_selection)
            figure->Draw(dc, false, m_outputKind);
    } else {
        for (KZFigure *figure : m_selection) {
            if (figure->GetTypeId() == kzToolShadeRegion)
                figure->Draw(dc, true, m_outputKind);
        }
        for (KZFigure *figure : m_selection) {
            if (figure->GetTypeId() != kzToolShadeRegion)
                figure->Draw(dc, true, m_outputKind);
        }
    }
    m_substitutions.SetDrawn(false);
}

void KZP3Doc::DrawPlaceholder(KZDC &dc) const
{
    for (const auto &outline : kPlaceholder) {
        // The last point of an outline repeats the first, so the lines close without an extra
        // step.
        dc.MoveTo(outline[0].x(), outline[0].y());
        for (size_t i = 1; i < outline.size(); ++i)
            dc.LineTo(outline[i].x(), outline[i].y());
    }
}

void KZP3Doc::DrawGrid(KZDC &dc, int left, int top, int right, int bottom, double zoom) const
{
    m_grid.Draw(dc, left, top, right, bottom, zoom);
}

void KZP3Doc::RebuildGad()
{
    m_attraction.RebuildGad();
}

GADAttractedPoint KZP3Doc::FindAttractedPoint(int x, int y, int level, KZFigure *moving,
                                              bool angleMark, int endIndex)
{
    return m_attraction.FindAttractedPoint(x, y, level, moving, angleMark, endIndex);
}

GADAttractedPoint KZP3Doc::FindAttractedPointOnFigure(int x, int y, int level, KZFigure *moving)
{
    return m_attraction.FindAttractedPointOnFigure(x, y, level, moving);
}

void KZP3Doc::ClearSnappedFigures()
{
    m_snappedFigure = nullptr;
    m_lastCreatedFigure = nullptr;
}

// Changes the list alone: unlike AddFigure it enters no links, rebuilds nothing and does not mark
// the document as modified, so that is left to the caller.
void KZP3Doc::AppendToFigures(KZFigure *figure)
{
    m_figures.push_back(figure);
}

// The selection and the deleted list are not touched.
void KZP3Doc::RemoveFromFigures(KZFigure *figure)
{
    Erase(m_figures, figure);
}

void KZP3Doc::PushDeleted(KZFigure *figure)
{
    // The newest goes to the front, so GetDeletedAt(0) is the figure pushed last.
    m_deletedFigures.push_front(figure);
}

void KZP3Doc::RemoveFromDeleted(KZFigure *figure)
{
    Erase(m_deletedFigures, figure);
}
