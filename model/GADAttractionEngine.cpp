/*
 * Finds the point a mouse position snaps to. RebuildGad gathers snap points, shapes and shape
 * crossings from the drawing; FindAttractedPoint then normally adds candidates that depend on the
 * mouse, the grid and the moving figure, and returns the one with the highest score. The rebuilt
 * lists hold raw pointers to figures and shapes, so a rebuild has to follow a change of the
 * drawing before the next search. The lists are searched in a fixed order with the best score
 * passed along, so ties go to the earlier list. Searches also switch off entries in the rebuilt
 * lists, which makes those lists shared state.
 */
#include "model/GADAttractionEngine.h"

#include "core/KZShellServices.h"
#include "model/GADAttractionDocument.h"
#include "model/GADCircle.h"
#include "model/GADFactory.h"
#include "model/GADGeometry.h"
#include "model/GADLine.h"
#include "model/KZAOptionArray.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "platform/KZString.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr int kPointStringId = 2;
constexpr int kGridPointStringId = 3;
constexpr KZStringEntry kEngineStrings[] = {
    {kPointStringId, "Point"},
    {kGridPointStringId, "Grid Point"},
};

// The mouse point and the grid point.
constexpr int kPlainStrength = 100;

// Attraction levels.
constexpr int kMouseLevel = 0;
constexpr int kFigureLevel = 2;

// Tools while which circles offer the touching points of their common tangents.
constexpr int kLineTools[] = {32702, 32747, 33011};
// Figures drawn or moved with the mouse point itself (select, freehand, eraser, pen).
constexpr int kMouseOnlyTypes[] = {32706, 32791, 32903, 33023};
constexpr int kAngleMarkType = 32807;

// Crossings lie within this much of a guide and of a shape's box.
constexpr double kCrossingMargin = 10.0;
// Angles at a crossing larger than this are no answer.
constexpr double kLargestAngle = 6.28;
constexpr double kBisectorTestStep = 100.0;

template <typename Range> bool Holds(const Range &range, int value)
{
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

// The kind is used directly as a row of the option table, so it must be a valid row. The answer
// may depend on the figure count, and callers pass the one taken at the last rebuild.
bool IsOffered(int kind, int figureCount)
{
    return AttractOptions()[kind].IsOffered(figureCount);
}

// The cast trusts shapeKind, so a shape must carry the kind of its real class. Null comes back as
// null, which lets callers pass an unset shape pointer and test only the result.
const GADLine *AsLine(const GADBase *shape)
{
    return shape && shape->shapeKind == GADSHAPE_LINE ? static_cast<const GADLine *>(shape)
                                                      : nullptr;
}

const GADCircle *AsCircle(const GADBase *shape)
{
    return shape && shape->shapeKind == GADSHAPE_CIRCLE ? static_cast<const GADCircle *>(shape)
                                                        : nullptr;
}

// A record can lack a shape or hold one that is itself null; both have to be ruled out before its
// shape is crossed with another.
bool IsPresent(const GADRelationship &record)
{
    return record.shape && !record.shape->IsNull();
}

// attractionKind stays 0 and the link keeps its default, so the point is tied to no figure. With
// strength 100 it scores 10000 / 0.05 = 200000 at its own place and 10000 / 25.05, about 399, at a
// distance of 5.
GADAttractedPoint PlainPoint(const KZPoint &position, int stringId)
{
    GADAttractedPoint point;
    point.position = position;
    point.name = KZString(stringId);
    point.strength = kPlainStrength;
    return point;
}

// Whether the test point's feet on both lines lie inside the segments.
bool BetweenSegments(const GADLine &first, const GADLine &second, const KZPoint &test)
{
    KZParameter parameter;
    return first.IsOn(first.NearestPoint(test, parameter, true)) &&
           second.IsOn(second.NearestPoint(test, parameter, true));
}

// What a point on a guide takes over from the guide, by its guide kind.
void TakeGuide(GADAttractedPoint &point, const GADRelationship &guide)
{
    point.attractionKind = guide.attractionKind;
    point.firstFigure = guide.firstFigure;
    point.secondFigure = guide.secondFigure;
    // The point borrows the shape held by the guide. The next full search empties m_guides, so a
    // returned point's firstShape should not be kept beyond that.
    point.firstShape = guide.shape.get();
    point.link.firstPart = guide.partIndex;
    point.link.firstId = guide.firstId;
    switch (guide.attractionKind) {
    case KZAK_PARALLEL:
        point.link.kind = KZLL_ONLINEPARA;
        break;
    case KZAK_PERPENDICULAR:
        point.link.kind = KZLL_ONLINEPERP;
        break;
    case KZAK_ANGLE_BISECTOR:
        point.link.kind = KZLL_ONANGLEBISECT;
        point.link.secondId = guide.secondId;
        // A bisector belongs to two lines, so both parts come from the crossing it was made at.
        // They replace the partIndex stored above, which AddBisectorGuides does not set.
        point.link.firstPart = guide.link.firstPart;
        point.link.secondPart = guide.link.secondPart;
        break;
    case KZAK_TANGENT:
        point.link.kind = KZLL_ONLINETANGENT;
        // Overwrites a choice set by the caller: for a grid point AddPointsOnGuides first stores
        // parameter.part here, and on a tangent guide the guide's own choice has to replace it.
        point.link.choice = guide.link.choice;
        break;
    case KZAK_LINE_THROUGH_CENTRE:
        point.link.kind = KZLL_ONCIRCLECENTRELINE;
        break;
    case KZAK_EQUAL_LENGTH:
        point.link.kind = KZLL_ONEQUALLENGTH;
        break;
    default:
        break;
    }
}

} // namespace

// PlainPoint looks its names up by these ids, so the registration has to run before the first
// search.
void RegisterAttractionEngineStrings()
{
    KZStringTable::Add(kEngineStrings);
}

// The working state of one call of FindAttractedPoint, handed from step to step. result and best
// belong together: whoever replaces the result must also raise best to its score, or a weaker
// candidate from a later list could replace it.
struct GADAttractionEngine::Search
{
    KZPoint mouse;
    int figureCount = 0;
    KZFigure *moving = nullptr;
    KZPoint reference; // the moving figure's end the guides are drawn from
    bool angleMark = false;
    // Set only when a grid point was looked up, which needs level 1 or more and neither Ctrl nor
    // Alt. The steps that put grid points on figures and guides are skipped while it is empty.
    std::optional<KZPoint> grid;
    std::unordered_set<const KZFigure *> dependents; // of the moving figure, at any depth
    GADAttractedPoint result;
    double best = 0.0;
    std::vector<int> crossingsAtReference; // indices into the crossings, in order

    bool DependsOnMoving(const KZFigure *figure) const
    {
        // Asked for every crossing of the drawing: most searches have no dependents at all.
        return figure && !dependents.empty() && dependents.count(figure) > 0;
    }
};

GADAttractionEngine::GADAttractionEngine(GADAttractionDocument &document) : m_document(document) {}

// The result is one less than the sum of what the figures count for: three figures counting 1 each
// give 2, and an empty drawing gives -1. Code that takes the figure count must therefore accept a
// negative value.
int GADAttractionEngine::CountGadFigures() const
{
    int count = 0;
    for (int i = 0; i < m_document.GetFigureCount(); ++i) {
        if (const KZFigure *figure = m_document.GetFigureAt(i))
            count += figure->CountForAttraction();
    }
    return count - 1;
}

// The spots are built after the lists because spot i stands for entry i of its list. They are
// rebuilt even when nothing was filled, so that no spot refers to an entry of the previous
// filling.
void GADAttractionEngine::RebuildGad()
{
    FillRebuiltLists();
    m_snapSpots.Build(m_snapPoints);
    m_crossingSpots.Build(m_intersections);
}

void GADAttractionEngine::FillRebuiltLists()
{
    // Invalid figures leave first so that neither the count nor the lists include them. All lists
    // and indexes are emptied before the early return below, so a rebuild that fills nothing keeps
    // no pointers from the one before.
    m_document.RemoveInvalidFigures();
    m_snapPoints.RemoveAll();
    m_intersections.RemoveAll();
    m_shapeRecords.RemoveAll();
    m_shapeIndex.Build({});
    m_hitIndex.Build({});
    m_figureCount = CountGadFigures();

    const int figures = m_document.GetFigureCount();
    // At a level below 2 or with attraction off the lists normally stay empty, but a single figure
    // with dependents is enough to fill them anyway. Such a drawing also has its figures
    // recalculated here, since Recalculate runs only in the filling loop.
    bool fill = ModelSettings().gadLevel >= kFigureLevel && m_document.IsAttractionOn();
    for (int i = 0; i < figures && !fill; ++i) {
        const KZFigure *figure = m_document.GetFigureAt(i);
        fill = figure && figure->GetDependentCount() > 0;
    }
    if (!fill)
        return;

    const int count = m_figureCount;
    const bool commonTangents = IsOffered(KZAK_COMMON_TANGENT, count) &&
                                Holds(kLineTools, KZShellServices::Instance().CurrentTool());
    std::vector<GADBounds> boxes;
    std::vector<GADBounds> hitBoxes;
    boxes.reserve(size_t(figures));
    hitBoxes.reserve(size_t(figures));
    for (int i = 0; i < figures; ++i) {
        KZFigure *figure = m_document.GetFigureAt(i);
        if (!figure)
            continue;
        // The figure has to be recalculated before it is asked for snap points and geometry, which
        // are then taken from its current state.
        figure->Recalculate();
        figure->AddSnapPoints(m_snapPoints, count);
        const int firstRecord = m_shapeRecords.GetCount();
        figure->AddGeometryTo(m_shapeRecords, -1);
        // Boxed while the figure is still in the cache; a box depends on its own figure only.
        for (int r = firstRecord; r < m_shapeRecords.GetCount(); ++r) {
            const GADRelationship &record = m_shapeRecords[r];
            // One box is pushed for each record, even one without a shape or figure, because box r
            // must belong to record r. Skipping a record here would shift all later results of the
            // two indexes onto wrong records.
            boxes.push_back(record.shape ? record.shape->GetBounds() : GADBounds());
            hitBoxes.push_back(record.firstFigure ? record.firstFigure->GetHitBox() : GADBounds());
        }
        if (commonTangents)
            AddCommonTangentPoints(figure);
    }
    // Both indexes must be ready before the crossings are made: AddIntersectionPoints asks
    // m_shapeIndex which shapes lie near each other.
    m_shapeIndex.Build(std::move(boxes));
    m_hitIndex.Build(std::move(hitBoxes));
    AddIntersectionPoints(count);
}

// Runs once per figure and pairs it with each other circle of the drawing, so a pair is visited
// from both sides. Two circles give 2 x 4 = 8 candidates and three give 3 x 2 x 4 = 24, each with
// the figure being processed as firstFigure.
void GADAttractionEngine::AddCommonTangentPoints(KZFigure *figure)
{
    const GADCircle *circle = AsCircle(&figure->GetShape());
    if (!circle)
        return;
    const KZAttractOption &option = AttractOptions()[KZAK_COMMON_TANGENT];
    for (int i = 0; i < m_document.GetFigureCount(); ++i) {
        KZFigure *other = m_document.GetFigureAt(i);
        const GADCircle *otherCircle = other ? AsCircle(&other->GetShape()) : nullptr;
        if (other == figure || !otherCircle)
            continue;
        const KZPoint touching[] = {
            circle->OuterTangentPointA(*otherCircle), circle->OuterTangentPointB(*otherCircle),
            circle->InnerTangentPointA(*otherCircle), circle->InnerTangentPointB(*otherCircle)};
        // The choice counts from 1 while the array counts from 0: 1 and 2 are the outer points A
        // and B, 3 and 4 the inner ones. The link stores this number, so reordering the array
        // would change what existing links mean.
        for (int choice = 1; choice <= 4; ++choice) {
            GADAttractedPoint point;
            point.position = touching[choice - 1];
            point.name = option.name;
            point.strength = option.strength;
            point.attractionKind = KZAK_COMMON_TANGENT;
            point.firstFigure = figure;
            point.secondFigure = other;
            point.link.kind = KZLL_LOCKEDTOCOT;
            point.link.firstId = figure->GetId();
            point.link.secondId = other->GetId();
            point.link.choice = choice;
            m_snapPoints.Add(point);
        }
    }
}

void GADAttractionEngine::AddIntersectionPoints(int figureCount)
{
    // Every shape asks the intersection option first; with the family off no pair gives any.
    if (!IsOffered(KZAK_INTERSECTION, figureCount))
        return;
    for (int i = 0; i < m_shapeRecords.GetCount(); ++i) {
        const GADRelationship &first = m_shapeRecords[i];
        if (!IsPresent(first))
            continue;
        const std::vector<int> near =
            m_shapeIndex.NearBox(first.shape->GetBounds(), kCrossingMargin);
        for (const int k : near) {
            // Each pair is handled once, from its lower index, and a shape is not crossed with
            // itself. With records 2 and 5 near each other, the pair is made at i = 2 and skipped
            // at i = 5.
            if (k <= i)
                continue;
            const GADRelationship &second = m_shapeRecords[k];
            if (!IsPresent(second))
                continue;
            const int before = m_intersections.GetCount();
            first.shape->AddIntersections(second.shape.get(), m_intersections, figureCount);
            for (int j = before; j < m_intersections.GetCount(); ++j) {
                GADAttractedPoint &point = m_intersections[j];
                point.firstFigure = first.firstFigure;
                point.secondFigure = second.firstFigure;
                // These pointers lead into m_shapeRecords. The crossings and the records are
                // emptied and refilled together in a rebuild, which keeps the pointers valid
                // between rebuilds.
                point.firstShape = first.shape.get();
                point.secondShape = second.shape.get();
                point.link.firstPart = first.partIndex;
                point.link.secondPart = second.partIndex;
                point.link.firstId = first.firstId;
                point.link.secondId = second.firstId;
                point.link.kind = KZLL_LOCKEDTOINTERSECTION;
                // Numbers the crossings of this pair from 0 in the order AddIntersections gives
                // them. If the list held 7 entries before and the pair adds two, j is 7 and 8 and
                // the choices are 0 and 1, so that order must stay stable for the links to find
                // their crossing again.
                point.link.choice = j - before;
                point.attractionKind = KZAK_INTERSECTION;
            }
        }
    }
}

GADAttractedPoint GADAttractionEngine::FindAttractedPoint(int x, int y, int level, KZFigure *moving,
                                                          bool angleMark, int endIndex)
{
    // The angle search works on the rebuilt crossings alone and leaves the lists emptied below as
    // they are. This parameter is separate from search.angleMark, which is set from the type of
    // the moving figure.
    if (angleMark)
        return FindAttractedPointOnFigure(x, y, level, moving);

    KZShellServices &shell = KZShellServices::Instance();
    m_document.ClearSnappedFigures();
    m_sideList.RemoveAll();
    m_guideIntersections.RemoveAll();
    m_figurePoints.RemoveAll();
    m_localList.RemoveAll();
    m_guides.RemoveAll();

    Search search;
    search.mouse = KZPoint(x, y);
    search.figureCount = m_figureCount;
    search.moving = moving;
    int cap = KZFigure::kMaxAttractionLevel;
    bool mouseOnly = false;
    if (moving) {
        search.reference = moving->GetEndPoint(endIndex);
        mouseOnly = Holds(kMouseOnlyTypes, moving->GetTypeId());
        cap = moving->GetAttractionLevelCap();
        search.angleMark = moving->GetTypeId() == kAngleMarkType;
        search.dependents = moving->GetDependentFigures();
    }

    const Qt::KeyboardModifiers keys = m_document.GetKeyModifiers();
    // In these cases the mouse point is the only candidate, so the search has nothing to compare
    // and the level is not looked at.
    if ((keys & Qt::ControlModifier) || mouseOnly || !m_document.IsAttractionOn()) {
        m_localList.Add(PlainPoint(search.mouse, kPointStringId));
    } else {
        // The moving figure can only lower the level. Level 0 gives the mouse point, level 1 the
        // grid point, and level 2 adds figures to the grid point; a request for 2 with a cap of 1
        // thus ends at the grid.
        level = std::min(level, cap);
        if (level <= kMouseLevel) {
            m_localList.Add(PlainPoint(search.mouse, kPointStringId));
        } else if (!(keys & Qt::AltModifier)) {
            search.grid = m_document.SnapToGrid(x, y);
            const GADAttractedPoint grid = PlainPoint(*search.grid, kGridPointStringId);
            m_localList.Add(grid);
            shell.SetStatusText(grid.name);
        } else {
            shell.SetStatusText(QString());
        }
        if (level >= kFigureLevel && !(keys & Qt::ShiftModifier))
            AttractionPhase(search);
    }

    // A figure must not snap to something that moves along with it. The entries stay in place with
    // strength 0, which scores 0 and cannot beat a best score of 0 or more. The rebuilt crossings
    // were already handled in ScanCrossings.
    if (!search.dependents.empty()) {
        for (GADAttractedPointArray *list : {&m_sideList, &m_localList}) {
            for (GADAttractedPoint &point : *list) {
                if (search.DependsOnMoving(point.firstFigure))
                    point.strength = 0;
            }
        }
    }
    // The score balances strength against distance: a candidate of strength 200 at distance 8 gets
    // 40000 / 64.05, about 624, and beats a grid point of strength 100 at distance 5 with about
    // 399. On equal scores the side list wins over the local list because it is searched first.
    m_sideList.FindStrongestAttraction(search.mouse, search.result, search.best, nullptr);
    m_localList.FindStrongestAttraction(search.mouse, search.result, search.best, nullptr);

    // Reached with no winner, for example when Alt suppresses the grid point and no figure is
    // near. The position then falls back to the mouse with strength 0, and the status text set
    // earlier stays.
    if (search.result.strength < 1) {
        search.result = GADAttractedPoint();
        search.result.position = search.mouse;
    } else {
        shell.SetStatusText(search.result.name);
    }
    search.result.thirdFigure = moving;
    return search.result;
}

// The order matters. Entries of the moving figure are switched off before anything reads them, and
// the bisector guides need the crossings found by the scan. All guides must be in m_guides before
// the points on them and their crossings are made.
void GADAttractionEngine::AttractionPhase(Search &search)
{
    if (search.moving)
        SwitchOffMovingFigure(search);
    ScanCrossings(search);
    AddBisectorGuides(search);
    AddPointsOnFigures(search);
    AddPointsOnGuides(search);
    if (search.angleMark)
        return;
    // Searched before the crossings are made, which then need only beat what these found; the
    // crossings go to the side list, searched after them either way.
    SearchRebuiltLists(search);
    if (IsOffered(KZAK_FIGURE_AND_GUIDE, search.figureCount))
        AddGuideCrossings(search);
}

void GADAttractionEngine::SwitchOffMovingFigure(const Search &search)
{
    KZFigure *moving = search.moving;
    // The moving figure must not attract itself. A search does not turn these records on again; a
    // rebuild makes fresh ones, so it is needed before another figure is moved.
    for (GADRelationship &record : m_shapeRecords) {
        if (record.firstFigure == moving)
            record.active = false;
    }
    // Collects the figures that hold a link to the moving figure, so that their snap points can be
    // switched off: those points would follow the move. Without a table the links cannot be
    // resolved and the set stays empty.
    std::unordered_set<const KZFigure *> owners;
    if (const GADFactory *table = moving->GetTable()) {
        for (const KZPointLink *link : moving->GetDependents()) {
            if (const KZFigure *owner = link->GetOwnerFigure(*table))
                owners.insert(owner);
        }
    }
    if (!owners.empty()) {
        for (int i = 0; i < m_snapSpots.GetCount(); ++i) {
            const KZFigure *figure = m_snapSpots[i].firstFigure;
            if (figure && owners.count(figure))
                m_snapSpots.SwitchOff(m_snapPoints, i);
        }
    }
    // An angle mark takes no guides. Returning here keeps m_guides empty for it, as ScanCrossings
    // finds no bisector crossings for it either.
    if (search.angleMark)
        return;
    for (int i = 0; i < m_document.GetFigureCount(); ++i) {
        KZFigure *figure = m_document.GetFigureAt(i);
        if (!figure)
            continue;
        // Points that depend on the reference end go straight to the side list as candidates,
        // while relationships become guides, which only give candidates later where the mouse, the
        // grid or a figure meets them.
        figure->AddPointsFromExternalPoint(search.reference, m_sideList, moving,
                                           search.figureCount);
        figure->AddRelationships(search.reference, m_guides, moving, search.figureCount);
    }
}

void GADAttractionEngine::ScanCrossings(Search &search)
{
    KZFigure *moving = search.moving;
    const bool bisectors = IsOffered(KZAK_ANGLE_BISECTOR, search.figureCount) && !search.angleMark;
    // A crossing goes off if either of its two figures is the moving one or depends on it, since
    // it would shift during the move. This has to happen before FindAt, or such a crossing would
    // still produce bisector guides.
    if (moving) {
        for (int i = 0; i < m_crossingSpots.GetCount(); ++i) {
            const GADCandidateSpots::Spot &spot = m_crossingSpots[i];
            if (spot.firstFigure == moving || spot.secondFigure == moving ||
                search.DependsOnMoving(spot.firstFigure) ||
                search.DependsOnMoving(spot.secondFigure))
                m_crossingSpots.SwitchOff(m_intersections, i);
        }
    }
    // Those still on at the reference point, in order.
    if (bisectors)
        search.crossingsAtReference = m_crossingSpots.FindAt(search.reference);
}

void GADAttractionEngine::AddBisectorGuides(const Search &search)
{
    const KZAttractOption &option = AttractOptions()[KZAK_ANGLE_BISECTOR];
    for (const int i : search.crossingsAtReference) {
        const GADAttractedPoint &crossing = m_intersections[i];
        const GADLine *first = AsLine(crossing.firstShape);
        const GADLine *second = AsLine(crossing.secondShape);
        // Only two straight lines have bisectors, so a crossing that involves a circle or another
        // shape gives no guide.
        if (!first || !second)
            continue;
        GADLine bisectors[] = {first->BisectorWith(*second, false),
                               first->CrossBisectorWith(*second, false)};
        // For segments from (0,0) to (200,0) and to (0,200), a bisector along (1,1) gives the test
        // point (70.7,70.7). Its feet (70.7,0) and (0,70.7) lie on both segments, so bisectors[0]
        // stays. Both signs are tried because the direction may point away from the segments.
        if (first->HasEndPoint(crossing.position) && second->HasEndPoint(crossing.position)) {
            // The segments meet at a common end: only the bisector between them is kept.
            KZVector d = bisectors[0].GetDirection();
            d.SetLength(kBisectorTestStep);
            if (BetweenSegments(*first, *second, crossing.position + d) ||
                BetweenSegments(*first, *second, crossing.position - d))
                bisectors[1] = GADLine();
            else
                bisectors[0] = GADLine();
        }
        for (const GADLine &bisector : bisectors) {
            // Skips the bisector replaced by a default line above, so two lines meeting at a
            // common end add at most one guide.
            if (bisector.IsNull())
                continue;
            GADRelationship guide;
            guide.shape = std::make_unique<GADLine>(bisector);
            guide.attractionKind = KZAK_ANGLE_BISECTOR;
            guide.name = option.name;
            guide.strength = option.strength;
            guide.firstFigure = crossing.firstFigure;
            guide.secondFigure = crossing.secondFigure;
            guide.firstId = crossing.firstFigure ? crossing.firstFigure->GetId() : KZFigure::kNoId;
            guide.secondId =
                crossing.secondFigure ? crossing.secondFigure->GetId() : KZFigure::kNoId;
            // The parts of the two lines travel in the guide's link, where TakeGuide and
            // AddGuideCrossings pick them up for the links they build.
            guide.link.firstPart = crossing.link.firstPart;
            guide.link.secondPart = crossing.link.secondPart;
            m_guides.Add(guide);
        }
    }
}

void GADAttractionEngine::AddPointsOnFigures(const Search &search)
{
    const bool gridOnFigure = IsOffered(KZAK_GRID_POINT_ON_FIGURE, search.figureCount) &&
                              !search.angleMark && search.grid;
    const KZAttractOption &gridOption = AttractOptions()[KZAK_GRID_POINT_ON_FIGURE];
    const double tolerance = ModelSettings().selectTolerance;
    // The loop runs over records, so a figure with several records can be asked more than once.
    // The repeated points do no harm: an equal score never replaces the earlier one.
    for (const int r : RecordsNearSearch(search, gridOnFigure)) {
        const GADRelationship &record = m_shapeRecords[r];
        KZFigure *figure = record.firstFigure;
        if (!figure || !record.active)
            continue;
        if (gridOnFigure && figure->IsOn(*search.grid)) {
            // m_figurePoints is a scratch list and must be emptied before each use, or points of
            // the previous figure would be added again under this one. The grid point gets the
            // name and strength of its option instead of those the figure gave.
            m_figurePoints.RemoveAll();
            figure->AddPointOnFigure(m_figurePoints, *search.grid, search.figureCount);
            for (GADAttractedPoint point : m_figurePoints) {
                point.attractionKind = KZAK_GRID_POINT_ON_FIGURE;
                point.name = gridOption.name;
                point.strength = gridOption.strength;
                m_localList.Add(point);
            }
        }
        // The mouse only has to be within the selection tolerance, whereas the grid point above
        // must lie on the figure. Here the figure's own name and strength are kept and only the
        // kind is replaced.
        if (figure->HitTest(search.mouse, tolerance)) {
            m_figurePoints.RemoveAll();
            figure->AddPointOnFigure(m_figurePoints, search.mouse, search.figureCount);
            for (GADAttractedPoint point : m_figurePoints) {
                point.attractionKind = KZAK_POINT_ON_FIGURE;
                m_localList.Add(point);
            }
        }
    }
}

std::vector<int> GADAttractionEngine::RecordsNearSearch(const Search &search, bool gridOnFigure)
{
    // A figure answers only within twice the tolerance of its hit box, and NearBox grows both
    // boxes by the margin.
    const auto near = [&](const KZPoint &p, double tolerance) {
        // A box without extent stands for the point. The lambda returns its own vector, so the
        // second query cannot overwrite the result of the first.
        return m_hitIndex.NearBox(GADBounds{p.x, p.y, p.x, p.y}, tolerance);
    };
    std::vector<int> records =
        near(search.mouse, std::max(double(ModelSettings().selectTolerance), 0.0));
    if (gridOnFigure) {
        const std::vector<int> &onGrid = near(*search.grid, kGADOnShapeTolerance);
        std::vector<int> both;
        both.reserve(records.size() + onGrid.size());
        // set_union needs both lists in ascending order and keeps a record found by both only
        // once: {1,4,7} and {4,9} give {1,4,7,9}. The ascending order also decides which of two
        // equal candidates comes first.
        std::set_union(records.begin(), records.end(), onGrid.begin(), onGrid.end(),
                       std::back_inserter(both));
        records = std::move(both);
    }
    return records;
}

void GADAttractionEngine::AddPointsOnGuides(const Search &search)
{
    if (search.angleMark)
        return;
    const bool gridOnGuide =
        IsOffered(KZAK_GRID_POINT_ON_GUIDE, search.figureCount) && search.grid.has_value();
    const bool mouseOnGuide = IsOffered(KZAK_POINT_ON_GUIDE, search.figureCount);
    const KZAttractOption &gridOption = AttractOptions()[KZAK_GRID_POINT_ON_GUIDE];
    const double tolerance = ModelSettings().selectTolerance;
    for (const GADRelationship &guide : m_guides) {
        if (!guide.shape)
            continue;
        // The grid point must lie on the guide or its extension, while the mouse below only has to
        // be near it. A guide can give both points, and the final search decides between them by
        // score.
        if (gridOnGuide && guide.shape->IsOnExtended(*search.grid)) {
            GADAttractedPoint point;
            KZParameter parameter;
            point.position = guide.shape->NearestPoint(*search.grid, parameter, true);
            point.link.parameter = parameter;
            point.link.choice = parameter.part;
            point.name = gridOption.name + guide.name;
            point.strength = gridOption.strength;
            // Called after link.choice is set, so that a tangent guide can put its own choice in
            // place of the part number.
            TakeGuide(point, guide);
            m_localList.Add(point);
        }
        if (mouseOnGuide && guide.shape->IsNearExtended(search.mouse, tolerance)) {
            GADAttractedPoint point;
            KZParameter parameter;
            point.position = guide.shape->NearestPoint(search.mouse, parameter, true);
            point.name = guide.name;
            // The conversion cuts off the fraction, so a guide strength of 0.9 becomes 0 and its
            // point can never win.
            point.strength = int(guide.strength);
            TakeGuide(point, guide);
            m_localList.Add(point);
        }
    }
}

void GADAttractionEngine::AddGuideCrossings(const Search &search)
{
    const KZAttractOption &option = AttractOptions()[KZAK_FIGURE_AND_GUIDE];
    // A crossing is chosen only if it scores above the best of the lists searched before it
    // and at least as high as every candidate of the side and local lists, save those that
    // depend on the moving figure and are switched off later. One farther from the mouse than
    // reach scores lower and is not computed. With nothing to beat every crossing counts.
    double score = search.best;
    for (const GADAttractedPointArray *list : {&m_sideList, &m_localList}) {
        for (const GADAttractedPoint &point : *list) {
            if (!search.DependsOnMoving(point.firstFigure))
                score = std::max(score, point.AttractionStrength(search.mouse.x, search.mouse.y));
        }
    }
    std::optional<GADBounds> around;
    std::vector<int> nearMouse;
    // From strength² / (d² + 0.05) >= score follows d <= sqrt(strength² / score - 0.05). Strength
    // 100 against a score of 100 gives sqrt(99.95), about 10, and a reach of about 20 with the
    // margin. A very high score makes the difference negative; it is raised to 0, leaving just the
    // margin. A score of 0 must not get here, as it is the divisor.
    if (score > 0.0) {
        const double strength = option.strength;
        const double reach =
            std::sqrt(
                std::max(strength * strength / score - GADAttractedPoint::kNearScoreOffset, 0.0)) +
            kCrossingMargin;
        around = GADBounds{search.mouse.x - reach, search.mouse.y - reach, search.mouse.x + reach,
                           search.mouse.y + reach};
        nearMouse = m_shapeIndex.NearBox(*around, 0.0);
    }
    // Which records a guide may cross; the pairs keep the order of records, then guides.
    const auto meets = [&](const GADBase &guide, const GADBounds &box) {
        if (!GADShapeIndex::IsBounded(box))
            return true;
        if (const GADLine *line = AsLine(&guide))
            return GADShapeIndex::SegmentMeets(line->p1, line->p2, box, kCrossingMargin);
        if (const GADCircle *circle = AsCircle(&guide))
            return GADShapeIndex::CircleMeets(circle->centre, std::fabs(circle->radius), box,
                                              kCrossingMargin);
        return true;
    };
    std::vector<std::pair<int, int>> pairs;
    for (int q = 0; q < m_guides.GetCount(); ++q) {
        const GADBase *shape = m_guides[q].shape.get();
        if (!shape)
            continue;
        // With a score to beat, the guide must first pass through the square around the mouse and
        // then come near the box of a record found there. Crossings elsewhere could not win, so
        // their pairs are not made.
        if (around) {
            if (!meets(*shape, *around))
                continue;
            for (const int s : nearMouse) {
                if (meets(*shape, m_shapeIndex.GetBox(s)))
                    pairs.emplace_back(s, q);
            }
            continue;
        }
        // Points at a list held by the index, which is read completely before the next guide makes
        // a new query.
        const std::vector<int> *near = nullptr;
        if (const GADLine *line = AsLine(shape))
            near = &m_shapeIndex.NearSegment(line->p1, line->p2, kCrossingMargin);
        else if (const GADCircle *circle = AsCircle(shape))
            near = &m_shapeIndex.NearCircle(circle->centre, circle->radius, kCrossingMargin);
        else
            near = &m_shapeIndex.All();
        for (const int s : *near)
            pairs.emplace_back(s, q);
    }
    // The pairs were made guide by guide; sorting puts them in record order, then guide order:
    // (5,0), (2,1), (2,0) become (2,0), (2,1), (5,0). Candidates reach the side list in this
    // order, and the first of equal scores wins, so leaving out the sort could change the snapped
    // point.
    std::sort(pairs.begin(), pairs.end());

    // A crossing is named after its guide; a search meets only a few guide names.
    std::vector<std::pair<QString, QString>> names;
    // Both returns give a copy of the string, so a later growth of the names vector cannot
    // invalidate a name already handed out.
    const auto nameFor = [&](const QString &guideName) {
        for (const auto &[key, name] : names) {
            if (key == guideName)
                return name;
        }
        names.emplace_back(guideName, option.name + QLatin1Char(' ') + guideName);
        return names.back().second;
    };
    for (const auto &[s, q] : pairs) {
        const GADRelationship &record = m_shapeRecords[s];
        const GADRelationship &guide = m_guides[q];
        // Leaves out the records of the moving figure, which SwitchOffMovingFigure made inactive,
        // and records without a usable shape.
        if (!record.active || !IsPresent(record))
            continue;
        m_guideIntersections.RemoveAll();
        record.shape->AddIntersections(guide.shape.get(), m_guideIntersections, search.figureCount);
        for (GADAttractedPoint point : m_guideIntersections) {
            point.attractionKind = guide.attractionKind;
            point.firstFigure = guide.firstFigure;
            point.secondFigure = record.firstFigure;
            point.firstShape = guide.shape.get();
            point.name = nameFor(guide.name);
            point.strength = option.strength;
            KZPointLink &link = point.link;
            // Moves the point onto the record's shape and stores the parameter of that same place,
            // so that position and link.parameter agree. The cases below that build a link call it
            // before filling in the ids.
            const auto onRecord = [&] {
                KZParameter parameter;
                point.position = record.shape->NearestPoint(point.position, parameter, true);
                link.parameter = parameter;
            };
            // The meaning of the ids depends on the link kind, and a reader of the link must
            // follow the same order. Perpendicular and parallel put the crossed record first and
            // the guide second, the centre line does the reverse, and a bisector takes its two
            // lines first and the record third. Other guide kinds keep the position and link they
            // came with.
            switch (guide.attractionKind) {
            case KZAK_PERPENDICULAR:
                onRecord();
                link.kind = KZLL_FIGINTPERP;
                link.firstId = record.firstId;
                link.secondId = guide.firstId;
                link.firstPart = record.partIndex;
                link.secondPart = guide.partIndex;
                break;
            case KZAK_PARALLEL:
                onRecord();
                link.kind = KZLL_FIGINTPARA;
                link.firstId = record.firstId;
                link.secondId = guide.firstId;
                link.firstPart = record.partIndex;
                break;
            case KZAK_LINE_THROUGH_CENTRE:
                onRecord();
                link.kind = KZLL_FIGINTCIRCLECENTRELINE;
                link.firstId = guide.firstId;
                link.secondId = record.firstId;
                link.secondPart = record.partIndex;
                break;
            case KZAK_ANGLE_BISECTOR:
                onRecord();
                link.kind = KZLL_FIGINTBISECT;
                link.firstId = guide.firstId;
                link.secondId = guide.secondId;
                link.thirdId = record.firstId;
                link.firstPart = guide.link.firstPart;
                link.secondPart = guide.link.secondPart;
                link.thirdPart = record.partIndex;
                break;
            default:
                break;
            }
            m_sideList.Add(point);
        }
    }
}

// Snap points are searched before crossings with the same best score, so a crossing has to beat
// the strongest snap point to replace it. The result is a copy of the list entry; a negative index
// means nothing scored higher and leaves the result alone.
void GADAttractionEngine::SearchRebuiltLists(Search &search)
{
    const int snap = m_snapSpots.FindStrongest(search.mouse, search.best, search.moving);
    if (snap >= 0)
        search.result = m_snapPoints[snap];
    const int crossing = m_crossingSpots.FindStrongest(search.mouse, search.best, search.moving);
    if (crossing >= 0)
        search.result = m_intersections[crossing];
}

// Looks for the crossing of two lines whose angle is to be marked. It ignores the level, the grid
// and the modifier keys, and needs the crossings of the last rebuild.
GADAttractedPoint GADAttractionEngine::FindAttractedPointOnFigure(int x, int y, int,
                                                                  KZFigure *moving)
{
    m_document.ClearSnappedFigures();
    const KZPoint mouse(x, y);
    GADAttractedPoint result;
    // An angle needs two straight lines, so other crossings are switched off before the search, or
    // one of them could win at a place that has no angle.
    for (int i = 0; i < m_intersections.GetCount(); ++i) {
        const GADAttractedPoint &point = m_intersections[i];
        if (!AsLine(point.firstShape) || !AsLine(point.secondShape))
            m_crossingSpots.SwitchOff(m_intersections, i);
    }
    double best = 0.0;
    const int strongest = m_crossingSpots.FindStrongest(mouse, best, moving);
    if (strongest >= 0)
        result = m_intersections[strongest];
    // Without a crossing the answer is the mouse position with strength 0 and kind 0, and the
    // status text is not touched.
    if (result.strength < 1) {
        result = GADAttractedPoint();
        result.position = mouse;
        result.thirdFigure = moving;
        return result;
    }

    // Of the crossings at the winner's place, the one whose angle holding the mouse is smallest.
    const GADAttractedPoint *chosen = nullptr;
    int chosenCode = 0;
    double smallest = kLargestAngle;
    const GADAttractedPoint *firstThere = nullptr;
    int firstCode = 0;
    for (const GADAttractedPoint &point : m_intersections) {
        // The strength test protects the next step: crossings that are not between two lines were
        // switched off above, and AsLine would give null for them, which is dereferenced below.
        // Several crossings can share a place, as three lines through one point give three pairs.
        if (point.strength <= 0 || !(point.position == result.position))
            continue;
        double angle = 0.0;
        const int code = GetAngleBetweenLines(*AsLine(point.firstShape), *AsLine(point.secondShape),
                                              mouse, angle);
        if (!firstThere) {
            firstThere = &point;
            firstCode = code;
        }
        // Of angles 0.5, 1.2 and 1.7 at one place the first is taken, along with its code. On
        // equal angles the earlier crossing stays.
        if (angle < smallest) {
            smallest = angle;
            chosen = &point;
            chosenCode = code;
        }
    }
    // Used when no angle came out below 6.28. The winner itself passes the test in the loop, so
    // firstThere is set and the dereference below has a target.
    if (!chosen) {
        chosen = firstThere;
        chosenCode = firstCode;
    }
    result = *chosen;
    result.link.extra = chosenCode;
    result.attractionKind = KZAK_ANGLE;
    result.name = AttractOptions()[KZAK_ANGLE].name;
    // The parameter carries the distance from the crossing to the mouse: a crossing at (0,0) and
    // the mouse at (30,40) store 50. Together with the code in link.extra it ties the link to the
    // place where the mouse was.
    result.link.parameter = KZParameter(PointDistance(result.position, mouse), 0.0, 0);
    KZShellServices::Instance().SetStatusText(result.name);
    result.thirdFigure = moving;
    return result;
}
