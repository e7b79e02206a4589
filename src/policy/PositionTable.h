#pragma once

#include "BigNumber.h"
#include "Requirements.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

// The valid strings counted over the positions: a table of the ways to complete a password
// from each state (what the rest still owes, and under a repeat limit the last character's
// group and run), and a password numbered through it. Works for any requirements, within the
// bounds that fits() checks.
class PositionTable
{
public:
    explicit PositionTable(const Requirements &requirements);

    // Whether the table up to `length` stays within its memory and its steps.
    bool fits(int length) const;
    // The valid strings of `length`. Throws PolicyError where the table does not fit.
    const BigNumber &count(int length);
    // Fills `out` with the password numbered `rank` (below count(out.size())).
    void unrank(BigNumber rank, std::span<char> out);

private:
    enum class MoveKind { AnyInGroup, OtherThanLast, RepeatLast };
    struct Move
    {
        std::size_t group;
        MoveKind kind;
        std::uint32_t weight;
        std::size_t next;
    };

    void prepare();
    void extendTo(int length);
    template <typename Visit> void forEachMove(std::size_t state, Visit visit) const;
    char placed(const Move &move, std::size_t index, char last) const;

    std::vector<Requirements::Group> m_groups;
    std::vector<int> m_minimums;
    std::size_t m_alphabetSize;
    int m_maxRepeat;
    // Made when first needed, once the table is known to fit.
    std::vector<std::size_t> m_needStrides;
    std::size_t m_needStates = 1;
    // For every need state and group: the need state after one character of that group.
    std::vector<std::size_t> m_needAfter;
    bool m_tracksRuns = false;
    std::size_t m_runStates = 1;
    std::size_t m_startState = 0;
    // m_completions[r][state]: ways to fill r more positions from that state.
    std::vector<std::vector<BigNumber>> m_completions;
};

} // namespace velmora
