#include "CliOptions.h"

#include "OptionTable.h"
#include "policy/Quoted.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velmora::cli {

namespace {

const OptionDefinition *findShort(char name)
{
    for (const OptionDefinition &option : optionTable())
        if (option.shortName == name)
            return &option;
    return nullptr;
}

// Optimal string alignment distance: edits, with a swap of neighbours as one.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

// The long option closest to a mistyped name, if one is close enough to be what was meant.
const OptionDefinition *nearest(std::string_view name)
{
    const OptionDefinition *best = nullptr;
    std::size_t bestDistance = std::max<std::size_t>(1, std::min<std::size_t>(2, name.size() / 3));
    bool tie = false;
    for (const OptionDefinition &option : optionTable()) {
        const std::size_t distance = editDistance(name, option.longName);
        if (distance < bestDistance || (distance == bestDistance && !best)) {
            tie = best && distance == bestDistance;
            best = &option;
            bestDistance = distance;
        } else if (distance == bestDistance) {
            tie = true;
        }
    }
    return tie ? nullptr : best;
}

// The options a long name may stand for: the one it names exactly, or else every one whose
// name starts with it.
std::vector<const OptionDefinition *> meantBy(std::string_view name)
{
    std::vector<const OptionDefinition *> starts;
    for (const OptionDefinition &option : optionTable()) {
        if (option.longName == name)
            return {&option};
        if (option.longName.starts_with(name))
            starts.push_back(&option);
    }
    return starts;
}

// The option a long name stands for: the exact name, or the one option it is the start of.
const OptionDefinition &findLong(std::string_view name)
{
    const std::vector<const OptionDefinition *> starts = meantBy(name);
    const std::string shownAs = "--" + std::string(name);
    if (starts.size() == 1)
        return *starts.front();
    if (starts.size() > 1) {
        std::string names;
        for (const OptionDefinition *option : starts)
            names += (names.empty() ? "" : ", ") + ("--" + std::string(option->longName));
        throw UsageError("option " + inQuotes(shownAs) + " is ambiguous: it could be " + names);
    }
    std::string message = "unknown option " + inQuotes(shownAs);
    if (const OptionDefinition *guess = nearest(name))
        message += "; did you mean " + inQuotes("--" + std::string(guess->longName)) + "?";
    throw UsageError(message);
}

void apply(CliOptions &options, const OptionUse &use)
{
    use.option.apply(options, use);
    options.needsPlan = options.needsPlan || !use.option.plain;
}

} // namespace

CliOptions CliOptions::parse(const std::vector<std::string_view> &arguments)
{
    using Value = OptionDefinition::Value;
    CliOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto nextValue = [&](const std::string &shownAs) {
            if (i + 1 >= arguments.size())
                throw UsageError(shownAs + " needs a value");
            return arguments[++i];
        };

        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            std::string message = "unexpected argument " + inQuotes(argument);
            // A bare number is a length to pwgen and its kind.
            if (std::all_of(argument.begin(), argument.end(),
                            [](char c) { return c >= '0' && c <= '9'; }))
                message += "; did you mean " + inQuotes("-L " + std::string(argument)) + "?";
            throw UsageError(message);
        }
        if (argument == "--") {
            // velmora-cli takes no operands, so anything after this is refused above.
            optionsEnded = true;
        } else if (argument.starts_with("--")) {
            const std::string_view body = argument.substr(2);
            const std::size_t equals = body.find('=');
            if (equals == 0)
                throw UsageError("unknown option " + inQuotes(argument));
            const OptionDefinition &option = findLong(body.substr(0, equals));
            OptionUse use{option, "--" + std::string(option.longName), std::nullopt};
            if (equals != std::string_view::npos) {
                if (option.value == Value::None)
                    throw UsageError(use.shownAs + " takes no value");
                use.value = body.substr(equals + 1);
            } else if (option.value == Value::Required) {
                use.value = nextValue(use.shownAs);
            } else if (option.value == Value::Optional && i + 1 < arguments.size() &&
                       !arguments[i + 1].starts_with('-')) {
                // With no operands to mistake it for, a word after the option is its value.
                use.value = arguments[++i];
            }
            apply(options, use);
        } else {
            // Short options may be bundled (-lud); a value may follow at once (-L20) or as
            // the next argument (-L 20).
            for (std::size_t j = 1; j < argument.size(); ++j) {
                const OptionDefinition *option = findShort(argument[j]);
                std::string shownAs = std::string("-") + argument[j];
                if (!option) {
                    std::string message = "unknown option " + inQuotes(shownAs);
                    // "-length" meant as "--length".
                    const std::vector<const OptionDefinition *> meant =
                        argument.size() > 2 ? meantBy(argument.substr(1))
                                            : std::vector<const OptionDefinition *>{};
                    if (meant.size() == 1)
                        message += "; did you mean " +
                                   inQuotes("--" + std::string(meant.front()->longName)) + "?";
                    throw UsageError(message);
                }
                OptionUse use{*option, std::move(shownAs), std::nullopt};
                if (option->value != Value::None) {
                    const std::string_view rest = argument.substr(j + 1);
                    use.value = rest.empty() ? nextValue(use.shownAs) : rest;
                    apply(options, use);
                    break;
                }
                apply(options, use);
            }
        }
    }

    if (options.policy.noNewline && options.count != 1)
        throw UsageError("--no-newline needs a count of 1");
    return options;
}

} // namespace velmora::cli
