/*
 * Computes password entropy from the size of the pool alone: digits only at length 8 gives 8 ×
 * log2(10), about 26.6 bits.
 */
#include "Strength.h"

#include <cmath>

namespace velmora {

double strengthBits(const CharacterSets &sets, int length)
{
    const std::size_t poolSize = buildPool(sets).size();
    if (poolSize == 0 || length < 1)
        return 0.0;
    return length * std::log2(static_cast<double>(poolSize));
}

} // namespace velmora
