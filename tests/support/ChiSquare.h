#pragma once

#include <cmath>
#include <map>
#include <string>

// The chi-square value that a fair draw exceeds with probability 1e-6, by the Wilson-Hilferty
// approximation. A uniform draw stays below it except once in a million runs; a biased one
// lands far above.
inline double chiSquareLimitAtOneInAMillion(double degreesOfFreedom)
{
    const double z = 4.753; // upper-tail normal quantile for 1e-6
    const double k = degreesOfFreedom;
    return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}

// How far `counts` strays from an even spread over `pool`: the chi-square statistic with
// pool.size() - 1 degrees of freedom. Draws outside the pool leave the pool short and raise it.
inline double chiSquareAgainstUniform(const std::map<char, long> &counts, const std::string &pool)
{
    long total = 0;
    for (const auto &entry : counts)
        total += entry.second;
    const double expected = double(total) / double(pool.size());
    double chiSquare = 0;
    for (char c : pool) {
        const auto found = counts.find(c);
        const double diff = double(found == counts.end() ? 0 : found->second) - expected;
        chiSquare += diff * diff / expected;
    }
    return chiSquare;
}
