#pragma once

#include <string>
#include <vector>

namespace velmora {

// Which character strings count as valid passwords: every character from `alphabet`, at least
// `minimum` characters from each requirement's set, and no character more than `maxRepeat`
// times in a row (0: no limit). Requirement sets are subsets of the alphabet and may overlap.
struct CharacterPolicy
{
    struct Requirement
    {
        std::string characters;
        int minimum = 1;
    };

    std::string alphabet;
    std::vector<Requirement> requirements;
    int maxRepeat = 0;
};

} // namespace velmora
