#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

// `text` with a backslash before each of the `special` characters, as the manual's scdoc and
// zsh's completion descriptions escape them.
inline std::string backslashed(std::string_view text, std::string_view special)
{
    std::string result;
    for (const char c : text) {
        if (special.find(c) != std::string_view::npos)
            result += '\\';
        result += c;
    }
    return result;
}

} // namespace velmora::cli
