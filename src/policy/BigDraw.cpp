#include "BigDraw.h"

#include "random/RandomSource.h"

#include <cstdint>
#include <stdexcept>

namespace velmora {

BigNumber drawBigBelow(RandomSource &random, const BigNumber &bound)
{
    if (bound < 1)
        throw std::invalid_argument("drawBigBelow needs a bound of at least 1");
    const unsigned bits = boost::multiprecision::msb(bound) + 1;
    if (bits <= 31)
        return random.drawBelow(bound.convert_to<std::uint32_t>());

    // The top 31 bits of the bound, plus one, bound an exact draw for the leading part; the
    // rest is whole random bytes. The result is uniform over [0, top * 2^shift), which covers
    // the bound, and is rejected when it reaches the bound. Since top > 2^30, a round is
    // rejected with probability below 1/top < 2^-30: in practice it never retries.
    const unsigned shift = bits - 31;
    const auto top = (bound >> shift).convert_to<std::uint32_t>() + 1;
    for (;;) {
        BigNumber value = random.drawBelow(top);
        unsigned left = shift;
        for (; left >= 8; left -= 8)
            value = (value << 8) | random.drawBelow(256);
        if (left > 0)
            value = (value << left) | random.drawBelow(1u << left);
        if (value < bound)
            return value;
    }
}

} // namespace velmora
