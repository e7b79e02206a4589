/*
 * Holds the table of velmora-cli's options and the code that reads and prints it.
 * CliOptions::parse finds a row through optionTable(), wraps it with the given value in an
 * OptionUse and calls the row's apply, which writes into CliOptions; number() and refuseChoice()
 * throw UsageError there when the value is bad. The same rows, in the same order, feed usageText()
 * and the manual, and helpText() fills in limits, defaults and choices from the row's own fields.
 * A changed limit thus alters the check and the text together.
 */
#include "OptionTable.h"

#include "CliOptions.h"
#include "policy/Joined.h"
#include "policy/NamedSets.h"
#include "policy/Quoted.h"
#include "policy/WordCase.h"

#include <charconv>

namespace velmora::cli {

namespace {

using Value = OptionDefinition::Value;
using Completion = OptionDefinition::Completion;

// -l, -u, -d, -s: the first set named replaces the default of all four.
template <bool CharacterSets::*set> void nameSet(CliOptions &options, const OptionUse &)
{
    // Only the first set option clears the default: -l -d empties all four and switches on
    // lowercase, then adds digits, leaving those two. The test must come before setsNamed is set,
    // or the default would never be cleared.
    if (!options.policy.setsNamed)
        options.sets = CharacterSets{false, false, false, false};
    options.policy.setsNamed = true;
    options.sets.*set = true;
}

// An option whose value is a count or a limit, as a number within its range.
template <int PolicyOptions::*number> void setNumber(CliOptions &options, const OptionUse &use)
{
    // number() has already thrown if the value lies outside the row's low and high, so the cast
    // keeps it whole as long as high fits an int.
    options.policy.*number = static_cast<int>(use.number());
}

// The value must be present, so rows using this take Value::Required, where the parser supplies
// one or throws. It is copied because use.value only views an argument. Empty text, as in
// --separator=, is stored and stays different from an option not given.
template <std::optional<std::string> PolicyOptions::*text>
void setText(CliOptions &options, const OptionUse &use)
{
    options.policy.*text = std::string(*use.value);
}

template <bool PolicyOptions::*flag> void setFlag(CliOptions &options, const OptionUse &)
{
    options.policy.*flag = true;
}

// Feeds the choices of --set to its help text and to refuseChoice(). It walks the same kNamedSets
// that the row's apply searches, so a set added there is accepted and listed without a change
// here.
std::vector<std::string_view> namedSetNames()
{
    std::vector<std::string_view> names;
    names.reserve(std::size(kNamedSets));
    for (const NamedSet &set : kNamedSets)
        names.push_back(set.name);
    return names;
}

std::vector<std::string_view> wordCaseNames()
{
    std::vector<std::string_view> names;
    names.reserve(kWordCaseNames.size());
    for (const WordCaseName &named : kWordCaseNames)
        names.push_back(named.name);
    return names;
}

// For a value that matched none of the row's choices. The row must have both a value and a choices
// function, as --set and --case do.
[[noreturn]] void refuseChoice(const OptionUse &use)
{
    throw UsageError(use.shownAs + " takes " + joined(use.option.choices(), " or ") + ", not " +
                     inQuotes(*use.value));
}

// -l, -u, -d, -s.
template <bool CharacterSets::*set>
constexpr OptionDefinition setOption(char shortName, std::string_view longName,
                                     std::string_view help,
                                     std::optional<std::string_view> heading = {})
{
    // Being plain, these rows leave needsPlan as it is in the parser. The initialisers must follow
    // the order of OptionDefinition's members, and a member left out keeps its default.
    return {.heading = heading,
            .shortName = shortName,
            .longName = longName,
            .help = help,
            .input = PolicyInput::Sets,
            .plain = true,
            .apply = nameSet<set>};
}

// --min-lower and its like: at least N characters of one kind.
template <int PolicyOptions::*minimum>
constexpr OptionDefinition minimumOption(std::string_view longName, std::string_view help,
                                         PolicyInput input)
{
    // Zero is a valid minimum, and the upper limit is the longest password, since no more
    // characters of one kind could fit in it.
    return {.longName = longName,
            .value = Value::Required,
            .valueName = "N",
            .help = help,
            .low = 0,
            .high = kMaxLength,
            .input = input,
            .apply = setNumber<minimum>};
}

// An option whose value the policy takes as text.
template <std::optional<std::string> PolicyOptions::*text>
constexpr OptionDefinition textOption(std::string_view longName, std::string_view valueName,
                                      std::string_view help, PolicyInput input,
                                      Completion completion = Completion::Nothing)
{
    return {.longName = longName,
            .value = Value::Required,
            .valueName = valueName,
            .help = help,
            .completion = completion,
            .input = input,
            .apply = setText<text>};
}

// Row order shows in --help and the manual: a heading opens a group that runs to the next row with
// one, so a row moved past it changes group. The long names decide which shortened forms work:
// --word is refused because both words and wordlist start with it, while --symbols is an exact
// match although symbols-from starts with it too. A new name can therefore make a shortening
// ambiguous that worked before.
constexpr OptionDefinition kOptions[] = {
    setOption<&CharacterSets::lowercase>('l', "lower", "lowercase letters a-z",
                                         "Character sets (with none named, all four are used):"),
    setOption<&CharacterSets::uppercase>('u', "upper", "uppercase letters A-Z"),
    setOption<&CharacterSets::digits>('d', "digits", "digits 0-9"),
    setOption<&CharacterSets::symbols>('s', "symbols", "the 32 printable ASCII symbols"),
    {.longName = "charset",
     .value = Value::Required,
     .valueName = "CHARS",
     .help = "exactly these characters instead of the sets",
     .input = PolicyInput::Charset,
     .apply =
         [](CliOptions &options, const OptionUse &use) {
             // --charset and --set write the same two fields, so the last one given wins.
             // charsetShownAs must change along with the characters, or messages would name the
             // wrong option.
             options.policy.charset = std::string(*use.value);
             options.charsetShownAs = use.shownAs;
         }},
    {.longName = "set",
     .value = Value::Required,
     .valueName = "NAME",
     .help = "the characters of a named set instead of the sets:\n{choices}",
     .completion = Completion::Choices,
     .choices = namedSetNames,
     .input = PolicyInput::Charset,
     .apply =
         [](CliOptions &options, const OptionUse &use) {
             for (const NamedSet &set : kNamedSets)
                 if (set.name == *use.value) {
                     options.policy.charset = std::string(set.characters);
                     // Keeps the chosen name as well, so that messages say --set hex rather than
                     // just --set.
                     options.charsetShownAs = use.shownAs + " " + std::string(set.name);
                     return;
                 }
             refuseChoice(use);
         }},

    {.heading = "Length, number and output:",
     .shortName = 'L',
     .longName = "length",
     .value = Value::Required,
     .valueName = "N",
     .help = "characters per password, {range} (default {default})",
     .low = kMinLength,
     .high = kMaxLength,
     .defaultValue = kDefaultLength,
     .input = PolicyInput::Length,
     .plain = true,
     .apply =
         [](CliOptions &options, const OptionUse &use) {
             options.length = static_cast<int>(use.number());
             // Records that a length was asked for, since -L 20 leaves the same number in length
             // as the default does.
             options.policy.lengthGiven = true;
         }},
    {.shortName = 'n',
     .longName = "count",
     .value = Value::Required,
     .valueName = "N",
     .help = "number of passwords, {range} (default {default})",
     .low = kMinCount,
     .high = kMaxCount,
     .defaultValue = 1,
     .plain = true,
     .apply =
         [](CliOptions &options, const OptionUse &use) {
             // number() returns at least kMinCount, which is 1, so the change to unsigned cannot
             // wrap.
             options.count = static_cast<std::uint64_t>(use.number());
         }},
    {.shortName = 'o',
     .longName = "output",
     .value = Value::Required,
     .valueName = "FILE",
     .help = "write to FILE, not standard output: made readable\n"
             "by you alone, or replaced keeping its mode, whole\n"
             "or not at all",
     .completion = Completion::Files,
     .plain = true,
     .apply =
         [](CliOptions &options, const OptionUse &use) {
             // An empty outputPath stands for standard output, so without this test --output=
             // would print the passwords there.
             if (use.value->empty())
                 throw UsageError(use.shownAs + " needs a file name");
             options.outputPath = std::string(*use.value);
         }},
    {.longName = "crlf",
     .help = "end lines with CR LF instead of LF",
     .plain = true,
     .apply = [](CliOptions &options, const OptionUse &) { options.crlf = true; }},
    {.longName = "no-newline",
     .help = "no line ending after the password (count 1 only)",
     .apply = setFlag<&PolicyOptions::noNewline>},

    {.heading = "Rules (every password that meets them is equally likely):",
     .longName = "each",
     .help = "at least one character of every set in use",
     .input = PolicyInput::Each,
     .apply = setFlag<&PolicyOptions::each>},
    minimumOption<&PolicyOptions::minLower>(
        "min-lower", "at least N lowercase letters (switches them on)", PolicyInput::MinLower),
    minimumOption<&PolicyOptions::minUpper>("min-upper", "at least N uppercase letters (likewise)",
                                            PolicyInput::MinUpper),
    minimumOption<&PolicyOptions::minDigits>("min-digits", "at least N digits (likewise)",
                                             PolicyInput::MinDigits),
    minimumOption<&PolicyOptions::minSymbols>("min-symbols", "at least N symbols (likewise)",
                                              PolicyInput::MinSymbols),
    textOption<&PolicyOptions::exclude>("exclude", "CHARS", "never use these characters",
                                        PolicyInput::Exclude),
    {.longName = "no-lookalikes",
     .help = "never use {characters}",
     .characters = kLookalikes,
     .input = PolicyInput::NoLookalikes,
     .apply = setFlag<&PolicyOptions::noLookalikes>},
    textOption<&PolicyOptions::symbolsFrom>(
        "symbols-from", "CHARS", "the symbols to use instead of all 32 (switches\nthem on)",
        PolicyInput::SymbolsFrom),
    {.longName = "max-repeat",
     .value = Value::Required,
     .valueName = "N",
     .help = "no character more than N times in a row",
     .low = 1,
     .high = kMaxLength,
     .input = PolicyInput::MaxRepeat,
     .apply = setNumber<&PolicyOptions::maxRepeat>},
    textOption<&PolicyOptions::rules>("rules", "RULES",
                                      "a site's rules in the passwordrules language, e.g.\n"
                                      "'minlength: 8; required: upper; required: digit'",
                                      PolicyInput::Rules),
    {.longName = "bits",
     .value = Value::Required,
     .valueName = "B",
     .help = "the shortest length with at least B bits, {range}\n"
             "(with --words: the fewest words)",
     .low = kMinBits,
     .high = kMaxBits,
     .input = PolicyInput::Bits,
     .apply = [](CliOptions &options,
                 const OptionUse &use) { options.policy.bits = static_cast<int>(use.number()); }},
    {.longName = "strength",
     .help = "print the exact number of possible passwords and\n"
             "its log2 (the bits) to standard error",
     .apply = setFlag<&PolicyOptions::strength>},

    {.heading = "Passphrases:",
     .longName = "words",
     .value = Value::Optional,
     .valueName = "N",
     .help = "a passphrase of N words, {range} (default {default})",
     .low = kMinWords,
     .high = kMaxWords,
     .defaultValue = kDefaultWords,
     .input = PolicyInput::Words,
     .apply =
         [](CliOptions &options, const OptionUse &use) {
             // The bare option only marks that words are wanted; number() reads the value, so it
             // must not be called without one. With --words 5 --words, the second use leaves the 5
             // in place.
             options.policy.wordsNamed = true;
             if (use.value)
                 options.policy.words = static_cast<int>(use.number());
         }},
    {.longName = "separator",
     .value = Value::Required,
     .valueName = "S",
     .help = "put S between the words (default {default})",
     .defaultText = kDefaultSeparator,
     .input = PolicyInput::Separator,
     .apply = setText<&PolicyOptions::separator>},
    textOption<&PolicyOptions::wordlist>("wordlist", "FILE",
                                         "draw the words from FILE (- for standard input):\n"
                                         "a word a line, or a number, white space and a word",
                                         PolicyInput::Wordlist, Completion::Files),
    {.longName = "case",
     .value = Value::Required,
     .valueName = "CASE",
     .help = "the words' case: {choices};\n"
             "random: each word lower or title case at random",
     .completion = Completion::Choices,
     .choices = wordCaseNames,
     .input = PolicyInput::Case,
     .apply =
         [](CliOptions &options, const OptionUse &use) {
             for (const WordCaseName &named : kWordCaseNames)
                 if (named.name == *use.value) {
                     options.policy.wordCase = named.value;
                     return;
                 }
             refuseChoice(use);
         }},

    {.heading = "Information:",
     .shortName = 'h',
     .longName = "help",
     .help = "show this help and exit",
     .plain = true,
     .apply =
         [](CliOptions &options, const OptionUse &) {
             // The first of --help and --version wins: -hV shows the help, -Vh the version.
             // Parsing goes on after either, so a bad option later on the line still ends in a
             // UsageError.
             if (options.action == CliOptions::Action::Generate)
                 options.action = CliOptions::Action::Help;
         }},
    {.shortName = 'V',
     .longName = "version",
     .help = "show the version and exit",
     .plain = true,
     .apply =
         [](CliOptions &options, const OptionUse &) {
             if (options.action == CliOptions::Action::Generate)
                 options.action = CliOptions::Action::Version;
         }},
};

// Where descriptions start in --help, as in the GNU tools.
constexpr std::size_t kHelpColumn = 28;

std::string namesColumn(const OptionDefinition &option)
{
    // Both branches are six characters wide, so the long names line up whether or not there is a
    // short one.
    const std::string names =
        option.shortName ? std::string("  -") + option.shortName + ", " : std::string(6, ' ');
    return names + option.longForm();
}

} // namespace

// The value must be present. Anything but plain digits within the row's low and high throws
// UsageError; leading zeros are accepted, so 007 gives 7.
std::int64_t OptionUse::number() const
{
    const std::string_view text = *value;
    const std::int64_t low = option.low;
    const std::int64_t high = option.high;
    std::int64_t parsed = 0;
    // Plain decimal digits only: no sign, no spaces, no hex, nothing after the number.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars takes a leading minus by itself, so the first character is tested as well: -5
    // parses but fails here, and 12x fails because end stops at the x.
    const bool digitsOnly = !text.empty() && text.front() >= '0' && text.front() <= '9' &&
                            end == text.data() + text.size();
    // A number too large for 64 bits goes on to the range message below, which fits it better than
    // being told that it is not a whole number.
    if (!digitsOnly && error != std::errc::result_out_of_range)
        throw UsageError(shownAs + " needs a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + inQuotes(text));
    // The overflow test is needed because parsed is still 0 then, which a row with low 0 would
    // accept: --min-lower=99999999999999999999 would be stored as 0.
    if (error == std::errc::result_out_of_range || parsed < low || parsed > high)
        throw UsageError(shownAs + " must be from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + std::string(text));
    return parsed;
}

// Copies help character by character, with lineBreak for each newline and the row's own values for
// the placeholders. Inserted text goes straight to the result and is not scanned again; a brace
// that opens no known placeholder is copied as it stands.
std::string OptionDefinition::helpText(std::string_view lineBreak) const
{
    std::string text;
    for (std::size_t at = 0; at < help.size();) {
        if (help[at] == '\n') {
            text += lineBreak;
            ++at;
            continue;
        }
        const std::string_view rest = help.substr(at);
        if (rest.starts_with("{range}")) {
            text += std::to_string(low) + " to " + std::to_string(high);
            // This step and those below are the lengths of the placeholders, braces included. A
            // wrong one would leave part of the placeholder in the text or swallow what follows
            // it.
            at += 7;
        } else if (rest.starts_with("{default}")) {
            // Text goes before the number, and an empty defaultText counts as none: --length has
            // none, so its {default} becomes 20.
            text += defaultText.empty() ? std::to_string(defaultValue) : std::string(defaultText);
            at += 9;
        } else if (rest.starts_with("{choices}")) {
            text += joined(choices(), " or ");
            at += 9;
        } else if (rest.starts_with("{characters}")) {
            for (std::size_t i = 0; i < characters.size(); ++i)
                text += (i == 0 ? "" : " ") + std::string(1, characters[i]);
            at += 12;
        } else {
            text += help[at++];
        }
    }
    return text;
}

std::string OptionDefinition::longForm() const
{
    std::string form = "--" + std::string(longName);
    if (value == Value::Required)
        form += "=" + std::string(valueName);
    else if (value == Value::Optional)
        form += "[=" + std::string(valueName) + "]";
    return form;
}

// The table lasts as long as the program, so pointers to its rows, such as the parser collects
// while matching names, stay valid.
std::span<const OptionDefinition> optionTable()
{
    return kOptions;
}

// Names each option that feeds one policy input, in table order and by its short name where it has
// one: Sets gives -l, -u, -d and -s, Charset gives --charset and --set.
std::vector<std::string> optionNames(PolicyInput input)
{
    std::vector<std::string> names;
    for (const OptionDefinition &option : kOptions)
        if (option.input == input)
            names.push_back(option.shortName ? std::string("-") + option.shortName
                                             : "--" + std::string(option.longName));
    return names;
}

std::string usageText()
{
    std::string text = "Usage: velmora-cli [OPTION]...\n"
                       "Print random passwords, one per line.\n";
    const std::string continuation = "\n" + std::string(kHelpColumn, ' ');
    for (const OptionDefinition &option : kOptions) {
        if (option.heading)
            text += "\n" + std::string(*option.heading) + "\n";
        std::string line = namesColumn(option);
        // At least two spaces must part the names from the description. The --symbols-from=CHARS
        // entry is 26 characters with its indent, so it just fits and is padded to 28; one
        // character more would send the description to the next line.
        if (line.size() + 2 > kHelpColumn)
            line += continuation;
        else
            line.resize(kHelpColumn, ' ');
        text += line + option.helpText(continuation) + "\n";
    }
    text += "\n"
            "Long options may be shortened to any start that names one option alone.\n"
            "\n"
            "Exit status: 0 on success, 1 if the passwords could not be made or written,\n"
            "2 on bad input. When writing fails (a full disk, a file-size limit), output\n"
            "to a file is cut back to its last whole password; on a pipe or a terminal\n"
            "the last line may be cut short. A reader that goes away ends it quietly.\n";
    return text;
}

} // namespace velmora::cli
