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

// The chi-square statistic of `seen` (each value with the times it was drawn) against an even
// spread of `draws` over `cells` possible values, counting the values never seen as zeros.
template <typename Value>
double chiSquareAgainstEven(const std::map<Value, long> &seen, long draws, double cells)
{
    const double expected = double(draws) / cells;
    double chiSquare = (cells - double(seen.size())) * expected;
    for (const auto &entry : seen) {
        const double diff = double(entry.second) - expected;
        chiSquare += diff * diff / expected;
    }
    return chiSquare;
}

// How far `counts` strays from an even spread over `pool`: the chi-square statistic with
// pool.size() - 1 degrees of freedom. Draws outside the pool leave the pool short and raise it.
inline double chiSquareAgainstUniform(const std::map<char, long> &counts, const std::string &pool)
{
    long total = 0;
    std::map<char, long> inPool;
    for (const auto &entry : counts) {
        total += entry.second;
        if (pool.find(entry.first) != std::string::npos)
            inPool.insert(entry);
    }
    return chiSquareAgainstEven(inPool, total, double(pool.size()));
}
