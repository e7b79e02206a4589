#pragma once

#include "PolicyError.h"
#include "PolicyOptions.h"

#include <string>
#include <string_view>
#include <vector>

// What --exclude and --no-lookalikes take away from the characters a password may use.
namespace velmora {

// The characters that the excluded ones and the lookalikes take away.
std::string removedCharacters(const PolicyOptions &policy);
// What takes characters away: Exclude, NoLookalikes or both.
std::vector<PolicyInput> removers(const PolicyOptions &policy);
// `characters` without any of `removed`, in their order.
std::string keptOf(std::string_view characters, std::string_view removed);

} // namespace velmora
