#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A site's password rules in the `passwordrules` attribute language: `minlength`,
// `maxlength`, `max-consecutive`, `required` and `allowed`, with the classes `upper`, `lower`,
// `digit`, `special`, `ascii-printable` and custom `[...]` sets.
struct PasswordRules
{
    using CharacterSet = std::bitset<128>;

    struct Required
    {
        std::string text; // as written, for messages
        CharacterSet characters;
    };

    // Every character a password may hold: the allowed and the required classes together,
    // or all of ASCII printable when the rules name neither.
    CharacterSet allowed;
    // Each entry needs at least one of its characters in the password.
    std::vector<Required> required;
    int minLength = 1;
    std::optional<int> maxLength;
    std::optional<int> maxConsecutive;

    // Throws PolicyError with the reason when the text is not well formed.
    static PasswordRules parse(std::string_view text);
};

} // namespace velmora
