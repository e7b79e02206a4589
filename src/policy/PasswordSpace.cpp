#include "PasswordSpace.h"

#include "BigDraw.h"
#include "PolicyError.h"
#include "random/PasswordKey.h"
#include "random/RandomSource.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace velmora {

namespace {

// Requirements are bits of a 64-bit word; one more and "all of them" would not fit.
constexpr std::size_t kMostRequirements = 63;
// A cluster of k overlapping requirements costs k * 2^k steps to prepare (about 0.1 s for all
// of them together at this bound).
constexpr std::size_t kMostClusterWork = std::size_t{1} << 29;
// Sets with minimums above one are counted over every subset of them, each a polynomial.
constexpr std::size_t kMostSetsAboveOne = 12;
// The composition's table by subsets of the parts, for a few parts; by sums past that.
constexpr std::size_t kMostPartsBySubsets = 6;
// Draw and draw again while at least one in 2^6 of the drawn passwords is valid: at most 64
// tries expected, usually one or two.
constexpr unsigned kRejectionShift = 6;
// Where fewer are valid and there is no table: the expected characters drawn for one password
// (tries times length) stay below this, about half a second.
constexpr unsigned kMostExpectedCharactersShift = 26;
// The table over the positions: its numbers within this many bytes, its steps within this many
// multiplications (about a second).
constexpr double kMostTableBytes = 160.0 * 1024 * 1024;
constexpr double kMostTableSteps = double(std::uint64_t{1} << 23);
// Inclusion and exclusion coefficients remembered per cluster while drawing.
constexpr std::size_t kMostRemembered = std::size_t{1} << 15;

using CharacterBits = std::bitset<256>;

CharacterBits bitsOf(std::string_view characters)
{
    CharacterBits bits;
    for (char c : characters)
        bits.set(static_cast<unsigned char>(c));
    return bits;
}

BigNumber power(std::size_t base, std::size_t exponent)
{
    // By squaring, as Boost's pow does; the analyzer loses track of the temporaries in that.
    BigNumber result = 1;
    BigNumber factor = base;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1u)
            result *= factor;
        if (exponent > 1)
            factor *= factor;
    }
    return result;
}

} // namespace

PasswordSpace::PasswordSpace(const CharacterPolicy &policy)
    : m_alphabet(policy.alphabet), m_map(policy.alphabet), m_maxRepeat(policy.maxRepeat)
{
    // Requirements with a minimum of zero constrain nothing, and one that another implies (a
    // superset with no larger minimum) adds nothing; the same set twice needs the larger minimum.
    const CharacterBits alphabet = bitsOf(m_alphabet);
    std::vector<CharacterPolicy::Requirement> merged;
    for (const CharacterPolicy::Requirement &requirement : policy.requirements) {
        if (requirement.minimum <= 0)
            continue;
        const CharacterBits bits = bitsOf(requirement.characters) & alphabet;
        auto same = std::find_if(merged.begin(), merged.end(), [&](const auto &other) {
            return (bitsOf(other.characters) & alphabet) == bits;
        });
        if (same != merged.end())
            same->minimum = std::max(same->minimum, requirement.minimum);
        else
            merged.push_back(requirement);
    }
    std::vector<CharacterBits> sets;
    for (const auto &requirement : merged) {
        const CharacterBits bits = bitsOf(requirement.characters) & alphabet;
        const bool implied = std::any_of(merged.begin(), merged.end(), [&](const auto &other) {
            const CharacterBits otherBits = bitsOf(other.characters) & alphabet;
            return &other != &requirement && otherBits != bits && (otherBits & ~bits).none() &&
                   other.minimum >= requirement.minimum;
        });
        if (implied)
            continue;
        sets.push_back(bits);
        m_minimums.push_back(requirement.minimum);
        m_allMinimumsOne = m_allMinimumsOne && requirement.minimum == 1;
    }
    const std::size_t k = sets.size();
    if (k > kMostRequirements)
        throw PolicyError("more than " + std::to_string(kMostRequirements) +
                          " different required classes are not supported");

    std::map<std::uint64_t, std::size_t> groupOf;
    for (char c : m_alphabet) {
        std::uint64_t memberships = 0;
        for (std::size_t i = 0; i < k; ++i)
            if (sets[i].test(static_cast<unsigned char>(c)))
                memberships |= std::uint64_t{1} << i;
        m_requirementsOf[static_cast<unsigned char>(c)] = memberships;
        const auto [found, added] = groupOf.try_emplace(memberships, m_groups.size());
        if (added)
            m_groups.push_back({{}, memberships});
        m_groups[found->second].characters += c;
        if (memberships == 0)
            m_others += c;
    }

    // Requirements of minimum one that share characters fall into one cluster; a minimum above
    // one on a set that shares characters, or together with a repeat limit, needs the table.
    std::vector<std::size_t> root(k);
    std::iota(root.begin(), root.end(), std::size_t{0});
    const auto find = [&](std::size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    bool overlapAboveOne = false;
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j)
            if ((sets[i] & sets[j]).any()) {
                if (m_minimums[i] > 1 || m_minimums[j] > 1)
                    overlapAboveOne = true;
                else
                    root[find(j)] = find(i);
            }
    if (overlapAboveOne || (m_maxRepeat > 0 && !m_allMinimumsOne))
        return;

    std::size_t work = 0;
    for (std::size_t i = 0; i < k; ++i) {
        if (find(i) != i)
            continue;
        std::vector<std::size_t> members;
        for (std::size_t j = i; j < k; ++j)
            if (find(j) == i)
                members.push_back(j);
        Part part;
        part.minimum = m_minimums[i];
        for (char c : m_alphabet)
            for (std::size_t member : members)
                if (sets[member].test(static_cast<unsigned char>(c))) {
                    part.characters += c;
                    break;
                }
        if (members.size() > 1) {
            work += members.size() << std::min<std::size_t>(members.size(), 40);
            if (members.size() > 40 || work > kMostClusterWork)
                throw PolicyError("the required classes overlap in too many ways to count "
                                  "exactly; ask for fewer classes that share characters");
            Cluster cluster;
            cluster.characters = part.characters;
            std::map<std::uint64_t, std::size_t> localGroup;
            for (char c : cluster.characters) {
                std::uint64_t local = 0;
                for (std::size_t t = 0; t < members.size(); ++t)
                    if (sets[members[t]].test(static_cast<unsigned char>(c)))
                        local |= std::uint64_t{1} << t;
                const auto [found, added] = localGroup.try_emplace(local, localGroup.size());
                if (added) {
                    cluster.groupMasks.push_back(local);
                    cluster.groupCharacters.emplace_back();
                }
                cluster.groupCharacters[found->second] += c;
            }
            // inside[X]: the characters all of whose requirements are in X, summed over the
            // subsets of X one requirement at a time.
            cluster.inside.assign(std::size_t{1} << members.size(), 0);
            for (std::size_t g = 0; g < cluster.groupMasks.size(); ++g)
                cluster.inside[cluster.groupMasks[g]] =
                    static_cast<std::uint16_t>(cluster.groupCharacters[g].size());
            for (std::size_t t = 0; t < members.size(); ++t)
                for (std::size_t subset = 0; subset < cluster.inside.size(); ++subset)
                    if (subset >> t & 1u)
                        cluster.inside[subset] = static_cast<std::uint16_t>(
                            cluster.inside[subset] +
                            cluster.inside[subset ^ (std::size_t{1} << t)]);
            part.cluster = static_cast<int>(m_clusters.size());
            m_clusters.push_back(std::move(cluster));
        }
        m_parts.push_back(std::move(part));
    }
    prepareInclusionExclusion();
}

void PasswordSpace::prepareInclusionExclusion()
{
    // avoided[u]: the sum over the subsets T of the minimum-one requirements of (-1)^|T|, for the
    // T whose sets hold u characters together. Parts share no character, so their own sums
    // combine by convolution.
    std::vector<BigNumber> avoided{1};
    const auto convolve = [&](const std::vector<std::int64_t> &factor) {
        std::vector<BigNumber> product(avoided.size() + factor.size() - 1);
        for (std::size_t i = 0; i < avoided.size(); ++i)
            for (std::size_t j = 0; j < factor.size(); ++j)
                if (factor[j] != 0 && !avoided[i].is_zero())
                    product[i + j] += avoided[i] * factor[j];
        avoided = std::move(product);
    };
    std::vector<const Part *> fewer;
    for (const Part &part : m_parts) {
        std::vector<std::int64_t> factor(part.characters.size() + 1);
        if (part.cluster >= 0) {
            const Cluster &cluster = m_clusters[static_cast<std::size_t>(part.cluster)];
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
    if (fewer.size() > kMostSetsAboveOne)
        return; // counted over the positions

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
        struct Fewer
        {
            std::size_t size;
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
                {size, minimum, placements[subset & ~(std::size_t{1} << i)], power(size, minimum)});
            degree += minimum - 1;
            taken[subset] += size;
        }
        std::vector<BigNumber> placed(degree + 1);
        placed[0] = 1;
        BigNumber term;
        for (std::size_t d = 0; d < degree; ++d) {
            placed[d + 1] = placed[d] * taken[subset];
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
        placements[subset] = std::move(placed);
    }

    // A term for each subset of the sets above one and each size of the avoided characters:
    // its base is what the strings may still hold.
    for (std::size_t subset = 0; subset < subsets; ++subset) {
        const bool odd = std::popcount(subset) % 2 != 0;
        for (std::size_t u = 0; u < avoided.size(); ++u) {
            if (avoided[u].is_zero())
                continue;
            const auto base = static_cast<std::uint32_t>(m_alphabet.size() - u - taken[subset]);
            std::vector<BigNumber> &term = m_terms[base];
            term.resize(std::max(term.size(), placements[subset].size()));
            // Most often a factor of one: an addition, not a product.
            const bool unit = avoided[u] == 1 || avoided[u] == -1;
            const bool subtract = odd != (avoided[u] < 0);
            for (std::size_t d = 0; d < placements[subset].size(); ++d) {
                const BigNumber &placed = placements[subset][d];
                if (unit && subtract)
                    term[d] -= placed;
                else if (unit)
                    term[d] += placed;
                else if (odd)
                    term[d] -= avoided[u] * placed;
                else
                    term[d] += avoided[u] * placed;
            }
        }
    }
    m_byInclusionExclusion = true;
}

BigNumber PasswordSpace::countIgnoringRuns(int length) const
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

const BigNumber &PasswordSpace::withinRuns(std::size_t base, int length)
{
    std::map<int, BigNumber> &known = m_withinRuns[base];
    if (const auto found = known.find(length); found != known.end())
        return found->second;
    // R(m): the strings of m characters that keep the limit and do not begin with the
    // character before them; a run of l <= r characters, then R(m - l) again:
    //   R(0) = 1, R(m) = (b - 1) (P(m-1) - P(m-1-r)), with P the sums of R up to m.
    // A whole string is a first run of any of the b characters: b (P(n-1) - P(n-1-r)).
    const auto n = static_cast<std::size_t>(length);
    const auto r = static_cast<std::size_t>(m_maxRepeat);
    BigNumber value = n == 0 ? 1 : 0;
    if (n > 0 && base > 0) {
        std::vector<BigNumber> &prefix = m_runPrefix[base];
        if (prefix.empty())
            prefix.push_back(1);
        while (prefix.size() < n) {
            const std::size_t m = prefix.size();
            BigNumber next = prefix[m - 1];
            if (m - 1 >= r)
                next -= prefix[m - 1 - r];
            next *= base - 1;
            next += prefix[m - 1];
            prefix.push_back(std::move(next));
        }
        value = prefix[n - 1];
        if (n - 1 >= r)
            value -= prefix[n - 1 - r];
        value *= base;
    }
    return known.emplace(length, std::move(value)).first->second;
}

const BigNumber &PasswordSpace::count(int length)
{
    if (length < 0)
        throw std::invalid_argument("a password length cannot be negative");
    if (const auto found = m_counts.find(length); found != m_counts.end())
        return found->second;
    BigNumber value;
    if (m_byInclusionExclusion && m_maxRepeat == 0) {
        value = countIgnoringRuns(length);
    } else if (m_byInclusionExclusion) {
        // Minimums of one only: each term is a constant times the strings over its base.
        for (const auto &[base, coefficients] : m_terms)
            if (!coefficients.front().is_zero())
                value += coefficients.front() * withinRuns(base, length);
    } else {
        if (!tableFits(length))
            throw PolicyError("these options make too many cases to count exactly at length " +
                              std::to_string(length) +
                              "; ask for fewer minimums or a shorter length");
        prepareTable();
        extendTo(length);
        value = m_completions[static_cast<std::size_t>(length)][m_startState];
    }
    return m_counts.emplace(length, std::move(value)).first->second;
}

bool PasswordSpace::keepsRunLimit(std::span<const char> password) const
{
    int run = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        if (run > m_maxRepeat)
            return false;
    }
    return true;
}

bool PasswordSpace::meets(std::span<const char> password) const
{
    if (m_allMinimumsOne) {
        // --each checks every string it draws: eight characters per load, into four words that
        // do not wait on each other, rather than one long chain of dependent ORs.
        const std::size_t n = password.size();
        std::uint64_t seen[4] = {};
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, password.data() + i, sizeof eight);
            for (std::size_t j = 0; j < 8; ++j)
                seen[j % 4] |= m_requirementsOf[(eight >> (8 * j)) & 0xFF];
        }
        for (; i < n; ++i)
            seen[0] |= m_requirementsOf[static_cast<unsigned char>(password[i])];
        if ((seen[0] | seen[1] | seen[2] | seen[3]) != (std::uint64_t{1} << m_minimums.size()) - 1)
            return false;
    } else {
        std::array<int, 64> found{};
        for (char c : password)
            for (std::uint64_t bits = m_requirementsOf[static_cast<unsigned char>(c)]; bits != 0;
                 bits &= bits - 1)
                ++found[static_cast<std::size_t>(std::countr_zero(bits))];
        for (std::size_t i = 0; i < m_minimums.size(); ++i)
            if (found[i] < m_minimums[i])
                return false;
    }
    return m_maxRepeat == 0 || keepsRunLimit(password);
}

PasswordSpace::DrawMethod PasswordSpace::prepareDraw(int length)
{
    // Asked for every password, nearly always of the same length as the one before.
    if (length == m_drawLength)
        return m_method;
    const BigNumber &valid = count(length);
    if (valid.is_zero())
        throw PolicyError("no password of this length meets the options");

    // Every string, the cheapest to draw, while at least one in 64 is valid; otherwise the
    // larger share of the two sets that are harder to draw, the strings that meet the
    // requirements and those that keep the repeat limit; otherwise the table.
    DrawMethod method = DrawMethod::AnyString;
    BigNumber drawn = power(m_alphabet.size(), static_cast<std::size_t>(length));
    if ((valid << kRejectionShift) < drawn) {
        BigNumber composed = -1;
        if (m_byInclusionExclusion)
            composed = m_maxRepeat > 0 ? countIgnoringRuns(length) : valid;
        if (composed >= 0 && composed < drawn) {
            method = DrawMethod::Composition;
            drawn = std::move(composed);
        }
        if (m_maxRepeat > 0 && withinRuns(m_alphabet.size(), length) < drawn) {
            method = DrawMethod::WithinRuns;
            drawn = withinRuns(m_alphabet.size(), length);
        }
    }
    if ((valid << kRejectionShift) < drawn) {
        if (tableFits(length))
            method = DrawMethod::Table;
        else if ((valid << kMostExpectedCharactersShift) <
                 drawn * static_cast<std::uint32_t>(std::max(length, 1)))
            throw PolicyError("valid passwords are too rare at length " + std::to_string(length) +
                              " to draw exactly; ask for a longer repeat limit, fewer required "
                              "classes or another length");
    }
    switch (method) {
    case DrawMethod::Composition:
        prepareComposition(length);
        break;
    case DrawMethod::Table:
        prepareTable();
        extendTo(length);
        break;
    case DrawMethod::AnyString:
    case DrawMethod::WithinRuns:
        break;
    }
    m_drawLength = length;
    m_method = method;
    return method;
}

void PasswordSpace::draw(RandomSource &random, std::span<char> out)
{
    // Each loop below draws |set drawn from| / |valid| times on average: fewer than 64 times,
    // or, where prepareDraw() found nothing better, fewer than 2^26 characters in all. The
    // password has one key, whose stream serves every attempt: bytes that follow a rejected
    // attempt are as uniform and as independent of it as those of a new key, which would cost
    // a share of a chain step, a block and 16 bytes of the system for every attempt.
    const int length = static_cast<int>(out.size());
    switch (length == m_drawLength ? m_method : prepareDraw(length)) {
    case DrawMethod::AnyString: {
        // Uniform over all strings, kept only when valid: uniform over the valid ones.
        const PasswordKey key(random);
        do
            random.fillFrom(m_map, out);
        while (!meets(out));
        return;
    }
    case DrawMethod::Composition: {
        // Uniform over the strings that meet the requirements; kept when within the runs.
        const PasswordKey key(random);
        do
            drawComposition(random, out);
        while (m_maxRepeat != 0 && !keepsRunLimit(out));
        return;
    }
    case DrawMethod::WithinRuns: {
        const PasswordKey key(random);
        do
            drawWithinRuns(random, out);
        while (!meets(out));
        return;
    }
    case DrawMethod::Table: {
        const PasswordKey key(random);
        unrank(drawBigBelow(random, count(static_cast<int>(out.size()))), out);
        return;
    }
    }
}

void PasswordSpace::drawWithinRuns(RandomSource &random, std::span<char> out)
{
    // Run by run, as withinRuns() counts them: a character (any for the first run, another
    // than the last for the rest), then a run length l with weight R(left - l).
    const std::size_t n = out.size();
    const auto r = static_cast<std::size_t>(m_maxRepeat);
    const std::vector<BigNumber> &prefix = m_runPrefix[m_alphabet.size()];
    BigNumber rank = drawBigBelow(random, withinRuns(m_alphabet.size(), static_cast<int>(n)));
    BigNumber runs, ways;
    std::size_t left = n;
    std::size_t lastAt = m_alphabet.size();
    while (left > 0) {
        runs = prefix[left - 1];
        if (left - 1 >= r)
            runs -= prefix[left - 1 - r];
        auto index = static_cast<std::size_t>((rank / runs).convert_to<std::uint32_t>());
        rank %= runs;
        if (index >= lastAt)
            ++index;
        std::size_t length = 1;
        for (;; ++length) {
            if (length > std::min(r, left))
                throw std::logic_error("runs out of step with their counts");
            ways = prefix[left - length];
            if (left - length > 0)
                ways -= prefix[left - length - 1];
            if (rank < ways)
                break;
            rank -= ways;
        }
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(n - left), length, m_alphabet[index]);
        left -= length;
        lastAt = index;
    }
}

const std::vector<std::int64_t> &PasswordSpace::clusterCoefficients(Cluster &cluster,
                                                                    std::uint64_t unmet)
{
    if (const auto found = cluster.coefficients.find(unmet); found != cluster.coefficients.end())
        return found->second;
    if (cluster.coefficients.size() >= kMostRemembered)
        cluster.coefficients.clear();
    // Every subset T of the unmet requirements, its sign, and the characters that meet none of
    // T: those hold the strings that miss all of T.
    const std::size_t all = cluster.inside.size() - 1;
    std::vector<std::int64_t> coefficients(cluster.characters.size() + 1);
    for (std::uint64_t subset = unmet;; subset = (subset - 1) & unmet) {
        coefficients[cluster.inside[all & ~subset]] += std::popcount(subset) % 2 != 0 ? -1 : 1;
        if (subset == 0)
            break;
    }
    return cluster.coefficients.emplace(unmet, std::move(coefficients)).first->second;
}

BigNumber PasswordSpace::clusterCount(Cluster &cluster, std::uint64_t unmet, std::size_t length)
{
    const std::vector<std::int64_t> &coefficients = clusterCoefficients(cluster, unmet);
    BigNumber total = 0;
    for (std::size_t b = 0; b < coefficients.size(); ++b)
        if (coefficients[b] != 0)
            total += cluster.byPower[b][length] * coefficients[b];
    return total;
}

void PasswordSpace::unrankInCluster(Cluster &cluster, BigNumber rank, std::span<char> out)
{
    // Position by position: each group of characters takes the block of ranks of the strings
    // that go on from it, as many as meet the requirements still unmet after it.
    std::uint64_t unmet = cluster.inside.size() - 1;
    for (std::size_t position = 0; position < out.size(); ++position) {
        const std::size_t after = out.size() - position - 1;
        // Groups that meet nothing unmet all lead to the same count: work it out once.
        const BigNumber unchanged = clusterCount(cluster, unmet, after);
        bool placed = false;
        for (std::size_t g = 0; g < cluster.groupMasks.size() && !placed; ++g) {
            const std::uint64_t next = unmet & ~cluster.groupMasks[g];
            const BigNumber ways = next == unmet ? unchanged : clusterCount(cluster, next, after);
            if (ways.is_zero())
                continue;
            const std::string &characters = cluster.groupCharacters[g];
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

void PasswordSpace::prepareComposition(int length)
{
    if (length == m_compositionLength)
        return;
    const auto n = static_cast<std::size_t>(length);
    const std::size_t parts = m_parts.size();
    const std::size_t others = m_others.size();

    for (Cluster &cluster : m_clusters) {
        cluster.byPower.assign(cluster.characters.size() + 1, std::vector<BigNumber>(n + 1));
        for (std::size_t b = 0; b < cluster.byPower.size(); ++b) {
            cluster.byPower[b][0] = 1;
            for (std::size_t m = 1; m <= n; ++m)
                cluster.byPower[b][m] = cluster.byPower[b][m - 1] * b;
        }
        cluster.valid.resize(n + 1);
        for (std::size_t m = 0; m <= n; ++m)
            cluster.valid[m] = clusterCount(cluster, cluster.inside.size() - 1, m);
    }

    m_completionsFrom.assign(parts + 1, std::vector<BigNumber>(n + 1));
    // Past the last part only the others are left.
    BigNumber raised = 1;
    for (std::size_t left = 0; left <= n; ++left, raised *= others)
        m_completionsFrom[parts][left] = raised;
    BigNumber ways, term;
    const bool setsOnly =
        std::all_of(m_parts.begin(), m_parts.end(), [](const Part &p) { return p.cluster < 0; });
    if (setsOnly && parts <= kMostPartsBySubsets) {
        // ways[U][left]: the strings of `left` characters from the sets in U and the others
        // that meet the minimums of the sets in U. Each set's part, sum over c >= m of
        // (s x)^c / c! as an exponential generating function, satisfies
        // p' = s p + s (s x)^(m-1) / (m-1)!, so
        //   ways[U](l+1) = (others + sizes in U) ways[U](l)
        //                  + sum over j in U of s^m C(l, m-1) ways[U without j](l - m + 1).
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
        for (std::size_t subset = 1; subset < bySubset.size(); ++subset) {
            std::vector<BigNumber> &counts = bySubset[subset];
            counts.assign(n + 1, BigNumber(0));
            std::size_t size = others;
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
    } else {
        // completionsFrom[j](left) = sum over k of C(left, k) W_j(k) completionsFrom[j+1](left-k),
        // W_j(k) the strings of k characters of part j that meet its requirements.
        for (std::size_t j = parts; j-- > 0;) {
            const Part &part = m_parts[j];
            const std::size_t size = part.cluster < 0 ? part.characters.size() : 1;
            const auto minimum = static_cast<std::size_t>(part.minimum);
            // The first part is only ever entered with every position left.
            for (std::size_t left = j == 0 ? n : 0; left <= n; ++left) {
                ways = 1; // C(left, k) size^k for a set, C(left, k) for a cluster
                for (std::size_t k = 0; k <= left; ++k) {
                    if (k >= minimum && !m_completionsFrom[j + 1][left - k].is_zero()) {
                        term = ways;
                        if (part.cluster >= 0)
                            term *= m_clusters[static_cast<std::size_t>(part.cluster)].valid[k];
                        term *= m_completionsFrom[j + 1][left - k];
                        m_completionsFrom[j][left] += term;
                    }
                    ways *= static_cast<std::uint64_t>(left - k) * size;
                    ways /= k + 1;
                }
            }
        }
    }
    m_compositionLength = length;
}

void PasswordSpace::drawComposition(RandomSource &random, std::span<char> out)
{
    // How many from each part: k with weight C(left, k) W(k) times the completions of the rest,
    // drawn as a uniform number below their sum; then which, each part on its own.
    std::size_t left = out.size();
    std::size_t at = 0;
    BigNumber ways, term;
    for (std::size_t j = 0; j < m_parts.size(); ++j) {
        const Part &part = m_parts[j];
        Cluster *cluster =
            part.cluster < 0 ? nullptr : &m_clusters[static_cast<std::size_t>(part.cluster)];
        const std::size_t size = cluster ? 1 : part.characters.size();
        BigNumber rank = drawBigBelow(random, m_completionsFrom[j][left]);
        ways = 1;
        std::size_t k = 0;
        for (;; ++k) {
            if (k >= static_cast<std::size_t>(part.minimum)) {
                term = ways;
                if (cluster)
                    term *= cluster->valid[k];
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
            unrankInCluster(*cluster, drawBigBelow(random, cluster->valid[k]), own);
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

bool PasswordSpace::tableFits(int length) const
{
    double states = 1;
    for (int minimum : m_minimums)
        states *= minimum + 1;
    if (m_maxRepeat > 0)
        states *= 1.0 + double(m_maxRepeat) * double(m_groups.size());
    const double cells = states * (length + 1);
    // A number of the table has, on average, half the bits of the count.
    const double bytes =
        cells * (sizeof(BigNumber) + 16 +
                 length * std::log2(std::max<double>(2, double(m_alphabet.size()))) / 16);
    return bytes <= kMostTableBytes && cells * double(m_groups.size()) <= kMostTableSteps;
}

void PasswordSpace::prepareTable()
{
    if (m_tablePrepared)
        return;
    for (int minimum : m_minimums) {
        m_needStrides.push_back(m_needStates);
        m_needStates *= static_cast<std::size_t>(minimum) + 1;
    }
    m_needAfter.resize(m_needStates * m_groups.size());
    for (std::size_t need = 0; need < m_needStates; ++need) {
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            std::size_t after = need;
            for (std::size_t i = 0; i < m_minimums.size(); ++i) {
                const std::size_t owed =
                    need / m_needStrides[i] % static_cast<std::size_t>(m_minimums[i] + 1);
                if ((m_groups[g].memberships >> i & 1u) && owed > 0)
                    after -= m_needStrides[i];
            }
            m_needAfter[need * m_groups.size() + g] = after;
        }
    }

    m_tracksRuns = m_maxRepeat > 0;
    if (m_tracksRuns) // state 0 is "nothing drawn yet"; then one per group and run 1..maxRepeat
        m_runStates = 1 + static_cast<std::size_t>(m_maxRepeat) * m_groups.size();
    m_startState = (m_needStates - 1) * m_runStates;

    std::vector<BigNumber> none(m_needStates * m_runStates);
    // Nothing left to fill: valid exactly when nothing is owed.
    for (std::size_t run = 0; run < m_runStates; ++run)
        none[run] = 1;
    m_completions.push_back(std::move(none));
    m_tablePrepared = true;
}

template <typename Visit> void PasswordSpace::forEachMove(std::size_t state, Visit visit) const
{
    const std::size_t need = state / m_runStates;
    const std::size_t run = state % m_runStates;
    const std::size_t groups = m_groups.size();
    const auto perGroup = static_cast<std::size_t>(m_maxRepeat);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t needNext = m_needAfter[need * groups + g];
        const auto size = static_cast<std::uint32_t>(m_groups[g].characters.size());
        if (!m_tracksRuns) {
            visit(Move{g, MoveKind::AnyInGroup, size, needNext});
            continue;
        }
        const std::size_t freshRun = needNext * m_runStates + 1 + g * perGroup;
        const bool lastInGroup = run > 0 && (run - 1) / perGroup == g;
        if (!lastInGroup) {
            visit(Move{g, MoveKind::AnyInGroup, size, freshRun});
            continue;
        }
        if (size > 1)
            visit(Move{g, MoveKind::OtherThanLast, size - 1, freshRun});
        const std::size_t runLength = (run - 1) % perGroup + 1;
        if (runLength < perGroup)
            visit(Move{g, MoveKind::RepeatLast, 1, freshRun + runLength});
    }
}

void PasswordSpace::extendTo(int length)
{
    const std::size_t states = m_needStates * m_runStates;
    if (!tableFits(length))
        throw PolicyError("these options make too many cases to count exactly at length " +
                          std::to_string(length) + "; ask for fewer minimums or a shorter length");
    while (m_completions.size() <= static_cast<std::size_t>(length)) {
        const std::vector<BigNumber> &before = m_completions.back();
        std::vector<BigNumber> next(states);
        for (std::size_t state = 0; state < states; ++state)
            forEachMove(state, [&](const Move &move) {
                if (!before[move.next].is_zero())
                    next[state] += before[move.next] * move.weight;
            });
        m_completions.push_back(std::move(next));
    }
}

void PasswordSpace::unrank(BigNumber rank, std::span<char> out)
{
    const auto length = static_cast<int>(out.size());
    prepareTable();
    extendTo(length);
    if (rank >= m_completions[out.size()][m_startState])
        throw std::invalid_argument("rank beyond the count of passwords");
    std::size_t state = m_startState;
    char last = '\0';
    for (std::size_t position = 0; position < out.size(); ++position) {
        const std::vector<BigNumber> &after = m_completions[out.size() - position - 1];
        bool placed = false;
        forEachMove(state, [&](const Move &move) {
            if (placed || after[move.next].is_zero())
                return;
            const BigNumber block = after[move.next] * move.weight;
            if (rank >= block) {
                rank -= block;
                return;
            }
            const auto index =
                static_cast<std::size_t>((rank / after[move.next]).convert_to<std::uint32_t>());
            rank %= after[move.next];
            const std::string &characters = m_groups[move.group].characters;
            switch (move.kind) {
            case MoveKind::AnyInGroup:
                last = characters[index];
                break;
            case MoveKind::OtherThanLast: {
                const std::size_t lastAt = characters.find(last);
                last = characters[index < lastAt ? index : index + 1];
                break;
            }
            case MoveKind::RepeatLast:
                break;
            }
            out[position] = last;
            state = move.next;
            placed = true;
        });
        if (!placed)
            throw std::logic_error("password numbering out of step with its counts");
    }
}

} // namespace velmora
