#include "Composition.h"

#include "BigDraw.h"
#include "random/RandomSource.h"

#include <algorithm>
#include <stdexcept>

namespace velmora {

namespace {

// The table by subsets of the parts, for a few parts; by sums past that.
constexpr std::size_t kMostPartsBySubsets = 6;

} // namespace

Composition::Composition(const Requirements &requirements)
    : m_parts(requirements.parts), m_others(requirements.others)
{
    for (const Requirements::Cluster &cluster : requirements.clusters)
        m_clusters.emplace_back(cluster);
}

void Composition::prepare(int length)
{
    if (length == m_length)
        return;
    const auto n = static_cast<std::size_t>(length);
    for (ClusterStrings &cluster : m_clusters)
        cluster.prepare(n);

    m_completionsFrom.assign(m_parts.size() + 1, std::vector<BigNumber>(n + 1));
    // Past the last part only the others are left.
    BigNumber raised = 1;
    for (std::size_t left = 0; left <= n; ++left, raised *= m_others.size())
        m_completionsFrom.back()[left] = raised;
    const bool setsOnly =
        std::all_of(m_parts.begin(), m_parts.end(), [](const auto &p) { return p.cluster < 0; });
    if (setsOnly && m_parts.size() <= kMostPartsBySubsets)
        completionsBySubsets(n);
    else
        completionsBySums(n);
    m_length = length;
}

void Composition::completionsBySubsets(std::size_t n)
{
    // ways[U][left]: the strings of `left` characters from the sets in U and the others that
    // meet the minimums of the sets in U. Each set's part, sum over c >= m of (s x)^c / c! as an
    // exponential generating function, satisfies p' = s p + s (s x)^(m-1) / (m-1)!, so
    //   ways[U](l+1) = (others + sizes in U) ways[U](l)
    //                  + sum over j in U of s^m C(l, m-1) ways[U without j](l - m + 1).
    const std::size_t parts = m_parts.size();
    std::vector<std::vector<BigNumber>> weight(parts); // s^m C(l, m-1)
    for (std::size_t j = 0; j < parts; ++j) {
        const auto below = static_cast<std::size_t>(m_parts[j].minimum) - 1;
        weight[j].assign(n + 1, BigNumber(0));
        BigNumber choose = 1;
        const BigNumber top = power(m_parts[j].characters.size(), below + 1);
        for (std::size_t l = below; l <= n; ++l) {
            weight[j][l] = choose * top;
            choose *= l + 1;
            choose /= l + 1 - below;
        }
    }
    std::vector<std::vector<BigNumber>> bySubset(std::size_t{1} << parts);
    bySubset[0] = m_completionsFrom[parts];
    BigNumber term;
    for (std::size_t subset = 1; subset < bySubset.size(); ++subset) {
        std::vector<BigNumber> &counts = bySubset[subset];
        counts.assign(n + 1, BigNumber(0));
        std::size_t size = m_others.size();
        for (std::size_t j = 0; j < parts; ++j)
            size += (subset >> j & 1u) ? m_parts[j].characters.size() : 0;
        for (std::size_t left = 0; left < n; ++left) {
            counts[left + 1] = counts[left] * size;
            for (std::size_t j = 0; j < parts; ++j) {
                const auto minimum = static_cast<std::size_t>(m_parts[j].minimum);
                if (!(subset >> j & 1u) || left + 1 < minimum)
                    continue;
                term = weight[j][left];
                term *= bySubset[subset & ~(std::size_t{1} << j)][left + 1 - minimum];
                counts[left + 1] += term;
            }
        }
    }
    // The parts from j on are the subset of the top bits.
    for (std::size_t j = 0; j < parts; ++j)
        m_completionsFrom[j] =
            std::move(bySubset[(std::size_t{1} << parts) - (std::size_t{1} << j)]);
}

void Composition::completionsBySums(std::size_t n)
{
    // completionsFrom[j](left) = sum over k of C(left, k) W_j(k) completionsFrom[j+1](left-k),
    // W_j(k) the strings of k characters of part j that meet its requirements.
    BigNumber ways, term;
    for (std::size_t j = m_parts.size(); j-- > 0;) {
        const Requirements::Part &part = m_parts[j];
        const std::size_t size = part.cluster < 0 ? part.characters.size() : 1;
        const auto minimum = static_cast<std::size_t>(part.minimum);
        // The first part is only ever entered with every position left.
        for (std::size_t left = j == 0 ? n : 0; left <= n; ++left) {
            ways = 1; // C(left, k) size^k for a set, C(left, k) for a cluster
            for (std::size_t k = 0; k <= left; ++k) {
                if (k >= minimum && !m_completionsFrom[j + 1][left - k].is_zero()) {
                    term = ways;
                    if (part.cluster >= 0)
                        term *= m_clusters[static_cast<std::size_t>(part.cluster)].valid(k);
                    term *= m_completionsFrom[j + 1][left - k];
                    m_completionsFrom[j][left] += term;
                }
                ways *= static_cast<std::uint64_t>(left - k) * size;
                ways /= k + 1;
            }
        }
    }
}

void Composition::draw(RandomSource &random, std::span<char> out)
{
    // How many from each part: k with weight C(left, k) W(k) times the completions of the rest,
    // drawn as a uniform number below their sum; then which, each part on its own.
    std::size_t left = out.size();
    std::size_t at = 0;
    BigNumber ways, term;
    for (std::size_t j = 0; j < m_parts.size(); ++j) {
        const Requirements::Part &part = m_parts[j];
        ClusterStrings *cluster =
            part.cluster < 0 ? nullptr : &m_clusters[static_cast<std::size_t>(part.cluster)];
        const std::size_t size = cluster ? 1 : part.characters.size();
        BigNumber rank = drawBigBelow(random, m_completionsFrom[j][left]);
        ways = 1;
        std::size_t k = 0;
        for (;; ++k) {
            if (k >= static_cast<std::size_t>(part.minimum)) {
                term = ways;
                if (cluster)
                    term *= cluster->valid(k);
                term *= m_completionsFrom[j + 1][left - k];
                if (rank < term)
                    break;
                rank -= term;
            }
            if (k == left)
                throw std::logic_error("composition out of step with its counts");
            ways *= static_cast<std::uint64_t>(left - k) * size;
            ways /= k + 1;
        }
        const std::span<char> own = out.subspan(at, k);
        if (cluster)
            cluster->unrank(drawBigBelow(random, cluster->valid(k)), own);
        else
            random.fillFrom(part.characters, own);
        at += k;
        left -= k;
    }
    if (left > 0)
        random.fillFrom(m_others, out.subspan(at, left));
    // A uniform arrangement: every order of the characters drawn is equally likely.
    for (std::size_t i = out.size(); i > 1; --i)
        std::swap(out[i - 1], out[random.drawBelow(static_cast<std::uint32_t>(i))]);
}

} // namespace velmora
