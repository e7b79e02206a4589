/*
 * Helpers that turn policy options into character lists, find a length for a bit target and report
 * failures. Failures leave through refuse(), which throws, so callers get either a usable result
 * or a PolicyError. The only state touched is the PasswordSpace passed in, which remembers its
 * counts.
 */
#include "PlanSteps.h"

#include <utility>

namespace velmora {

void refuse(PolicyFault fault, PolicyFacts facts)
{
    throw PolicyError(fault, std::move(facts));
}

std::string removedCharacters(const PolicyOptions &policy)
{
    // Duplicates may remain: excluding "0a" with lookalikes gives "0aIl1|O0", which is harmless
    // because keptOf() only searches the list.
    std::string removed = policy.exclude.value_or("");
    if (policy.noLookalikes)
        removed += kLookalikes;
    return removed;
}

std::vector<PolicyInput> removers(const PolicyOptions &policy)
{
    std::vector<PolicyInput> inputs;
    // Tests presence, not content, so an empty exclude is still listed.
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

std::vector<PolicyInput> characterInputs(const PolicyOptions &policy, bool narrowingToo)
{
    using enum PolicyInput;
    const bool minimums =
        policy.minLower || policy.minUpper || policy.minDigits || policy.minSymbols;
    const struct
    {
        bool given;
        bool narrowing;
        std::vector<PolicyInput> inputs;
    } shaping[] = {
        {policy.setsNamed, false, {Sets}},
        {policy.charset.has_value(), false, {Charset}},
        {policy.each, false, {Each}},
        {minimums, false, {MinLower, MinUpper, MinDigits, MinSymbols}},
        {policy.symbolsFrom.has_value(), false, {SymbolsFrom}},
        {policy.exclude.has_value(), true, {Exclude}},
        {policy.noLookalikes, true, {NoLookalikes}},
        {policy.maxRepeat > 0, true, {MaxRepeat}},
        {policy.rules.has_value(), true, {Rules}},
    };
    // Table order decides which input is reported, and a minimum reports all four minimum inputs
    // even if one was set.
    for (const auto &shape : shaping)
        if (shape.given && (narrowingToo || !shape.narrowing))
            return shape.inputs;
    return {};
}

int shortestWithBits(PasswordSpace &space, int low, int high, int bits)
{
    // Compares exact integers, so no rounding of a logarithm can shift the answer: for 64 bits
    // over 26 letters, 26^13 falls short of 2^64 and 26^14 passes, giving 14.
    BigNumber target = 1;
    target <<= bits;
    for (int length = low; length <= high; ++length)
        if (space.count(length) >= target)
            return length;
    refuse(PolicyFault::BitsBeyondLength,
           {.value = bits, .limit = high, .bits = log2Of(space.count(high))});
}

CharacterPolicy withinLength(CharacterPolicy policy, int length)
{
    // Zero means no limit: at length 8 a limit of 8 becomes 0, while 7 stays.
    if (policy.maxRepeat >= length)
        policy.maxRepeat = 0;
    return policy;
}

void refuseEmpty(const CharacterPolicy &policy, int length, int minimums, PolicyFault fault)
{
    // The most specific reason goes first; `fault` is the fallback when neither test explains the
    // empty result.
    if (minimums > length)
        refuse(PolicyFault::MinimumsBeyondLength, {.value = minimums, .limit = length});
    if (policy.alphabet.size() == 1 && policy.maxRepeat > 0 && length > policy.maxRepeat)
        refuse(PolicyFault::OneCharacterRepeat, {.value = policy.maxRepeat, .limit = length});
    refuse(fault, {.value = length});
}

} // namespace velmora
