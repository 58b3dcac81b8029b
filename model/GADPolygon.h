#pragma once

#include "model/GADLine.h"

#include <array>
#include <vector>

// The shape of polygon and regular-polygon figures: a closed chain of up to 1000 vertices
// (edge i runs from vertex i to i + 1, the last edge back to vertex 0) with the measures the
// figures show. Measures hold after ComputeMeasures.
class GADPolygon : public GADBase
{
public:
    static constexpr int kMaxVertices = 1000;

    GADPolygon();
    // Both copy as CopyFrom.
    GADPolygon(const GADPolygon &other);
    GADPolygon &operator=(const GADPolygon &other);

    // std::invalid_argument past kMaxVertices.
    void AddVertex(const KZPoint &p);
    void RemoveAllVertices() { vertexCount = 0; }
    // Vertices and count; no nearest edge. std::invalid_argument for a count this array
    // cannot hold.
    void CopyFrom(const GADPolygon &other);
    // Polygons are never taken for one another.
    bool IsSameAs(const GADPolygon &) const { return false; }

    // Perimeter, area, angle sum (degrees) and centroid. The centroid does not depend on the
    // winding; a polygon without area (a line, a point) takes the mean of its vertices.
    void ComputeMeasures();
    // |V(i+1) - Vi|, the closing side for i = N - 1, 0 for any other index.
    double GetSideLength(int i) const;
    KZPoint GetVertex(int i) const { return vertices.at(size_t(i)); }

    // Least bounded distance to the edges, from 100000000; remembers the edge in nearestEdge.
    double DistanceExtended(const KZPoint &p) const override;
    // On the edge of the last distance query (with search) or the one param names; param
    // gets the edge's t and the edge index. No-point without an edge.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    std::unique_ptr<GADBase> Clone() const override;
    bool IsNull() const override { return vertexCount == 0; }
    // Edge i, written into the edge cache (indices from 19 share its last entry).
    GADBase *GetEdge(int index) override;
    // The point at t on the edge param names; (0, 0) for no edge.
    KZPoint PointAt(const KZParameter &param) const override;

    GADLine EdgeLine(int i) const;

    // Each vertex with the mid point of the side that follows it, then the centroid that the
    // last ComputeMeasures left.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    // These four go edge by edge, each edge a line numbered by its index.
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points, int drawnKind,
                                    int figureCount) const override;
    void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                          int figureCount) const override;
    GADBounds GetBounds() const override;

    std::vector<KZPoint> vertices; // kMaxVertices slots
    int vertexCount = 0;
    mutable int nearestEdge = -1; // found by the last DistanceExtended; -1 none
    double perimeter = 0.0;
    double area = 0.0;
    double angleSum = 0.0;
    KZPoint centroid;
    std::array<GADLine, 20> edgeCache;

private:
    // The vertices in use; std::invalid_argument when the count exceeds the array.
    int CheckedCount() const;
    // Edge i as a line numbered by i.
    GADLine NumberedEdge(int i) const;
};
