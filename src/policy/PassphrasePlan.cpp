/*
 * Turns the options of a passphrase request into a plan, or refuses them with the fault that fits.
 * Clashing inputs are looked for first, then the separator is checked, then the word list is cut
 * down to words that suit that separator. The word count comes last, because a goal in bits
 * depends on how many words are left.
 */
#include "PassphrasePlan.h"

#include "TextCheck.h"
#include "WordList.h"

#include <utility>

namespace velmora {

namespace {

std::string validSeparator(const PolicyOptions &policy)
{
    std::string separator = policy.separator.value_or(std::string(kDefaultSeparator));
    if (separator.empty())
        refuse(PolicyFault::SeparatorEmpty);
    // A line break would make one passphrase look like several; a control character hides.
    const std::optional<TextFlawAt> flaw = firstFlaw(separator);
    if (flaw && flaw->flaw != TextFlaw::WhiteSpace)
        refuse(flaw->flaw == TextFlaw::NotUtf8 ? PolicyFault::SeparatorNotUtf8
                                               : PolicyFault::SeparatorControl);
    // A tab gets this far as white space, so it needs a test of its own; a plain space passes.
    if (flaw && separator[flaw->offset] == '\t')
        refuse(PolicyFault::SeparatorControl);
    return separator;
}

WordList wordsToDraw(const PolicyOptions &policy, const std::string &separator)
{
    WordList words = policy.wordlist ? WordList::fromFile(*policy.wordlist) : WordList::builtIn();
    if (policy.wordCase) {
        words = words.inCase(*policy.wordCase);
        // Tested before the separator filter, so that a list shrunk by the case is not blamed on
        // the separator.
        if (words.size() < 2)
            refuse(PolicyFault::CaseLeavesOneWord, {.wordCase = policy.wordCase});
    }
    words = words.withoutAnyOf(separator);
    if (words.size() == 0)
        refuse(PolicyFault::SeparatorInEveryWord, {.detail = separator});
    if (words.size() == 1)
        refuse(PolicyFault::SeparatorLeavesOneWord, {.detail = separator});
    return words;
}

// Multiplies until listSize^words reaches 2^bits. The product starts with one factor, so the two
// stay in step only while kMinWords is 1. With 7,776 words and 64 bits, four words reach about
// 2^51.7 and five about 2^64.6, so five are taken.
int wordsForBits(std::size_t listSize, int bits)
{
    BigNumber target = 1;
    target <<= bits;
    BigNumber count = listSize;
    int words = kMinWords;
    for (; words < kMaxWords && count < target; ++words)
        count *= listSize;
    if (count < target)
        refuse(PolicyFault::BitsBeyondWords,
               {.value = bits, .limit = kMaxWords, .bits = log2Of(count)});
    return words;
}

} // namespace

PolicyPlan planPassphrase(const PolicyOptions &policy)
{
    std::vector<PolicyInput> clash = characterInputs(policy, true);
    if (clash.empty() && policy.lengthGiven)
        clash = {PolicyInput::Length};
    if (!clash.empty())
        refuse(PolicyFault::NotWithPassphrase, {.inputs = std::move(clash)});
    if (policy.bits && policy.words)
        refuse(PolicyFault::BitsWithWordCount);
    const std::string separator = validSeparator(policy);
    const WordList words = wordsToDraw(policy, separator);
    const int count = policy.bits ? wordsForBits(words.size(), *policy.bits)
                                  : policy.words.value_or(kDefaultWords);
    return PolicyPlan(PassphraseSpace(words, count, separator));
}

} // namespace velmora
