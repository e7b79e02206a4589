/*
 * Builds the plan for character passwords from the user's options. Given characters are validated
 * and split into kinds, removed characters are taken out, and what is left becomes an alphabet
 * plus a minimum for each kind that needs one. That policy turns into a PasswordSpace, at the
 * requested length or at the shortest one that reaches the bits asked for. Options that cannot
 * work end in a refusal that names the input or cause, so a returned plan has at least one
 * password.
 */
#include "CharacterPlan.h"

#include "RemovedCharacters.h"
#include "ShortestWithBits.h"
#include "TextCheck.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// Printable ASCII without the space (a password ends up in a line of text, where a leading or
// trailing space is lost), each character once.
std::string validCharacters(const std::string &characters, PolicyInput input, bool symbolsOnly)
{
    if (characters.empty())
        refuse(PolicyFault::NoCharacters, {.inputs = {input}});
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const auto c = static_cast<unsigned char>(characters[i]);
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (c <= ' ' || c > '~' || (symbolsOnly && alphanumeric))
            refuse(symbolsOnly ? PolicyFault::NotSymbol : PolicyFault::NotPrintable,
                   {.inputs = {input}, .detail = characterAt(characters, i)});
        // find() gives the first position, so a later copy shows up as a mismatch: in "aba" the
        // second "a" is at 2 but found at 0.
        if (characters.find(characters[i]) != i)
            refuse(PolicyFault::RepeatedCharacter,
                   {.inputs = {input}, .detail = characters.substr(i, 1)});
    }
    return characters;
}

// The returned view points into `buffer`, which must outlive it and stay unchanged meanwhile; that
// is why each kind gets its own buffer below.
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
            refuse(PolicyFault::NotWithCharset,
                   {.inputs = {policy.setsNamed ? PolicyInput::Sets : PolicyInput::SymbolsFrom}});
        given = validCharacters(*policy.charset, PolicyInput::Charset, false);
    }

    // A minimum above 0 switches its kind on even when the set was not chosen, and so do
    // replacement symbols for the symbols.
    CharacterSets on = sets;
    on.lowercase = on.lowercase || policy.minLower > 0;
    on.uppercase = on.uppercase || policy.minUpper > 0;
    on.digits = on.digits || policy.minDigits > 0;
    on.symbols = on.symbols || policy.minSymbols > 0 || policy.symbolsFrom;
    const std::string symbols =
        policy.symbolsFrom ? validCharacters(*policy.symbolsFrom, PolicyInput::SymbolsFrom, true)
                           : std::string(kSymbols);
    std::string buffers[4];
    // With given characters, each kind is those of that kind, and in use if there are any.
    const auto kindOf = [&](std::string_view all, std::string &buffer) {
        return policy.charset ? within(given, all, buffer) : all;
    };
    const struct
    {
        bool on;
        std::string_view characters;
        int minimum;
        CharacterKind kind;
        PolicyInput minimumInput;
    } kinds[] = {
        {on.lowercase, kindOf(kLowercase, buffers[0]), policy.minLower, CharacterKind::Lowercase,
         PolicyInput::MinLower},
        {on.uppercase, kindOf(kUppercase, buffers[1]), policy.minUpper, CharacterKind::Uppercase,
         PolicyInput::MinUpper},
        {on.digits, kindOf(kDigits, buffers[2]), policy.minDigits, CharacterKind::Digits,
         PolicyInput::MinDigits},
        {on.symbols, kindOf(symbols, buffers[3]), policy.minSymbols, CharacterKind::Symbols,
         PolicyInput::MinSymbols},
    };

    CharacterPolicy characters;
    int minimums = 0;
    for (const auto &kind : kinds) {
        if (!kind.on && !policy.charset)
            continue;
        // `each` raises a minimum of 0 to 1 but leaves a 3 at 3. A kind with no characters to
        // begin with is not demanded: given "abc", `each` asks for no digit.
        const int need = std::max(kind.minimum, policy.each && !kind.characters.empty() ? 1 : 0);
        const std::string kept = keptOf(kind.characters, removed);
        // A kind that nobody needs may vanish without a refusal. A needed one is told apart by
        // cause: the given characters never had it, or the removals took the last of it.
        if (kept.empty()) {
            if (need > 0) {
                PolicyFacts facts{
                    .need = kind.minimum > 0 ? kind.minimumInput : PolicyInput::Each,
                    .kind = kind.kind,
                    .value = kind.minimum,
                };
                if (kind.characters.empty())
                    refuse(PolicyFault::KindMissing, std::move(facts));
                facts.inputs = removers(policy);
                refuse(PolicyFault::KindRemoved, std::move(facts));
            }
            continue;
        }
        if (!policy.charset)
            characters.alphabet += kept;
        if (need > 0)
            characters.requirements.push_back({kept, need});
        // With all four kinds in use, `each` set and a digit minimum of 2, the sum is 1 + 1 + 2 +
        // 1 = 5.
        minimums += need;
    }
    // Given characters form the alphabet as a whole; for them the loop above adds requirements
    // only.
    if (policy.charset)
        characters.alphabet = keptOf(given, removed);
    if (characters.alphabet.empty())
        refuse(PolicyFault::NothingLeft, {.inputs = removers(policy)});
    characters.maxRepeat = policy.maxRepeat;

    std::optional<PolicyPlan> plan;
    if (policy.bits) {
        PasswordSpace space(characters);
        // The search starts at the sum of the minimums, since anything shorter cannot meet them,
        // but no lower than 1. The repeat limit stays in the space because the length is not known
        // yet.
        const int shortest = shortestWithBits(space, std::max(1, std::min(minimums, kMaxLength)),
                                              kMaxLength, *policy.bits);
        plan.emplace(std::move(space), shortest);
    } else {
        if (minimums > length)
            refuseEmpty(characters, length, minimums, PolicyFault::NoPasswordForOptions);
        plan.emplace(PasswordSpace(withoutIdleRepeatLimit(characters, length)), length);
    }
    // Minimums that fit the length can still leave nothing when the repeat limit rules out every
    // string.
    if (plan->count().is_zero())
        refuseEmpty(characters, static_cast<int>(plan->longest()), minimums,
                    PolicyFault::NoPasswordForOptions);
    return std::move(*plan);
}

} // namespace velmora
