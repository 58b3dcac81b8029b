/*
 * Keeps a rectangle, turned at any angle, as four corners plus values derived from them: the side
 * vectors from corner 0 to corners 1 and 3, their unit vectors and the four edge lines. Methods
 * that change corners finish in Refresh, which squares the corners up if needed and rebuilds the
 * rest, so queries can read either form. Dragging a corner keeps the unit sides, so the rectangle
 * can turn over past the opposite corner without losing its directions. Distances, snapping and
 * guides rely on GADLine for each edge.
 */
#include "model/GADRectangle.h"

#include "core/KZNumeric.h"
#include "model/GADAttractedPointArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <cmath>

namespace {

// A side may be this far from square to side1 and still count as a rectangle's.
constexpr double kSquareTolerance = 0.0001;
// An edge is taken by the search only when its line is nearer than this.
constexpr double kEdgeSearchLimit = 1000000000.0;
// Stands in for a projection that is exactly 0, so a corner never collapses onto its side.
constexpr double kZeroProjection = 0.00001;
// The greatest fraction along side2 an interior parameter keeps below 1, and its cap along
// side1 past the far side.
constexpr double kInteriorFractionCap = 0.999;
constexpr double kInteriorPastFarSide = 999.0;

double Dot(const KZVector &u, const KZVector &v)
{
    return u.dx * v.dx + u.dy * v.dy;
}

double ReplaceZero(double value)
{
    return value == 0.0 ? kZeroProjection : value;
}

bool InFractionRange(double f)
{
    return f >= kGADFractionLow && f <= kGADFractionHigh;
}

struct CornerExtremes
{
    double minX, maxX, minY, maxY;
};

// Over the corners and one more point.
CornerExtremes Extremes(const std::array<KZPoint, 4> &corners, const KZPoint &p)
{
    CornerExtremes e{p.x, p.x, p.y, p.y};
    for (const KZPoint &c : corners) {
        e.minX = std::min(e.minX, c.x);
        e.maxX = std::max(e.maxX, c.x);
        e.minY = std::min(e.minY, c.y);
        e.maxY = std::max(e.maxY, c.y);
    }
    return e;
}

} // namespace

GADRectangle::GADRectangle() : GADBase(GADSHAPE_RECTANGLE) {}

GADRectangle::GADRectangle(const KZPoint &c0, const KZPoint &c1, const KZPoint &c2,
                           const KZPoint &c3)
    : GADBase(GADSHAPE_RECTANGLE)
{
    SetCorners(c0, c1, c2, c3);
}

GADRectangle::GADRectangle(const GADRectangle &other) : GADBase(GADSHAPE_RECTANGLE)
{
    CopyFrom(other);
}

GADRectangle &GADRectangle::operator=(const GADRectangle &other)
{
    GADBase::operator=(other);
    CopyFrom(other);
    return *this;
}

// Returns false when the given corners were not a rectangle and had to be squared up; corners 0
// and 1 stay as given.
bool GADRectangle::SetCorners(const KZPoint &c0, const KZPoint &c1, const KZPoint &c2,
                              const KZPoint &c3)
{
    corners = {c0, c1, c2, c3};
    return Refresh(UnitSides::Recompute);
}

// The unit sides come from the copied corners, so they can point the other way from those of a
// rectangle that was turned over by a drag.
void GADRectangle::CopyFrom(const GADRectangle &other)
{
    corners = other.corners;
    Refresh(UnitSides::Recompute);
}

void GADRectangle::SetFromRect(int left, int top, int right, int bottom)
{
    SetCorners({double(left), double(top)}, {double(right), double(top)},
               {double(right), double(bottom)}, {double(left), double(bottom)});
}

// The result is upright even if the old rectangle was turned. Its far sides lie one unit past the
// greatest coordinates: x from 0 to 10, taking in x = 12, now ends at 13.
void GADRectangle::IncludePoint(const KZPoint &p)
{
    const CornerExtremes e = Extremes(corners, p);
    SetFromRect(SaturateToInt(e.minX), SaturateToInt(e.minY), SaturateToInt(e.maxX + 1),
                SaturateToInt(e.maxY + 1));
}

// Each side moves out by its amount, so a 10 by 4 rectangle inflated by 1 and 2 becomes 12 by 8.
bool GADRectangle::Inflate(double dx, double dy)
{
    KZVector s1 = corners[1] - corners[0];
    KZVector s2 = corners[3] - corners[0];
    // A side of zero length has no direction to grow in and borrows the perpendicular of the
    // other.
    if (s1.Length() == 0.0)
        s1 = s2.Perpendicular();
    if (s2.Length() == 0.0)
        s2 = s1.Perpendicular();
    KZVector u1 = s1;
    u1.SetLength(dx);
    KZVector u2 = s2;
    u2.SetLength(dy);
    corners[0] = corners[0] - u1 - u2;
    corners[1] = corners[1] + u1 - u2;
    corners[2] = corners[2] + u1 + u2;
    corners[3] = corners[3] - u1 + u2;
    return Refresh(UnitSides::Recompute);
}

void GADRectangle::Deflate(double dx, double dy)
{
    Inflate(-dx, -dy);
}

// Gives the fixed opposite corner, then its neighbour along side1 and its neighbour along side2,
// each with a direction. The sign of a direction cancels out, since it serves both to project and
// to step: for k = 1 with directionA (-1, 0), d = (10, -4) projects to -10, and (-1, 0) * -10 is
// (10, 0).
GADRectangle::CornerMove GADRectangle::CornerMoveFor(int k) const
{
    switch (k) {
    case 0:
        return {2, 3, -unitSide1, 1, -unitSide2};
    case 1:
        return {3, 2, -unitSide1, 0, unitSide2};
    case 2:
        return {0, 1, unitSide1, 3, unitSide2};
    default:
        return {1, 0, unitSide1, 2, -unitSide2};
    }
}

// The opposite corner stays, and the neighbours are the projections of p onto the two sides
// through it. From (0, 0), (10, 0), (10, 4), (0, 4), moving corner 2 to (6, -3) puts corner 1 at
// (6, 0) and corner 3 at (0, -3).
void GADRectangle::MoveCorner(int k, const KZPoint &p)
{
    if (k < 0 || k > 3)
        return;
    const CornerMove move = CornerMoveFor(k);
    const KZPoint origin = corners[size_t(move.opposite)];
    corners[size_t(k)] = p;
    const KZVector d = p - origin;
    const double a = ReplaceZero(Dot(d, move.directionA));
    const double b = ReplaceZero(Dot(d, move.directionB));
    corners[size_t(move.neighbourA)] = origin + move.directionA * a;
    corners[size_t(move.neighbourB)] = origin + move.directionB * b;
    // In the example side2 becomes (0, -3) while unitSide2 stays (0, 1); recomputing would flip it
    // each time the drag crosses the opposite corner.
    Refresh(UnitSides::Keep);
}

// The corner need not land on p: the smaller projection sets the shorter side and the ratio gives
// the longer. With a 10 by 5 rectangle at (0, 0) and corner 2 dragged to (8, 6), ratio is 2 and m
// is 6, so the corner goes to (12, 6).
void GADRectangle::MoveCornerKeepAspect(int k, const KZPoint &p)
{
    if (k < 0 || k > 3)
        return;
    const CornerMove move = CornerMoveFor(k);
    const KZPoint origin = corners[size_t(move.opposite)];
    const double lengthA = (corners[size_t(move.neighbourA)] - origin).Length();
    const double lengthB = (corners[size_t(move.neighbourB)] - origin).Length();
    // With a zero side there is no ratio to keep.
    if (lengthA == 0.0 || lengthB == 0.0) {
        MoveCorner(k, p);
        return;
    }
    const double ratio = lengthA / lengthB;
    const KZVector d = p - origin;
    const double f = ReplaceZero(Dot(d, move.directionA));
    const double g = ReplaceZero(Dot(d, move.directionB));
    const double m = std::min(std::fabs(f), std::fabs(g));
    double lenA = ratio < 1.0 ? m : m * ratio;
    double lenB = ratio < 1.0 ? m / ratio : m;
    lenA = std::copysign(lenA, f);
    lenB = std::copysign(lenB, g);
    const KZVector alongA = move.directionA * lenA;
    const KZVector alongB = move.directionB * lenB;
    corners[size_t(move.neighbourA)] = origin + alongA;
    corners[size_t(move.neighbourB)] = origin + alongB;
    corners[size_t(k)] = origin + alongA + alongB;
    Refresh(UnitSides::Keep);
}

// r is side2 over side1. Corner 0, both directions and the area stay: 8 by 2 with r = 1 has q =
// 0.25 and u = 0.5, so side1 halves and side2 doubles, giving 4 by 4.
void GADRectangle::SetAspectRatio(double r)
{
    const KZVector s1 = corners[1] - corners[0];
    const KZVector s2 = corners[3] - corners[0];
    const double l1 = s1.Length();
    const double l2 = s2.Length();
    // A zero side has no ratio to change, and a ratio must be positive.
    if (l1 == 0.0 || l2 == 0.0 || !(r > 0.0))
        return;
    const double q = l2 / l1;
    const double u = std::sqrt(q * r);
    const KZVector n1 = s1 * (q / u);
    const KZVector n2 = s2 * (r / u);
    corners[1] = corners[0] + n1;
    corners[3] = corners[0] + n2;
    corners[2] = corners[0] + n1 + n2;
    Refresh(UnitSides::Keep);
}

bool GADRectangle::Refresh(UnitSides unitSides)
{
    side1 = corners[1] - corners[0];
    side2 = corners[3] - corners[0];
    const bool wasRectangle = MakeRectangular();
    // After MakeRectangular, so the unit sides describe the corners as they now are.
    if (unitSides == UnitSides::Recompute)
        ComputeUnitSides();
    // Edges come last, because squaring up may have moved corners 2 and 3.
    for (size_t i = 0; i < 4; ++i) {
        edges[i].Set(corners[i], corners[(i + 1) % 4]);
        edges[i].Recalc();
    }
    return wasRectangle;
}

bool GADRectangle::MakeRectangular()
{
    const KZVector opposite1 = corners[2] - corners[3];
    const KZVector opposite2 = corners[2] - corners[1];
    const auto same = [](const KZVector &u, const KZVector &v) { return (u + -v).IsZero(); };
    if (std::fabs(Dot(side1, side2)) <= kSquareTolerance && same(side1, opposite1) &&
        same(side2, opposite2))
        return true;
    // Keeps side1 and the length of side2, but not its direction. Corners (0, 0), (10, 0), (12,
    // 5), (2, 5) have a side2 of length 5.39, which turns vertical at that length, not at the
    // height of 5.
    const double length2 = side2.Length();
    side2 = side1.Perpendicular();
    side2.SetLength(length2);
    corners[2] = corners[1] + side2;
    corners[3] = corners[0] + side2;
    return false;
}

void GADRectangle::ComputeUnitSides()
{
    unitSide1 = side1;
    unitSide1.Normalize();
    unitSide2 = side2;
    unitSide2.Normalize();
    // An empty side takes its direction from the other, so that MoveCorner can still pull it open.
    if (unitSide1.IsZero() && !unitSide2.IsZero())
        unitSide1 = unitSide2.Perpendicular();
    else if (unitSide2.IsZero() && !unitSide1.IsZero())
        unitSide2 = unitSide1.Perpendicular();
}

double GADRectangle::GetWidth() const
{
    return side1.Length();
}

// Relative to corner 0 the corners lie at 0, a, c and a + c. Sides (4, 3) and (-3, 4) give x
// values 0, 4, -3 and 1, so this 5 by 5 square is 7 wide.
double GADRectangle::GetBoundsWidth() const
{
    const double a = side1.dx, c = side2.dx;
    return std::max({0.0, a, c, a + c}) - std::min({0.0, a, c, a + c});
}

double GADRectangle::GetBoundsHeight() const
{
    const double a = side1.dy, c = side2.dy;
    return std::max({0.0, a, c, a + c}) - std::min({0.0, a, c, a + c});
}

KZRect GADRectangle::GetBoundingRect() const
{
    const CornerExtremes e = Extremes(corners, corners[0]);
    return {SaturateToInt(e.minX), SaturateToInt(e.minY), SaturateToInt(e.maxX + 1),
            SaturateToInt(e.maxY + 1)};
}

KZPoint GADRectangle::GetCentre() const
{
    return corners[0] + side2 * 0.5 + side1 * 0.5;
}

// This and the next three need an upright rectangle, one with a side whose dx is exactly 0. A
// turned one has no corner holding both extremes and gets (0, 0).
KZPoint GADRectangle::GetMinXMinY() const
{
    if (side1.dx != 0.0 && side2.dx != 0.0)
        return {0.0, 0.0};
    const CornerExtremes e = Extremes(corners, corners[0]);
    return {e.minX, e.minY};
}

KZPoint GADRectangle::GetMaxXMinY() const
{
    if (side1.dx != 0.0 && side2.dx != 0.0)
        return {0.0, 0.0};
    const CornerExtremes e = Extremes(corners, corners[0]);
    return {e.maxX, e.minY};
}

KZPoint GADRectangle::GetMinXMaxY() const
{
    if (side1.dx != 0.0 && side2.dx != 0.0)
        return {0.0, 0.0};
    const CornerExtremes e = Extremes(corners, corners[0]);
    return {e.minX, e.maxY};
}

KZPoint GADRectangle::GetMaxXMaxY() const
{
    if (side1.dx != 0.0 && side2.dx != 0.0)
        return {0.0, 0.0};
    const CornerExtremes e = Extremes(corners, corners[0]);
    return {e.maxX, e.maxY};
}

// Solves p = corner 0 + a * s1 + b * s2 by Cramer's rule. Sides (10, 0) and (0, 4) with v = (5, 1)
// give det 40, a = 0.5 and b = 0.25. A zero side makes det 0, and a and b are then left alone.
bool GADRectangle::SolveFractions(const KZPoint &p, double &a, double &b) const
{
    const KZVector s1 = corners[1] - corners[0];
    const KZVector s2 = corners[3] - corners[0];
    const double det = s1.dx * s2.dy - s1.dy * s2.dx;
    if (det == 0.0)
        return false;
    const KZVector v = p - corners[0];
    a = (v.dx * s2.dy - v.dy * s2.dx) / det;
    b = (s1.dx * v.dy - s1.dy * v.dx) / det;
    return true;
}

bool GADRectangle::ContainsPoint(const KZPoint &p) const
{
    double a = 0.0, b = 0.0;
    return SolveFractions(p, a, b) && InFractionRange(a) && InFractionRange(b);
}

KZPoint GADRectangle::MapFromFrame(double x, double y) const
{
    return corners[0] + side1 * (x / 1000.0) + side2 * (y / 1000.0);
}

// Undoes MapFromFrame by projection, which works because the sides are square to each other.
// length1 and length2 are squared lengths: 5 units along a side of 10 give 1000 * 50 / 100 = 500.
KZPoint GADRectangle::MapToFrame(const KZPoint &p) const
{
    const KZVector v = p - corners[0];
    const double length1 = Dot(side1, side1);
    const double length2 = Dot(side2, side2);
    return {length1 == 0.0 ? 0.0 : 1000.0 * Dot(v, side1) / length1,
            length2 == 0.0 ? 0.0 : 1000.0 * Dot(v, side2) / length2};
}

// part is 0 for a point inside and -1 otherwise. Inside, t is 1000 times the fraction along side1
// plus the fraction along side2: a = 0.25 and b = 0.5 give 250.5.
KZParameter GADRectangle::GetInteriorParameter(const KZPoint &p) const
{
    double a = 0.0, b = 0.0;
    if (!SolveFractions(p, a, b))
        return {0.0, 0.0, -1};
    if (!InFractionRange(a) || !InFractionRange(b))
        return {kGADFarDistance, 0.0, -1};
    const double f = std::clamp(b, 0.0, kInteriorFractionCap);
    double g = 1000.0 * a;
    if (a < 0.0)
        g = 0.0;
    else if (a > 1.0)
        g = kInteriorPastFarSide;
    return {g + f, 0.0, 0};
}

double GADRectangle::DistanceExtended(const KZPoint &p) const
{
    double best = kGADSearchStartDistance;
    for (size_t i = 0; i < 4; ++i)
        best = std::min(best, GADLine(corners[i], corners[(i + 1) % 4]).DistanceBounded(p));
    return best;
}

// part counts edges from 1, where GetEdge counts from 0. The search measures to the infinite
// lines, so the foot can lie beyond an edge: for a 10 by 4 rectangle at (0, 0), p = (20, 1) picks
// edge 1 and gives (20, 0).
KZPoint GADRectangle::NearestPoint(const KZPoint &p, KZParameter &param, bool search) const
{
    int edge = 0; // 1-4, 0 none
    if (search) {
        double best = kEdgeSearchLimit;
        for (int i = 0; i < 4; ++i) {
            const double d = edges[size_t(i)].DistanceExtended(p);
            if (d < best) {
                best = d;
                edge = i + 1;
            }
        }
        if (edge != 0)
            param.part = edge;
    } else if (param.part >= 1 && param.part <= 4) {
        edge = param.part;
    }
    if (edge == 0)
        return NoPoint();
    KZParameter onEdge;
    const KZPoint result = edges[size_t(edge - 1)].NearestPoint(p, onEdge, false);
    param.t = onEdge.t;
    return result;
}

std::unique_ptr<GADBase> GADRectangle::Clone() const
{
    auto clone = std::make_unique<GADRectangle>();
    clone->CopyFrom(*this);
    return clone;
}

bool GADRectangle::IsNull() const
{
    return side1.IsZero() && side2.IsZero() && std::fabs(corners[0].x) <= kPointTolerance &&
           std::fabs(corners[0].y) <= kPointTolerance;
}

// Hands out the stored edge itself; ends changed through it do not reach the corners and are
// overwritten by the next Refresh.
GADBase *GADRectangle::GetEdge(int index)
{
    if (index < 0 || index > 3)
        return this;
    return &edges[size_t(index)];
}

KZPoint GADRectangle::PointAt(const KZParameter &param) const
{
    if (param.part < 1 || param.part > 4)
        return {0.0, 0.0};
    return edges[size_t(param.part - 1)].PointAt(param.t);
}

void GADRectangle::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    if (IsOffered(KZAK_RECT_VERTEX, figureCount)) {
        GADAttractedPoint vertex =
            Candidate(KZAK_RECT_VERTEX, KZAK_RECT_VERTEX, KZLL_LOCKEDTOPOINT);
        for (const KZPoint &c : corners) {
            vertex.position = c;
            points.Add(vertex);
        }
    }
    if (IsOffered(KZAK_RECT_MID_POINT, figureCount)) {
        const KZVector s1 = corners[1] - corners[0];
        const KZVector s2 = corners[3] - corners[0];
        GADAttractedPoint mid =
            Candidate(KZAK_RECT_MID_POINT, KZAK_RECT_VERTEX, KZLL_LOCKEDTOPOINT);
        for (const KZPoint &m : {corners[0] + s1 * 0.5, corners[1] + s2 * 0.5,
                                 corners[3] + s1 * 0.5, corners[0] + s2 * 0.5}) {
            mid.position = m;
            points.Add(mid);
        }
    }
}

void GADRectangle::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                    int figureCount) const
{
    if (!other || !MayMeet(*other))
        return;
    for (const GADLine &edge : edges)
        GADLine(edge).AddIntersections(other, points, figureCount);
}

void GADRectangle::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                            int figureCount) const
{
    for (const GADLine &edge : edges)
        GADLine(edge).AddExtendedIntersections(other, points, figureCount);
}

void GADRectangle::AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points,
                                              int drawnKind, int figureCount) const
{
    for (size_t i = 0; i < 4; ++i) {
        GADLine edge(edges[i]);
        // The number goes on a copy, as this method is const, and counts from 0, unlike
        // param.part.
        edge.partIndex = int(i);
        edge.AddPointsFromExternalPoint(source, points, drawnKind, figureCount);
    }
}

void GADRectangle::AddRelationships(KZPoint start, GADRelationshipArray &guides,
                                    const GADBase *drawn, int figureCount) const
{
    for (size_t i = 0; i < 4; ++i) {
        GADLine edge(edges[i]);
        edge.partIndex = int(i);
        edge.AddRelationships(start, guides, drawn, figureCount);
    }
}

GADBounds GADRectangle::GetBounds() const
{
    GADBounds bounds;
    for (const GADLine &edge : edges) {
        bounds.Include(edge.p1);
        bounds.Include(edge.p2);
    }
    return bounds;
}
