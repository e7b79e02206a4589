#pragma once

#include "PolicyError.h"
#include "WordCase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr int kMinLength = 1;
inline constexpr int kMaxLength = 1024;
inline constexpr int kMinBits = 1;
inline constexpr int kMaxBits = 8192;
inline constexpr int kMinWords = 1;
inline constexpr int kMaxWords = 64;
// A passphrase with no number of words and no bits asked for has this many.
inline constexpr int kDefaultWords = 6;
// What stands between the words of a passphrase when no separator is given.
inline constexpr std::string_view kDefaultSeparator = "-";
// The characters that --no-lookalikes leaves out: each may be read as another of them.
inline constexpr std::string_view kLookalikes = "Il1|O0";

// What asks for a passphrase rather than a password (see PolicyOptions::passphrase()).
inline constexpr PolicyInput kPassphraseInputs[] = {PolicyInput::Words, PolicyInput::Separator,
                                                    PolicyInput::Wordlist, PolicyInput::Case};

// What a password policy is given, as given; PolicyPlan gives it meaning.
struct PolicyOptions
{
    bool setsNamed = false;
    bool lengthGiven = false;
    bool each = false;
    int minLower = 0;
    int minUpper = 0;
    int minDigits = 0;
    int minSymbols = 0;
    std::optional<std::string> exclude;
    bool noLookalikes = false;
    std::optional<std::string> symbolsFrom;
    int maxRepeat = 0;
    std::optional<std::string> rules;
    std::optional<int> bits;
    std::optional<int> words;
    std::optional<std::string> separator;
    std::optional<std::string> wordlist;
    bool strength = false;
    bool noNewline = false;
    // The characters to draw from, given as they are or by a set's name.
    std::optional<std::string> charset;
    // A passphrase asked for without a number of words: the bits or the default choose it.
    bool wordsNamed = false;
    std::optional<WordCase> wordCase;

    bool passphrase() const { return words || wordsNamed || wordlist || separator || wordCase; }
};

// The first thing given that shapes characters; empty if none. What only narrows characters
// (Exclude, NoLookalikes, MaxRepeat, Rules) counts only when `narrowingToo`.
std::vector<PolicyInput> characterInputs(const PolicyOptions &policy, bool narrowingToo);

} // namespace velmora
