/*
 * Counts and numbers strings by dynamic programming over states, each packing what is still owed
 * and the current run into one index. count() goes through extendTo(), which checks fits(), has
 * prepare() build the transition data once and then adds one layer per position on top of the
 * last. unrank() reads the same layers from the longest down, choosing at each position the move
 * whose block holds the rank. Both visit moves through forEachMove(), so its order fixes the
 * numbering.
 */
#include "PositionTable.h"

#include "PolicyError.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

// The table's numbers within this many bytes, its steps within this many multiplications.
constexpr double kMostTableBytes = 160.0 * 1024 * 1024;
constexpr double kMostTableSteps = double(std::uint64_t{1} << 23);

} // namespace

PositionTable::PositionTable(const Requirements &requirements)
    : m_groups(requirements.groups), m_minimums(requirements.minimums),
      m_alphabetSize(requirements.alphabet.size()), m_maxRepeat(requirements.maxRepeat)
{}

// A need state is a mixed-radix number with one digit per requirement, running from 0 to its
// minimum. Minimums 2 and 1 give strides 1 and 3 and six states; state 5 owes two of the first and
// one of the second, and a character that counts towards both leads to 5 - 1 - 3 = 1.
void PositionTable::prepare()
{
    // A second pass would append the strides again and multiply m_needStates further.
    // m_completions is filled last, so it marks the work as done.
    if (!m_completions.empty())
        return;
    for (int minimum : m_minimums) {
        m_needStrides.push_back(m_needStates);
        m_needStates *= static_cast<std::size_t>(minimum) + 1;
    }
    m_needAfter.resize(m_needStates * m_groups.size());
    for (std::size_t need = 0; need < m_needStates; ++need) {
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            std::size_t after = need;
            for (std::size_t i = 0; i < m_minimums.size(); ++i) {
                const std::size_t owed =
                    need / m_needStrides[i] % static_cast<std::size_t>(m_minimums[i] + 1);
                // A digit already at zero stays there, so a surplus character does not borrow from
                // the next digit.
                if ((m_groups[g].memberships >> i & 1u) && owed > 0)
                    after -= m_needStrides[i];
            }
            m_needAfter[need * m_groups.size() + g] = after;
        }
    }

    m_tracksRuns = m_maxRepeat > 0;
    if (m_tracksRuns) // state 0 is "nothing drawn yet"; then one per group and run 1..maxRepeat
        m_runStates = 1 + static_cast<std::size_t>(m_maxRepeat) * m_groups.size();
    m_startState = (m_needStates - 1) * m_runStates;

    std::vector<BigNumber> none(m_needStates * m_runStates);
    // Nothing left to fill: valid exactly when nothing is owed.
    for (std::size_t run = 0; run < m_runStates; ++run)
        none[run] = 1;
    m_completions.push_back(std::move(none));
}

bool PositionTable::fits(int length) const
{
    // Reckoned in double from the requirements alone, before prepare() has set the state counts,
    // so a product too big for std::size_t does not wrap round and pass as small.
    double states = 1;
    for (int minimum : m_minimums)
        states *= minimum + 1;
    if (m_maxRepeat > 0)
        states *= 1.0 + double(m_maxRepeat) * double(m_groups.size());
    const double cells = states * (length + 1);
    // A number of the table has, on average, half the bits of the count.
    const double bytes =
        cells * (sizeof(BigNumber) + 16 +
                 length * std::log2(std::max<double>(2, double(m_alphabetSize))) / 16);
    return bytes <= kMostTableBytes && cells * double(m_groups.size()) <= kMostTableSteps;
}

const BigNumber &PositionTable::count(int length)
{
    extendTo(length);
    return m_completions[static_cast<std::size_t>(length)][m_startState];
}

template <typename Visit> void PositionTable::forEachMove(std::size_t state, Visit visit) const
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
        // Runs are numbered 1 + g * perGroup + (length - 1): with a limit of 2, group 1 at run
        // length 2 is run 4. A fresh run has length 1.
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

void PositionTable::extendTo(int length)
{
    if (!fits(length))
        throw PolicyError("these options make too many cases to count exactly at length " +
                          std::to_string(length) + "; ask for fewer minimums or a shorter length");
    prepare();
    const std::size_t states = m_needStates * m_runStates;
    while (m_completions.size() <= static_cast<std::size_t>(length)) {
        // Usable only until the push_back below, which may reallocate the outer vector.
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

char PositionTable::placed(const Move &move, std::size_t index, char last) const
{
    const std::string &characters = m_groups[move.group].characters;
    switch (move.kind) {
    case MoveKind::AnyInGroup:
        return characters[index];
    case MoveKind::OtherThanLast: {
        // In the group "abcd" with 'b' last, indexes 0, 1 and 2 give a, c and d.
        const std::size_t lastAt = characters.find(last);
        return characters[index < lastAt ? index : index + 1];
    }
    case MoveKind::RepeatLast:
        break;
    }
    return last;
}

void PositionTable::unrank(BigNumber rank, std::span<char> out)
{
    // The call to count() also builds the shorter layers that the loop reads.
    if (rank >= count(static_cast<int>(out.size())))
        throw std::invalid_argument("rank beyond the count of passwords");
    std::size_t state = m_startState;
    char last = '\0';
    for (std::size_t position = 0; position < out.size(); ++position) {
        const std::vector<BigNumber> &after = m_completions[out.size() - position - 1];
        bool found = false;
        forEachMove(state, [&](const Move &move) {
            if (found || after[move.next].is_zero())
                return;
            // With 10 completions after a move of weight 26 the block holds 260 ranks; rank 37
            // then picks index 3 and leaves 7 for the positions that follow.
            const BigNumber block = after[move.next] * move.weight;
            if (rank >= block) {
                rank -= block;
                return;
            }
            const auto index =
                static_cast<std::size_t>((rank / after[move.next]).convert_to<std::uint32_t>());
            rank %= after[move.next];
            last = placed(move, index, last);
            out[position] = last;
            // forEachMove() works on its own copy of the state, so this does not disturb the moves
            // still being visited.
            state = move.next;
            found = true;
        });
        if (!found)
            throw std::logic_error("password numbering out of step with its counts");
    }
}

} // namespace velmora
