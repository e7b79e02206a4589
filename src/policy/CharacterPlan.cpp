#include "CharacterPlan.h"

#include "PlanSteps.h"
#include "Quoted.h"
#include "TextCheck.h"

#include <algorithm>

namespace velmora {

namespace {

// Printable ASCII without the space (a password ends up in a line of text, where a leading or
// trailing space is lost), each character once.
std::string validCharacters(const std::string &characters, const std::string &option,
                            bool symbolsOnly)
{
    if (characters.empty())
        refuse(option + " needs at least one character");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const auto c = static_cast<unsigned char>(characters[i]);
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (c <= ' ' || c > '~' || (symbolsOnly && alphanumeric))
            refuse(option + " takes printable ASCII " +
                   (symbolsOnly ? "symbols" : "characters other than the space") + " only, not " +
                   inQuotes(characterAt(characters, i)));
        if (characters.find(characters[i]) != i)
            refuse(option + " names " + inQuotes(characters.substr(i, 1)) + " twice");
    }
    return characters;
}

std::string_view within(std::string_view characters, std::string_view kind, std::string &buffer)
{
    buffer.clear();
    for (char c : characters)
        if (kind.find(c) != std::string_view::npos)
            buffer += c;
    return buffer;
}

} // namespace

PolicyPlan planCharacters(const PolicyOptions &policy, const CharacterSets &sets, int length)
{
    const std::string removed = removedCharacters(policy);
    std::string given;
    if (policy.charset) {
        if (policy.setsNamed || policy.symbolsFrom)
            refuse(std::string(policy.setsNamed ? "-l, -u, -d and -s" : "--symbols-from") +
                   " cannot be combined with " + policy.charsetOption +
                   ": it names the characters");
        given = validCharacters(*policy.charset, policy.charsetOption, false);
    }

    CharacterSets on = sets;
    on.lowercase = on.lowercase || policy.minLower > 0;
    on.uppercase = on.uppercase || policy.minUpper > 0;
    on.digits = on.digits || policy.minDigits > 0;
    on.symbols = on.symbols || policy.minSymbols > 0 || policy.symbolsFrom;
    const std::string symbols = policy.symbolsFrom
                                    ? validCharacters(*policy.symbolsFrom, "--symbols-from", true)
                                    : std::string(kSymbols);
    std::string buffers[4];
    // With --charset, each kind is the given characters of that kind, and in use if any are.
    const auto kindOf = [&](std::string_view all, std::string &buffer) {
        return policy.charset ? within(given, all, buffer) : all;
    };
    const struct
    {
        bool on;
        std::string_view characters;
        int minimum;
        const char *name;
        const char *minimumOption;
    } kinds[] = {
        {on.lowercase, kindOf(kLowercase, buffers[0]), policy.minLower, "lowercase letters",
         "--min-lower"},
        {on.uppercase, kindOf(kUppercase, buffers[1]), policy.minUpper, "uppercase letters",
         "--min-upper"},
        {on.digits, kindOf(kDigits, buffers[2]), policy.minDigits, "digits", "--min-digits"},
        {on.symbols, kindOf(symbols, buffers[3]), policy.minSymbols, "symbols", "--min-symbols"},
    };

    CharacterPolicy characters;
    int minimums = 0;
    for (const auto &kind : kinds) {
        if (!kind.on && !policy.charset)
            continue;
        const int need = std::max(kind.minimum, policy.each && !kind.characters.empty() ? 1 : 0);
        const std::string kept = keptOf(kind.characters, removed);
        if (kept.empty()) {
            if (need > 0) {
                const std::string needs = kind.minimum > 0 ? std::string(kind.minimumOption) + " " +
                                                                 std::to_string(kind.minimum)
                                                           : std::string("--each");
                if (kind.characters.empty())
                    refuse(policy.charsetOption + " holds no " + kind.name + ", but " + needs +
                           " needs them");
                refuse(whatRemoves(policy) + " no " + kind.name + ", but " + needs + " needs them");
            }
            continue;
        }
        if (!policy.charset)
            characters.alphabet += kept;
        if (need > 0)
            characters.requirements.push_back({kept, need});
        minimums += need;
    }
    if (policy.charset)
        characters.alphabet = keptOf(given, removed);
    if (characters.alphabet.empty())
        refuse(whatRemoves(policy) + " no character to draw from");
    characters.maxRepeat = policy.maxRepeat;

    std::optional<PolicyPlan> plan;
    if (policy.bits) {
        PasswordSpace space(characters);
        const int shortest = shortestWithBits(space, std::max(1, std::min(minimums, kMaxLength)),
                                              kMaxLength, *policy.bits);
        plan.emplace(std::move(space), shortest);
    } else {
        if (minimums > length)
            refuseEmpty(characters, length, minimums, "options");
        plan.emplace(PasswordSpace(withinLength(characters, length)), length);
    }
    if (plan->count().is_zero())
        refuseEmpty(characters, static_cast<int>(plan->longest()), minimums, "options");
    return std::move(*plan);
}

} // namespace velmora
