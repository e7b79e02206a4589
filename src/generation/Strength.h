#pragma once

#include "CharacterSets.h"

namespace velmora {

// The entropy of one password in bits: length × log2(pool size). Exact, not an estimate,
// because every character is drawn independently and uniformly from the whole pool.
// Zero when there is no pool to draw from or no character to draw.
double strengthBits(const CharacterSets &sets, int length);

} // namespace velmora
