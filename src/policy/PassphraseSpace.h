#pragma once

#include "BigNumber.h"
#include "WordList.h"

#include <span>
#include <string>

namespace velmora {

class RandomSource;

// Passphrases of a fixed number of words, each drawn uniformly from a word list, joined by a
// separator that no word contains.
class PassphraseSpace
{
public:
    PassphraseSpace(WordList words, int wordCount, std::string separator);

    BigNumber count() const;

    // The most characters one passphrase can take.
    std::size_t longest() const { return m_longest; }

    // Writes one passphrase to the start of `out`, which must hold longest() characters, and
    // returns its size. Like a plain password it has a key of its own, wiped as soon as the
    // passphrase is made.
    std::size_t draw(RandomSource &random, std::span<char> out) const;

private:
    WordList m_words;
    int m_wordCount;
    std::string m_separator;
    std::size_t m_longest = 0;
};

} // namespace velmora
