#include "PasswordSpace.h"

#include "BigDraw.h"
#include "generation/PasswordBuilder.h"
#include "PolicyError.h"
#include "random/RandomSource.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <stdexcept>

namespace velmora {

namespace {

// Bounds the table (positions × states) so that it stays within a few hundred megabytes even
// for 1,024 characters.
constexpr std::size_t kMaxTableCells = std::size_t{1} << 20;
// Inclusion and exclusion goes over every subset of the requirements.
constexpr std::size_t kMaxClosedFormRequirements = 16;
// Draw and draw again while at least one string in this many is valid.
constexpr unsigned kRejectionShift = 6;

using CharacterBits = std::bitset<256>;

CharacterBits bitsOf(std::string_view characters)
{
    CharacterBits bits;
    for (char c : characters)
        bits.set(static_cast<unsigned char>(c));
    return bits;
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
    std::vector<const CharacterPolicy::Requirement *> requirements;
    for (const auto &requirement : merged) {
        const CharacterBits bits = bitsOf(requirement.characters) & alphabet;
        const bool implied = std::any_of(merged.begin(), merged.end(), [&](const auto &other) {
            const CharacterBits otherBits = bitsOf(other.characters) & alphabet;
            return &other != &requirement && otherBits != bits && (otherBits & ~bits).none() &&
                   other.minimum >= requirement.minimum;
        });
        if (!implied)
            requirements.push_back(&requirement);
    }
    if (requirements.size() > 31)
        throw PolicyError("more than 31 required classes are not supported");

    std::map<std::uint32_t, std::size_t> groupOf;
    for (char c : m_alphabet) {
        std::uint32_t memberships = 0;
        for (std::size_t i = 0; i < requirements.size(); ++i)
            if (requirements[i]->characters.find(c) != std::string::npos)
                memberships |= std::uint32_t{1} << i;
        m_requirementsOf[static_cast<unsigned char>(c)] = memberships;
        const auto [found, added] = groupOf.try_emplace(memberships, m_groups.size());
        if (added)
            m_groups.push_back({{}, memberships});
        m_groups[found->second].characters += c;
    }
    for (const auto *requirement : requirements) {
        m_minimums.push_back(requirement->minimum);
        m_allMinimumsOne = m_allMinimumsOne && requirement->minimum == 1;
    }
    m_free = requirements.empty() && m_maxRepeat == 0;
    // Sets apart: every character counts towards one requirement at most.
    m_setsApart = m_maxRepeat == 0 &&
                  std::all_of(m_groups.begin(), m_groups.end(),
                              [](const Group &g) { return std::popcount(g.memberships) <= 1; });
    if (m_setsApart) {
        m_groupOfRequirement.assign(requirements.size(), m_groups.size());
        for (std::size_t g = 0; g < m_groups.size(); ++g) {
            if (m_groups[g].memberships == 0)
                m_others = m_groups[g].characters;
            else
                m_groupOfRequirement[static_cast<std::size_t>(
                    std::countr_zero(m_groups[g].memberships))] = g;
        }
        // A requirement with no character in the alphabet can never be met.
        m_setsApart = std::find(m_groupOfRequirement.begin(), m_groupOfRequirement.end(),
                                m_groups.size()) == m_groupOfRequirement.end();
    }
    if (m_maxRepeat == 0)
        prepareClosedForm(requirements);
}

void PasswordSpace::prepareClosedForm(
    const std::vector<const CharacterPolicy::Requirement *> &requirements)
{
    const std::size_t k = requirements.size();
    if (k > kMaxClosedFormRequirements)
        return;
    const CharacterBits alphabet = bitsOf(m_alphabet);
    std::vector<CharacterBits> sets;
    sets.reserve(k);
    for (const auto *requirement : requirements)
        sets.push_back(bitsOf(requirement->characters) & alphabet);

    // For each subset: the ways to place fewer than the minimum from each of its sets with
    // minimums above one, by how many positions they take.
    std::vector<std::vector<BigNumber>> placements(std::size_t{1} << k, std::vector<BigNumber>{1});
    for (std::uint32_t subset = 0; subset < (std::uint32_t{1} << k); ++subset) {
        // The strings with none of the characters of the subset's minimum-one sets, and fewer
        // than the minimum from each of its other sets.
        CharacterBits banned;
        for (std::size_t i = 0; i < k; ++i)
            if ((subset >> i & 1u) && m_minimums[i] == 1)
                banned |= sets[i];
        CharacterBits few;
        struct Fewer
        {
            std::uint32_t size;
            std::size_t minimum;
            const std::vector<BigNumber> &without;
            BigNumber power;      // size^minimum
            BigNumber choose = 0; // C(d, minimum - 1)
        };
        std::vector<Fewer> fewer;
        std::size_t degree = 0;
        std::uint32_t fewerSize = 0;
        for (std::size_t i = 0; i < k; ++i) {
            if (!(subset >> i & 1u) || m_minimums[i] == 1)
                continue;
            const CharacterBits own = sets[i] & ~banned;
            if ((own & few).any())
                return; // overlapping sets with minimums above one: counted over the positions
            few |= own;
            const auto size = static_cast<std::uint32_t>(own.count());
            const auto minimum = static_cast<std::size_t>(m_minimums[i]);
            // Without this set the banned characters are the same, and that subset came first.
            fewer.push_back(
                {size, minimum, placements[subset & ~(std::uint32_t{1} << i)],
                 boost::multiprecision::pow(BigNumber(size), static_cast<unsigned>(minimum))});
            degree += minimum - 1;
            fewerSize += size;
        }
        // With these sets' characters placed one set at a time, each set's own part p is
        // sum over c < m of (s x)^c / c! as an exponential generating function; it satisfies
        // p' = s p - s (s x)^(m-1) / (m-1)!, and so their product P over the subset satisfies
        //   P(d+1) = S P(d) - sum over the sets of s^m C(d, m-1) P_without(d - m + 1),
        // with S the sum of their sizes: a few products per coefficient, not one per c.
        if (!fewer.empty()) {
            std::vector<BigNumber> placed(degree + 1);
            placed[0] = 1;
            BigNumber term;
            for (std::size_t d = 0; d < degree; ++d) {
                placed[d + 1] = placed[d] * fewerSize;
                for (Fewer &f : fewer) {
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
        const std::vector<BigNumber> &placed = placements[subset];
        const auto base = static_cast<std::uint32_t>((alphabet & ~banned & ~few).count());
        std::vector<BigNumber> &term = m_terms[base];
        term.resize(std::max(term.size(), placed.size()));
        const bool odd = std::popcount(subset) % 2 != 0;
        for (std::size_t d = 0; d < placed.size(); ++d)
            term[d] += odd ? BigNumber(-placed[d]) : placed[d];
    }
    m_closedForm = true;
}

BigNumber PasswordSpace::closedFormCount(int length) const
{
    const auto n = static_cast<std::size_t>(length);
    BigNumber total = 0;
    std::vector<BigNumber> choose{1}; // C(length, d)
    for (const auto &[base, coefficients] : m_terms) {
        const std::size_t last = std::min(n, coefficients.size() - 1);
        while (choose.size() <= last)
            choose.push_back(choose.back() * (n - choose.size() + 1) / choose.size());
        BigNumber power =
            boost::multiprecision::pow(BigNumber(base), static_cast<unsigned>(n - last));
        for (std::size_t d = last + 1; d-- > 0;) {
            if (!coefficients[d].is_zero())
                total += choose[d] * coefficients[d] * power;
            power *= base;
        }
    }
    return total;
}

const BigNumber &PasswordSpace::count(int length)
{
    if (length < 0)
        throw std::invalid_argument("a password length cannot be negative");
    if (m_closedForm) {
        auto found = m_counts.find(length);
        if (found == m_counts.end())
            found = m_counts.emplace(length, closedFormCount(length)).first;
        return found->second;
    }
    prepareTable();
    extendTo(length);
    return m_completions[static_cast<std::size_t>(length)][m_startState];
}

bool PasswordSpace::meets(std::span<const char> password) const
{
    if (m_allMinimumsOne) {
        std::uint32_t seen = 0;
        for (char c : password)
            seen |= m_requirementsOf[static_cast<unsigned char>(c)];
        if (seen != (std::uint64_t{1} << m_minimums.size()) - 1)
            return false;
    } else {
        std::array<int, 32> found{};
        for (char c : password)
            for (std::uint32_t bits = m_requirementsOf[static_cast<unsigned char>(c)]; bits != 0;
                 bits &= bits - 1)
                ++found[static_cast<std::size_t>(std::countr_zero(bits))];
        for (std::size_t i = 0; i < m_minimums.size(); ++i)
            if (found[i] < m_minimums[i])
                return false;
    }
    if (m_maxRepeat > 0) {
        int run = 0;
        for (std::size_t i = 0; i < password.size(); ++i) {
            run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
            if (run > m_maxRepeat)
                return false;
        }
    }
    return true;
}

bool PasswordSpace::drawsByRejection(int length)
{
    // Asked for every password, nearly always of the same length as the one before.
    if (length != m_drawLength) {
        if (count(length).is_zero())
            throw PolicyError("no password of this length meets the options");
        const BigNumber all =
            // NOLINTNEXTLINE(clang-analyzer-core.StackAddressEscape): Boost's own temporary
            boost::multiprecision::pow(BigNumber(m_alphabet.size()), static_cast<unsigned>(length));
        m_drawByRejection = (count(length) << kRejectionShift) >= all;
        m_drawLength = length;
    }
    return m_drawByRejection;
}

void PasswordSpace::draw(RandomSource &random, std::span<char> out)
{
    if (m_free) {
        buildPassword(m_map, out, random);
        return;
    }
    const auto length = static_cast<int>(out.size());
    if (drawsByRejection(length)) {
        // Uniform over all strings, kept only when valid: uniform over the valid ones.
        do
            buildPassword(m_map, out, random);
        while (!meets(out));
        return;
    }
    if (m_setsApart) {
        prepareComposition(length);
        drawComposition(random, out);
        return;
    }
    prepareTable();
    extendTo(length);
    random.reseed();
    try {
        unrank(drawBigBelow(random, count(length)), out);
    } catch (...) {
        random.endPassword();
        throw;
    }
    random.endPassword();
}

void PasswordSpace::prepareComposition(int length)
{
    if (length == m_compositionLength)
        return;
    const auto n = static_cast<std::size_t>(length);
    const std::size_t sets = m_minimums.size();
    const std::size_t others = m_others.size();
    std::vector<std::size_t> sizes;
    for (std::size_t j = 0; j < sets; ++j)
        sizes.push_back(m_groups[m_groupOfRequirement[j]].characters.size());

    // ways[U][left]: the strings of `left` characters from the sets in U and the others that
    // meet the minimums of the sets in U. Each set's part, sum over c >= m of (s x)^c / c! as
    // an exponential generating function, satisfies p' = s p + s (s x)^(m-1) / (m-1)!, so
    //   ways[U](l+1) = (others + sizes in U) ways[U](l)
    //                  + sum over j in U of s^m C(l, m-1) ways[U without j](l - m + 1).
    // Every subset of the sets is needed, which only a few sets allow; with more, each set's
    // count is summed over all it can take.
    constexpr std::size_t kMostSetsBySubsets = 6;
    std::vector<std::vector<BigNumber>> weight(sets); // s^m C(l, m-1)
    for (std::size_t j = 0; j < sets && sets <= kMostSetsBySubsets; ++j) {
        const auto below = static_cast<std::size_t>(m_minimums[j]) - 1;
        weight[j].assign(n + 1, BigNumber(0));
        BigNumber choose = 1;
        const BigNumber power =
            boost::multiprecision::pow(BigNumber(sizes[j]), static_cast<unsigned>(below + 1));
        for (std::size_t l = below; l <= n; ++l) {
            weight[j][l] = choose * power;
            choose *= l + 1;
            choose /= l + 1 - below;
        }
    }

    m_completionsFrom.assign(sets + 1, std::vector<BigNumber>(n + 1));
    // Past the last set only the others are left.
    BigNumber power = 1;
    for (std::size_t left = 0; left <= n; ++left, power *= others)
        m_completionsFrom[sets][left] = power;
    BigNumber ways, term;
    if (sets <= kMostSetsBySubsets) {
        std::vector<std::vector<BigNumber>> bySubset(std::size_t{1} << sets);
        bySubset[0] = m_completionsFrom[sets];
        for (std::size_t subset = 1; subset < bySubset.size(); ++subset) {
            std::vector<BigNumber> &counts = bySubset[subset];
            counts.assign(n + 1, BigNumber(0));
            std::size_t size = others;
            for (std::size_t j = 0; j < sets; ++j)
                size += (subset >> j & 1u) ? sizes[j] : 0;
            for (std::size_t left = 0; left < n; ++left) {
                counts[left + 1] = counts[left] * size;
                for (std::size_t j = 0; j < sets; ++j) {
                    const auto minimum = static_cast<std::size_t>(m_minimums[j]);
                    if (!(subset >> j & 1u) || left + 1 < minimum)
                        continue;
                    term = weight[j][left];
                    term *= bySubset[subset & ~(std::size_t{1} << j)][left + 1 - minimum];
                    counts[left + 1] += term;
                }
            }
        }
        // The sets from j on are the subset of the top bits.
        for (std::size_t j = 0; j < sets; ++j)
            m_completionsFrom[j] =
                std::move(bySubset[(std::size_t{1} << sets) - (std::size_t{1} << j)]);
    } else {
        for (std::size_t j = sets; j-- > 0;) {
            const auto minimum = static_cast<std::size_t>(m_minimums[j]);
            // The first set is only ever entered with every position left.
            for (std::size_t left = j == 0 ? n : 0; left <= n; ++left) {
                ways = 1; // C(left, k) size^k
                for (std::size_t k = 0; k <= left; ++k) {
                    if (k >= minimum && !m_completionsFrom[j + 1][left - k].is_zero()) {
                        term = ways;
                        term *= m_completionsFrom[j + 1][left - k];
                        m_completionsFrom[j][left] += term;
                    }
                    ways *= static_cast<std::uint64_t>(left - k) * sizes[j];
                    ways /= k + 1;
                }
            }
        }
    }
    m_compositionLength = length;
}

void PasswordSpace::drawComposition(RandomSource &random, std::span<char> out)
{
    const std::size_t sets = m_minimums.size();
    random.reseed();
    try {
        // How many from each set: k with weight C(left, k) size^k times the completions of the
        // rest, drawn as a uniform number below their sum.
        std::size_t left = out.size();
        std::size_t at = 0;
        BigNumber ways, term;
        for (std::size_t j = 0; j < sets; ++j) {
            const std::string &characters = m_groups[m_groupOfRequirement[j]].characters;
            BigNumber rank = drawBigBelow(random, m_completionsFrom[j][left]);
            ways = 1;
            std::size_t k = 0;
            for (;; ++k) {
                if (k >= static_cast<std::size_t>(m_minimums[j])) {
                    term = ways;
                    term *= m_completionsFrom[j + 1][left - k];
                    if (rank < term)
                        break;
                    rank -= term;
                }
                if (k == left)
                    throw std::logic_error("composition out of step with its counts");
                ways *= static_cast<std::uint64_t>(left - k) * characters.size();
                ways /= k + 1;
            }
            random.fillFrom(characters, out.subspan(at, k));
            at += k;
            left -= k;
        }
        if (left > 0)
            random.fillFrom(m_others, out.subspan(at, left));
        // A uniform arrangement: every order of the characters drawn is equally likely.
        for (std::size_t i = out.size(); i > 1; --i)
            std::swap(out[i - 1], out[random.drawBelow(static_cast<std::uint32_t>(i))]);
    } catch (...) {
        random.endPassword();
        throw;
    }
    random.endPassword();
}

void PasswordSpace::prepareTable()
{
    if (m_tablePrepared)
        return;
    for (int minimum : m_minimums) {
        m_needStrides.push_back(m_needStates);
        const auto radix = static_cast<std::size_t>(minimum) + 1;
        if (m_needStates > kMaxTableCells / radix)
            throw PolicyError("the minimums are too large to draw exactly; ask for fewer");
        m_needStates *= radix;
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
    if (m_tracksRuns) {
        // Run state 0 is "nothing drawn yet"; then one per group and run length 1..maxRepeat.
        const auto perGroup = static_cast<std::size_t>(m_maxRepeat);
        if (perGroup > kMaxTableCells / m_groups.size() ||
            m_needStates > kMaxTableCells / (1 + perGroup * m_groups.size()))
            throw PolicyError("the minimums and the repeat limit are too large to count "
                              "exactly; ask for fewer");
        m_runStates = 1 + perGroup * m_groups.size();
    }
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
    if (static_cast<std::size_t>(length) + 1 > kMaxTableCells / states)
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
