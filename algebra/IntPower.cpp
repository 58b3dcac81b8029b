#include "algebra/IntPower.h"

double IntPower(double x, int n)
{
    // The magnitude of the smallest int does not fit an int.
    const long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
    unsigned long long bits = static_cast<unsigned long long>(magnitude);
    long double result = 1.0L;
    long double square = x;
    while (bits) {
        if (bits & 1ULL)
            result *= square;
        bits >>= 1;
        if (bits)
            square *= square;
    }
    return static_cast<double>(n < 0 ? 1.0L / result : result);
}
