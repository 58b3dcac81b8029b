#pragma once

#include <cstdint>

// Regression kinds; stored in preferences and files: never renumber.
enum KZRegressionKind : int32_t {
    kzRegressionLinear = 1,      // y = a + b x
    kzRegressionQuadratic = 2,   // y = a + b x + c x^2
    kzRegressionPower = 3,       // y = a x^b
    kzRegressionExponential = 4, // y = a e^(b x)
    kzRegressionLogarithmic = 5, // y = a + b ln x
    kzRegressionMedianLine = 6,  // median-median line y = a + b x
    kzRegressionReciprocal = 7,  // y = a + b / x
};

// What a fit reports besides its kind when it ran.
enum KZRegressionStatus : int32_t {
    kzRegressionImpossible = 0, // the model cannot fit these pairs (see each fit)
    kzRegressionNoPairs = 8,
    kzRegressionUnequalTotals = 9,
    kzRegressionUnpairedRow = 10, // a row counted in one column only; the fit still ran
    kzRegressionOnePair = 11,
    kzRegressionTooFewPairs = 12, // quadratic and median line: fewer than three
};

// The result of one fit. A fit that does not run leaves the coefficients as they were.
struct KZRegressionResult
{
    int32_t Status = 0;
    double A = 0;
    double B = 0;
    double Third = 0;         // r of the fitted pairs; the quadratic's c
    double Covariance = 0;    // population covariance of the fitted pairs (linear family)
    double SumOfProducts = 0; // sum of f x y of the fitted pairs (linear family)
    int64_t PairCount = 0;    // the sum of the paired frequencies
    bool Unmatched = false;   // a row that is no pair counted in either column
};
