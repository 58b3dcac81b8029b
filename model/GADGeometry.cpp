/*
 * Solves cubics and finds which angle at a crossing of two segments holds a point. SolveCubic
 * drops to the quadratic or linear formula when leading terms are zero, and otherwise refines its
 * closed-form roots with NewtonStep. GetAngleBetweenLines sends four rays out from the crossing,
 * has ClassifyAngleRange judge each pair, and picks one answer by a fixed order of tests.
 */
#include "model/GADGeometry.h"

#include "model/GADLine.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592654;
// The full turn that the reflex angle is measured from.
constexpr double kFullTurn = 6.283185308;
// pi as the cubic's trigonometric roots take it.
constexpr double kCubicPi = 3.1415927;
// A ray direction above this is the no-direction of a zero vector.
constexpr double kRayDirectionLimit = 10.0;

double Sign(double x)
{
    return x > 0.0 ? 1.0 : -1.0;
}

double NewtonStep(const GADCubic &c, double x)
{
    const double slope = c.a1 + x * (3.0 * c.a3 * x + 2.0 * c.a2);
    // A flat spot, such as a double root, would divide by zero, so the root stays as it is.
    if (slope == 0.0)
        return x;
    return x - (c.a0 + x * (c.a1 + x * (c.a2 + x * c.a3))) / slope;
}
} // namespace

int SolveCubic(const GADCubic &cubic, std::array<double, 3> &roots)
{
    const double a0 = cubic.a0;
    const double a1 = cubic.a1;
    const double a2 = cubic.a2;
    const double a3 = cubic.a3;
    if (a3 == 0.0) {
        if (a2 != 0.0) {
            // For 6 - 5t + t^2, e is -2.5 and d is 0.25, which gives 2 and then 3. A double root
            // is returned twice.
            const double e = a1 / (2.0 * a2);
            const double d = e * e - a0 / a2;
            if (d < 0.0)
                return 0;
            roots[0] = -std::sqrt(d) - e;
            roots[1] = std::sqrt(d) - e;
            return 2;
        }
        if (a1 != 0.0) {
            roots[0] = -a0 / a1;
            return 1;
        }
        return 0;
    }
    // Shifting by c removes the square term: with t = y - c the equation becomes y^3 + 3py - 2q =
    // 0, and the sign of d tells which formula applies.
    const double c = a2 / (3.0 * a3);
    const double p = a1 / (3.0 * a3) - c * c;
    const double q = -0.5 * (2.0 * c * c * c - (a1 * c - a0) / a3);
    const double d = p * p * p + q * q;
    int count = 0;
    if (d < 0.0) {
        // p is negative here, so the square root is real. Rounding could carry the quotient just
        // past 1, where acos gives no number, hence the clamp.
        const double f = std::clamp(q / std::sqrt(-p * p * p), -1.0, 1.0);
        const double h = std::acos(f);
        const double l = std::pow(-p * p * p, 1.0 / 6.0);
        // The roots come unsorted: -6 + 11t - 6t^2 + t^3 gives about 3, 1, 2.
        for (int k = 0; k < 3; ++k)
            roots[k] = 2.0 * l * std::cos((h + k * 2.0 * kCubicPi) / 3.0) - c;
        count = 3;
    } else {
        const double g = std::sqrt(d);
        roots[0] = Sign(q + g) * std::cbrt(std::fabs(q + g)) +
                   Sign(q - g) * std::cbrt(std::fabs(q - g)) - c;
        count = 1;
    }
    // One Newton step on the original coefficients trims the error left by the rounded pi and the
    // roots.
    for (int k = 0; k < count; ++k)
        roots[k] = NewtonStep(cubic, roots[k]);
    return count;
}

int ClassifyAngleRange(double a, double b, double c, double &angle)
{
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    const double span = hi - lo;
    angle = 0.0;
    if (a > kRayDirectionLimit || b > kRayDirectionLimit || c == lo || c == hi)
        return 2;
    const bool straight = std::fabs(span - kPi) <= kPointTolerance;
    if (lo < c && c < hi) {
        angle = span;
        if (straight)
            return 3;
        return span < kPi ? 0 : 1;
    }
    // Outside lo to hi the angle runs through the zero direction: rays at 0.5 and 6.0 with c at
    // 6.2 give about 0.78, the convex side.
    angle = kFullTurn - span;
    if (straight)
        return 4;
    return span > kPi ? 0 : 1;
}

int GetAngleBetweenLines(const GADLine &line1, const GADLine &line2, const KZPoint &p,
                         double &angle)
{
    angle = 7.0;
    const KZPoint x = line1.IntersectSegments(line2);
    if (x.x == kGADFarDistance || p.x == kGADFarDistance)
        return 0;
    const double a1 = (line1.p1 - x).GetAngle();
    const double a2 = (line1.p2 - x).GetAngle();
    const double b1 = (line2.p1 - x).GetAngle();
    const double b2 = (line2.p2 - x).GetAngle();
    const double n = (p - x).GetAngle();
    double qa = 0.0, wa = 0.0, ea = 0.0, ha = 0.0;
    // For a horizontal and a vertical segment crossing in their middles, one of the four pairs is
    // convex around p, so the tests for 0 below settle it.
    const int q = ClassifyAngleRange(a1, b1, n, qa);
    const int w = ClassifyAngleRange(a1, b2, n, wa);
    const int e = ClassifyAngleRange(a2, b1, n, ea);
    const int h = ClassifyAngleRange(a2, b2, n, ha);
    const auto result = [&angle](int code, double size) {
        angle = size;
        return code;
    };

    if (q == 0)
        return result(1, qa);
    if (w == 0)
        return result(2, wa);
    if (e == 0)
        return result(4, ea);
    if (h == 0)
        return result(3, ha);

    // Where the rays leave no convex answer: the pairs of opposite and of reflex rays are
    // tried from this step on.
    int step = 3;
    // If the segments meet exactly at their first ends, A1 and B1 have no direction and q, w and e
    // are all 2. Only h can answer then, and a point on the reflex side gives -3.
    if (q == 1) {
        if (w == 2 && e == 2 && h == 2)
            return result(-1, qa);
        if (w == 2)
            step = e == 2 ? 5 : 4;
    } else if (q == 2) {
        if (w == 1) {
            if (e == 2 && h == 2)
                return result(-2, wa);
            step = e == 2 ? 5 : 4;
        } else if (w == 2) {
            if (e == 1) {
                if (h == 2)
                    return result(-4, ea);
                step = 5;
            } else if (e == 2) {
                if (h == 1)
                    return result(-3, ha);
                step = 5;
            } else {
                step = 4;
            }
        }
    } else if (q == 3) {
        return result(1, qa);
    }

    if (step <= 3 && w == 3)
        return result(-2, wa);
    if (step <= 4 && e == 3)
        return result(4, ea);
    if (h == 3)
        return result(3, ha);
    if (q == 4)
        return result(-1, qa);
    if (w == 4)
        return result(2, wa);
    if (e == 4)
        return result(-4, ea);
    if (h == 4)
        return result(-3, ha);
    return 0;
}
