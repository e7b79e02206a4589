#pragma once

#include "CharacterPolicy.h"
#include "PasswordSpace.h"
#include "PolicyError.h"
#include "PolicyOptions.h"

#include <string>
#include <string_view>
#include <vector>

// Steps shared by the planning of character passwords, site rules and passphrases.
namespace velmora {

[[noreturn]] void refuse(PolicyFault fault, PolicyFacts facts = {});

// The characters that the excluded ones and the lookalikes take away.
std::string removedCharacters(const PolicyOptions &policy);
// What takes characters away: Exclude, NoLookalikes or both.
std::vector<PolicyInput> removers(const PolicyOptions &policy);
// `characters` without any of `removed`, in their order.
std::string keptOf(std::string_view characters, std::string_view removed);

// The first thing given that shapes characters; empty if none. What only narrows characters
// (Exclude, NoLookalikes, MaxRepeat, Rules) counts only when `narrowingToo`.
std::vector<PolicyInput> characterInputs(const PolicyOptions &policy, bool narrowingToo);

// The shortest length from `low` to `high` with at least 2^bits passwords in `space`.
int shortestWithBits(PasswordSpace &space, int low, int high, int bits);

// A repeat limit no shorter than the password limits nothing, and tracking runs that long
// would only cost states.
CharacterPolicy withinLength(CharacterPolicy policy, int length);

// Refuses a policy that allows no password of `length`, saying why as well as it can.
[[noreturn]] void refuseEmpty(const CharacterPolicy &policy, int length, int minimums,
                              PolicyFault fault);

} // namespace velmora
