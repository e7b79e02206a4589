#pragma once

#include "BigNumber.h"
#include "CharacterPolicy.h"
#include "random/CharacterMap.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace velmora {

class RandomSource;

// All passwords of one length that meet a CharacterPolicy, counted exactly, and drawn exactly
// uniformly from among them.
//
// Characters with the same requirement memberships form a group and behave alike. Without a
// repeat limit the positions are interchangeable, and the count comes in closed form by
// inclusion and exclusion: take away the strings that fall short of some requirements, put back
// those counted twice. Falling short of a minimum m means fewer than m characters from its set:
// none at all for m = 1, any set of such sets overlapping freely; for larger minimums the few
// characters from those sets are placed among the positions one set at a time, which needs the
// sets apart. Each term is then a sum over how many positions those few characters take, so the
// count is a few thousand products even for 1,024 characters.
//
// Policies outside that form (a repeat limit, or overlapping sets with minimums above 1) are
// counted over the positions instead: a state is what the rest of the password still owes (how
// many characters each requirement still needs, capped at its minimum, and under a repeat limit
// which group the last character came from and how long its run is), and the table holds the
// ways to complete the password from each state. The table also numbers the passwords
// 0 .. count-1, so that a uniform number gives a uniform password.
//
// A password is drawn as the plain passwords are, every character uniform over the alphabet,
// and drawn again until it meets the policy: that is exactly uniform over the valid passwords,
// and as fast as the plain draw when most strings are valid. Where fewer than one in 64 are and
// the requirements' sets lie apart, the draw goes by composition: how many characters from
// each set, by their exact share of the valid passwords, then a uniform arrangement of those
// positions, then uniform characters. Otherwise a uniform number below the count is drawn and
// turned into its password through the table.
class PasswordSpace
{
public:
    // Throws PolicyError when the policy cannot be worked with (more than 31 requirements).
    explicit PasswordSpace(const CharacterPolicy &policy);

    // Valid passwords of `length` characters. Throws PolicyError when a count over the
    // positions would take too much memory.
    const BigNumber &count(int length);

    // Fills all of `out` with a password drawn exactly uniformly from those counted by
    // count(out.size()); like the plain passwords, each attempt has a key of its own, wiped
    // before the next one begins. Throws RandomSourceError when no sound randomness can be
    // had, PolicyError as count() does.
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

    void prepareClosedForm(const std::vector<const CharacterPolicy::Requirement *> &requirements);
    BigNumber closedFormCount(int length) const;
    bool meets(std::span<const char> password) const;
    bool drawsByRejection(int length);

    void prepareComposition(int length);
    void drawComposition(RandomSource &random, std::span<char> out);

    void prepareTable();
    void extendTo(int length);
    template <typename Visit> void forEachMove(std::size_t state, Visit visit) const;

    std::string m_alphabet;
    CharacterMap m_map;
    std::vector<Group> m_groups;
    std::vector<int> m_minimums;
    // The requirements each character byte counts towards, one bit each.
    std::array<std::uint32_t, 256> m_requirementsOf{};
    bool m_allMinimumsOne = true;
    int m_maxRepeat = 0;
    bool m_free = false;

    // The closed form: for each base b, coefficients P(d) such that the count at length L is the
    // sum over b and d of C(L, d) * P(d) * b^(L-d).
    bool m_closedForm = false;
    std::map<std::uint32_t, std::vector<BigNumber>> m_terms;
    std::map<int, BigNumber> m_counts;
    int m_drawLength = -1;
    bool m_drawByRejection = false;

    // Requirements whose sets are apart, each its own group, and the other characters: a
    // password can be drawn as how many of each set it holds, where they go, and which ones.
    bool m_setsApart = false;
    std::vector<std::size_t> m_groupOfRequirement;
    std::string m_others;
    // m_completionsFrom[j][n]: the strings of n characters from requirement j's set on, the
    // others included, that meet the minimums from j on; made for one length at a time.
    int m_compositionLength = -1;
    std::vector<std::vector<BigNumber>> m_completionsFrom;

    // The count over the positions, made when first needed.
    bool m_tablePrepared = false;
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
