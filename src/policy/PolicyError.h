#pragma once

#include "WordCase.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

// The things a policy is given, as a front end names them to its user (an option, a field).
enum class PolicyInput {
    Sets,
    Charset,
    Length,
    Each,
    MinLower,
    MinUpper,
    MinDigits,
    MinSymbols,
    Exclude,
    NoLookalikes,
    SymbolsFrom,
    MaxRepeat,
    Rules,
    Bits,
    Words,
    Separator,
    Wordlist,
    Case,
};

enum class CharacterKind { Lowercase, Uppercase, Digits, Symbols };

// Why the policy allows no password, or cannot be read. Below each fault: the facts it fills in.
enum class PolicyFault {
    // `detail`: a fault found in a rules text, a word list or the engine's limits, already in
    // words that name no input.
    Described,
    // `inputs` cannot go with a passphrase.
    NotWithPassphrase,
    // `inputs` cannot go with rules, which name the characters themselves.
    NotWithRules,
    // `inputs` cannot go with Charset, which names the characters itself.
    NotWithCharset,
    // Bits chooses the length; Length was given too.
    BitsWithLength,
    // Bits chooses the number of words; a number of Words was given too.
    BitsWithWordCount,
    // No length up to `limit` characters reaches `value` bits; `bits` is the most there is.
    BitsBeyondLength,
    // No number of words up to `limit` reaches `value` bits; `bits` is the most there is.
    BitsBeyondWords,
    // `inputs[0]` holds no character at all.
    NoCharacters,
    // `inputs[0]` holds `detail`, a character that is not printable ASCII or is the space.
    NotPrintable,
    // `inputs[0]` holds `detail`, a character that is not a printable ASCII symbol.
    NotSymbol,
    // `inputs[0]` holds the character `detail` twice.
    RepeatedCharacter,
    // `inputs` (what removes characters) leave no character of `kind`, which `need` asks for
    // (`value` of them when `need` is a minimum).
    KindRemoved,
    // Charset holds no character of `kind`, which `need` asks for (`value` of them likewise).
    KindMissing,
    // `inputs` (what removes characters) leave nothing to draw from.
    NothingLeft,
    // The minimums add up to `value` characters, more than the length `limit`.
    MinimumsBeyondLength,
    // One character to draw from, at most `value` times in a row, cannot fill `limit`.
    OneCharacterRepeat,
    // No password of length `value` meets the options given.
    NoPasswordForOptions,
    // No password of length `value` meets the rules.
    NoPasswordForRules,
    // The rules ask for at least `value` characters, more than the `limit` that are made.
    RulesTooLong,
    // Length `value` is outside the rules' lengths `low` to `limit`.
    LengthOutsideRules,
    // Nothing that the rules allow is left to draw from.
    RulesAllowNothing,
    // No character is left for the rule `detail`.
    RuleLeftEmpty,
    // The separator is empty.
    SeparatorEmpty,
    // The separator is not UTF-8.
    SeparatorNotUtf8,
    // The separator holds a line break or a control character.
    SeparatorControl,
    // `wordCase` leaves one distinct word.
    CaseLeavesOneWord,
    // Every word holds a character of the separator `detail`.
    SeparatorInEveryWord,
    // Only one word holds no character of the separator `detail`.
    SeparatorLeavesOneWord,
};

struct PolicyFacts
{
    std::vector<PolicyInput> inputs{};
    std::optional<PolicyInput> need{};
    std::optional<CharacterKind> kind{};
    std::optional<WordCase> wordCase{};
    long long value = 0;
    long long low = 0;
    long long limit = 0;
    double bits = 0;
    std::string detail{};
};

// The policy asks for passwords that cannot be made, or is described wrongly. The fault and its
// facts say why; a front end words them for its user. what() is the detail of a Described
// fault and a general line otherwise.
class PolicyError : public std::runtime_error
{
public:
    // A Described fault.
    explicit PolicyError(const std::string &detail);
    PolicyError(PolicyFault fault, PolicyFacts facts);

    PolicyFault fault() const { return m_fault; }
    const PolicyFacts &facts() const { return m_facts; }

private:
    PolicyFault m_fault;
    PolicyFacts m_facts;
};

[[noreturn]] void refuse(PolicyFault fault, PolicyFacts facts = {});

} // namespace velmora
