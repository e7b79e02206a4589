#pragma once

#include "BigNumber.h"
#include "Requirements.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace velmora {

// The strings over a cluster's characters that meet all of its requirements, counted by
// inclusion and exclusion for each length up to one chosen, and numbered position by position.
class ClusterStrings
{
public:
    explicit ClusterStrings(Requirements::Cluster cluster) : m_cluster(std::move(cluster)) {}

    // Makes the counts of every length up to `longest`.
    void prepare(std::size_t longest);
    // The strings of `length` (at most the one prepared) that meet all the requirements.
    const BigNumber &valid(std::size_t length) const { return m_valid[length]; }
    // Fills `out` with the string numbered `rank` (below valid(out.size())).
    void unrank(BigNumber rank, std::span<char> out);

private:
    const std::vector<std::int64_t> &coefficients(std::uint64_t unmet);
    BigNumber count(std::uint64_t unmet, std::size_t length);

    Requirements::Cluster m_cluster;
    std::vector<BigNumber> m_valid;
    // byPower[b][n] = b^n, and the inclusion and exclusion coefficients of a subset of the
    // requirements still unmet, as they are needed while drawing.
    std::vector<std::vector<BigNumber>> m_byPower;
    std::unordered_map<std::uint64_t, std::vector<std::int64_t>> m_coefficients;
};

} // namespace velmora
