#include "PasswordSpace.h"

#include "BigDraw.h"
#include "generation/PasswordBuilder.h"
#include "PolicyError.h"
#include "random/RandomSource.h"

#include <map>
#include <stdexcept>

namespace velmora {

namespace {

// Bounds the table (positions × states) so that counting stays within a few seconds and a few
// hundred megabytes even for 1,024 characters.
constexpr std::size_t kMaxTableCells = std::size_t{1} << 20;

} // namespace

PasswordSpace::PasswordSpace(const CharacterPolicy &policy)
    : m_alphabet(policy.alphabet), m_maxRepeat(policy.maxRepeat)
{
    if (m_alphabet.empty())
        throw std::invalid_argument("a password space needs at least one character");
    if (policy.requirements.size() > 31)
        throw PolicyError("more than 31 required classes are not supported");

    // Requirements with a minimum of zero constrain nothing.
    std::vector<const CharacterPolicy::Requirement *> requirements;
    for (const CharacterPolicy::Requirement &requirement : policy.requirements)
        if (requirement.minimum > 0)
            requirements.push_back(&requirement);

    std::map<std::uint32_t, std::size_t> groupOf;
    for (char c : m_alphabet) {
        std::uint32_t memberships = 0;
        for (std::size_t i = 0; i < requirements.size(); ++i)
            if (requirements[i]->characters.find(c) != std::string::npos)
                memberships |= std::uint32_t{1} << i;
        const auto [found, added] = groupOf.try_emplace(memberships, m_groups.size());
        if (added)
            m_groups.push_back({{}, memberships});
        m_groups[found->second].characters += c;
    }

    for (const auto *requirement : requirements) {
        m_needStrides.push_back(m_needStates);
        m_minimums.push_back(requirement->minimum);
        const auto radix = static_cast<std::size_t>(requirement->minimum) + 1;
        if (m_needStates > kMaxTableCells / radix)
            throw PolicyError("the minimums are too large to count exactly; ask for fewer");
        m_needStates *= radix;
    }
    m_needAfter.resize(m_needStates * m_groups.size());
    for (std::size_t need = 0; need < m_needStates; ++need) {
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            std::size_t after = need;
            for (std::size_t i = 0; i < m_minimums.size(); ++i) {
                const std::size_t owed = need / m_needStrides[i] % (m_minimums[i] + 1);
                if ((m_groups[g].memberships >> i & 1u) && owed > 0)
                    after -= m_needStrides[i];
            }
            m_needAfter[need * m_groups.size() + g] = after;
        }
    }

    m_tracksRuns = m_maxRepeat > 0;
    if (m_tracksRuns) {
        // Run state 0 is "nothing drawn yet"; then one per group and run length 1..maxRepeat.
        const std::size_t perGroup = static_cast<std::size_t>(m_maxRepeat);
        if (perGroup > kMaxTableCells / m_groups.size() ||
            m_needStates > kMaxTableCells / (1 + perGroup * m_groups.size()))
            throw PolicyError("the minimums and the repeat limit are too large to count "
                              "exactly; ask for fewer");
        m_runStates = 1 + perGroup * m_groups.size();
    }
    m_startState = (m_needStates - 1) * m_runStates;
    m_free = requirements.empty() && !m_tracksRuns;

    std::vector<BigNumber> none(m_needStates * m_runStates);
    // Nothing left to fill: valid exactly when nothing is owed.
    for (std::size_t run = 0; run < m_runStates; ++run)
        none[run] = 1;
    m_completions.push_back(std::move(none));
}

template <typename Visit> void PasswordSpace::forEachMove(std::size_t state, Visit visit) const
{
    const std::size_t need = state / m_runStates;
    const std::size_t run = state % m_runStates;
    const std::size_t groups = m_groups.size();
    const auto perGroup = static_cast<std::size_t>(m_maxRepeat);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t needNext = m_needAfter[need * groups + g];
        const auto size = static_cast<std::uint32_t>(m_groups[g].characters.size());
        if (!m_tracksRuns) {
            visit(Move{g, MoveKind::AnyInGroup, size, needNext});
            continue;
        }
        const std::size_t freshRun = needNext * m_runStates + 1 + g * perGroup;
        const bool lastInGroup = run > 0 && (run - 1) / perGroup == g;
        if (!lastInGroup) {
            visit(Move{g, MoveKind::AnyInGroup, size, freshRun});
            continue;
        }
        if (size > 1)
            visit(Move{g, MoveKind::OtherThanLast, size - 1, freshRun});
        const std::size_t runLength = (run - 1) % perGroup + 1;
        if (runLength < perGroup)
            visit(Move{g, MoveKind::RepeatLast, 1, freshRun + runLength});
    }
}

void PasswordSpace::extendTo(int length)
{
    const std::size_t states = m_needStates * m_runStates;
    if (static_cast<std::size_t>(length) + 1 > kMaxTableCells / states)
        throw PolicyError("these options make too many cases to count exactly at length " +
                          std::to_string(length) + "; ask for fewer minimums or a shorter length");
    while (m_completions.size() <= static_cast<std::size_t>(length)) {
        const std::vector<BigNumber> &before = m_completions.back();
        std::vector<BigNumber> next(states);
        for (std::size_t state = 0; state < states; ++state)
            forEachMove(state, [&](const Move &move) {
                if (!before[move.next].is_zero())
                    next[state] += before[move.next] * move.weight;
            });
        m_completions.push_back(std::move(next));
    }
}

const BigNumber &PasswordSpace::count(int length)
{
    if (length < 0)
        throw std::invalid_argument("a password length cannot be negative");
    extendTo(length);
    return m_completions[static_cast<std::size_t>(length)][m_startState];
}

void PasswordSpace::draw(RandomSource &random, std::span<char> out)
{
    if (m_free) {
        // The same per-character draw as the plain passwords, which is exact here.
        buildPassword(m_alphabet, out, random);
        return;
    }
    const BigNumber &total = count(static_cast<int>(out.size()));
    if (total.is_zero())
        throw PolicyError("no password of this length meets the options");
    random.reseed();
    unrank(drawBigBelow(random, total), out);
}

void PasswordSpace::unrank(BigNumber rank, std::span<char> out)
{
    const auto length = static_cast<int>(out.size());
    if (rank >= count(length))
        throw std::invalid_argument("rank beyond the count of passwords");
    std::size_t state = m_startState;
    char last = '\0';
    for (std::size_t position = 0; position < out.size(); ++position) {
        const std::vector<BigNumber> &after = m_completions[out.size() - position - 1];
        bool placed = false;
        forEachMove(state, [&](const Move &move) {
            if (placed || after[move.next].is_zero())
                return;
            const BigNumber block = after[move.next] * move.weight;
            if (rank >= block) {
                rank -= block;
                return;
            }
            const auto index =
                static_cast<std::size_t>((rank / after[move.next]).convert_to<std::uint32_t>());
            rank %= after[move.next];
            const std::string &characters = m_groups[move.group].characters;
            switch (move.kind) {
            case MoveKind::AnyInGroup:
                last = characters[index];
                break;
            case MoveKind::OtherThanLast: {
                const std::size_t lastAt = characters.find(last);
                last = characters[index < lastAt ? index : index + 1];
                break;
            }
            case MoveKind::RepeatLast:
                break;
            }
            out[position] = last;
            state = move.next;
            placed = true;
        });
        if (!placed)
            throw std::logic_error("password numbering out of step with its counts");
    }
}

} // namespace velmora
