#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A value from the user inside double quotes, as every message of velmora-cli shows one.
inline std::string inQuotes(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

} // namespace velmora
