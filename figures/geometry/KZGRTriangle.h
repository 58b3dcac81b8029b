#pragma once

#include "core/KZPoint.h"
#include "model/GADBase.h"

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
// from the solution and finds the four centres.
class KZGRTriangle : public GADBase
{
public:
    KZGRTriangle();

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

    // Whether the largest length is strictly less than the sum of the other two.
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

private:
    void SolveFromSides();
    void ComputeThirdAngle();
    void SolveFromAnglesAndArea();
    // The area, altitudes and perimeter from the computed sides and angles.
    void DeriveFromAngles();
};
