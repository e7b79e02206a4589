/*
 * Turns a PolicyError into one line of text in terms of the command line's options. policyMessage
 * switches on the error's fault and fills a sentence from the facts that travel with it: inputs,
 * numbers, a kind of character or a piece of text. The helpers before it turn inputs into names
 * through the option table, so messages and table agree on what an option is called. Each fault
 * reads its own selection of facts, and whoever raises a fault must have set the ones its sentence
 * uses.
 */
#include "PolicyMessage.h"

#include "OptionTable.h"
#include "policy/BigNumber.h"
#include "policy/Joined.h"
#include "policy/Quoted.h"
#include "policy/WordCase.h"

#include <iterator>
#include <string_view>
#include <vector>

namespace velmora::cli {

namespace {

// The options that gave `inputs`, "-l, -u, -d and -s" or, with `last` = " or ", "-l, -u, -d or
// -s".
std::string named(const std::vector<PolicyInput> &inputs, const CliOptions &options,
                  std::string_view last = " and ")
{
    std::vector<std::string> names;
    for (PolicyInput input : inputs) {
        // The character set is named by the text this run's options hold for it, so the table is
        // not asked.
        if (input == PolicyInput::Charset) {
            names.push_back(options.charsetShownAs);
            continue;
        }
        // One input can come from several options, and each adds its own name. The vector is
        // returned by value, so its strings can be moved out.
        for (std::string &name : optionNames(input))
            names.push_back(std::move(name));
    }
    return joined(names, last);
}

std::string named(PolicyInput input, const CliOptions &options)
{
    return named(std::vector{input}, options);
}

const char *kindName(CharacterKind kind)
{
    // In the order of CharacterKind.
    constexpr const char *kNames[] = {"lowercase letters", "uppercase letters", "digits",
                                      "symbols"};
    // The kind's numeric value is the index, so a change to the members of CharacterKind or their
    // order needs the same change in kNames.
    return kNames[static_cast<int>(kind)];
}

std::string caseName(WordCase wordCase)
{
    for (const WordCaseName &named : kWordCaseNames)
        if (named.value == wordCase)
            return std::string(named.name);
    // A value that kWordCaseNames lacks gives an empty name rather than an error.
    return {};
}

// "--exclude leaves" or "--exclude and --no-lookalikes leave".
std::string whatRemoves(const PolicyFacts &facts, const CliOptions &options)
{
    // The verb follows the number of inputs: one gives "leaves", two or more give "leave".
    return named(facts.inputs, options) + (facts.inputs.size() > 1 ? " leave" : " leaves");
}

// "--min-digits 2 needs them" or "--each needs them".
std::string whatNeeds(const PolicyFacts &facts, const CliOptions &options)
{
    // Dereferences facts.need, so the fault must have set it. A minimum is followed by its number,
    // while Each is shown without one.
    std::string needs = named(*facts.need, options);
    if (*facts.need != PolicyInput::Each)
        needs += " " + std::to_string(facts.value);
    return needs + " needs them";
}

std::string passphraseOptions(const CliOptions &options)
{
    // The pair of iterators fills the vector that `named` takes, so this text follows
    // kPassphraseInputs when that list changes.
    return named({std::begin(kPassphraseInputs), std::end(kPassphraseInputs)}, options, " or ");
}

} // namespace

std::string policyMessage(const PolicyError &error, const CliOptions &options)
{
    using std::to_string;
    const PolicyFacts &facts = error.facts();
    // A lambda, so that inputs.front() runs just in the cases that use it; on an empty list it
    // would be undefined behaviour.
    const auto first = [&] { return named(facts.inputs.front(), options); };
    // Every case but Described returns its sentence. Without a default label, a compiler that
    // warns about switches can point out a new fault that has no case.
    switch (error.fault()) {
    case PolicyFault::Described:
        break;
    case PolicyFault::NotWithPassphrase:
        return named(facts.inputs, options) + " cannot be combined with " +
               passphraseOptions(options);
    case PolicyFault::NotWithRules:
        return named(facts.inputs, options) + " do not apply with " +
               named(PolicyInput::Rules, options) + ": the rules name the characters";
    case PolicyFault::NotWithCharset:
        return named(facts.inputs, options) + " cannot be combined with " + options.charsetShownAs +
               ": it names the characters";
    case PolicyFault::BitsWithLength:
        return named(PolicyInput::Bits, options) + " chooses the length: leave out " +
               named(PolicyInput::Length, options);
    case PolicyFault::BitsWithWordCount:
        return named(PolicyInput::Bits, options) + " chooses the number of words: give " +
               named(PolicyInput::Words, options) + " without a number";
    // Both faults share one sentence and differ in the unit. With value 900 and limit 64,
    // BitsBeyondWords gives "900 is out of reach: 64 words give at most", then the bits that can
    // be reached.
    case PolicyFault::BitsBeyondLength:
    case PolicyFault::BitsBeyondWords:
        return named(PolicyInput::Bits, options) + " " + to_string(facts.value) +
               " is out of reach: " + to_string(facts.limit) +
               (error.fault() == PolicyFault::BitsBeyondWords ? " words" : " characters") +
               " give at most " + bitsText(facts.bits) + " bits";
    case PolicyFault::NoCharacters:
        return first() + " needs at least one character";
    case PolicyFault::NotPrintable:
        return first() + " takes printable ASCII characters other than the space only, not " +
               inQuotes(facts.detail);
    case PolicyFault::NotSymbol:
        return first() + " takes printable ASCII symbols only, not " + inQuotes(facts.detail);
    case PolicyFault::RepeatedCharacter:
        return first() + " names " + inQuotes(facts.detail) + " twice";
    // This case and the next both need `kind` and `need`. They differ in the subject: here options
    // took the characters away, there the named set never held them.
    case PolicyFault::KindRemoved:
        return whatRemoves(facts, options) + " no " + kindName(*facts.kind) + ", but " +
               whatNeeds(facts, options);
    case PolicyFault::KindMissing:
        return options.charsetShownAs + " holds no " + kindName(*facts.kind) + ", but " +
               whatNeeds(facts, options);
    case PolicyFault::NothingLeft:
        return whatRemoves(facts, options) + " no character to draw from";
    // `value` is the sum of the minimums and `limit` the length: 10 and 8 read "at least 10
    // characters, more than the length 8".
    case PolicyFault::MinimumsBeyondLength:
        return "the minimums need at least " + to_string(facts.value) +
               " characters, more than the length " + to_string(facts.limit);
    // With a single character the whole password is one run, so the longest run is also the
    // greatest length: value 2 and limit 5 read "at most 2 characters, not 5".
    case PolicyFault::OneCharacterRepeat:
        return "with only one character to draw from, no character more than " +
               to_string(facts.value) + " times in a row allows at most " + to_string(facts.value) +
               " characters, not " + to_string(facts.limit);
    case PolicyFault::NoPasswordForOptions:
    case PolicyFault::NoPasswordForRules:
        return "no password of length " + to_string(facts.value) + " meets these " +
               (error.fault() == PolicyFault::NoPasswordForRules ? "rules" : "options");
    case PolicyFault::RulesTooLong:
        return "the rules' minlength " + to_string(facts.value) + " is more than the " +
               to_string(facts.limit) + " characters velmora-cli makes";
    // `value` is the length asked for; `low` and `limit` are the two ends of the range.
    case PolicyFault::LengthOutsideRules:
        return named(PolicyInput::Length, options) + " " + to_string(facts.value) +
               " is outside the rules' lengths " + to_string(facts.low) + " to " +
               to_string(facts.limit);
    case PolicyFault::RulesAllowNothing:
        return "nothing that the rules allow is left to draw from";
    case PolicyFault::RuleLeftEmpty:
        return "no character is left for the rule " + inQuotes(facts.detail);
    case PolicyFault::SeparatorEmpty:
        return named(PolicyInput::Separator, options) +
               " must not be empty: the words would run together";
    case PolicyFault::SeparatorNotUtf8:
        return named(PolicyInput::Separator, options) + " is not UTF-8 text";
    case PolicyFault::SeparatorControl:
        return named(PolicyInput::Separator, options) +
               " must not hold a line break or a control character";
    case PolicyFault::CaseLeavesOneWord:
        return named(PolicyInput::Case, options) + " " + caseName(*facts.wordCase) +
               " leaves only one distinct word to choose from";
    case PolicyFault::SeparatorInEveryWord:
        return "every word of the list holds a character of the separator " +
               inQuotes(facts.detail);
    case PolicyFault::SeparatorLeavesOneWord:
        return "only one word of the list holds no character of the separator " +
               inQuotes(facts.detail) + ": a passphrase needs at least 2 to choose from";
    }
    // Described ends up here: its detail is already the whole sentence.
    return facts.detail;
}

} // namespace velmora::cli
