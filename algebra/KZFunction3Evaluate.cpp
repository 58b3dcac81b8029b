// The numerical derivatives.

#include "algebra/KZFunction3.h"

#include <algorithm>
#include <cmath>

namespace {

// The numerical derivative's step relative to the size of x: about the square root of the
// double precision, so that round-off and truncation stay balanced at any scale.
constexpr double kDerivativeStep = 1.5e-8;
// How far a one-sided quotient may move, relative to its size, when its step doubles.
constexpr double kSteadySlope = 1e-6;

} // namespace

double KZFunction3::Derivative(double x) const
{
    const double before = x - kDerivativeStep * std::max(1.0, std::fabs(x));
    // The step as the doubles hold it, so that x and x - step differ by exactly it.
    const double step = x - before;
    return (EvaluateAt(x, kOutsideDomain).y - EvaluateAt(before, kOutsideDomain).y) / step;
}

double KZFunction3::SecondDerivative(double x) const
{
    const double h = sampleStep != 0.0 ? sampleStep / 1000.0 : 1e-6;
    const double f0 = EvaluateAt(x, kOutsideDomain).y;
    const double f1 = EvaluateAt(x + h, kOutsideDomain).y;
    const double f2 = EvaluateAt(x + 2.0 * h, kOutsideDomain).y;
    return (f2 - 2.0 * f1 + f0) / (h * h);
}

double KZFunction3::TangentSlope(double x) const
{
    const double at = EvaluateAt(x, kOutsideDomain).y;
    if (!HasValue(at))
        return kNoValue;
    const double step = kDerivativeStep * std::max(1.0, std::fabs(x));
    const auto quotient = [&](double to) {
        const double value = EvaluateAt(to, kOutsideDomain).y;
        return HasValue(value) ? (value - at) / (to - x) : kNoValue;
    };
    // The same quotient as Derivative's.
    const double below = quotient(x - step);
    const double above = quotient(x + step);
    if (HasValue(below) && HasValue(above))
        return below;
    if (!HasValue(below) && !HasValue(above))
        return kNoValue;
    const double near = HasValue(below) ? below : above;
    const double far = quotient(HasValue(below) ? x - 2 * step : x + 2 * step);
    if (!HasValue(far) || std::fabs(far - near) > kSteadySlope * std::max(1.0, std::fabs(near)))
        return kNoValue;
    return near;
}
