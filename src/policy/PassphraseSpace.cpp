/*
 * Picks each word with a draw of its own, repeats allowed, and copies it straight into the
 * caller's buffer. The constructor works out the longest result once and draw() insists on that
 * much room, so the copies need no checks. The words must be distinct and free of the separator,
 * or count() would exceed the number of different passphrases.
 */
#include "PassphraseSpace.h"

#include "random/PasswordKey.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace velmora {

PassphraseSpace::PassphraseSpace(WordList words, int wordCount, std::string separator)
    : m_words(std::move(words)), m_wordCount(wordCount), m_separator(std::move(separator))
{
    // The upper limit lets draw() narrow the size to 32 bits without loss.
    if (m_words.size() == 0 || m_words.size() > UINT32_MAX || wordCount < 1)
        throw std::invalid_argument("a passphrase needs at least one word from a list of "
                                    "at most 2^32 - 1");
    std::size_t longestWord = 0;
    for (std::size_t i = 0; i < m_words.size(); ++i)
        longestWord = std::max(longestWord, m_words[i].size());
    const auto count = static_cast<std::size_t>(wordCount);
    // Six words of up to 9 characters and a one-character separator: 6 * 9 + 5 = 59.
    m_longest = count * longestWord + (count - 1) * m_separator.size();
}

BigNumber PassphraseSpace::count() const
{
    // NOLINTNEXTLINE(clang-analyzer-core.StackAddressEscape): Boost's expression template, not us
    return boost::multiprecision::pow(BigNumber(m_words.size()),
                                      static_cast<unsigned>(m_wordCount));
}

std::size_t PassphraseSpace::draw(RandomSource &random, std::span<char> out) const
{
    if (out.size() < m_longest)
        throw std::invalid_argument("no room for the longest passphrase");
    // Has to be a named object: a temporary would be gone before the first word is drawn.
    const PasswordKey key(random);
    const auto size = static_cast<std::uint32_t>(m_words.size());
    auto next = out.begin();
    for (int i = 0; i < m_wordCount; ++i) {
        if (i > 0)
            next = std::copy(m_separator.begin(), m_separator.end(), next);
        const std::string &word = m_words[random.drawBelow(size)];
        next = std::copy(word.begin(), word.end(), next);
    }
    return static_cast<std::size_t>(next - out.begin());
}

} // namespace velmora
