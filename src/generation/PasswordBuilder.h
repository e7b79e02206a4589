#pragma once

#include "CharacterPool.h"

#include <string>

namespace velmora {

class RandomSource;

// Builds one password of `length` characters, each drawn independently and uniformly from the
// pool of `sets`. The source is reseeded first, so no two passwords share one stream.
// Throws RandomSourceError when no sound randomness can be had; never returns a short password.
std::string buildPassword(const CharacterSets &sets, int length, RandomSource &random);

} // namespace velmora
