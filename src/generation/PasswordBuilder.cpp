/*
 * Turns a pool of characters into a password by filling a caller's buffer from the random source.
 * The overload that takes sets checks its input, builds the pool and passes on to the pool
 * overload, and both pool forms end in one shared template.
 */
#include "PasswordBuilder.h"

#include "random/PasswordKey.h"

#include <stdexcept>

namespace velmora {

std::string buildPassword(const CharacterSets &sets, int length, RandomSource &random)
{
    if (length < 1)
        throw std::invalid_argument("password length must be at least 1");
    const std::string pool = buildPool(sets);
    if (pool.empty())
        throw std::invalid_argument("no character set is switched on");

    // The zero characters only give the string its final size; the fill below overwrites them in
    // place.
    std::string password(static_cast<std::size_t>(length), '\0');
    buildPassword(pool, password, random);
    return password;
}

namespace {

template <typename Pool>
void fillWithKeyOfItsOwn(const Pool &pool, std::span<char> out, RandomSource &random)
{
    // The key that made this password goes now, not when the next one begins.
    const PasswordKey key(random);
    // Runs while `key` is still in scope, so the key outlives the last draw.
    random.fillFrom(pool, out);
}

} // namespace

void buildPassword(std::string_view pool, std::span<char> out, RandomSource &random)
{
    if (pool.empty())
        throw std::invalid_argument("no character set is switched on");
    fillWithKeyOfItsOwn(pool, out, random);
}

void buildPassword(const CharacterMap &pool, std::span<char> out, RandomSource &random)
{
    fillWithKeyOfItsOwn(pool, out, random);
}

} // namespace velmora
