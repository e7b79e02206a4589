#pragma once

#include "CharacterMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The map of the last alphabet asked for, made again only when the alphabet changes: the
// window and velmora-cli draw every password of a run from one alphabet.
class CharacterMapCache
{
public:
    // `alphabet` holds 1 to 256 characters.
    const CharacterMap &mapFor(std::string_view alphabet);

private:
    std::optional<CharacterMap> m_map;
    std::string m_alphabet;
};

} // namespace velmora
