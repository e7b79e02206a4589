#pragma once

#include "CharacterPool.h"

#include <span>
#include <string>
#include <string_view>

namespace velmora {

class RandomSource;

// Builds one password of `length` characters, each drawn independently and uniformly from the
// pool of `sets`. The source is reseeded first, so no two passwords share one stream.
// Throws RandomSourceError when no sound randomness can be had; never returns a short password.
std::string buildPassword(const CharacterSets &sets, int length, RandomSource &random);

// The same for callers that make many passwords from one pool: fills all of `out`, reseeding
// first, without allocating. `pool` must not be empty.
void buildPassword(std::string_view pool, std::span<char> out, RandomSource &random);

} // namespace velmora
