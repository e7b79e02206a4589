#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The distinct words a passphrase draws from, in a fixed order.
class WordList
{
public:
    // The EFF large word list, built into the program.
    static WordList builtIn();
    // One word per line; a CR before the line feed is dropped. Throws PolicyError naming the
    // file and line of an empty line or a repeated word, or the reason the file can't be read.
    static WordList fromFile(const std::string &path);

    // The words that contain no character of `separator`, so that a passphrase splits back
    // into its words in exactly one way.
    WordList withoutAnyOf(std::string_view separator) const;

    std::size_t size() const { return m_words.size(); }
    const std::string &operator[](std::size_t index) const { return m_words[index]; }

private:
    std::vector<std::string> m_words;
};

} // namespace velmora
