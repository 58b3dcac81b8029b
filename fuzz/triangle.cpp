// Feeds arbitrary givens to the triangle solver. No crash, and a record it calls solved has
// finite positive sides that form a triangle and positive angles that add up to 180.
#include "figures/geometry/KZGRTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t kGivens = 11;
    double values[kGivens] = {};
    std::memcpy(values, data, std::min(size, sizeof values));
    KZGRTriangle t;
    KZTriangleMeasures &g = t.given;
    double *fields[kGivens] = {&g.A, &g.B, &g.C, &g.a, &g.b, &g.c,
                               &g.ha, &g.hb, &g.hc, &g.area, &g.perimeter};
    for (size_t i = 0; i < kGivens; ++i)
        *fields[i] = values[i];
    t.SolveTriangle();
    if (!t.solved)
        return 0;
    const KZTriangleMeasures &m = t.computed;
    for (const double value : {m.a, m.b, m.c, m.A, m.B, m.C}) {
        if (!std::isfinite(value) || !(value > 0.0))
            std::abort();
    }
    if (!KZGRTriangle::SidesFormTriangle(m.a, m.b, m.c) ||
        std::fabs(m.A + m.B + m.C - 180.0) > 0.001)
        std::abort();
    return 0;
}
