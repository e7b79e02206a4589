#include "RunCounts.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace velmora {

const BigNumber &RunCounts::count(std::size_t base, int length)
{
    std::map<int, BigNumber> &known = m_counts[base];
    if (const auto found = known.find(length); found != known.end())
        return found->second;
    // R(m): the strings of m characters that keep the limit and do not begin with the
    // character before them; a run of l <= r characters, then R(m - l) again:
    //   R(0) = 1, R(m) = (b - 1) (P(m-1) - P(m-1-r)), with P the sums of R up to m.
    // A whole string is a first run of any of the b characters: b (P(n-1) - P(n-1-r)).
    const auto n = static_cast<std::size_t>(length);
    const std::size_t r = m_maxRepeat;
    BigNumber value = n == 0 ? 1 : 0;
    if (n > 0 && base > 0) {
        std::vector<BigNumber> &prefix = m_prefix[base];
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

void RunCounts::unrank(std::string_view alphabet, BigNumber rank, std::span<char> out)
{
    // Run by run, as count() counts them: a character (any for the first run, another than the
    // last for the rest), then a run length l with weight R(left - l).
    const std::size_t n = out.size();
    if (n == 0)
        return;
    const std::size_t r = m_maxRepeat;
    if (rank >= count(alphabet.size(), static_cast<int>(n)))
        throw std::invalid_argument("rank beyond the count of strings within the runs");
    const std::vector<BigNumber> &prefix = m_prefix[alphabet.size()];
    BigNumber runs, ways;
    std::size_t left = n;
    std::size_t lastAt = alphabet.size();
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
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(n - left), length, alphabet[index]);
        left -= length;
        lastAt = index;
    }
}

} // namespace velmora
