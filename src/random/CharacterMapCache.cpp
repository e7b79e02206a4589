#include "CharacterMapCache.h"

#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

// Equal contents, compared eight bytes at a time inline: called for every password, a call to
// memcmp cost a twentieth of velmora-cli's time.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

const CharacterMap &CharacterMapCache::mapFor(std::string_view alphabet)
{
    if (!m_map || !sameText(alphabet, m_alphabet)) {
        m_map.emplace(alphabet);
        m_alphabet.assign(alphabet);
    }
    return *m_map;
}

} // namespace velmora
