#include "PasswordBuilder.h"

#include "random/RandomSource.h"

#include <stdexcept>

namespace velmora {

std::string buildPassword(const CharacterSets &sets, int length, RandomSource &random)
{
    if (length < 1)
        throw std::invalid_argument("password length must be at least 1");
    const std::string pool = buildPool(sets);
    if (pool.empty())
        throw std::invalid_argument("no character set is switched on");

    std::string password(static_cast<std::size_t>(length), '\0');
    buildPassword(pool, password, random);
    return password;
}

void buildPassword(std::string_view pool, std::span<char> out, RandomSource &random)
{
    if (pool.empty())
        throw std::invalid_argument("no character set is switched on");
    random.reseed();
    random.fillFrom(pool, out);
}

} // namespace velmora
