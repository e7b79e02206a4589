/*
 * Turns the policy's exclusions into one string of characters to remove, lists the options behind
 * it, and filters text against such a string.
 */
#include "RemovedCharacters.h"

namespace velmora {

std::string removedCharacters(const PolicyOptions &policy)
{
    std::string removed = policy.exclude.value_or("");
    if (policy.noLookalikes)
        removed += kLookalikes;
    return removed;
}

std::vector<PolicyInput> removers(const PolicyOptions &policy)
{
    std::vector<PolicyInput> inputs;
    // An exclude option that is present but empty is still listed, though it removes nothing.
    if (policy.exclude)
        inputs.push_back(PolicyInput::Exclude);
    if (policy.noLookalikes)
        inputs.push_back(PolicyInput::NoLookalikes);
    return inputs;
}

std::string keptOf(std::string_view characters, std::string_view removed)
{
    std::string kept;
    for (char c : characters)
        if (removed.find(c) == std::string_view::npos)
            kept += c;
    return kept;
}

} // namespace velmora
