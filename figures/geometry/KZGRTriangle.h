#pragma once

#include "core/KZPoint.h"
#include "model/GADLine.h"

#include <QString>

#include <array>

// The eleven measurements of a triangle ABC: angles in degrees, sides a (BC), b (CA), c (AB),
// the altitudes onto them, the area and the perimeter. Zero means not given.
struct KZTriangleMeasures
{
    double A = 0, B = 0, C = 0;
    double a = 0, b = 0, c = 0;
    double ha = 0, hb = 0, hc = 0;
    double area = 0, perimeter = 0;

    bool operator==(const KZTriangleMeasures &) const = default;
};

// The triangle solver: from the pattern of three given measurements it picks a construction,
// computes the others and says which case it found or what is wrong; it places the vertices
// from the solution and finds the four centres. As the triangle figure's attraction shape it
// answers edge by edge: edge 0 runs from A to B, 1 from B to C, 2 from C back to A.
class KZGRTriangle : public GADBase
{
public:
    KZGRTriangle();

    // The least distance to an edge within the selection tolerance; kFarAway, and no edge
    // remembered, when none is that near.
    double DistanceExtended(const KZPoint &p) const override;
    // On the edge of the last distance query (with search) or the one param names; param
    // gets the edge number.
    KZPoint NearestPoint(const KZPoint &p, KZParameter &param, bool search) const override;
    // The values copied: the centres wait for ComputeCentres.
    std::unique_ptr<GADBase> Clone() const override;
    // A, the middle of AB, B, of BC, C, of CA, then the four centres.
    void AddSnapPoints(GADAttractedPointArray &points, int figureCount) const override;
    // These four ask each edge in turn.
    void AddIntersections(const GADBase *other, GADAttractedPointArray &points,
                          int figureCount) const override;
    void AddExtendedIntersections(const GADBase *other, GADAttractedPointArray &points,
                                  int figureCount) const override;
    void AddPointsFromExternalPoint(KZPoint source, GADAttractedPointArray &points, int drawnKind,
                                    int figureCount) const override;
    void AddRelationships(KZPoint start, GADRelationshipArray &guides, const GADBase *drawn,
                          int figureCount) const override;
    GADBounds GetBounds() const override;
    // Edges 0-2 into the record's edge lines; the record itself for any other index.
    GADBase *GetEdge(int index) override;
    KZPoint PointAt(const KZParameter &param) const override;

    static constexpr double kFarAway = 100000000.0;
    // Edge i as a line numbered by i.
    GADLine Edge(int i) const;

    // Clears both flags, builds the pattern and solves; the message names the case.
    QString SolveTriangle();
    // The pattern ("100-011-000-00" for A, b, c), the given count, and every given value
    // copied into the computed ones.
    void BuildPattern();
    // Vertex A at the anchor, AC along its old direction, B on its old side of AC.
    void PlaceVertices(const KZPoint &anchor);
    void ComputeCentres();
    // A takes B's values, B C's and C A's, for the given and computed angles, sides and
    // altitudes.
    void RotateLabels();
    // The measurements, the flag byte and the vertices.
    void CopyValues(const KZGRTriangle &other);

    // Whether the largest length is less than the sum of the other two by more than a part in
    // 1e9 of itself: a side as long as the other two after rounding forms no triangle.
    static bool SidesFormTriangle(double p, double q, double r);

    KZTriangleMeasures given;
    KZTriangleMeasures computed;
    std::array<KZPoint, 3> vertices;
    KZPoint centroid, circumcentre, incentre, orthocentre;
    uint8_t flagByte = 0;
    bool solved = false;
    bool ambiguous = false;
    int givenCount = 0;
    QString pattern;
    mutable int nearestEdge = -1;

private:
    void SolveFromSides();
    void ComputeThirdAngle();
    void SolveFromAnglesAndArea();
    // The area, altitudes and perimeter from the computed sides and angles.
    void DeriveFromAngles();
    // After a refusal: what the formulas left negative or not finite reads 0, not known.
    void ClearImpossibleValues();

    std::array<GADLine, 3> m_edges;
};
