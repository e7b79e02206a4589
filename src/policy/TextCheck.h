#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What makes a piece of UTF-8 text unfit to stand in a line of output as one token.
enum class TextFlaw {
    // Bytes that are not UTF-8.
    NotUtf8,
    // LF, CR, VT, FF, NEL, and the Unicode line and paragraph separators.
    LineBreak,
    // Any other C0 or C1 control character (the tab among them), and DEL.
    Control,
    // The space and the other Unicode spaces.
    WhiteSpace,
};

struct TextFlawAt
{
    TextFlaw flaw;
    // The byte where the offending character starts.
    std::size_t offset;
};

// The first flaw in `text`, if it has one.
std::optional<TextFlawAt> firstFlaw(std::string_view text);

// The whole UTF-8 character that starts at byte `at` of `text`, for a message to show; a byte
// that starts no UTF-8 character is written as \xHH.
std::string characterAt(std::string_view text, std::size_t at);

} // namespace velmora
