#pragma once

#include "BigNumber.h"
#include "CharacterPolicy.h"
#include "random/CharacterMap.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

class RandomSource;

// All passwords of one length that meet a CharacterPolicy, counted exactly, and drawn exactly
// uniformly from among them. docs/design/counting-and-drawing.md sets out every formula used
// here, by the function that implements it, when each method is chosen, and its bounds.
//
// Counting: by inclusion and exclusion over the requirements, or, for a repeat limit together
// with a minimum above one, over the positions (a table of the ways to complete a password).
// Drawing: a password from a larger set that is easy to draw exactly (every string, the strings
// that meet the requirements, or those that keep the repeat limit) kept when valid, whichever
// keeps the most; through the table where none keeps one in 64.
class PasswordSpace
{
public:
    enum class DrawMethod {
        AnyString,   // every character uniform over the alphabet
        Composition, // how many of each part's characters, then which, then where
        WithinRuns,  // a uniform string that keeps the repeat limit
        Table,       // a uniform number below the count, turned into its password
    };

    // Throws PolicyError when the requirements cannot be worked with (more than 64 of them, or
    // sets that overlap in more ways than can be counted quickly).
    explicit PasswordSpace(const CharacterPolicy &policy);

    // Valid passwords of `length` characters. Throws PolicyError when a count over the
    // positions would take too much memory.
    const BigNumber &count(int length);

    // Chooses how passwords of `length` are drawn and makes what that needs, so that a draw can
    // no longer be refused. Throws PolicyError when none is valid, or when no method can draw
    // them within its bounds.
    DrawMethod prepareDraw(int length);
    // The method prepareDraw() chose last.
    DrawMethod drawMethod() const { return m_method; }

    // Fills all of `out` with a password drawn exactly uniformly from those counted by
    // count(out.size()); every attempt has a key of its own, wiped before the next one begins.
    // Throws RandomSourceError when no sound randomness can be had, PolicyError as
    // prepareDraw() does.
    void draw(RandomSource &random, std::span<char> out);

private:
    struct Group
    {
        std::string characters;
        std::uint64_t memberships = 0;
    };
    // Requirements with a minimum of one whose sets are linked by shared characters.
    struct Cluster
    {
        std::string characters;
        // The cluster's characters grouped by the requirements (of this cluster) they meet.
        std::vector<std::uint64_t> groupMasks;
        std::vector<std::string> groupCharacters;
        // inside[X]: how many of its characters meet no requirement outside the subset X.
        std::vector<std::uint16_t> inside;
        // Strings of n characters of the cluster that meet all of its requirements.
        std::vector<BigNumber> valid;
        // byPower[b][n] = b^n, and the inclusion and exclusion coefficients of a subset of the
        // requirements still unmet, as they are needed while drawing.
        std::vector<std::vector<BigNumber>> byPower;
        std::unordered_map<std::uint64_t, std::vector<std::int64_t>> coefficients;
    };
    // One step of the composition: a requirement whose set meets no other (with its minimum),
    // or a cluster.
    struct Part
    {
        std::string characters;
        int minimum = 1;
        int cluster = -1;
    };
    enum class MoveKind { AnyInGroup, OtherThanLast, RepeatLast };
    struct Move
    {
        std::size_t group;
        MoveKind kind;
        std::uint32_t weight;
        std::size_t next;
    };

    bool meets(std::span<const char> password) const;
    bool keepsRunLimit(std::span<const char> password) const;

    void prepareInclusionExclusion();
    BigNumber countIgnoringRuns(int length) const;
    const BigNumber &withinRuns(std::size_t base, int length);

    const std::vector<std::int64_t> &clusterCoefficients(Cluster &cluster, std::uint64_t unmet);
    BigNumber clusterCount(Cluster &cluster, std::uint64_t unmet, std::size_t length);
    void unrankInCluster(Cluster &cluster, BigNumber rank, std::span<char> out);

    void prepareComposition(int length);
    void drawComposition(RandomSource &random, std::span<char> out);
    void drawWithinRuns(RandomSource &random, std::span<char> out);

    bool tableFits(int length) const;
    void prepareTable();
    void extendTo(int length);
    template <typename Visit> void forEachMove(std::size_t state, Visit visit) const;
    void unrank(BigNumber rank, std::span<char> out);

    std::string m_alphabet;
    CharacterMap m_map;
    std::vector<Group> m_groups;
    std::vector<int> m_minimums;
    // The requirements each character byte counts towards, one bit each.
    std::array<std::uint64_t, 256> m_requirementsOf{};
    bool m_allMinimumsOne = true;
    int m_maxRepeat = 0;
    std::map<int, BigNumber> m_counts;

    // Inclusion and exclusion: for each base b, coefficients P(d) such that the count at length
    // L is the sum over b and d of C(L, d) P(d) b^(L-d); under a repeat limit (minimums of one
    // only) P has degree 0, and b^L becomes withinRuns(b, L).
    bool m_byInclusionExclusion = false;
    std::map<std::uint32_t, std::vector<BigNumber>> m_terms;
    // runPrefix[b][n]: the sum over m <= n of the strings of m characters from b that keep the
    // repeat limit and do not begin with a given character (withinRuns).
    std::map<std::size_t, std::vector<BigNumber>> m_runPrefix;
    std::map<std::size_t, std::map<int, BigNumber>> m_withinRuns;

    std::vector<Part> m_parts;
    std::vector<Cluster> m_clusters;
    std::string m_others;
    // m_completionsFrom[j][n]: the strings of n characters from part j's on, the others
    // included, that meet the requirements of those parts; made for one length at a time.
    int m_compositionLength = -1;
    std::vector<std::vector<BigNumber>> m_completionsFrom;

    int m_drawLength = -1;
    DrawMethod m_method = DrawMethod::AnyString;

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
