// Passwords drawn under parsed rules. The input is the rules text, a NUL byte, then the bytes
// the random source serves in place of its keystream; every password drawn before they run out
// is checked against the rules by the checker below, which knows nothing of how drawing works.
#include "generation/CharacterSets.h"
#include "policy/PasswordRules.h"
#include "policy/PolicyError.h"
#include "policy/PolicyOptions.h"
#include "policy/PolicyPlan.h"
#include "random/QueuedBytes.h"
#include "random/RandomSource.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using velmora::PasswordRules;

namespace {

// velmora-cli's length for rules that allow it, when no -L is given.
constexpr int kDefaultLength = 20;
constexpr int kPasswordsPerInput = 4;

std::size_t longestRun(std::string_view password)
{
    std::size_t longest = 0;
    for (std::size_t i = 0, run = 0; i < password.size(); ++i) {
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

void checkAgainstRules(std::string_view password, const PasswordRules &rules)
{
    const auto length = static_cast<int>(password.size());
    fuzzCheck(length >= std::max(1, rules.minLength), "password shorter than minlength");
    fuzzCheck(length <= std::min(rules.maxLength.value_or(velmora::kMaxLength), velmora::kMaxLength),
              "password longer than maxlength");
    for (char c : password) {
        const auto code = static_cast<unsigned char>(c);
        fuzzCheck(code < rules.allowed.size() && rules.allowed.test(code) && c != ' ',
                  "password holds a character the rules do not allow");
    }
    for (const PasswordRules::Required &required : rules.required)
        fuzzCheck(std::any_of(password.begin(), password.end(),
                              [&](char c) {
                                  return required.characters.test(static_cast<unsigned char>(c));
                              }),
                  "password misses a required class");
    if (rules.maxConsecutive)
        fuzzCheck(longestRun(password) <= static_cast<std::size_t>(*rules.maxConsecutive),
                  "password repeats a character more often than max-consecutive");
}

velmora::RandomSource &source()
{
    // Keys are still made for every password; fixed bytes keep a run repeatable.
    static velmora::RandomSource random([](std::span<unsigned char> out) {
        std::fill(out.begin(), out.end(), static_cast<unsigned char>(0x5a));
    });
    return random;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *end = static_cast<const std::uint8_t *>(std::memchr(data, 0, size));
    if (end == nullptr)
        return 0;
    velmora::PolicyOptions policy;
    policy.rules = std::string(reinterpret_cast<const char *>(data),
                               static_cast<std::size_t>(end - data));
    PasswordRules rules;
    std::optional<velmora::PolicyPlan> plan;
    try {
        rules = PasswordRules::parse(*policy.rules);
        plan.emplace(
            velmora::PolicyPlan::fromOptions(policy, velmora::CharacterSets{}, kDefaultLength));
    } catch (const velmora::PolicyError &) {
        return 0;
    }

    velmora::RandomSource &random = source();
    const velmora::QueuedBytes queue(random, std::span(end + 1, data + size));
    std::string password(plan->longest(), '\0');
    for (int i = 0; i < kPasswordsPerInput; ++i) {
        std::size_t drawn = 0;
        try {
            drawn = plan->draw(random, password);
        } catch (const velmora::RandomSourceError &) {
            break;
        }
        fuzzCheck(drawn <= password.size(), "drawn past the end of the buffer");
        checkAgainstRules(std::string_view(password).substr(0, drawn), rules);
    }
    return 0;
}
