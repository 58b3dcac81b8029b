#pragma once

#include <cmath>
#include <limits>

// The one place where a double becomes an int: values past the int range saturate and NaN
// gives 0, so no conversion in the program is undefined.
constexpr int SaturateToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// floor(x + 0.5), saturated.
inline int RoundToInt(double x)
{
    return SaturateToInt(std::floor(x + 0.5));
}

// True when |a - b| is at most the tolerance.
inline bool IsNearlyEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// Toward zero, but a value within a relative 1e-9 below the next whole number away from zero
// counts as that number, so that 0.58 x 50 gives 29 and 2.01 cm gives 2010.
inline int TruncateWithTolerance(double x)
{
    const double whole = std::trunc(x);
    const double next = whole + (x < 0 ? -1.0 : 1.0);
    if (std::fabs(next - x) <= std::fabs(x) * 1e-9)
        return SaturateToInt(next);
    return SaturateToInt(whole);
}
