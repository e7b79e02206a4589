#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <string>

namespace velmora {

// Counts of passwords outgrow every machine integer: 1,024 characters from 94 have ~6,700 bits.
using BigNumber = boost::multiprecision::cpp_int;

// log2 of a positive number, to double precision; minus infinity for zero.
double log2Of(const BigNumber &value);

// The number as a person reads it: every digit up to twelve of them, otherwise one decimal in
// scientific form ("2.2e+19").
std::string shortDecimal(const BigNumber &value);

// A number of bits as every message shows it, to one decimal ("64.3"); nothing below 0.0.
std::string bitsText(double bits);

} // namespace velmora
