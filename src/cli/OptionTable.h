#pragma once

#include "policy/PolicyError.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::cli {

struct CliOptions;
struct OptionDefinition;

// One option as found on the command line.
struct OptionUse
{
    const OptionDefinition &option;
    // The option as messages show it: "-L" or "--length".
    std::string shownAs;
    std::optional<std::string_view> value;

    // The value as a plain decimal number within the option's range; throws UsageError.
    std::int64_t number() const;
};

// Everything about one option, in one place: its names, its value, its help, how shells
// complete it, and what it sets. Parsing, --help, the completions and the manual page's
// option list are all made from these definitions.
struct OptionDefinition
{
    enum class Value { None, Required, Optional };
    enum class Completion { Nothing, Files, Choices };

    // Starts a new group of options in --help and the manual, under this title.
    std::optional<std::string_view> heading{};
    char shortName = '\0'; // none
    std::string_view longName{};
    Value value = Value::None;
    std::string_view valueName{};
    // One line or a few, broken with '\n' where --help breaks them. "{range}", "{default}",
    // "{choices}" and "{characters}" stand for the fields below.
    std::string_view help{};
    Completion completion = Completion::Nothing;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t defaultValue = 0;
    // A default that is text, shown in place of defaultValue.
    std::string_view defaultText{};
    // Characters the option is about, shown one by one with spaces between.
    std::string_view characters{};
    // The words a Choices value may be.
    std::vector<std::string_view> (*choices)() = nullptr;
    // What the option gives the password policy, for messages that name it.
    std::optional<PolicyInput> input{};
    // The plain generator serves it; any other option sends the run through PolicyPlan.
    bool plain = false;
    void (*apply)(CliOptions &options, const OptionUse &use) = nullptr;

    // The help with its placeholders filled in; `lineBreak` stands where '\n' does.
    std::string helpText(std::string_view lineBreak) const;
    // "--length=N", "--words[=N]" or "--crlf".
    std::string longForm() const;
};

std::span<const OptionDefinition> optionTable();

// How messages name `input`: each option that gives it, by its short name where it has one.
std::vector<std::string> optionNames(PolicyInput input);

// "Usage: velmora-cli [OPTION]..." and every option with its help.
std::string usageText();

} // namespace velmora::cli
