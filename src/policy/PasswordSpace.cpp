#include "PasswordSpace.h"

#include "BigDraw.h"
#include "PolicyError.h"
#include "random/PasswordKey.h"
#include "random/RandomSource.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

// Draw and draw again while at least one in 2^6 of the drawn passwords is valid: at most 64
// tries expected, usually one or two.
constexpr unsigned kRejectionShift = 6;
// Where fewer are valid and there is no table: the expected characters drawn for one password
// (tries times length) stay below this.
constexpr unsigned kMostExpectedCharactersShift = 26;

} // namespace

PasswordSpace::PasswordSpace(const CharacterPolicy &policy)
    : m_map(policy.alphabet), m_requirements(policy),
      m_inclusionExclusion(InclusionExclusion::of(m_requirements)), m_runs(policy.maxRepeat)
{}

PositionTable &PasswordSpace::table()
{
    if (!m_table)
        m_table.emplace(m_requirements);
    return *m_table;
}

const BigNumber &PasswordSpace::count(int length)
{
    if (length < 0)
        throw std::invalid_argument("a password length cannot be negative");
    if (const auto found = m_counts.find(length); found != m_counts.end())
        return found->second;
    BigNumber value;
    if (m_inclusionExclusion && m_requirements.maxRepeat == 0)
        value = m_inclusionExclusion->countIgnoringRuns(length);
    else if (m_inclusionExclusion)
        value = m_inclusionExclusion->countWithinRuns(length, m_runs);
    else
        value = table().count(length);
    return m_counts.emplace(length, std::move(value)).first->second;
}

PasswordSpace::DrawMethod PasswordSpace::chooseMethod(int length, const BigNumber &valid)
{
    // Every string, the cheapest to draw, while at least one in 64 is valid; otherwise the
    // larger share of the two sets that are harder to draw, the strings that meet the
    // requirements and those that keep the repeat limit; otherwise the table.
    const std::size_t alphabet = m_requirements.alphabet.size();
    const bool limited = m_requirements.maxRepeat > 0;
    DrawMethod method = DrawMethod::AnyString;
    BigNumber drawn = power(alphabet, static_cast<std::size_t>(length));
    if ((valid << kRejectionShift) < drawn) {
        BigNumber composed = -1;
        if (m_inclusionExclusion)
            composed = limited ? m_inclusionExclusion->countIgnoringRuns(length) : valid;
        if (composed >= 0 && composed < drawn) {
            method = DrawMethod::Composition;
            drawn = std::move(composed);
        }
        if (limited && m_runs.count(alphabet, length) < drawn) {
            method = DrawMethod::WithinRuns;
            drawn = m_runs.count(alphabet, length);
        }
    }
    if ((valid << kRejectionShift) < drawn) {
        if (table().fits(length))
            method = DrawMethod::Table;
        else if ((valid << kMostExpectedCharactersShift) <
                 drawn * static_cast<std::uint32_t>(std::max(length, 1)))
            throw PolicyError("valid passwords are too rare at length " + std::to_string(length) +
                              " to draw exactly; ask for a longer repeat limit, fewer required "
                              "classes or another length");
    }
    return method;
}

PasswordSpace::DrawMethod PasswordSpace::prepareDraw(int length)
{
    // Asked for every password, nearly always of the same length as the one before.
    if (length == m_drawLength)
        return m_method;
    const BigNumber &valid = count(length);
    if (valid.is_zero())
        throw PolicyError("no password of this length meets the options");
    const DrawMethod method = chooseMethod(length, valid);
    switch (method) {
    case DrawMethod::Composition:
        if (!m_composition)
            m_composition.emplace(m_requirements);
        m_composition->prepare(length);
        break;
    case DrawMethod::Table:
        table().count(length);
        break;
    case DrawMethod::AnyString:
    case DrawMethod::WithinRuns:
        break;
    }
    m_drawLength = length;
    m_method = method;
    return method;
}

void PasswordSpace::draw(RandomSource &random, std::span<char> out)
{
    // Each loop below draws |set drawn from| / |valid| times on average: fewer than 64 times,
    // or, where prepareDraw() found nothing better, fewer than 2^26 characters in all. The
    // password has one key, whose stream serves every attempt: bytes that follow a rejected
    // attempt are as uniform and as independent of it as those of a new key, which would cost
    // a share of a chain step, a block and 16 bytes of the system for every attempt.
    const int length = static_cast<int>(out.size());
    switch (length == m_drawLength ? m_method : prepareDraw(length)) {
    case DrawMethod::AnyString: {
        // Uniform over all strings, kept only when valid: uniform over the valid ones.
        const PasswordKey key(random);
        do
            random.fillFrom(m_map, out);
        while (!m_requirements.meets(out));
        return;
    }
    case DrawMethod::Composition: {
        // Uniform over the strings that meet the requirements; kept when within the runs.
        const PasswordKey key(random);
        do
            m_composition->draw(random, out);
        while (m_requirements.maxRepeat != 0 && !m_requirements.keepsRunLimit(out));
        return;
    }
    case DrawMethod::WithinRuns: {
        const PasswordKey key(random);
        do
            m_runs.unrank(
                m_requirements.alphabet,
                drawBigBelow(random, m_runs.count(m_requirements.alphabet.size(), length)), out);
        while (!m_requirements.meets(out));
        return;
    }
    case DrawMethod::Table: {
        const PasswordKey key(random);
        table().unrank(drawBigBelow(random, count(length)), out);
        return;
    }
    }
}

} // namespace velmora
