#pragma once

#include "RandomSource.h"

namespace velmora {

// The key of one password, held for as long as the guard lives: made on construction, and
// wiped with what is left of its stream when the guard goes, however the draw ends. Every draw
// of a password takes one, so no path can leave a key alive after its password is made.
class PasswordKey
{
public:
    // Throws RandomSourceError, with no key left behind, when fresh bytes cannot be had.
    explicit PasswordKey(RandomSource &random) : m_random(random) { m_random.reseed(); }
    ~PasswordKey() { m_random.endPassword(); }
    PasswordKey(const PasswordKey &) = delete;
    PasswordKey &operator=(const PasswordKey &) = delete;

private:
    RandomSource &m_random;
};

} // namespace velmora
