#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

// Boost's cpp_int.hpp includes <iostream>, which (up to GCC 12's libstdc++) gives every source
// file that includes it a static std::ios_base::Init: the C++ streams and their locale built as
// the program starts, a third of the instructions of a one-password run of velmora-cli
// (benchmarks/run.sh, section one), though nothing of ours writes through a stream. The header
// needs only the stream classes, included above.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): libstdc++'s own guard
#define _GLIBCXX_IOSTREAM 1
#define VELMORA_IOSTREAM_HELD_BACK 1
#endif
#include <boost/multiprecision/cpp_int.hpp>
#if defined(VELMORA_IOSTREAM_HELD_BACK)
// A later #include <iostream> works as usual.
#undef _GLIBCXX_IOSTREAM
#undef VELMORA_IOSTREAM_HELD_BACK
#endif

namespace velmora {

// Counts of passwords outgrow every machine integer: 1,024 characters from 94 have ~6,700 bits.
using BigNumber = boost::multiprecision::cpp_int;

// base^exponent.
BigNumber power(std::size_t base, std::size_t exponent);

// log2 of a positive number, to double precision; minus infinity for zero.
double log2Of(const BigNumber &value);

// The number as a person reads it: every digit up to twelve of them, otherwise one decimal in
// scientific form ("2.2e+19").
std::string shortDecimal(const BigNumber &value);

// A number of bits as every message shows it, to one decimal ("64.3"); nothing below 0.0.
std::string bitsText(double bits);

} // namespace velmora
