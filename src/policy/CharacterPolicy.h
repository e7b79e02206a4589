#pragma once

#include "PolicyError.h"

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

// `policy` without a repeat limit of `length` or more: such a limit allows every password of
// that length, and tracking runs that long would only cost states.
CharacterPolicy withoutIdleRepeatLimit(CharacterPolicy policy, int length);

// Refuses a policy that allows no password of `length`, saying why as well as it can.
[[noreturn]] void refuseEmpty(const CharacterPolicy &policy, int length, int minimums,
                              PolicyFault fault);

} // namespace velmora
