#include "BigNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace velmora {

BigNumber power(std::size_t base, std::size_t exponent)
{
    // By squaring, as Boost's pow does; the analyzer loses track of the temporaries in that.
    BigNumber result = 1;
    BigNumber factor = base;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1u)
            result *= factor;
        if (exponent > 1)
            factor *= factor;
    }
    return result;
}

double log2Of(const BigNumber &value)
{
    if (value <= 0)
        return -std::numeric_limits<double>::infinity();
    const unsigned top = boost::multiprecision::msb(value);
    if (top < 62)
        return std::log2(value.convert_to<double>());
    // The leading 63 bits carry all the precision a double can hold.
    const unsigned shift = top - 62;
    return std::log2((value >> shift).convert_to<double>()) + shift;
}

std::string shortDecimal(const BigNumber &value)
{
    // Not value.str(), which reads the digits through the C++ locale: velmora-cli would then link
    // the whole of libstdc++'s locale and relocate its tables at every start.
    if (value < BigNumber(1'000'000'000'000))
        return std::to_string(value.convert_to<std::int64_t>());
    // Beyond a double's range the exponent comes from log10; one decimal is well within the
    // precision left.
    const double digits = log2Of(value) * std::log10(2.0);
    int exponent = static_cast<int>(std::floor(digits));
    double mantissa = std::pow(10.0, digits - exponent);
    if (mantissa >= 9.95) {
        mantissa /= 10;
        ++exponent;
    }
    char text[32];
    (void)std::snprintf(text, sizeof text, "%.1fe+%02d", mantissa, exponent);
    return text;
}

} // namespace velmora

namespace velmora {

std::string bitsText(double bits)
{
    char text[32];
    (void)std::snprintf(text, sizeof text, "%.1f", std::max(0.0, bits));
    return text;
}

} // namespace velmora
