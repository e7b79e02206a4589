#pragma once

#include <cmath>

// The chi-square value that a fair draw exceeds with probability 1e-6, by the Wilson-Hilferty
// approximation. A uniform draw stays below it except once in a million runs; a biased one
// lands far above.
inline double chiSquareLimitAtOneInAMillion(double degreesOfFreedom)
{
    const double z = 4.753; // upper-tail normal quantile for 1e-6
    const double k = degreesOfFreedom;
    return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}
