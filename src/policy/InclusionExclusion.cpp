#include "InclusionExclusion.h"

#include "RunCounts.h"

#include <algorithm>
#include <bit>

namespace velmora {

namespace {

// Sets with minimums above one are counted over every subset of them, each a polynomial.
constexpr std::size_t kMostSetsAboveOne = 12;

using Part = Requirements::Part;

// avoided[u]: the sum over the subsets T of the minimum-one requirements of (-1)^|T|, for the T
// whose sets hold u characters together; the sets above one are left in `fewer`. Parts share
// no character, so their own sums combine by convolution.
std::vector<BigNumber> avoidedBySize(const Requirements &requirements,
                                     std::vector<const Part *> &fewer)
{
    std::vector<BigNumber> avoided{1};
    const auto convolve = [&](const std::vector<std::int64_t> &factor) {
        std::vector<BigNumber> product(avoided.size() + factor.size() - 1);
        for (std::size_t i = 0; i < avoided.size(); ++i)
            for (std::size_t j = 0; j < factor.size(); ++j)
                if (factor[j] != 0 && !avoided[i].is_zero())
                    product[i + j] += avoided[i] * factor[j];
        avoided = std::move(product);
    };
    for (const Part &part : requirements.parts) {
        std::vector<std::int64_t> factor(part.characters.size() + 1);
        if (part.cluster >= 0) {
            const Requirements::Cluster &cluster =
                requirements.clusters[static_cast<std::size_t>(part.cluster)];
            const std::size_t all = cluster.inside.size() - 1;
            for (std::size_t subset = 0; subset <= all; ++subset)
                factor[cluster.characters.size() - cluster.inside[all & ~subset]] +=
                    std::popcount(subset) % 2 != 0 ? -1 : 1;
        } else if (part.minimum == 1) {
            factor.front() = 1;
            factor.back() -= 1;
        } else {
            fewer.push_back(&part);
            continue;
        }
        convolve(factor);
    }
    return avoided;
}

// The coefficients of one subset's placements, from those of the subsets one set smaller.
std::vector<BigNumber> placedInSubset(const std::vector<const Part *> &fewer, std::size_t subset,
                                      const std::vector<std::vector<BigNumber>> &placements,
                                      std::size_t taken)
{
    struct Fewer
    {
        std::size_t minimum;
        const std::vector<BigNumber> &without;
        BigNumber power;      // size^minimum
        BigNumber choose = 0; // C(d, minimum - 1)
    };
    std::vector<Fewer> inSubset;
    std::size_t degree = 0;
    for (std::size_t i = 0; i < fewer.size(); ++i) {
        if (!(subset >> i & 1u))
            continue;
        const std::size_t size = fewer[i]->characters.size();
        const auto minimum = static_cast<std::size_t>(fewer[i]->minimum);
        inSubset.push_back(
            {minimum, placements[subset & ~(std::size_t{1} << i)], power(size, minimum)});
        degree += minimum - 1;
    }
    std::vector<BigNumber> placed(degree + 1);
    placed[0] = 1;
    BigNumber term;
    for (std::size_t d = 0; d < degree; ++d) {
        placed[d + 1] = placed[d] * taken;
        for (Fewer &f : inSubset) {
            if (d + 1 >= f.minimum && d + 1 - f.minimum < f.without.size() &&
                !f.without[d + 1 - f.minimum].is_zero()) {
                term = f.power;
                term *= f.choose;
                term *= f.without[d + 1 - f.minimum];
                placed[d + 1] -= term;
            }
            if (d + 2 == f.minimum) {
                f.choose = 1;
            } else if (d + 2 > f.minimum) {
                f.choose *= d + 1;
                f.choose /= d + 2 - f.minimum;
            }
        }
    }
    return placed;
}

// Adds sign * avoided * placed to `term`, coefficient by coefficient.
void addTerm(std::vector<BigNumber> &term, const BigNumber &avoided, bool odd,
             const std::vector<BigNumber> &placed)
{
    term.resize(std::max(term.size(), placed.size()));
    // Most often a factor of one: an addition, not a product.
    const bool unit = avoided == 1 || avoided == -1;
    const bool subtract = odd != (avoided < 0);
    for (std::size_t d = 0; d < placed.size(); ++d) {
        if (unit && subtract)
            term[d] -= placed[d];
        else if (unit)
            term[d] += placed[d];
        else if (odd)
            term[d] -= avoided * placed[d];
        else
            term[d] += avoided * placed[d];
    }
}

} // namespace

std::optional<InclusionExclusion> InclusionExclusion::of(const Requirements &requirements)
{
    if (!requirements.inParts)
        return std::nullopt;
    std::vector<const Part *> fewer;
    const std::vector<BigNumber> avoided = avoidedBySize(requirements, fewer);
    if (fewer.size() > kMostSetsAboveOne)
        return std::nullopt; // counted over the positions

    // For each subset of the sets with minimums above one: the ways to place fewer than the
    // minimum from each of them, by how many positions they take. Each set's own part p is
    // sum over c < m of (s x)^c / c! as an exponential generating function; it satisfies
    // p' = s p - s (s x)^(m-1) / (m-1)!, and so their product P over the subset satisfies
    //   P(d+1) = S P(d) - sum over the sets of s^m C(d, m-1) P_without(d - m + 1),
    // with S the sum of their sizes: a few products per coefficient, not one per c.
    const std::size_t subsets = std::size_t{1} << fewer.size();
    std::vector<std::vector<BigNumber>> placements(subsets, std::vector<BigNumber>{1});
    std::vector<std::size_t> taken(subsets, 0);
    for (std::size_t subset = 1; subset < subsets; ++subset) {
        for (std::size_t i = 0; i < fewer.size(); ++i)
            taken[subset] += (subset >> i & 1u) ? fewer[i]->characters.size() : 0;
        placements[subset] = placedInSubset(fewer, subset, placements, taken[subset]);
    }

    // A term for each subset of the sets above one and each size of the avoided characters:
    // its base is what the strings may still hold.
    InclusionExclusion counting;
    for (std::size_t subset = 0; subset < subsets; ++subset) {
        const bool odd = std::popcount(subset) % 2 != 0;
        for (std::size_t u = 0; u < avoided.size(); ++u) {
            if (avoided[u].is_zero())
                continue;
            const auto base =
                static_cast<std::uint32_t>(requirements.alphabet.size() - u - taken[subset]);
            addTerm(counting.m_terms[base], avoided[u], odd, placements[subset]);
        }
    }
    return counting;
}

BigNumber InclusionExclusion::countIgnoringRuns(int length) const
{
    const auto n = static_cast<std::size_t>(length);
    BigNumber total = 0;
    std::vector<BigNumber> choose{1}; // C(length, d)
    for (const auto &[base, coefficients] : m_terms) {
        const std::size_t last = std::min(n, coefficients.size() - 1);
        while (choose.size() <= last)
            choose.push_back(choose.back() * (n - choose.size() + 1) / choose.size());
        BigNumber raised = power(base, n - last);
        for (std::size_t d = last + 1; d-- > 0;) {
            if (!coefficients[d].is_zero())
                total += choose[d] * coefficients[d] * raised;
            raised *= base;
        }
    }
    return total;
}

BigNumber InclusionExclusion::countWithinRuns(int length, RunCounts &runs) const
{
    // Minimums of one only: each term is a constant times the strings over its base.
    BigNumber total;
    for (const auto &[base, coefficients] : m_terms)
        if (!coefficients.front().is_zero())
            total += coefficients.front() * runs.count(base, length);
    return total;
}

} // namespace velmora
