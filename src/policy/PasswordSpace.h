#pragma once

#include "BigNumber.h"
#include "CharacterPolicy.h"
#include "Composition.h"
#include "InclusionExclusion.h"
#include "PositionTable.h"
#include "random/CharacterMap.h"
#include "Requirements.h"
#include "RunCounts.h"

#include <map>
#include <optional>
#include <span>

namespace velmora {

class RandomSource;

// All passwords of one length that meet a CharacterPolicy, counted exactly, and drawn exactly
// uniformly from among them. docs/design/counting-and-drawing.md sets out every formula used
// by the methods below, by the file and function that implements it, when each is chosen, and
// its bounds.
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

    // Throws PolicyError when the requirements cannot be worked with (more than 63 of them, or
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
    DrawMethod chooseMethod(int length, const BigNumber &valid);
    PositionTable &table();

    CharacterMap m_map;
    Requirements m_requirements;
    std::optional<InclusionExclusion> m_inclusionExclusion;
    RunCounts m_runs;
    std::optional<Composition> m_composition;
    std::optional<PositionTable> m_table;
    std::map<int, BigNumber> m_counts;

    int m_drawLength = -1;
    DrawMethod m_method = DrawMethod::AnyString;
};

} // namespace velmora
