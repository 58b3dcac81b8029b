#pragma once

#include <array>
#include <vector>

// One sampled point of a function. Before the samples are transformed, x is the variable
// (y of an inverse function, the angle or radius of a polar one) and y the value.
struct KZFunctionSample
{
    double x = 0.0;
    double y = 0.0;
    double firstDerivative = 0.0;
    double secondDerivative = 0.0;
    bool visible = false;
    // Outside the window or the domain, so the drawn line ends here; for a traced relation,
    // the start or end of one piece.
    bool broken = false;
};

// Room of each sample array: sampling writes up to four records beyond the counted 1600.
inline constexpr int kMaxFunctionSamples = 1604;
inline constexpr int kCountedFunctionSamples = 1600;
