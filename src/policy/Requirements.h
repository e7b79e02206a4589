#pragma once

#include "CharacterPolicy.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// A CharacterPolicy reduced to what counting and drawing work with: only the requirements that
// say something, one bit each; the characters grouped by the requirements they meet; and, where
// inclusion and exclusion can count, the parts that share no character.
struct Requirements
{
    // Characters that meet the same requirements.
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
    };
    // A requirement whose set meets no other (with its minimum), or a cluster.
    struct Part
    {
        std::string characters;
        int minimum = 1;
        int cluster = -1;
    };

    // Throws PolicyError for more than 63 requirements, or for clusters that overlap in more
    // ways than can be counted quickly.
    explicit Requirements(const CharacterPolicy &policy);

    bool meets(std::span<const char> password) const;
    bool keepsRunLimit(std::span<const char> password) const;

    std::string alphabet;
    int maxRepeat = 0;
    std::vector<int> minimums;
    bool allMinimumsOne = true;
    // The requirements each character byte counts towards, one bit each.
    std::array<std::uint64_t, 256> requirementsOf{};
    std::vector<Group> groups;
    // The characters in no requirement.
    std::string others;

    // False where the requirements do not fall into parts: a minimum above one on a set that
    // shares characters, or a minimum above one together with a repeat limit.
    bool inParts = false;
    std::vector<Part> parts;
    std::vector<Cluster> clusters;

private:
    void groupCharacters(const std::vector<std::bitset<256>> &sets);
    void splitIntoParts(const std::vector<std::bitset<256>> &sets);
};

} // namespace velmora
