#pragma once

#include "CharacterSets.h"

#include <span>
#include <string>
#include <string_view>

namespace velmora {

class CharacterMap;
class RandomSource;

// Builds one password of `length` characters, each drawn independently and uniformly from the
// pool of `sets`. The password has a key of its own, wiped as soon as the password is made.
// Throws RandomSourceError when no sound randomness can be had; never returns a short password.
std::string buildPassword(const CharacterSets &sets, int length, RandomSource &random);

// The same for callers that make many passwords from one pool: fills all of `out`, reseeding
// first, without allocating. `pool` must not be empty.
void buildPassword(std::string_view pool, std::span<char> out, RandomSource &random);
// And with the pool's map made once for all of them.
void buildPassword(const CharacterMap &pool, std::span<char> out, RandomSource &random);

} // namespace velmora
