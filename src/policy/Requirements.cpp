#include "Requirements.h"

#include "PolicyError.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <map>
#include <numeric>

namespace velmora {

namespace {

// Requirements are bits of a 64-bit word; one more and "all of them" would not fit.
constexpr std::size_t kMostRequirements = 63;
// A cluster of k overlapping requirements costs k * 2^k steps to prepare: one of 24, just
// within this bound, takes about half a second of processor time (benchmarks/run.sh, section
// costly, "24 overlapping pairs").
constexpr std::size_t kMostClusterWork = std::size_t{1} << 29;

using CharacterBits = std::bitset<256>;

CharacterBits bitsOf(std::string_view characters)
{
    CharacterBits bits;
    for (char c : characters)
        bits.set(static_cast<unsigned char>(c));
    return bits;
}

// Requirements with a minimum of zero constrain nothing; the same set twice needs the larger
// minimum.
std::vector<CharacterPolicy::Requirement> merged(const CharacterPolicy &policy,
                                                 const CharacterBits &alphabet)
{
    std::vector<CharacterPolicy::Requirement> kept;
    for (const CharacterPolicy::Requirement &requirement : policy.requirements) {
        if (requirement.minimum <= 0)
            continue;
        const CharacterBits bits = bitsOf(requirement.characters) & alphabet;
        auto same = std::find_if(kept.begin(), kept.end(), [&](const auto &other) {
            return (bitsOf(other.characters) & alphabet) == bits;
        });
        if (same != kept.end())
            same->minimum = std::max(same->minimum, requirement.minimum);
        else
            kept.push_back(requirement);
    }
    return kept;
}

// Union and find over the requirements, to join those that share characters.
class UnionFind
{
public:
    explicit UnionFind(std::size_t count) : m_root(count)
    {
        std::iota(m_root.begin(), m_root.end(), std::size_t{0});
    }
    std::size_t find(std::size_t i)
    {
        while (m_root[i] != i)
            i = m_root[i] = m_root[m_root[i]];
        return i;
    }
    void join(std::size_t i, std::size_t j) { m_root[find(j)] = find(i); }

private:
    std::vector<std::size_t> m_root;
};

Requirements::Cluster clusterOf(const std::string &characters,
                                const std::vector<CharacterBits> &sets,
                                const std::vector<std::size_t> &members)
{
    Requirements::Cluster cluster;
    cluster.characters = characters;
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
    // inside[X]: the characters all of whose requirements are in X, summed over the subsets of
    // X one requirement at a time.
    cluster.inside.assign(std::size_t{1} << members.size(), 0);
    for (std::size_t g = 0; g < cluster.groupMasks.size(); ++g)
        cluster.inside[cluster.groupMasks[g]] =
            static_cast<std::uint16_t>(cluster.groupCharacters[g].size());
    for (std::size_t t = 0; t < members.size(); ++t)
        for (std::size_t subset = 0; subset < cluster.inside.size(); ++subset)
            if (subset >> t & 1u)
                cluster.inside[subset] = static_cast<std::uint16_t>(
                    cluster.inside[subset] + cluster.inside[subset ^ (std::size_t{1} << t)]);
    return cluster;
}

} // namespace

Requirements::Requirements(const CharacterPolicy &policy)
    : alphabet(policy.alphabet), maxRepeat(policy.maxRepeat)
{
    // One that another implies (a superset with no larger minimum) adds nothing.
    const CharacterBits alphabetBits = bitsOf(alphabet);
    const std::vector<CharacterPolicy::Requirement> given = merged(policy, alphabetBits);
    std::vector<CharacterBits> sets;
    for (const auto &requirement : given) {
        const CharacterBits bits = bitsOf(requirement.characters) & alphabetBits;
        const bool implied = std::any_of(given.begin(), given.end(), [&](const auto &other) {
            const CharacterBits otherBits = bitsOf(other.characters) & alphabetBits;
            return &other != &requirement && otherBits != bits && (otherBits & ~bits).none() &&
                   other.minimum >= requirement.minimum;
        });
        if (implied)
            continue;
        sets.push_back(bits);
        minimums.push_back(requirement.minimum);
        allMinimumsOne = allMinimumsOne && requirement.minimum == 1;
    }
    if (sets.size() > kMostRequirements)
        throw PolicyError("more than " + std::to_string(kMostRequirements) +
                          " different required classes are not supported");
    groupCharacters(sets);
    splitIntoParts(sets);
}

void Requirements::groupCharacters(const std::vector<std::bitset<256>> &sets)
{
    std::map<std::uint64_t, std::size_t> groupOf;
    for (char c : alphabet) {
        std::uint64_t memberships = 0;
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (sets[i].test(static_cast<unsigned char>(c)))
                memberships |= std::uint64_t{1} << i;
        requirementsOf[static_cast<unsigned char>(c)] = memberships;
        const auto [found, added] = groupOf.try_emplace(memberships, groups.size());
        if (added)
            groups.push_back({{}, memberships});
        groups[found->second].characters += c;
        if (memberships == 0)
            others += c;
    }
}

void Requirements::splitIntoParts(const std::vector<std::bitset<256>> &sets)
{
    // Requirements of minimum one that share characters fall into one cluster; a minimum above
    // one on a set that shares characters, or together with a repeat limit, leaves no parts.
    const std::size_t k = sets.size();
    UnionFind joined(k);
    bool overlapAboveOne = false;
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j)
            if ((sets[i] & sets[j]).any()) {
                if (minimums[i] > 1 || minimums[j] > 1)
                    overlapAboveOne = true;
                else
                    joined.join(i, j);
            }
    if (overlapAboveOne || (maxRepeat > 0 && !allMinimumsOne))
        return;

    std::size_t work = 0;
    for (std::size_t i = 0; i < k; ++i) {
        if (joined.find(i) != i)
            continue;
        std::vector<std::size_t> members;
        for (std::size_t j = i; j < k; ++j)
            if (joined.find(j) == i)
                members.push_back(j);
        Part part;
        part.minimum = minimums[i];
        for (char c : alphabet)
            if (std::any_of(members.begin(), members.end(), [&](std::size_t member) {
                    return sets[member].test(static_cast<unsigned char>(c));
                }))
                part.characters += c;
        if (members.size() > 1) {
            work += members.size() << std::min<std::size_t>(members.size(), 40);
            if (members.size() > 40 || work > kMostClusterWork)
                throw PolicyError("the required classes overlap in too many ways to count "
                                  "exactly; ask for fewer classes that share characters");
            part.cluster = static_cast<int>(clusters.size());
            clusters.push_back(clusterOf(part.characters, sets, members));
        }
        parts.push_back(std::move(part));
    }
    inParts = true;
}

bool Requirements::keepsRunLimit(std::span<const char> password) const
{
    int run = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        if (run > maxRepeat)
            return false;
    }
    return true;
}

bool Requirements::meets(std::span<const char> password) const
{
    if (allMinimumsOne) {
        // --each checks every string it draws: eight characters per load, into four words that
        // do not wait on each other, rather than one long chain of dependent ORs.
        const std::size_t n = password.size();
        std::uint64_t seen[4] = {};
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, password.data() + i, sizeof eight);
            for (std::size_t j = 0; j < 8; ++j)
                seen[j % 4] |= requirementsOf[(eight >> (8 * j)) & 0xFF];
        }
        for (; i < n; ++i)
            seen[0] |= requirementsOf[static_cast<unsigned char>(password[i])];
        if ((seen[0] | seen[1] | seen[2] | seen[3]) != (std::uint64_t{1} << minimums.size()) - 1)
            return false;
    } else {
        std::array<int, 64> found{};
        for (char c : password)
            for (std::uint64_t bits = requirementsOf[static_cast<unsigned char>(c)]; bits != 0;
                 bits &= bits - 1)
                ++found[static_cast<std::size_t>(std::countr_zero(bits))];
        for (std::size_t i = 0; i < minimums.size(); ++i)
            if (found[i] < minimums[i])
                return false;
    }
    return maxRepeat == 0 || keepsRunLimit(password);
}

} // namespace velmora
