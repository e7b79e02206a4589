#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// The most times any character stands in a row in `text`: what a repeat limit bounds.
inline int longestRun(const std::string &text)
{
    int longest = 0;
    for (std::size_t i = 0, run = 0; i < text.size(); ++i) {
        run = i > 0 && text[i] == text[i - 1] ? run + 1 : 1;
        longest = std::max(longest, static_cast<int>(run));
    }
    return longest;
}
