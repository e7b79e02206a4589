#pragma once

#include "PolicyPlan.h"

namespace velmora {

// Passwords from the plain sets (their symbols possibly replaced) or from given characters,
// with minimums per kind of character, removals and a repeat limit, at `length` or at the
// shortest length that the bits asked for need.
PolicyPlan planCharacters(const PolicyOptions &policy, const CharacterSets &sets, int length);

} // namespace velmora
