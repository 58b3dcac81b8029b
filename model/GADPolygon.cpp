/*
 * Implements a closed polygon on top of straight lines: edge queries build a temporary GADLine and
 * leave the geometry to it. The vertex array has its full size from construction, and vertexCount
 * says how much of it is in use. Picking takes two steps that share nearestEdge: DistanceExtended
 * finds the edge, then NearestPoint with search set projects onto it. Measures are stored, not
 * kept current, so ComputeMeasures has to run after the vertices change and before the centroid is
 * offered for snapping.
 */
#include "model/GADPolygon.h"

#include "model/GADAttractedPointArray.h"
#include "model/KZAOptionArray.h"
#include "model/KZParameter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// An area at most this large counts as none for the centroid.
constexpr double kNoArea = 1e-8;
} // namespace

GADPolygon::GADPolygon() : GADBase(GADSHAPE_POLYGON), vertices(kMaxVertices) {}

GADPolygon::GADPolygon(const GADPolygon &other) : GADBase(GADSHAPE_POLYGON), vertices(kMaxVertices)
{
    CopyFrom(other);
}

GADPolygon &GADPolygon::operator=(const GADPolygon &other)
{
    GADBase::operator=(other);
    CopyFrom(other);
    return *this;
}

void GADPolygon::AddVertex(const KZPoint &p)
{
    if (vertexCount < 0 || size_t(vertexCount) >= vertices.size())
        throw std::invalid_argument("polygon vertex index out of range");
    vertices[size_t(vertexCount++)] = p;
}

// The measures are not copied: run ComputeMeasures on the copy before reading its area or
// centroid. The count is checked first, so a throw leaves this polygon's vertices as they were.
void GADPolygon::CopyFrom(const GADPolygon &other)
{
    if (other.vertexCount < 0 || size_t(other.vertexCount) > vertices.size())
        throw std::invalid_argument("polygon vertex count out of range");
    std::copy_n(other.vertices.begin(), other.vertexCount, vertices.begin());
    vertexCount = other.vertexCount;
    // An edge index found for the old vertices would now name a different edge.
    nearestEdge = -1;
}

// The index is not checked, so callers must keep it within 0 to vertexCount - 1. With 4 vertices,
// edge 3 runs from vertex 3 back to vertex 0.
GADLine GADPolygon::EdgeLine(int i) const
{
    const size_t next = i + 1 < vertexCount ? size_t(i + 1) : 0;
    return GADLine(vertices[size_t(i)], vertices[next]);
}

void GADPolygon::ComputeMeasures()
{
    const int n = vertexCount;
    angleSum = n * 180.0 - 360.0;
    perimeter = 0.0;
    area = 0.0;
    centroid = KZPoint();
    if (n == 0)
        return;
    double twiceSigned = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    for (int i = 0; i < n; ++i) {
        const KZPoint &a = vertices[size_t(i)];
        const KZPoint &b = vertices[size_t(i + 1 < n ? i + 1 : 0)];
        perimeter += PointDistance(b, a);
        // Shoelace sum; its sign depends on the winding, so the area takes the absolute value. The
        // square (0, 0), (2, 0), (2, 2), (0, 2) gives 0 + 4 + 4 + 0 = 8, hence area 4.
        const double cross = a.x * b.y - b.x * a.y;
        twiceSigned += cross;
        sx += cross * (a.x + b.x);
        sy += cross * (a.y + b.y);
    }
    area = std::fabs(twiceSigned / 2.0);
    // The centroid formula divides by the area, so a flat polygon has to leave here.
    if (area <= kNoArea) {
        for (int i = 0; i < n; ++i) {
            centroid.x += vertices[size_t(i)].x / n;
            centroid.y += vertices[size_t(i)].y / n;
        }
        return;
    }
    centroid = {std::fabs(sx / (6.0 * area)), std::fabs(sy / (6.0 * area))};
}

double GADPolygon::GetSideLength(int i) const
{
    if (i < 0 || i >= vertexCount)
        return 0.0;
    const GADLine edge = EdgeLine(i);
    return PointDistance(edge.p2, edge.p1);
}

// The strict comparison lets the lower index win when two edges are equally near. If no edge beats
// the starting distance, nearestEdge stays -1 and a following NearestPoint search gives no-point.
double GADPolygon::DistanceExtended(const KZPoint &p) const
{
    nearestEdge = -1;
    double best = kGADSearchStartDistance;
    for (int i = 0; i < vertexCount; ++i) {
        const double d = EdgeLine(i).DistanceBounded(p);
        if (d < best) {
            best = d;
            nearestEdge = i;
        }
    }
    return best;
}

KZPoint GADPolygon::NearestPoint(const KZPoint &p, KZParameter &param, bool search) const
{
    if (!search)
        nearestEdge = param.part;
    if (nearestEdge < 0 || nearestEdge >= vertexCount)
        return NoPoint();
    KZParameter onEdge;
    const KZPoint result = EdgeLine(nearestEdge).NearestPoint(p, onEdge, false);
    param.t = onEdge.t;
    param.part = nearestEdge;
    return result;
}

std::unique_ptr<GADBase> GADPolygon::Clone() const
{
    auto clone = std::make_unique<GADPolygon>();
    clone->CopyFrom(*this);
    return clone;
}

// The result points into edgeCache, so a later call can overwrite it: edges 19 and 20 both use
// entry 19. It is a copy, and changing it does not move the vertices.
GADBase *GADPolygon::GetEdge(int index)
{
    if (index < 0 || index >= vertexCount)
        return this;
    GADLine &entry = edgeCache[size_t(std::min(index, int(edgeCache.size()) - 1))];
    entry.CopyFrom(EdgeLine(index));
    return &entry;
}

KZPoint GADPolygon::PointAt(const KZParameter &param) const
{
    if (param.part < 0 || param.part >= vertexCount)
        return {0.0, 0.0};
    return EdgeLine(param.part).PointAt(param.t);
}

// vertexCount is a public field, so it is checked before the loops that index the array with it.
int GADPolygon::CheckedCount() const
{
    if (vertexCount < 0 || size_t(vertexCount) > vertices.size())
        throw std::invalid_argument("polygon vertex count out of range");
    return vertexCount;
}

GADLine GADPolygon::NumberedEdge(int i) const
{
    GADLine edge = EdgeLine(i);
    edge.partIndex = i;
    return edge;
}

void GADPolygon::AddSnapPoints(GADAttractedPointArray &points, int figureCount) const
{
    // Without vertices there is nothing to offer, not even a centroid.
    const int n = CheckedCount();
    if (n == 0)
        return;
    GADAttractedPoint vertex =
        Candidate(KZAK_POLYGON_VERTEX, KZAK_POLYGON_VERTEX, KZLL_LOCKEDTOPOINT);
    GADAttractedPoint mid =
        Candidate(KZAK_POLYGON_MID_POINT, KZAK_POLYGON_VERTEX, KZLL_LOCKEDTOPOINT);
    for (int i = 0; i < n; ++i) {
        const KZPoint &v = vertices[size_t(i)];
        const KZPoint &w = vertices[size_t(i + 1 < n ? i + 1 : 0)];
        if (IsOffered(KZAK_POLYGON_VERTEX, figureCount)) {
            vertex.position = v;
            points.Add(vertex);
        }
        if (IsOffered(KZAK_POLYGON_MID_POINT, figureCount)) {
            mid.position = v + (w - v) * 0.5;
            points.Add(mid);
        }
    }
    if (IsOffered(KZAK_CENTROID, figureCount)) {
        GADAttractedPoint point = Candidate(KZAK_CENTROID, KZAK_POLYGON_VERTEX, KZLL_LOCKEDTOPOINT);
        point.position = centroid;
        points.Add(point);
    }
}

void GADPolygon::AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const
{
    const int n = CheckedCount();
    if (!other || !IsOffered(KZAK_INTERSECTION, figureCount) || !MayMeet(*other))
        return;
    for (int i = 0; i < n; ++i)
        NumberedEdge(i).AddIntersections(other, points, figureCount);
}

// Unlike AddIntersections this has no MayMeet test, since extended lines can cross well outside
// the polygon.
void GADPolygon::AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                          int figureCount) const
{
    const int n = CheckedCount();
    for (int i = 0; i < n; ++i)
        NumberedEdge(i).AddExtendedIntersections(other, points, figureCount);
}

void GADPolygon::AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points,
                                            int drawnKind, int figureCount) const
{
    const int n = CheckedCount();
    for (int i = 0; i < n; ++i)
        NumberedEdge(i).AddPointsFromExternalPoint(source, points, drawnKind, figureCount);
}

void GADPolygon::AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                                  int figureCount) const
{
    const int n = CheckedCount();
    for (int i = 0; i < n; ++i)
        NumberedEdge(i).AddRelationships(start, guides, drawn, figureCount);
}

GADBounds GADPolygon::GetBounds() const
{
    GADBounds bounds;
    const int n = CheckedCount();
    for (int i = 0; i < n; ++i)
        bounds.Include(vertices[size_t(i)]);
    return bounds;
}
