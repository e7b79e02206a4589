/*
 * Tries the lengths upwards from the lowest, so the first whose exact count reaches 2^bits is the
 * shortest within the range.
 */
#include "ShortestWithBits.h"

#include "PolicyError.h"

namespace velmora {

int shortestWithBits(PasswordSpace &space, int low, int high, int bits)
{
    BigNumber target = 1;
    target <<= bits;
    for (int length = low; length <= high; ++length)
        if (space.count(length) >= target)
            return length;
    refuse(PolicyFault::BitsBeyondLength,
           {.value = bits, .limit = high, .bits = log2Of(space.count(high))});
}

} // namespace velmora
