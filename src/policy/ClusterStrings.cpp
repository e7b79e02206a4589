#include "ClusterStrings.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

// Inclusion and exclusion coefficients remembered while drawing.
constexpr std::size_t kMostRemembered = std::size_t{1} << 15;

} // namespace

void ClusterStrings::prepare(std::size_t longest)
{
    const std::size_t n = longest;
    m_byPower.assign(m_cluster.characters.size() + 1, std::vector<BigNumber>(n + 1));
    for (std::size_t b = 0; b < m_byPower.size(); ++b) {
        m_byPower[b][0] = 1;
        for (std::size_t m = 1; m <= n; ++m)
            m_byPower[b][m] = m_byPower[b][m - 1] * b;
    }
    m_valid.resize(n + 1);
    for (std::size_t m = 0; m <= n; ++m)
        m_valid[m] = count(m_cluster.inside.size() - 1, m);
}

const std::vector<std::int64_t> &ClusterStrings::coefficients(std::uint64_t unmet)
{
    if (const auto found = m_coefficients.find(unmet); found != m_coefficients.end())
        return found->second;
    if (m_coefficients.size() >= kMostRemembered)
        m_coefficients.clear();
    // Every subset T of the unmet requirements, its sign, and the characters that meet none of
    // T: those hold the strings that miss all of T.
    const std::size_t all = m_cluster.inside.size() - 1;
    std::vector<std::int64_t> coefficients(m_cluster.characters.size() + 1);
    for (std::uint64_t subset = unmet;; subset = (subset - 1) & unmet) {
        coefficients[m_cluster.inside[all & ~subset]] += std::popcount(subset) % 2 != 0 ? -1 : 1;
        if (subset == 0)
            break;
    }
    return m_coefficients.emplace(unmet, std::move(coefficients)).first->second;
}

BigNumber ClusterStrings::count(std::uint64_t unmet, std::size_t length)
{
    const std::vector<std::int64_t> &byBase = coefficients(unmet);
    BigNumber total = 0;
    for (std::size_t b = 0; b < byBase.size(); ++b)
        if (byBase[b] != 0)
            total += m_byPower[b][length] * byBase[b];
    return total;
}

void ClusterStrings::unrank(BigNumber rank, std::span<char> out)
{
    // Position by position: each group of characters takes the block of ranks of the strings
    // that go on from it, as many as meet the requirements still unmet after it.
    std::uint64_t unmet = m_cluster.inside.size() - 1;
    for (std::size_t position = 0; position < out.size(); ++position) {
        const std::size_t after = out.size() - position - 1;
        // Groups that meet nothing unmet all lead to the same count: work it out once.
        const BigNumber unchanged = count(unmet, after);
        bool placed = false;
        for (std::size_t g = 0; g < m_cluster.groupMasks.size() && !placed; ++g) {
            const std::uint64_t next = unmet & ~m_cluster.groupMasks[g];
            const BigNumber ways = next == unmet ? unchanged : count(next, after);
            if (ways.is_zero())
                continue;
            const std::string &characters = m_cluster.groupCharacters[g];
            const BigNumber block = ways * characters.size();
            if (rank >= block) {
                rank -= block;
                continue;
            }
            out[position] =
                characters[static_cast<std::size_t>((rank / ways).convert_to<std::uint32_t>())];
            rank %= ways;
            unmet = next;
            placed = true;
        }
        if (!placed)
            throw std::logic_error("cluster numbering out of step with its counts");
    }
}

} // namespace velmora
