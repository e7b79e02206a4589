/*
 * Joins the character sets that are switched on into one string, which is empty when all four are
 * off.
 */
#include "CharacterSets.h"

namespace velmora {

std::string buildPool(const CharacterSets &sets)
{
    std::string pool;
    // Room for all 94 characters (26 + 26 + 10 + 32), so no append has to reallocate.
    pool.reserve(kLowercase.size() + kUppercase.size() + kDigits.size() + kSymbols.size());
    if (sets.lowercase)
        pool += kLowercase;
    if (sets.uppercase)
        pool += kUppercase;
    if (sets.digits)
        pool += kDigits;
    if (sets.symbols)
        pool += kSymbols;
    return pool;
}

} // namespace velmora
