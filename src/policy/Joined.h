#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The items in a row for a message, `last` before the last one: "a, b or c".
template <typename Items> std::string joined(const Items &items, std::string_view last = ", ")
{
    std::string text;
    std::size_t i = 0;
    for (const auto &item : items) {
        if (i > 0)
            text += i + 1 == std::size(items) ? last : std::string_view(", ");
        text += item;
        ++i;
    }
    return text;
}

} // namespace velmora
