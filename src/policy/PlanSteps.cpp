#include "PlanSteps.h"

#include "PolicyError.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

namespace {

constexpr std::string_view kLookalikes = "Il1|O0";

} // namespace

void refuse(const std::string &reason)
{
    throw PolicyError(reason);
}

std::string removedCharacters(const PolicyOptions &policy)
{
    std::string removed = policy.exclude.value_or("");
    if (policy.noLookalikes)
        removed += kLookalikes;
    return removed;
}

std::string whatRemoves(const PolicyOptions &policy)
{
    if (policy.exclude && policy.noLookalikes)
        return "--exclude and --no-lookalikes leave";
    return policy.exclude ? "--exclude leaves" : "--no-lookalikes leaves";
}

std::string keptOf(std::string_view characters, std::string_view removed)
{
    std::string kept;
    for (char c : characters)
        if (removed.find(c) == std::string_view::npos)
            kept += c;
    return kept;
}

std::string characterOption(const PolicyOptions &policy, bool narrowingToo)
{
    if (policy.setsNamed)
        return "-l, -u, -d and -s";
    if (policy.charset)
        return policy.charsetOption;
    if (policy.each)
        return "--each";
    if (policy.minLower || policy.minUpper || policy.minDigits || policy.minSymbols)
        return "--min-lower, --min-upper, --min-digits and --min-symbols";
    if (policy.symbolsFrom)
        return "--symbols-from";
    if (!narrowingToo)
        return {};
    if (policy.exclude)
        return "--exclude";
    if (policy.noLookalikes)
        return "--no-lookalikes";
    if (policy.maxRepeat)
        return "--max-repeat";
    if (policy.rules)
        return "--rules";
    return {};
}

int shortestWithBits(PasswordSpace &space, int low, int high, int bits)
{
    BigNumber target = 1;
    target <<= bits;
    for (int length = low; length <= high; ++length)
        if (space.count(length) >= target)
            return length;
    char most[32];
    (void)std::snprintf(most, sizeof most, "%.1f", std::max(0.0, log2Of(space.count(high))));
    refuse("--bits " + std::to_string(bits) + " is out of reach: " + std::to_string(high) +
           " characters give at most " + most + " bits");
}

CharacterPolicy withinLength(CharacterPolicy policy, int length)
{
    if (policy.maxRepeat >= length)
        policy.maxRepeat = 0;
    return policy;
}

void refuseEmpty(const CharacterPolicy &policy, int length, int minimums, const char *meets)
{
    if (minimums > length)
        refuse("the minimums need at least " + std::to_string(minimums) +
               " characters, more than the length " + std::to_string(length));
    if (policy.alphabet.size() == 1 && policy.maxRepeat > 0 && length > policy.maxRepeat)
        refuse("with only one character to draw from, no character more than " +
               std::to_string(policy.maxRepeat) + " times in a row allows at most " +
               std::to_string(policy.maxRepeat) + " characters, not " + std::to_string(length));
    refuse("no password of length " + std::to_string(length) + " meets these " + meets);
}

} // namespace velmora
