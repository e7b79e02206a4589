#pragma once

#include "PasswordSpace.h"

namespace velmora {

// The shortest length from `low` to `high` with at least 2^bits passwords in `space`; refuses
// (BitsBeyondLength) when even `high` has fewer.
int shortestWithBits(PasswordSpace &space, int low, int high, int bits);

} // namespace velmora
