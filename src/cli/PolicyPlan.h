#pragma once

#include "CliOptions.h"
#include "policy/BigNumber.h"
#include "policy/PassphraseSpace.h"
#include "policy/PasswordSpace.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {
class RandomSource;
}

namespace velmora::cli {

// What the rule options of one run mean: the passwords (or passphrases) they allow, at the
// length they settle on, with the exact number of them.
class PolicyPlan
{
public:
    // Throws PolicyError with a one-line reason when the options contradict each other or
    // allow no password at all.
    static PolicyPlan fromOptions(const CliOptions &options);

    const BigNumber &count() const { return m_count; }
    // Lines for the user about what the options say but the passwords leave out.
    const std::vector<std::string> &notes() const { return m_notes; }
    // "2.2e+19 possible passwords, 64.3 bits each" and a line feed.
    std::string strengthLine() const;

    // The most characters one password can take.
    std::size_t longest() const;
    // Writes one password, drawn exactly uniformly from those counted, to the start of `out`
    // (at least longest() characters) and returns its size. Reseeds first.
    std::size_t draw(RandomSource &random, std::span<char> out);

private:
    std::optional<PasswordSpace> m_characters;
    int m_length = 0;
    std::optional<PassphraseSpace> m_passphrases;
    BigNumber m_count;
    std::vector<std::string> m_notes;
};

} // namespace velmora::cli
