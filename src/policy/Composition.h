#pragma once

#include "BigNumber.h"
#include "ClusterStrings.h"
#include "Requirements.h"

#include <span>
#include <string>
#include <vector>

namespace velmora {

class RandomSource;

// The strings that meet the requirements (their runs aside), drawn exactly uniformly: how many
// characters each part gets, then which, then where. Needs requirements that fall into parts.
class Composition
{
public:
    explicit Composition(const Requirements &requirements);

    // Makes the table for passwords of `length`; nothing to do for the length made last.
    void prepare(int length);
    // Fills all of `out` (of the length prepared) with a uniform string that meets the
    // requirements.
    void draw(RandomSource &random, std::span<char> out);

private:
    void completionsBySubsets(std::size_t length);
    void completionsBySums(std::size_t length);

    std::vector<Requirements::Part> m_parts;
    std::vector<ClusterStrings> m_clusters;
    std::string m_others;
    int m_length = -1;
    // m_completionsFrom[j][n]: the strings of n characters from part j's on, the others
    // included, that meet the requirements of those parts.
    std::vector<std::vector<BigNumber>> m_completionsFrom;
};

} // namespace velmora
