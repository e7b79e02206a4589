/*
 * Finds the first line break, white space, control character or malformed UTF-8 in a text, and
 * cuts out or spells the character at a given offset. Both jobs rest on decode(), which moves its
 * offset only on success. firstFlaw() steps through the text with it, hands each decoded character
 * to flawOf() and reports the offset where the flawed one starts.
 */
#include "TextCheck.h"

#include <cstdint>

namespace velmora {

namespace {

std::optional<TextFlaw> flawOf(char32_t c)
{
    switch (c) {
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return TextFlaw::LineBreak;
    case U' ':
    case U'\u00A0':
    case U'\u1680':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000':
        return TextFlaw::WhiteSpace;
    default:
        break;
    }
    // The switch has already taken the line breaks that lie in these ranges, such as U+0085; what
    // remains, the tab included, counts as control.
    if (c < U' ' || c == U'\x7F' || (c >= U'\u0080' && c <= U'\u009F'))
        return TextFlaw::Control;
    if (c >= U'\u2000' && c <= U'\u200A')
        return TextFlaw::WhiteSpace;
    return std::nullopt;
}

// Decodes the character at `at`, advancing past it; nullopt for bytes that are not UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> decode(std::string_view text, std::size_t &at)
{
    // The caller must keep `at` below text.size().
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes: C0 80 would decode to 0, below 0x80, and is
    // turned down as overlong.
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    at += length;
    return value;
}

} // namespace

std::optional<TextFlawAt> firstFlaw(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> c = decode(text, at);
        if (!c)
            return TextFlawAt{TextFlaw::NotUtf8, start};
        if (const std::optional<TextFlaw> flaw = flawOf(*c))
            return TextFlawAt{*flaw, start};
    }
    return std::nullopt;
}

std::string characterAt(std::string_view text, std::size_t at)
{
    const std::size_t start = at;
    if (decode(text, at))
        return std::string(text.substr(start, at - start));
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(text[start]);
    // A byte that starts no valid character is spelled in hexadecimal, so 0xFF becomes the four
    // characters \xFF.
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

} // namespace velmora
