#pragma once

#include "CharacterPolicy.h"
#include "PasswordSpace.h"
#include "PolicyOptions.h"

#include <string>
#include <string_view>

// Steps shared by the planning of character passwords, site rules and passphrases.
namespace velmora {

[[noreturn]] void refuse(const std::string &reason);

// The characters that --exclude and --no-lookalikes take away.
std::string removedCharacters(const PolicyOptions &policy);
// "--exclude leaves", "--no-lookalikes leaves" or both, to start a message.
std::string whatRemoves(const PolicyOptions &policy);
// `characters` without any of `removed`, in their order.
std::string keptOf(std::string_view characters, std::string_view removed);

// The first option given that shapes characters, as the user wrote it; empty if none. The
// options that only narrow characters (--exclude, --no-lookalikes, --max-repeat) count only
// when `narrowingToo`.
std::string characterOption(const PolicyOptions &policy, bool narrowingToo);

// The shortest length from `low` to `high` with at least 2^bits passwords in `space`.
int shortestWithBits(PasswordSpace &space, int low, int high, int bits);

// A repeat limit no shorter than the password limits nothing, and tracking runs that long
// would only cost states.
CharacterPolicy withinLength(CharacterPolicy policy, int length);

// Refuses a policy that allows no password of `length`, saying why as well as it can.
[[noreturn]] void refuseEmpty(const CharacterPolicy &policy, int length, int minimums,
                              const char *meets);

} // namespace velmora
