#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Which character sets a password may draw from.
struct CharacterSets
{
    bool lowercase = true;
    bool uppercase = true;
    bool digits = true;
    bool symbols = true;
};

inline constexpr std::string_view kLowercase = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kDigits = "0123456789";
// The order matters: a drawn index maps onto the pool in exactly this order.
inline constexpr std::string_view kSymbols = "~`!@#$%^&*()_-+=|\\{[}]:;\"'<,>.?/";

// The switched-on sets joined in a fixed order: lowercase, uppercase, digits, symbols.
std::string buildPool(const CharacterSets &sets);

} // namespace velmora
