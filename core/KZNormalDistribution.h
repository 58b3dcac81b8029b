#pragma once

// The standard normal distribution after Hill's normal integral (AS 66), with one cut-off:
// beyond |x| = 12.7 the far tail and the density are exactly 0.
struct KZNormalIntegralResult
{
    double lower;   // P(Z <= x)
    double upper;   // P(Z > x)
    double density; // phi(x)
};

KZNormalIntegralResult NormalIntegral(double x);
double NormalLowerTail(double x);
double NormalUpperTail(double x);
