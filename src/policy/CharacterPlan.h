#pragma once

#include "PolicyPlan.h"

namespace velmora {

// Passwords from the plain sets (-l -u -d -s, --symbols-from) or from given characters
// (--charset, --set), with minimums per kind of character, removals and a repeat limit, at
// `length` or at the shortest length that --bits asks for.
PolicyPlan planCharacters(const PolicyOptions &policy, const CharacterSets &sets, int length);

} // namespace velmora
