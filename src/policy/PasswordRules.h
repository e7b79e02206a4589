#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A site's password rules in the `passwordrules` attribute language: `minlength`,
// `maxlength`, `max-consecutive`, `required` and `allowed`, with the classes `upper`, `lower`,
// `digit`, `special`, `ascii-printable`, `unicode` and custom `[...]` sets.
//
// Read as the language reads them: rule names in lower case, class names in any case; in a
// custom class a "]" is a member only as its last character (`[abc]]`), a "-" only as its first,
// and characters other than printable ASCII stand for nothing. A rule with an empty value or a
// number of 0 says nothing. Repeated rules combine: the largest minlength, the smallest maxlength
// and max-consecutive, every required rule on its own, and all classes named together as what
// is allowed. Text that the language cannot read at all is refused with the reason, rather than
// read in part.
struct PasswordRules
{
    using CharacterSet = std::bitset<128>;

    struct Required
    {
        std::string text; // as written, for messages
        CharacterSet characters;
    };

    // Every character a password may hold: the allowed and the required classes together,
    // or all of ASCII printable when they name no character.
    CharacterSet allowed;
    // Each entry needs at least one of its characters in the password.
    std::vector<Required> required;
    int minLength = 1;
    std::optional<int> maxLength;
    std::optional<int> maxConsecutive;
    // One line each for what was read but stands for nothing (a "-" inside a class,
    // characters other than printable ASCII), for the user to see.
    std::vector<std::string> notes;

    // Throws PolicyError with the reason when the text is not well formed.
    static PasswordRules parse(std::string_view text);
};

} // namespace velmora
