#pragma once

#include "BigNumber.h"

#include <cstddef>
#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

// The strings of some length over b characters in which no character comes more than
// `maxRepeat` times in a row, counted run by run, and numbered in the same order.
class RunCounts
{
public:
    explicit RunCounts(int maxRepeat) : m_maxRepeat(static_cast<std::size_t>(maxRepeat)) {}

    const BigNumber &count(std::size_t base, int length);
    // Fills `out` with the string numbered `rank` (below count(alphabet.size(), out.size())).
    void unrank(std::string_view alphabet, BigNumber rank, std::span<char> out);

private:
    std::size_t m_maxRepeat;
    // prefix[b][n]: the sum over m <= n of the strings of m characters from b that keep the
    // limit and do not begin with a given character.
    std::map<std::size_t, std::vector<BigNumber>> m_prefix;
    std::map<std::size_t, std::map<int, BigNumber>> m_counts;
};

} // namespace velmora
