/*
 * Builds a regular polygon from its first side. BuildVertices walks on from the second point, each
 * new side being the last one turned by the turning angle; the rest of the figure's work is
 * inherited.
 */
#include "figures/geometry/KZFigRegPoly.h"

#include <algorithm>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigRegPoly, KZFigRegPolyCR, 1)

KZFigRegPoly::KZFigRegPoly()
{
    SetUpKind(kTypeId);
}

std::vector<KZPoint> KZFigRegPoly::BuildVertices(const KZPoint &p0, const KZPoint &p1,
                                                 int count) const
{
    std::vector<KZPoint> vertices = {p0, p1};
    const double a = TurningAngle();
    const double c = std::cos(a);
    const double s = std::sin(a);
    KZVector v = p1 - p0;
    // With four sides, (0,0) and (10,0) are followed by (10,10) and (0,10).
    for (int k = 2; k < count; ++k) {
        v = KZVector(v.dx * c - v.dy * s, v.dx * s + v.dy * c);
        vertices.push_back(vertices.back() + v);
    }
    // Drops the starting points that a count below 2 has no room for.
    vertices.resize(size_t(std::max(count, 0)));
    return vertices;
}
