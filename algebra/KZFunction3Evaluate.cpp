// The numerical derivatives.

#include "algebra/KZFunction3.h"

#include <algorithm>
#include <cmath>

namespace {

// The numerical derivative's step relative to the size of x: about the square root of the
// double precision, so that round-off and truncation stay balanced at any scale.
constexpr double kDerivativeStep = 1.5e-8;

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
