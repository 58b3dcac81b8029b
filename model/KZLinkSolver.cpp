/*
 * Moves the points tied to a figure after that figure has changed. UpdateDependents walks the
 * figure's dependent links, gathers a Placement for each, lets NewPosition work out the point from
 * the link's kind, realigns the owner's other end where the kind allows it, and stores the result.
 * The owners handled then update their own dependents one level deeper. Rules answer with a
 * position or with nothing, and nothing leaves the point where it was. Where a guide offers two
 * places, the one nearer the current position is taken, which keeps a figure from flipping over.
 */
#include "model/KZLinkSolver.h"

#include "model/GADAttractedPointArray.h"
#include "model/GADCircle.h"
#include "model/GADFactory.h"
#include "model/GADLine.h"
#include "model/KZFigure.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Type ids of the two regular-polygon tools, whose equal-length links keep the side length.
constexpr int kRegularPolygonTools[] = {32993, 32995};
// Start distance of the search for a locked crossing; farther crossings are not taken.
constexpr double kCrossingSearchStart = 10000000.0;
// Bisector candidates are tested this far from a shared end.
constexpr double kBisectorTestStep = 100.0;

// The kind is tested before the cast, so a null or another shape gives null and callers need a
// single check.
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

// The edge of a figure's shape for a part index, when it is a line.
const GADLine *EdgeOf(KZFigure *figure, int part)
{
    return figure ? AsLine(figure->GetShape().GetEdge(part)) : nullptr;
}

const GADCircle *CircleOf(KZFigure *figure)
{
    return figure ? AsCircle(&figure->GetShape()) : nullptr;
}

// Turns the no-point marker into an empty result, so a failed construction is handled like a rule
// that does not apply.
std::optional<KZPoint> Found(const KZPoint &p)
{
    if (IsNoPoint(p))
        return std::nullopt;
    return p;
}

// Of o + len u and o - len u along the guide, the one nearer p, the first on equal distances.
std::optional<KZPoint> AlongGuide(const GADLine &guide, const KZPoint &o, double length,
                                  const KZPoint &p)
{
    // With o (0, 0), a guide along (3, 4) and length 10, u becomes (0.6, 0.8) and the candidates
    // are (6, 8) and (-6, -8); a p of (5, 5) selects (6, 8). A guide without direction is refused,
    // since it cannot be normalized.
    KZVector u = guide.GetDirection();
    if (u.IsZero())
        return std::nullopt;
    u.Normalize();
    const KZPoint forward = o + u * length;
    const KZPoint backward = o - u * length;
    return PointDistance(backward, p) < PointDistance(forward, p) ? backward : forward;
}

// The crossings of two shapes that are real points.
std::vector<KZPoint> Crossings(const GADBase &first, const GADBase &second, bool extended)
{
    GADAttractedPointArray points;
    if (extended)
        first.AddExtendedIntersections(&second, points, 2);
    else
        first.AddIntersections(&second, points, 2);
    std::vector<KZPoint> crossings;
    for (const GADAttractedPoint &point : points) {
        if (!IsNoPoint(point.position))
            crossings.push_back(point.position);
    }
    return crossings;
}

// The entry is found by address, not by content. Nothing happens when it is already gone from the
// list.
void RemoveEntry(KZFigure &figure, const KZPointLink *link)
{
    const auto &list = figure.GetDependents();
    const auto found = std::find(list.begin(), list.end(), link);
    if (found != list.end())
        figure.RemoveDependentAt(int(found - list.begin()));
}

} // namespace

// Without a crossing the answer is the point of the guide nearest p, so the guide's direction is
// still respected although the shape is missed. Equal distances keep the crossing found first.
KZPoint NearestIntersectionPoint(const GADBase &guide, const GADBase &shape, const KZPoint &p)
{
    const std::vector<KZPoint> crossings = Crossings(guide, shape, false);
    if (crossings.empty()) {
        KZParameter parameter;
        return guide.NearestPoint(p, parameter, true);
    }
    KZPoint nearest = crossings.front();
    for (const KZPoint &crossing : crossings) {
        if (PointDistance(crossing, p) < PointDistance(nearest, p))
            nearest = crossing;
    }
    return nearest;
}

// What the rules read about one dependent point.
struct KZLinkSolver::Placement
{
    KZFigure &updating; // the figure whose dependents are placed
    KZFigure &owner;
    int index = 0;
    KZPoint current; // the point's position now
    // Rules that turn or slide the owner treat this end as fixed.
    KZPoint origin;  // the end its guides are drawn from
    const GADLine *ownerLine = nullptr;
    double length = 0.0; // of the owner, when it is a line
    KZFigure *first = nullptr;
    KZFigure *second = nullptr; // the first figure when the link names no second
    KZFigure *third = nullptr;  // likewise
    // False both when the link names no second figure and when it names the first one again.
    bool distinctSecond = false;
};

// Depth counts the levels of dependents already followed. The limit ends the recursion when
// figures are linked in a ring, which would otherwise go on forever.
void KZLinkSolver::UpdateDependents(KZFigure &figure, int depth)
{
    if (depth >= kMaxDepth)
        return;
    // Placing a point may free links and change lists further down; every entry is visited
    // once.
    const std::vector<KZPointLink *> entries = figure.GetDependents();
    std::vector<KZFigure *> moved;
    for (KZPointLink *link : entries) {
        // An entry is used just when its owner exists, the point index is in range and that point
        // still holds this very record. A link that was replaced on the point must not move it.
        KZFigure *owner = link->GetOwnerFigure(m_factory);
        const int i = link->ownerPoint;
        if (!owner || i < 0 || i >= owner->GetControlPoints().GetCount() ||
            owner->GetControlPoints().At(i).GetLinkRecord() != link)
            continue;
        // The entry leaves the live list while the loop goes on over the copy, so no neighbour is
        // skipped.
        if (link->kind == KZLL_FREE) {
            RemoveEntry(figure, link);
            continue;
        }

        KZFigure *first = link->GetFirstFigure(m_factory);
        KZFigure *second = link->GetSecondFigure(m_factory);
        KZFigure *third = link->GetThirdFigure(m_factory);
        const GADLine *ownerLine = AsLine(&owner->GetShape());
        // A missing second or third figure falls back to the first, so a rule for two or three
        // parts also works when the parts belong to one figure.
        Placement at{figure,
                     *owner,
                     i,
                     owner->GetControlPoints().GetPoint(i),
                     owner->GetEndPoint(i),
                     ownerLine,
                     ownerLine ? PointDistance(ownerLine->p1, ownerLine->p2) : 0.0,
                     first,
                     second ? second : first,
                     third ? third : first,
                     second && second != first};

        // Taken before the rule runs, because AtCrossing can set the link free and the realignment
        // has to know which rule was applied.
        const int kind = link->kind;
        const std::optional<KZPoint> target = NewPosition(at, *link);
        // Every rule realigns the other end, except a crossing or tangent-point rule that
        // could not be applied.
        const bool crossingRule = kind == KZLL_LOCKEDTOTANGENTPOINT ||
                                  (kind >= KZLL_FIGINTPERP && kind <= KZLL_FIGINTCIRCLECENTRELINE);
        if (kind >= KZLL_ONFIGURE && kind <= KZLL_FIGINTCIRCLECENTRELINE &&
            (target || !crossingRule))
            RealignOtherEnd(*owner, i, kind);
        // The crossing rule frees a link whose figures no longer meet.
        if (link->kind == KZLL_FREE) {
            RemoveEntry(figure, link);
            continue;
        }
        // Without a target the point keeps its position, but the steps below still run, so the
        // owner is recalculated against the changed figure.
        const KZPoint position = target.value_or(at.current);

        GADAttractedPoint attracted;
        attracted.position = position;
        owner->SetControlPoint(i, attracted, position, false, true);
        KZControlPointArray &points = owner->GetControlPoints();
        // The point array holds frame coordinates, so the position is converted before it is
        // written through the reference.
        points.GetPointRef(i) = points.ToFrameCoordinates(position);
        owner->ControlPointMoved(i);
        owner->AnchorMoved(link->parameter, first);
        owner->Recalculate();
        owner->RebuildOwnSnapPoints();
        // An owner with several points tied to this figure is noted once. Its own dependents are
        // updated after the loop, when all those points have been placed, and not once per point.
        if (std::find(moved.begin(), moved.end(), owner) == moved.end())
            moved.push_back(owner);
    }
    for (KZFigure *owner : moved)
        owner->UpdateDependents(depth + 1);
}

std::optional<KZPoint> KZLinkSolver::NewPosition(const Placement &at, KZPointLink &link)
{
    // Either edge is null when the figure is missing or the part is not a line; the rules that
    // need an edge then give no position.
    const GADLine *e1 = EdgeOf(at.first, link.firstPart);
    const GADLine *e2 = EdgeOf(at.second, link.secondPart);
    switch (link.kind) {
    case KZLL_ONFIGURE:
        // The link's stored parameter fixes the place on the figure, so the point travels with it.
        return Found(at.updating.PointAtParameter(link.parameter));
    case KZLL_ONLINEPERP:
        if (!at.ownerLine || !e1)
            return std::nullopt;
        // The owner keeps its length and turns about the origin until it is perpendicular to the
        // edge.
        return AlongGuide(e1->PerpendicularThrough(at.origin), at.origin, at.length, at.current);
    case KZLL_ONEQUALLENGTH: {
        // The polygon tools are let through by type id, as the test for an owner line would turn
        // away an owner whose shape is not a line.
        const bool regularPolygon =
            std::find(std::begin(kRegularPolygonTools), std::end(kRegularPolygonTools),
                      at.owner.GetTypeId()) != std::end(kRegularPolygonTools);
        if ((!at.ownerLine && !regularPolygon) || !e1)
            return std::nullopt;
        // The direction is kept and just the length changes: from origin (0, 0) and current (3,
        // 4), a reference edge of length 10 gives (6, 8).
        KZVector direction = at.current - at.origin;
        direction.SetLength(PointDistance(e1->p1, e1->p2));
        return at.origin + direction;
    }
    case KZLL_ONANGLEBISECT:
        return at.ownerLine ? OnBisector(at, link) : std::nullopt;
    case KZLL_ONLINEPARA: {
        if (!at.ownerLine)
            return std::nullopt;
        // With one reference figure the owner turns parallel to the chosen edge and keeps its
        // length.
        if (link.referenceSlot == 1 && !at.distinctSecond) {
            if (!e1)
                return std::nullopt;
            return AlongGuide(e1->ParallelThrough(at.origin), at.origin, at.length, at.current);
        }
        // With two figures their whole shapes must be lines, not just the linked edges. The point
        // goes where the parallel to the first through the origin meets the second, so the owner's
        // length may change.
        const GADLine *firstLine = at.first ? AsLine(&at.first->GetShape()) : nullptr;
        const GADLine *secondLine = at.second ? AsLine(&at.second->GetShape()) : nullptr;
        if (!firstLine || !secondLine)
            return std::nullopt;
        return Found(firstLine->ParallelThrough(at.origin).IntersectLines(*secondLine));
    }
    case KZLL_ONCIRCLECENTRELINE: {
        const GADCircle *circle = CircleOf(at.first);
        if (!at.ownerLine || !circle)
            return std::nullopt;
        return AlongGuide(circle->LineFromCentreThrough(at.origin), at.origin, at.length,
                          at.current);
    }
    case KZLL_ONLINETANGENT: {
        const GADCircle *circle = CircleOf(at.first);
        if (!at.ownerLine || !circle || link.referenceSlot != 1 || at.distinctSecond)
            return std::nullopt;
        // Choices 1 and 2 select a tangent from the origin to the circle. For other values the
        // origin itself serves as the touching point.
        KZPoint touch = at.origin;
        if (link.choice == 1)
            touch = circle->TangentPointAnticlockwise(at.origin);
        else if (link.choice == 2)
            touch = circle->TangentPointClockwise(at.origin);
        return AlongGuide(circle->TangentLineThrough(touch), at.origin, at.length, at.current);
    }
    case KZLL_LOCKEDTOPOINT: {
        GADAttractedPointArray &own = at.updating.GetOwnPoints();
        // A choice read from a file may name no point.
        if (link.choice < 0 || link.choice >= own.GetCount())
            return std::nullopt;
        // The choice is a zero-based index: with three own points, 0 to 2 are valid.
        return own[link.choice].position;
    }
    case KZLL_LOCKEDTOINTERSECTION:
        return AtCrossing(at, link);
    case KZLL_LOCKEDTOTANGENTPOINT: {
        const GADCircle *circle = CircleOf(at.first);
        if (!at.ownerLine || !circle)
            return std::nullopt;
        // Here the point lands on the touching point itself, so the owner's length follows from
        // the circle. A choice other than 1 means clockwise.
        return link.choice == 1 ? circle->TangentPointAnticlockwise(at.origin)
                                : circle->TangentPointClockwise(at.origin);
    }
    case KZLL_LOCKEDTOCOT: {
        const GADCircle *first = CircleOf(at.first);
        const GADCircle *second = CircleOf(at.second);
        if (!at.ownerLine || !first || !second)
            return std::nullopt;
        // The common tangent points depend on the two circles alone, not on the origin or the
        // current position.
        switch (link.choice) {
        case 1:
            return Found(first->OuterTangentPointA(*second));
        case 2:
            return Found(first->OuterTangentPointB(*second));
        case 3:
            return Found(first->InnerTangentPointA(*second));
        case 4:
            return Found(first->InnerTangentPointB(*second));
        default:
            return std::nullopt;
        }
    }
    case KZLL_FIGINTPERP:
        if (!e1 || !e2)
            return std::nullopt;
        // The second edge gives the direction and the first is the one to be met. Swapping them
        // would place the point on the wrong figure.
        return Found(
            NearestIntersectionPoint(e2->PerpendicularThrough(at.origin), *e1, at.current));
    case KZLL_FIGINTPARA:
        if (!at.ownerLine || !e2 || !at.first)
            return std::nullopt;
        return Found(NearestIntersectionPoint(e2->ParallelThrough(at.origin), at.first->GetShape(),
                                              at.current));
    case KZLL_FIGINTBISECT: {
        const GADLine *e3 = EdgeOf(at.third, link.thirdPart);
        if (!at.ownerLine || !e1 || !e2 || !e3)
            return std::nullopt;
        // Two lines crossing have two bisectors. Each is cut with the third edge and the result
        // nearer the current position is kept, the second on equal distances.
        const KZPoint c1 = NearestIntersectionPoint(e1->BisectorWith(*e2, true), *e3, at.current);
        const KZPoint c2 =
            NearestIntersectionPoint(e1->CrossBisectorWith(*e2, true), *e3, at.current);
        return Found(PointDistance(c1, at.current) < PointDistance(c2, at.current) ? c1 : c2);
    }
    case KZLL_FIGINTCIRCLECENTRELINE: {
        const GADCircle *circle = CircleOf(at.first);
        if (!at.ownerLine || !circle || !at.second)
            return std::nullopt;
        return Found(NearestIntersectionPoint(circle->LineFromCentreThrough(at.origin),
                                              at.second->GetShape(), at.current));
    }
    default:
        // 16 places the point again where it is; unknown kinds leave it.
        return std::nullopt;
    }
}

std::optional<KZPoint> KZLinkSolver::OnBisector(const Placement &at, const KZPointLink &link)
{
    const GADLine *e1 = EdgeOf(at.first, link.firstPart);
    const GADLine *e2 = EdgeOf(at.second, link.secondPart);
    if (!e1 || !e2)
        return std::nullopt;
    const KZPoint vertex = e1->IntersectLines(*e2);
    GADLine b1 = e1->BisectorWith(*e2, true);
    GADLine b2 = e1->CrossBisectorWith(*e2, true);
    // Without a usable bisector the edge and its perpendicular take over. AlongGuide uses just the
    // direction of a guide and measures from the origin, so the perpendicular may pass through any
    // point.
    if (b1.GetDirection().IsZero()) {
        b1 = *e1;
        b2 = e1->PerpendicularThrough(KZPoint(0.0, 0.0));
    }
    if (!IsNoPoint(vertex) && e1->HasEndPoint(vertex) && e2->HasEndPoint(vertex)) {
        // The parts meet at a common end: only the bisector inside the angle is kept.
        KZVector u = b1.GetDirection();
        u.SetLength(kBisectorTestStep);
        // Tells whether the points of the two edges nearest to the test point lie on those edges.
        // For edges from (0, 0) to (200, 0) and to (0, 200), the bisector along (1, 1) is tested
        // at about (70.7, 70.7); the nearest points (70.7, 0) and (0, 70.7) are on the edges, so
        // it is inside the angle.
        const auto onBoth = [&](const KZPoint &test) {
            KZParameter parameter;
            return e1->IsOn(e1->NearestPoint(test, parameter, true)) &&
                   e2->IsOn(e2->NearestPoint(test, parameter, true));
        };
        // Both senses are tried, since the bisector's direction may point away from the angle. The
        // rejected one becomes an empty line, which is meant to drop out in AlongGuide for want of
        // a direction.
        if (onBoth(vertex + u) || onBoth(vertex - u))
            b2 = GADLine();
        else
            b1 = GADLine();
    }
    std::optional<KZPoint> nearest;
    for (const GADLine *bisector : {&b1, &b2}) {
        const std::optional<KZPoint> candidate =
            AlongGuide(*bisector, at.origin, at.length, at.current);
        if (candidate && (!nearest || PointDistance(*candidate, at.current) <
                                          PointDistance(*nearest, at.current)))
            nearest = candidate;
    }
    return nearest;
}

std::optional<KZPoint> KZLinkSolver::AtCrossing(const Placement &at, KZPointLink &link)
{
    // The part shapes are owned here and released on return, so the crossings are copied out as
    // plain points.
    const std::unique_ptr<GADBase> first = link.GetFirstPartShape(m_factory);
    const std::unique_ptr<GADBase> second = link.GetSecondPartShape(m_factory);
    if (!first || !second)
        return std::nullopt;
    const std::vector<KZPoint> crossings = Crossings(*first, *second, true);
    if (crossings.empty()) {
        // The figures no longer meet: the point stays and goes free.
        KZPointLink free = link;
        // The other fields of the record are kept. UpdateDependents sees the free kind afterwards
        // and drops the entry from the figure's list.
        free.kind = KZLL_FREE;
        free.firstId = KZFigure::kNoId;
        at.owner.GetControlPoints().SetLink(at.index, free);
        return std::nullopt;
    }
    std::optional<KZPoint> nearest;
    // A crossing has to be strictly nearer than this start value. If none is, the result is empty
    // and the point stays put, but the link remains locked.
    double best = kCrossingSearchStart;
    for (const KZPoint &crossing : crossings) {
        const double distance = PointDistance(crossing, at.current);
        if (distance < best) {
            best = distance;
            nearest = crossing;
        }
    }
    return nearest;
}

// Restores the rule of the opposite end, such as perpendicular or tangent, with the point at index
// as the fixed one.
void KZLinkSolver::RealignOtherEnd(KZFigure &figure, int index, int kind)
{
    // The kinds let through place a point without using the opposite end. A rule that builds on
    // that end would be upset if the end moved afterwards.
    if (kind != KZLL_FREE && kind != KZLL_ONFIGURE && kind != KZLL_LOCKEDTOPOINT &&
        kind != KZLL_LOCKEDTOINTERSECTION && kind != KZLL_LOCKEDTOCOT)
        return;
    KZControlPointArray &points = figure.GetControlPoints();
    const int other = figure.OtherEnd(index);
    if (other < 0 || other >= points.GetCount() || index < 0 || index >= points.GetCount())
        return;
    // The link of the opposite end decides what happens. When it names no existing figure, that
    // end is left alone.
    const KZPointLink &link = points.At(other).GetLink();
    KZFigure *first = link.GetFirstFigure(m_factory);
    if (!first)
        return;
    // The roles are swapped against NewPosition: the guide runs through the point at index and the
    // opposite end is placed on it. With fixed (2, 0), end (5, 4) and a vertical guide, the length
    // is 5 and the end goes to (2, 5), not (2, -5).
    const KZPoint fixed = points.GetPoint(index);
    const KZPoint end = figure.GetEndPoint(index);
    const double length = PointDistance(end, fixed);
    const GADCircle *circle = CircleOf(first);

    std::optional<KZPoint> placed;
    switch (link.kind) {
    case KZLL_ONLINEPERP:
        if (const GADLine *edge = EdgeOf(first, link.firstPart))
            placed = AlongGuide(edge->PerpendicularThrough(fixed), fixed, length, end);
        break;
    case KZLL_ONLINEPARA:
        if (const GADLine *edge = EdgeOf(first, link.firstPart))
            placed = AlongGuide(edge->ParallelThrough(fixed), fixed, length, end);
        break;
    case KZLL_ONCIRCLECENTRELINE:
        if (circle)
            placed = AlongGuide(circle->LineFromCentreThrough(fixed), fixed, length, end);
        break;
    case KZLL_ONLINETANGENT:
        if (circle) {
            KZPoint touch;
            if (link.choice == 1) {
                touch = circle->TangentPointAnticlockwise(fixed);
            } else if (link.choice == 2) {
                touch = circle->TangentPointClockwise(fixed);
            } else {
                // Without a chosen side the tangent is taken at the circle's point nearest the
                // fixed end, whereas NewPosition takes the end itself.
                KZParameter parameter;
                touch = circle->NearestPoint(fixed, parameter, true);
            }
            placed = AlongGuide(circle->TangentLineThrough(touch), fixed, length, end);
        }
        break;
    // The touching point is fully determined by the fixed end and the side, so the length is not
    // kept.
    case KZLL_LOCKEDTOTANGENTPOINT:
        if (circle)
            placed = Found(link.choice == 1 ? circle->TangentPointAnticlockwise(fixed)
                                            : circle->TangentPointClockwise(fixed));
        break;
    default:
        break;
    }
    // Just the stored point changes, again in frame coordinates; recalculating the figure is left
    // to the caller.
    if (placed)
        points.GetPointRef(other) = points.ToFrameCoordinates(*placed);
}
