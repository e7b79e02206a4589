#pragma once

#include "BigNumber.h"
#include "CharacterPolicy.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

class RandomSource;

// All passwords of one length that meet a CharacterPolicy, counted exactly and numbered
// 0 .. count-1, so that a uniform number gives a uniform password.
//
// Counting goes backwards over the positions left to fill. A state is what the rest of the
// password still owes: how many characters each requirement still needs (capped at its
// minimum) and, under a repeat limit, which group of characters the last one came from and how
// long its run is. Characters with the same requirement memberships form a group and behave
// alike, so the count of completions depends only on the state and the positions left.
class PasswordSpace
{
public:
    // Throws PolicyError when the states would be too many to count in reasonable memory.
    explicit PasswordSpace(const CharacterPolicy &policy);

    // Valid passwords of `length` characters; grows the table as needed (may throw as above).
    const BigNumber &count(int length);

    // True when every string over the alphabet is valid: each character can be drawn alone.
    bool isFree() const { return m_free; }
    const std::string &alphabet() const { return m_alphabet; }

    // Reseeds `random`, then fills all of `out` with a password drawn exactly uniformly from
    // those counted by count(out.size()). Throws RandomSourceError when no sound randomness
    // can be had.
    void draw(RandomSource &random, std::span<char> out);

    // The password numbered `rank`, which must be below count(out.size()).
    void unrank(BigNumber rank, std::span<char> out);

private:
    struct Group
    {
        std::string characters;
        std::uint32_t memberships = 0;
    };
    enum class MoveKind { AnyInGroup, OtherThanLast, RepeatLast };
    struct Move
    {
        std::size_t group;
        MoveKind kind;
        std::uint32_t weight;
        std::size_t next;
    };

    void extendTo(int length);
    template <typename Visit> void forEachMove(std::size_t state, Visit visit) const;

    std::string m_alphabet;
    std::vector<Group> m_groups;
    std::vector<int> m_minimums;
    std::vector<std::size_t> m_needStrides;
    std::size_t m_needStates = 1;
    // For every need state and group: the need state after one character of that group.
    std::vector<std::size_t> m_needAfter;
    int m_maxRepeat = 0;
    bool m_tracksRuns = false;
    std::size_t m_runStates = 1;
    std::size_t m_startState = 0;
    bool m_free = false;
    // m_completions[r][state]: ways to fill r more positions from that state.
    std::vector<std::vector<BigNumber>> m_completions;
};

} // namespace velmora
