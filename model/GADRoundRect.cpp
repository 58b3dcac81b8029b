/*
 * Builds a rounded rectangle from its corner points and answers distance, nearest-point and snap
 * queries by asking its eight parts. SetFromCorners lays out the edges and curves that the queries
 * read. A KZParameter carries the part number together with t on that part, so what NearestPoint
 * writes can be handed to PointAt.
 */
#include "model/GADRoundRect.h"

#include "model/KZModelSettings.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <cmath>

namespace {
// The answer of a nearest-point query that found no part.
constexpr double kNoPart = 1000000.0;
} // namespace

GADRoundRect::GADRoundRect() : GADBase(GADSHAPE_ROUNDRECT) {}

KZPoint GADRoundRect::SetFromCorners(const KZPoint &a, const KZPoint &b, const KZPoint &d,
                                     const KZPoint &q, double r)
{
    KZVector d1 = b - a;
    KZVector d2 = d - a;
    // Half the shorter side keeps two curves on one side from overlapping: sides of 100 and 40
    // with r = 30 give radius 20, and the edges on the sides of 40 shrink to a point.
    const double half = std::min(d1.Length() / 2.0, d2.Length() / 2.0);
    const double radius = r < half ? r : half;
    d1.SetLength(radius);
    d2.SetLength(radius);

    // o1 and o2 lead from corner k to the curve's ends. The handles lie on the same two sides, so
    // the curve runs on from each edge without a kink.
    const auto corner = [](GADBezierCurve &curve, const KZPoint &k, const KZVector &o1,
                           const KZVector &o2) {
        curve.SetSegment(k + o1, k + o2, k + o1 * kGADCornerHandleFraction,
                         k + o2 * kGADCornerHandleFraction);
    };
    corner(corners[0], a, d1, d2);
    corner(corners[1], b, -d1, d2);
    corner(corners[2], q, -d1, -d2);
    corner(corners[3], d, d1, -d2);

    // The edges go round as a, b, q, d, cut short at both ends to stop where the corner curves
    // start.
    edges[0].Set(a + d1, b - d1);
    edges[1].Set(b + d2, q - d2);
    edges[2].Set(q - d1, d + d1);
    edges[3].Set(d - d2, a + d2);
    return a + d1;
}

double GADRoundRect::DistanceExtended(const KZPoint &p) const
{
    double best = kGADSearchStartDistance;
    const double tolerance = ModelSettings().selectTolerance;
    // Without the IsNear test a distant point in line with an edge would measure 0 from it.
    for (const GADLine &edge : edges) {
        if (edge.IsNear(p, tolerance))
            best = std::min(best, edge.DistanceExtended(p));
    }
    for (const GADBezierCurve &curve : corners)
        best = std::min(best, curve.DistanceExtended(p));
    return best;
}

bool GADRoundRect::IsNear(const KZPoint &p, double tolerance) const
{
    // Edges must still pass the selection tolerance, so a larger tolerance here extends the reach
    // of the corner curves only.
    return DistanceExtended(p) < tolerance;
}

bool GADRoundRect::IsOn(const KZPoint &p) const
{
    return std::fabs(DistanceExtended(p)) <= kGADOnShapeTolerance;
}

const GADBase *GADRoundRect::Part(int part) const
{
    if (part >= 1 && part <= 4)
        return &edges[size_t(part - 1)];
    if (part >= 5 && part <= 8)
        return &corners[size_t(part - 5)];
    return nullptr;
}

KZPoint GADRoundRect::NearestPoint(const KZPoint &p, KZParameter &param, bool search) const
{
    // This also starts the search: a part must be nearer to p than this point to win, otherwise
    // param stays untouched.
    KZPoint result(kNoPart, kNoPart);
    if (!search) {
        const GADBase *shape = Part(param.part);
        if (!shape)
            return result;
        // The part's own query writes its part numbering; the caller's part number stays.
        const int part = param.part;
        result = shape->NearestPoint(p, param, false);
        param.part = part;
        return result;
    }
    KZParameter scratch;
    for (int part = 1; part <= 8; ++part) {
        const KZPoint candidate = Part(part)->NearestPoint(p, scratch, true);
        // Strictly greater, so on a tie the lower part number stays.
        if (PointDistance(result, p) > PointDistance(candidate, p)) {
            result = candidate;
            param.t = scratch.t;
            param.part = part;
        }
    }
    return result;
}

KZPoint GADRoundRect::PointAt(const KZParameter &param) const
{
    if (param.part >= 1 && param.part <= 4)
        return edges[size_t(param.part - 1)].PointAt(param.t);
    if (param.part >= 5 && param.part <= 8)
        return corners[size_t(param.part - 5)].PointAt(param.t);
    // An unknown part gives the origin, unlike NearestPoint's far point.
    return {0.0, 0.0};
}

std::unique_ptr<GADBase> GADRoundRect::Clone() const
{
    return std::make_unique<GADRoundRect>(*this);
}

void GADRoundRect::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    for (const GADLine &edge : edges)
        edge.AddSnapPoints(points, figureCount);
    for (const GADBezierCurve &curve : corners)
        curve.AddSnapPoints(points, figureCount);
}
