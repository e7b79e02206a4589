#include "PasswordBuilder.h"

#include "platform/RandomSource.h"

#include <stdexcept>

namespace velmora {

std::string buildPassword(const CharacterSets &sets, int length, RandomSource &random)
{
    if (length < 1)
        throw std::invalid_argument("password length must be at least 1");
    const std::string pool = buildPool(sets);
    if (pool.empty())
        throw std::invalid_argument("no character set is switched on");

    random.reseed();
    std::string password;
    password.reserve(static_cast<std::size_t>(length));
    do {
        password += pool[random.drawBelow(static_cast<std::uint32_t>(pool.size()))];
    } while (password.size() < static_cast<std::size_t>(length));
    return password;
}

} // namespace velmora
