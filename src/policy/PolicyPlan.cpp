#include "PolicyPlan.h"

#include "CharacterPlan.h"
#include "PassphrasePlan.h"
#include "PlanSteps.h"
#include "RulesPlan.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

PolicyPlan PolicyPlan::fromOptions(const PolicyOptions &policy, const CharacterSets &sets,
                                   int length)
{
    if (policy.bits && policy.lengthGiven)
        refuse("--bits chooses the length: leave out -L");
    if (policy.passphrase())
        return planPassphrase(policy);
    if (policy.rules)
        return planRules(policy, length);
    return planCharacters(policy, sets, length);
}

PolicyPlan::PolicyPlan(PasswordSpace characters, int length)
    : m_characters(std::move(characters)), m_length(length)
{
    m_count = m_characters->count(length);
}

PolicyPlan::PolicyPlan(PassphraseSpace passphrases)
    : m_passphrases(std::move(passphrases)), m_count(m_passphrases->count())
{}

std::string PolicyPlan::strengthLine() const
{
    char bits[32];
    (void)std::snprintf(bits, sizeof bits, "%.1f", std::max(0.0, log2Of(m_count)));
    const char *noun = m_passphrases ? "passphrase" : "password";
    return shortDecimal(m_count) + " possible " + noun + (m_count == 1 ? "" : "s") + ", " + bits +
           " bits each\n";
}

std::size_t PolicyPlan::longest() const
{
    return m_passphrases ? m_passphrases->longest() : static_cast<std::size_t>(m_length);
}

std::size_t PolicyPlan::draw(RandomSource &random, std::span<char> out)
{
    if (m_passphrases)
        return m_passphrases->draw(random, out);
    m_characters->draw(random, out.first(static_cast<std::size_t>(m_length)));
    return static_cast<std::size_t>(m_length);
}

} // namespace velmora
