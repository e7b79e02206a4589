#pragma once

#include "generation/CharacterPool.h"
#include "PolicyOptions.h"

#include <cstdint>
#include <span>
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

inline constexpr int kMinLength = 1;
inline constexpr int kMaxLength = 1024;
inline constexpr std::uint64_t kMinCount = 1;
inline constexpr std::uint64_t kMaxCount = 1'000'000'000;

// One entry of the option table: parsing, the help check and the shell completions walk it.
struct OptionEntry
{
    char shortName; // '\0' when the option has no short form
    std::string_view longName;
    bool takesValue;
};

std::span<const OptionEntry> optionTable();

// What one run of velmora-cli is asked to do.
struct CliOptions
{
    enum class Action { Generate, Help, Version };

    Action action = Action::Generate;
    // With no set named on the command line, all four are used, as in the window.
    CharacterSets sets;
    int length = 10;
    std::uint64_t count = 1;
    bool crlf = false;
    // Empty: standard output.
    std::string outputPath;
    PolicyOptions policy;

    // Reads the arguments that follow the program name; throws UsageError on bad input.
    static CliOptions parse(const std::vector<std::string_view> &arguments);
};

std::string_view usageText();

} // namespace velmora::cli
