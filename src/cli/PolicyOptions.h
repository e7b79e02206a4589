#pragma once

#include <optional>
#include <string>

namespace velmora::cli {

inline constexpr int kMinBits = 1;
inline constexpr int kMaxBits = 8192;
inline constexpr int kMinWords = 1;
inline constexpr int kMaxWords = 64;

// The options that ask for passwords under rules, as given; PolicyPlan gives them meaning.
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

    // True when any of them was given: the run then goes through PolicyPlan.
    bool requested() const
    {
        return each || minLower || minUpper || minDigits || minSymbols || exclude || noLookalikes ||
               symbolsFrom || maxRepeat || rules || bits || words || separator || wordlist ||
               strength || noNewline;
    }
};

} // namespace velmora::cli
