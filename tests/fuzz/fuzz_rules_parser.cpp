// The rules parser on any text: it either refuses the text with a PolicyError or gives rules
// that hold together.
#include "policy/PasswordRules.h"
#include "policy/PolicyError.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using velmora::PasswordRules;

namespace {

// Compares the notes and each class's text as well as the limits and character sets. Required
// classes must come in the same order, and their number is compared first so that the loop below
// stays within both lists.
bool sameRules(const PasswordRules &a, const PasswordRules &b)
{
    if (a.allowed != b.allowed || a.minLength != b.minLength || a.maxLength != b.maxLength ||
        a.maxConsecutive != b.maxConsecutive || a.notes != b.notes ||
        a.required.size() != b.required.size())
        return false;
    for (std::size_t i = 0; i < a.required.size(); ++i)
        if (a.required[i].characters != b.required[i].characters ||
            a.required[i].text != b.required[i].text)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The size is passed explicitly, so a NUL byte in the input does not cut the text short.
    const std::string text(reinterpret_cast<const char *>(data), size);
    PasswordRules rules;
    try {
        rules = PasswordRules::parse(text);
    } catch (const velmora::PolicyError &) {
        return 0;
    }

    // The 95 characters from space to tilde, space included.
    PasswordRules::CharacterSet printable;
    for (std::size_t c = ' '; c <= '~'; ++c)
        printable.set(c);
    fuzzCheck(rules.allowed.any(), "the rules allow no character");
    fuzzCheck((rules.allowed & ~printable).none(), "a character beyond printable ASCII is allowed");
    for (const PasswordRules::Required &required : rules.required) {
        fuzzCheck(required.characters.any(), "a required class holds no character");
        // Masking out the allowed set leaves only strays: with a and b required but only a and c
        // allowed, b remains and the check fails.
        fuzzCheck((required.characters & ~rules.allowed).none(),
                  "a required character is not among the allowed ones");
    }
    fuzzCheck(rules.minLength >= 1, "minlength below 1");
    // No maxlength means no upper limit to compare. With minlength 8, a maxlength of 8 passes and
    // 7 fails.
    fuzzCheck(!rules.maxLength || *rules.maxLength >= rules.minLength,
              "maxlength below minlength accepted");
    fuzzCheck(!rules.maxConsecutive || *rules.maxConsecutive >= 1, "max-consecutive below 1");

    // A separator may trail any text the language reads, and changes nothing.
    PasswordRules again;
    // The same text was accepted above, so a refusal here can only come from the added separator.
    // The failed check aborts, so the comparison below never sees unparsed rules.
    try {
        again = PasswordRules::parse(text + ";");
    } catch (const velmora::PolicyError &) {
        fuzzCheck(false, "a trailing \";\" made readable rules unreadable");
    }
    fuzzCheck(sameRules(rules, again), "a trailing \";\" changed the rules");
    return 0;
}
