#pragma once

#include "WordCase.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The distinct words a passphrase draws from, in a fixed order.
class WordList
{
public:
    // Bounds on a list read from a file, so that a wrong file (/dev/zero, a disk image) is
    // refused at once instead of filling memory.
    static constexpr std::size_t kMaxLineBytes = 128;
    static constexpr std::size_t kMaxListWords = 1'000'000;

    // The EFF large word list, built into the program.
    static WordList builtIn();
    // One word per line, or a number, white space and the word (the numbered diceware form);
    // a CR before the line feed is dropped; "-" reads standard input. Throws PolicyError naming
    // the line of an empty line, a word with white space or a control character, text that is
    // not UTF-8, a line longer than kMaxLineBytes or a repeated word; and the file of a list
    // larger than kMaxListWords, a list of fewer than two words, or a file that can't be read.
    static WordList fromFile(const std::string &path);

    // The words that contain no character of `separator`, so that a passphrase splits back
    // into its words in exactly one way.
    WordList withoutAnyOf(std::string_view separator) const;
    // The words written in `wordCase`, each distinct form once.
    WordList inCase(WordCase wordCase) const;

    std::size_t size() const { return m_words.size(); }
    const std::string &operator[](std::size_t index) const { return m_words[index]; }

private:
    static WordList read(std::FILE *file, const std::string &name);

    std::vector<std::string> m_words;
};

} // namespace velmora
