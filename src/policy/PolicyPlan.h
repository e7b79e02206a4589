#pragma once

#include "BigNumber.h"
#include "generation/CharacterSets.h"
#include "PassphraseSpace.h"
#include "PasswordSpace.h"
#include "PolicyOptions.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

class RandomSource;

// What the rule options of one run mean: the passwords (or passphrases) they allow, at the
// length they settle on, with the exact number of them.
class PolicyPlan
{
public:
    // Throws PolicyError with a one-line reason when the options contradict each other or
    // allow no password at all. `sets` and `length` are the plain options' (-l -u -d -s, -L).
    static PolicyPlan fromOptions(const PolicyOptions &policy, const CharacterSets &sets,
                                  int length);

    PolicyPlan(PasswordSpace characters, int length);
    explicit PolicyPlan(PassphraseSpace passphrases);

    const BigNumber &count() const { return m_count; }
    // Lines for the user about what the options say but the passwords leave out.
    const std::vector<std::string> &notes() const { return m_notes; }
    void setNotes(std::vector<std::string> notes) { m_notes = std::move(notes); }
    // "2.2e+19 possible passwords, 64.3 bits each" and a line feed.
    std::string strengthLine() const;

    // How a password is drawn; passphrases are drawn word by word.
    std::optional<PasswordSpace::DrawMethod> drawMethod() const
    {
        return m_characters ? std::optional(m_characters->drawMethod()) : std::nullopt;
    }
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

} // namespace velmora
