#pragma once

#include <array>
#include <string_view>

namespace velmora {

// Alphabets asked for by name: the encodings that keys and tokens are written in.
struct NamedSet
{
    std::string_view name;
    std::string_view characters;
};

inline constexpr std::array kNamedSets{
    NamedSet{"hex", "0123456789abcdef"},
    NamedSet{"hex-upper", "0123456789ABCDEF"},
    // RFC 4648, section 6.
    NamedSet{"base32", "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567"},
    // RFC 4648, section 5: safe in file names and web addresses.
    NamedSet{"base64url", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"},
    NamedSet{"alnum", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
};

} // namespace velmora
