#pragma once

#include "BigNumber.h"

namespace velmora {

class RandomSource;

// A number drawn exactly uniformly from 0 .. bound-1; bound must be at least 1.
BigNumber drawBigBelow(RandomSource &random, const BigNumber &bound);

} // namespace velmora
