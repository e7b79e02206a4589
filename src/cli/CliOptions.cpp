#include "CliOptions.h"

#include <charconv>
#include <optional>
#include <string>

namespace velmora::cli {

namespace {

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Plain decimal digits only: no sign, no spaces, no hex, nothing after the number.
template <typename Number>
Number parseNumber(std::string_view option, std::string_view text, Number low, Number high)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool digitsOnly = !text.empty() && text.front() >= '0' && text.front() <= '9' &&
                            end == text.data() + text.size();
    if (!digitsOnly && error != std::errc::result_out_of_range)
        throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not " + quoted(text));
    if (error == std::errc::result_out_of_range || value < low || value > high)
        throw UsageError(std::string(option) + " must be from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + std::string(text));
    return value;
}

constexpr OptionEntry kOptions[] = {
    {'l', "lower", false},          {'u', "upper", false},        {'d', "digits", false},
    {'s', "symbols", false},        {'L', "length", true},        {'n', "count", true},
    {'\0', "crlf", false},          {'\0', "help", false},        {'\0', "version", false},
    {'\0', "each", false},          {'\0', "min-lower", true},    {'\0', "min-upper", true},
    {'\0', "min-digits", true},     {'\0', "min-symbols", true},  {'\0', "exclude", true},
    {'\0', "no-lookalikes", false}, {'\0', "symbols-from", true}, {'\0', "max-repeat", true},
    {'\0', "rules", true},          {'\0', "bits", true},         {'\0', "words", true},
    {'\0', "separator", true},      {'\0', "wordlist", true},     {'\0', "strength", false},
    {'\0', "no-newline", false},    {'o', "output", true},
};

const OptionEntry *findShort(char name)
{
    for (const OptionEntry &entry : kOptions)
        if (entry.shortName == name)
            return &entry;
    return nullptr;
}

const OptionEntry *findLong(std::string_view name)
{
    for (const OptionEntry &entry : kOptions)
        if (entry.longName == name)
            return &entry;
    return nullptr;
}

void applyPolicyOption(PolicyOptions &policy, std::string_view name, std::string_view shownAs,
                       std::optional<std::string_view> value)
{
    const auto count = [&](int low, int high) { return parseNumber(shownAs, *value, low, high); };
    if (name == "each")
        policy.each = true;
    else if (name == "min-lower")
        policy.minLower = count(0, kMaxLength);
    else if (name == "min-upper")
        policy.minUpper = count(0, kMaxLength);
    else if (name == "min-digits")
        policy.minDigits = count(0, kMaxLength);
    else if (name == "min-symbols")
        policy.minSymbols = count(0, kMaxLength);
    else if (name == "exclude")
        policy.exclude = std::string(*value);
    else if (name == "no-lookalikes")
        policy.noLookalikes = true;
    else if (name == "symbols-from")
        policy.symbolsFrom = std::string(*value);
    else if (name == "max-repeat")
        policy.maxRepeat = count(1, kMaxLength);
    else if (name == "rules")
        policy.rules = std::string(*value);
    else if (name == "bits")
        policy.bits = count(kMinBits, kMaxBits);
    else if (name == "words")
        policy.words = count(kMinWords, kMaxWords);
    else if (name == "separator")
        policy.separator = std::string(*value);
    else if (name == "wordlist")
        policy.wordlist = std::string(*value);
    else if (name == "strength")
        policy.strength = true;
    else if (name == "no-newline")
        policy.noNewline = true;
}

} // namespace

std::span<const OptionEntry> optionTable()
{
    return kOptions;
}

CliOptions CliOptions::parse(const std::vector<std::string_view> &arguments)
{
    CliOptions options;
    CharacterSets named{false, false, false, false};

    const auto apply = [&](const OptionEntry &entry, std::string_view shownAs,
                           std::optional<std::string_view> value) {
        const std::string_view name = entry.longName;
        if (name == "lower")
            named.lowercase = true;
        else if (name == "upper")
            named.uppercase = true;
        else if (name == "digits")
            named.digits = true;
        else if (name == "symbols")
            named.symbols = true;
        else if (name == "length") {
            options.length = parseNumber(shownAs, *value, kMinLength, kMaxLength);
            options.policy.lengthGiven = true;
        } else if (name == "count")
            options.count = parseNumber(shownAs, *value, kMinCount, kMaxCount);
        else if (name == "crlf")
            options.crlf = true;
        else if (name == "output")
            options.outputPath = std::string(*value);
        else if (name == "help" && options.action == Action::Generate)
            options.action = Action::Help;
        else if (name == "version" && options.action == Action::Generate)
            options.action = Action::Version;
        else
            applyPolicyOption(options.policy, name, shownAs, value);
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto nextValue = [&](std::string_view shownAs) {
            if (i + 1 >= arguments.size())
                throw UsageError(std::string(shownAs) + " needs a value");
            return arguments[++i];
        };

        if (argument.starts_with("--") && argument.size() > 2) {
            const std::string_view body = argument.substr(2);
            const std::size_t equals = body.find('=');
            const std::string_view name = body.substr(0, equals);
            const OptionEntry *entry = findLong(name);
            const std::string shownAs = "--" + std::string(name);
            if (!entry)
                throw UsageError("unknown option " + quoted(shownAs));
            std::optional<std::string_view> value;
            if (equals != std::string_view::npos) {
                if (!entry->takesValue)
                    throw UsageError(shownAs + " takes no value");
                value = body.substr(equals + 1);
            } else if (entry->takesValue) {
                value = nextValue(shownAs);
            }
            apply(*entry, shownAs, value);
        } else if (argument.starts_with('-') && argument.size() > 1 && argument[1] != '-') {
            // Short options may be bundled (-lud); a value may follow at once (-L20) or as
            // the next argument (-L 20).
            for (std::size_t j = 1; j < argument.size(); ++j) {
                const OptionEntry *entry = findShort(argument[j]);
                const std::string shownAs = std::string("-") + argument[j];
                if (!entry)
                    throw UsageError("unknown option " + quoted(shownAs));
                if (!entry->takesValue) {
                    apply(*entry, shownAs, std::nullopt);
                    continue;
                }
                const std::string_view rest = argument.substr(j + 1);
                apply(*entry, shownAs, rest.empty() ? nextValue(shownAs) : rest);
                break;
            }
        } else {
            throw UsageError("unexpected argument " + quoted(argument));
        }
    }

    if (named.any())
        options.sets = named;
    options.policy.setsNamed = named.any();
    if (!options.sets.any())
        throw UsageError("no character set is switched on");
    return options;
}

std::string_view usageText()
{
    return "Usage: velmora-cli [OPTION]...\n"
           "Print random passwords, one per line.\n"
           "\n"
           "Character sets (with none named, all four are used):\n"
           "  -l, --lower       lowercase letters a-z\n"
           "  -u, --upper       uppercase letters A-Z\n"
           "  -d, --digits      digits 0-9\n"
           "  -s, --symbols     the 32 printable ASCII symbols\n"
           "\n"
           "  -L, --length N    characters per password, 1 to 1024 (default 10)\n"
           "  -n, --count N     number of passwords, 1 to 1000000000 (default 1)\n"
           "      --crlf        end lines with CR LF instead of LF\n"
           "      --no-newline  no line ending after the password (count 1 only)\n"
           "  -o, --output FILE write to FILE instead of standard output: made readable by you\n"
           "                    alone, or replaced keeping its mode, whole or not at all\n"
           "\n"
           "Rules (every password that meets them is equally likely):\n"
           "      --each             at least one character of every set in use\n"
           "      --min-lower N      at least N lowercase letters (N >= 1 switches them on)\n"
           "      --min-upper N      at least N uppercase letters (likewise)\n"
           "      --min-digits N     at least N digits (likewise)\n"
           "      --min-symbols N    at least N symbols (likewise)\n"
           "      --exclude CHARS    never use these characters\n"
           "      --no-lookalikes    never use I l 1 | O 0\n"
           "      --symbols-from CHARS  the symbols to use instead of all 32 (switches them on)\n"
           "      --max-repeat N     no character more than N times in a row\n"
           "      --rules 'RULES'    a site's rules in the passwordrules language, e.g.\n"
           "                         'minlength: 8; maxlength: 16; required: upper; required: "
           "digit'\n"
           "      --bits B           the shortest length with at least B bits (with\n"
           "                         --separator or --wordlist: the fewest words)\n"
           "      --strength         print the exact number of possible passwords and its\n"
           "                         log2 (the bits) to standard error\n"
           "\n"
           "Passphrases:\n"
           "      --words N          N words (1 to 64) from the EFF large word list\n"
           "      --separator S      put S between the words (default -)\n"
           "      --wordlist FILE    draw the words from FILE, one word per line\n"
           "      --help        show this help and exit\n"
           "      --version     show the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 if the passwords could not be made or written,\n"
           "2 on bad input. When writing fails (a full disk, a file-size limit), output to a\n"
           "file is cut back to its last whole password; on a pipe or a terminal the last\n"
           "line may be cut short.\n";
}

} // namespace velmora::cli
