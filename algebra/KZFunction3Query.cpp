#include "algebra/KZFunction3.h"

#include "algebra/ASTokenCodes.h"
#include "algebra/KZFunctionPlane.h"

#include <cmath>

namespace {

constexpr double kNewtonRounds = 10;
constexpr double kInequalityTolerance = 0.0001;
constexpr int kIntersectionRounds = 30;
constexpr double kIntersectionTolerance = 1e-8;
constexpr double kIntersectionReach = 100.0;

bool Usable(double divisor)
{
    return divisor != 0.0 && std::isfinite(divisor);
}

} // namespace

long double KZFunction3::ValueAt(double x)
{
    if (!data.valid || bits.kind != KZFK_EXPLICIT || bits.isPolar)
        return kNoValue;
    if (!bits.isInverse) {
        const double value = ValueOf(x);
        return HasValue(value) ? value : kNoValue;
    }
    double y = 0.0;
    for (int round = 0; round < kNewtonRounds; ++round) {
        float slope = static_cast<float>(Derivative(y));
        if (slope == 0.0f)
            slope = 0.0001f;
        const double value = ValueOf(y);
        if (!Usable(slope) || !HasValue(value))
            return kNoValue;
        y += (x - value) / slope;
    }
    const double value = ValueOf(y);
    return HasValue(value) && std::fabs(x - value) < 0.1 ? y : kNoValue;
}

bool KZFunction3::SatisfiesInequality(double x, double y)
{
    if (bits.isPolar && data.plane) {
        const double factor = data.plane->GetAngleFactor();
        const double radius = std::hypot(x, y);
        const double angle = y == 0.0 ? (x >= 0.0 ? 0.0 : -M_PI * factor)
                                      : std::atan2(y, x) * factor;
        x = angle;
        y = radius;
    }
    data.SetCurrentProgram(KZFP_LEFT);
    const double left = EvaluateAt(x, y).y;
    data.SetCurrentProgram(KZFP_RIGHT);
    const double right = EvaluateAt(x, y).y;
    // Either marker, so a restricted inequality holds only inside its domain.
    if (!HasValue(left) || !HasValue(right))
        return false;
    switch (data.relation) {
    case AS_GREATER:
    case AS_GREATER_EQUAL:
        return left >= right || right - left <= kInequalityTolerance;
    case AS_LESS:
    case AS_LESS_EQUAL:
        return left <= right || std::fabs(left - right) <= kInequalityTolerance;
    default:
        return false;
    }
}

long double KZFunction3::SolveForValue(double start, double target)
{
    double slope = Derivative(start);
    if (slope == 0.0)
        slope = 0.001;
    const double value = ValueOf(start);
    if (!Usable(slope) || !HasValue(value))
        return kOutsideDomain;
    double high = start;
    double low = start + 3.0 * (target - value) / slope;
    if (ValueOf(low) > ValueOf(high))
        std::swap(low, high);
    double middle = start;
    for (int round = 0; round < kIntersectionRounds; ++round) {
        middle = (high + low) / 2.0;
        if (target < ValueOf(middle))
            high = middle;
        else
            low = middle;
    }
    const double atMiddle = ValueOf(middle);
    return HasValue(atMiddle) && std::fabs(target - atMiddle) < kIntersectionTolerance
               ? middle
               : kOutsideDomain;
}

KZPoint KZFunction3::FindIntersection(KZFunction3 &other, double x0, double y0)
{
    KZPoint result(kOutsideDomain, kOutsideDomain);
    const bool explicitBoth = bits.kind == KZFK_EXPLICIT && other.bits.kind == KZFK_EXPLICIT &&
                              !bits.isPolar && !other.bits.isPolar;
    if (!explicitBoth)
        return result;
    const auto difference = [&](double u) { return ValueOf(u) - other.ValueOf(u); };

    if (bits.isInverse == other.bits.isInverse) {
        const double t0 = bits.isInverse ? y0 : x0;
        double f1 = ValueOf(t0), f2 = other.ValueOf(t0);
        const double s1 = Derivative(t0), s2 = other.Derivative(t0);
        if (f1 == f2 && s1 == s2)
            return result;
        const double g = std::fabs(s1 - s2) / 1.1;
        const double t1 =
            g == 0.0 ? t0 : (s1 <= s2 ? t0 + (f1 - f2) / g : t0 - (f1 - f2) / g);
        double u = f1 - f2 < difference(t1) ? t1 : t0;
        for (int round = 0; round < kIntersectionRounds; ++round) {
            f1 = ValueOf(u);
            f2 = other.ValueOf(u);
            if (!HasValue(f1) || !HasValue(f2) || std::fabs(f1 - f2) < kIntersectionTolerance)
                break;
            const double m1 = Derivative(u), m2 = other.Derivative(u);
            if (!Usable(m1 - m2))
                break;
            u = ((f2 - u * m2) - (f1 - u * m1)) / (m1 - m2);
        }
        const double value = ValueOf(u);
        if (HasValue(value) && HasValue(other.ValueOf(u)) &&
            std::fabs(difference(u)) < kIntersectionTolerance)
            result = bits.isInverse ? KZPoint(value, u) : KZPoint(u, value);
    } else {
        // The function of x is f; the other's inverse is found by solving it for a value.
        KZFunction3 &f = bits.isInverse ? other : *this;
        KZFunction3 &g = bits.isInverse ? *this : other;
        const double gSlope = g.Derivative(y0);
        if (gSlope == 0.0) {
            const double x = g.ValueOf(y0);
            result = KZPoint(x, f.ValueOf(x));
        } else if (std::isfinite(gSlope)) {
            const auto h = [&](double x) {
                return f.ValueOf(x) - static_cast<double>(g.SolveForValue(f.ValueOf(x), x));
            };
            const double s1 = f.Derivative(x0), s2 = 1.0 / gSlope;
            const double f1 = f.ValueOf(x0);
            const double f2 = static_cast<double>(g.SolveForValue(f1, x0));
            const double slopeGap = std::fabs(s1 - s2) / 1.1;
            double a = x0;
            double b = slopeGap == 0.0 ? x0
                       : s1 <= s2      ? x0 + (f1 - f2) / slopeGap
                                       : x0 - (f1 - f2) / slopeGap;
            double m = a;
            const double ha = h(a);
            for (int round = 0; round < kIntersectionRounds; ++round) {
                m = (a + b) / 2.0;
                if ((h(m) >= 0.0) == (ha >= 0.0))
                    a = m;
                else
                    b = m;
            }
            if (std::fabs(h(m)) < kIntersectionTolerance)
                result = KZPoint(m, f.ValueOf(m));
        }
    }
    if (!HasValue(result.x) || !HasValue(result.y))
        return KZPoint(kOutsideDomain, kUndefinedValue);
    // Too far from where the user asked: the point stays, its y marks it as not found.
    if (std::fabs(result.x - x0) > kIntersectionReach ||
        std::fabs(result.y - y0) > kIntersectionReach)
        result.y = kUndefinedValue;
    return result;
}
