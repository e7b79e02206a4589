/*
 * Chooses a planner from the options and holds the resulting space, either characters or
 * passphrases. Each constructor fills one of the two optionals, and the later methods branch on
 * which is set. The count is taken once at construction and reused for the strength line.
 */
#include "PolicyPlan.h"

#include "CharacterPlan.h"
#include "PassphrasePlan.h"
#include "RulesPlan.h"

namespace velmora {

PolicyPlan PolicyPlan::fromOptions(const PolicyOptions &policy, const CharacterSets &sets,
                                   int length)
{
    // Checked before the branches below, so it also applies to passphrase options; those in turn
    // take precedence over rules.
    if (policy.bits && policy.lengthGiven)
        refuse(PolicyFault::BitsWithLength);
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
    // Whatever could refuse a draw does so here, before the first line is written; a count of
    // zero is left to the planners, which say why.
    if (!m_count.is_zero())
        m_characters->prepareDraw(length);
}

// Reading m_passphrases here relies on its being declared before m_count.
PolicyPlan::PolicyPlan(PassphraseSpace passphrases)
    : m_passphrases(std::move(passphrases)), m_count(m_passphrases->count())
{}

std::string PolicyPlan::strengthLine() const
{
    const char *noun = m_passphrases ? "passphrase" : "password";
    return shortDecimal(m_count) + " possible " + noun + (m_count == 1 ? "" : "s") + ", " +
           bitsText(log2Of(m_count)) + " bits each\n";
}

std::size_t PolicyPlan::longest() const
{
    return m_passphrases ? m_passphrases->longest() : static_cast<std::size_t>(m_length);
}

std::size_t PolicyPlan::draw(RandomSource &random, std::span<char> out)
{
    if (m_passphrases)
        return m_passphrases->draw(random, out);
    // PasswordSpace::draw() takes the password length from the span's size, so a larger buffer
    // must be cut to m_length.
    m_characters->draw(random, out.first(static_cast<std::size_t>(m_length)));
    return static_cast<std::size_t>(m_length);
}

} // namespace velmora
