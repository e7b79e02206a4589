#include "PassphrasePlan.h"

#include "PlanSteps.h"
#include "Quoted.h"
#include "TextCheck.h"
#include "WordList.h"

#include <cstdio>

namespace velmora {

namespace {

std::string validSeparator(const PolicyOptions &policy)
{
    std::string separator = policy.separator.value_or("-");
    if (separator.empty())
        refuse("--separator must not be empty: the words would run together");
    // A line break would make one passphrase look like several; a control character hides.
    const std::optional<TextFlawAt> flaw = firstFlaw(separator);
    if (flaw && flaw->flaw != TextFlaw::WhiteSpace)
        refuse(flaw->flaw == TextFlaw::NotUtf8
                   ? "--separator is not UTF-8 text"
                   : "--separator must not hold a line break or a control character");
    if (flaw && separator[flaw->offset] == '\t')
        refuse("--separator must not hold a line break or a control character");
    return separator;
}

std::string caseName(WordCase wordCase)
{
    for (const WordCaseName &named : kWordCaseNames)
        if (named.value == wordCase)
            return std::string(named.name);
    return {};
}

WordList wordsToDraw(const PolicyOptions &policy, const std::string &separator)
{
    WordList words = policy.wordlist ? WordList::fromFile(*policy.wordlist) : WordList::builtIn();
    if (policy.wordCase) {
        words = words.inCase(*policy.wordCase);
        if (words.size() < 2)
            refuse("--case " + caseName(*policy.wordCase) +
                   " leaves only one distinct word to choose from");
    }
    words = words.withoutAnyOf(separator);
    if (words.size() == 0)
        refuse("every word of the list holds a character of the separator " + inQuotes(separator));
    if (words.size() == 1)
        refuse("only one word of the list holds no character of the separator " +
               inQuotes(separator) + ": a passphrase needs at least 2 to choose from");
    return words;
}

int wordsForBits(std::size_t listSize, int bits)
{
    BigNumber target = 1;
    target <<= bits;
    BigNumber count = listSize;
    int words = kMinWords;
    for (; words < kMaxWords && count < target; ++words)
        count *= listSize;
    if (count < target) {
        char most[32];
        (void)std::snprintf(most, sizeof most, "%.1f", log2Of(count));
        refuse("--bits " + std::to_string(bits) + " is out of reach: " + std::to_string(kMaxWords) +
               " words give at most " + most + " bits");
    }
    return words;
}

} // namespace

PolicyPlan planPassphrase(const PolicyOptions &policy)
{
    const std::string clash = characterOption(policy, true);
    if (!clash.empty() || policy.lengthGiven)
        refuse((clash.empty() ? std::string("-L") : clash) +
               " cannot be combined with --words, --separator, --wordlist or --case");
    if (policy.bits && policy.words)
        refuse("--bits chooses the number of words: give --words without a number");
    const std::string separator = validSeparator(policy);
    const WordList words = wordsToDraw(policy, separator);
    const int count = policy.bits ? wordsForBits(words.size(), *policy.bits)
                                  : policy.words.value_or(kDefaultWords);
    return PolicyPlan(PassphraseSpace(words, count, separator));
}

} // namespace velmora
