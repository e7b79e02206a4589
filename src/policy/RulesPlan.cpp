#include "RulesPlan.h"

#include "PasswordRules.h"
#include "RemovedCharacters.h"
#include "ShortestWithBits.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// Without -L and with rules that allow longer, passwords are this long.
constexpr int kRulesDefaultLength = 20;

// The rules' lengths within what velmora-cli makes.
std::pair<int, int> rulesLengths(const PasswordRules &rules)
{
    const int low = std::max(1, rules.minLength);
    if (low > kMaxLength)
        refuse(PolicyFault::RulesTooLong, {.value = low, .limit = kMaxLength});
    return {low, std::min(rules.maxLength.value_or(kMaxLength), kMaxLength)};
}

// The length without bits asked for: the one given, within the rules' lengths, or the longest
// they allow up to 20.
int rulesLength(const PolicyOptions &policy, int length, const PasswordRules &rules)
{
    const auto [low, high] = rulesLengths(rules);
    if (!policy.lengthGiven)
        return std::max(std::min(high, kRulesDefaultLength), low);
    if (length < low || length > rules.maxLength.value_or(kMaxLength))
        refuse(PolicyFault::LengthOutsideRules, {.value = length, .low = low, .limit = high});
    return length;
}

CharacterPolicy rulesCharacters(const PolicyOptions &policy, const PasswordRules &rules)
{
    const std::string removed = removedCharacters(policy);
    CharacterPolicy characters;
    // Every printable character but the space, in the order of the plain pool: a password
    // ends up in a line of text, where a leading or trailing space is lost.
    const std::string everything = buildPool(CharacterSets{});
    for (char c : keptOf(everything, removed))
        if (rules.allowed.test(static_cast<unsigned char>(c)))
            characters.alphabet += c;
    if (characters.alphabet.empty())
        refuse(PolicyFault::RulesAllowNothing);
    for (const PasswordRules::Required &required : rules.required) {
        std::string kept;
        for (char c : characters.alphabet)
            if (required.characters.test(static_cast<unsigned char>(c)))
                kept += c;
        if (kept.empty())
            refuse(PolicyFault::RuleLeftEmpty, {.detail = required.text});
        characters.requirements.push_back({kept, 1});
    }
    characters.maxRepeat = rules.maxConsecutive.value_or(0);
    if (policy.maxRepeat)
        characters.maxRepeat = characters.maxRepeat
                                   ? std::min(characters.maxRepeat, policy.maxRepeat)
                                   : policy.maxRepeat;
    return characters;
}

} // namespace

PolicyPlan planRules(const PolicyOptions &policy, int length)
{
    std::vector<PolicyInput> clash = characterInputs(policy, false);
    if (!clash.empty())
        refuse(PolicyFault::NotWithRules, {.inputs = std::move(clash)});
    const PasswordRules rules = PasswordRules::parse(*policy.rules);
    const CharacterPolicy characters = rulesCharacters(policy, rules);

    std::optional<PolicyPlan> plan;
    if (policy.bits) {
        const auto [low, high] = rulesLengths(rules);
        PasswordSpace space(characters);
        const int shortest = shortestWithBits(space, low, high, *policy.bits);
        plan.emplace(std::move(space), shortest);
    } else {
        const int chosen = rulesLength(policy, length, rules);
        plan.emplace(PasswordSpace(withoutIdleRepeatLimit(characters, chosen)), chosen);
    }
    if (plan->count().is_zero())
        refuseEmpty(characters, static_cast<int>(plan->longest()), 0,
                    PolicyFault::NoPasswordForRules);
    plan->setNotes(rules.notes);
    return std::move(*plan);
}

} // namespace velmora
