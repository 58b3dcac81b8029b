/*
 * Computes both tails and the density of the standard normal distribution in one pass; the two
 * single-tail functions just pick a field. The tail beyond |x| comes from one of two rational
 * approximations, split at 1.28, and the sign of x decides which side it belongs to: -1.96 gives
 * about 0.025 below and 0.975 above.
 */
#include "core/KZNormalDistribution.h"

#include <cmath>

KZNormalIntegralResult NormalIntegral(double x)
{
    const double z = std::fabs(x);
    double q = 0.0;
    double density = 0.0;
    // Negated so that NaN enters the branch and comes out as NaN in all three fields, rather than
    // as a zero tail.
    if (!(z > 12.7)) {
        const double y = z * z / 2.0;
        density = 0.398942280385 * std::exp(-y);
        if (z > 1.28) {
            q = density
                / (z - 3.8052e-8
                   + 1.00000615302
                         / (z + 3.98064794e-4
                            + 1.98615381364
                                  / (z - 0.151679116635
                                     + 5.29330324926
                                           / (z + 4.8385912808
                                              - 15.1508972451
                                                    / (z + 0.742380924027
                                                       + 30.789933034 / (z + 3.99019417011))))));
        } else {
            q = 0.5
                - z
                      * (0.398942280444
                         - 0.399903438504 * y
                               / (y + 5.75885480458
                                  - 29.8213557808
                                        / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
        }
    }
    // The small tail is kept as computed on both sides: 1 - (1 - q) would lose it.
    if (x < 0.0)
        return {q, 1.0 - q, density};
    return {1.0 - q, q, density};
}

double NormalLowerTail(double x)
{
    return NormalIntegral(x).lower;
}

double NormalUpperTail(double x)
{
    return NormalIntegral(x).upper;
}
