#pragma once

#include "generation/CharacterSets.h"
#include "policy/PolicyOptions.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

// Bad input on the command line; what() is the message for the user.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using velmora::kMaxLength;
using velmora::kMinLength;
inline constexpr std::uint64_t kMinCount = 1;
inline constexpr std::uint64_t kMaxCount = 1'000'000'000;
// Scripts ask for passwords they keep: long enough for about 130 bits from all four sets.
inline constexpr int kDefaultLength = 20;

// What one run of velmora-cli is asked to do.
struct CliOptions
{
    enum class Action { Generate, Help, Version };

    Action action = Action::Generate;
    // With no set named on the command line, all four are used, as in the window.
    CharacterSets sets;
    int length = kDefaultLength;
    std::uint64_t count = 1;
    bool crlf = false;
    // -o FILE: where the passwords go; empty: standard output.
    std::string outputPath;
    PolicyOptions policy;
    // How the characters were given, for messages: "--charset" or "--set hex".
    std::string charsetShownAs;
    // An option was given that only PolicyPlan serves (see OptionDefinition::plain).
    bool needsPlan = false;

    // Reads the arguments that follow the program name, as getopt_long would: bundled short
    // options, values attached or apart, --name=value, long names shortened to any unambiguous
    // start, and "--" ending the options. Throws UsageError on bad input.
    static CliOptions parse(const std::vector<std::string_view> &arguments);
};

} // namespace velmora::cli
