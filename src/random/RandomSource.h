#pragma once

#include "ByteBound.h"
#include "CharacterMap.h"
#include "CharacterMapCache.h"
#include "Keystream.h"
#include "SecretMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

class RandomSourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The random generator of the window and velmora-cli. Every password is drawn from a ChaCha20
// stream under a key of its own, made from a chain key and fresh bytes of the operating
// system's random source; the design, and why it is sound, is set out in RandomSource.cpp.
// Everything secret lives in SecretMemory (locked, out of core dumps, zeroed in a fork child).
class RandomSource
{
public:
    using State = std::array<unsigned char, 32>;
    using Clock = std::function<std::uint64_t()>;
    // Fills the whole span with fresh bytes or throws RandomSourceError.
    using Entropy = std::function<void(std::span<unsigned char>)>;

    // Bytes from `entropy` that enter the key of every password.
    static constexpr std::size_t kFreshBytesPerKey = 16;

    // The calling thread's own source, made on its first call there.
    static RandomSource &instance();

    // Both seed the chain key with 32 fresh bytes and throw RandomSourceError if that fails.
    // Without an entropy function, the source reads the operating system's random source in
    // 4 KiB blocks of its own, kept among its secrets.
    RandomSource();
    explicit RandomSource(Entropy entropy, Clock clock = systemClock());
    ~RandomSource();
    RandomSource(const RandomSource &) = delete;
    RandomSource &operator=(const RandomSource &) = delete;

    // Exactly uniform over 0 .. n-1; n must be at least 1.
    std::uint32_t drawBelow(std::uint32_t n);
    // Fills `out` with characters drawn uniformly from `alphabet`, each as by drawBelow.
    void fillFrom(std::string_view alphabet, std::span<char> out);
    // The same with the alphabet's map made beforehand, for many passwords from one alphabet.
    void fillFrom(const CharacterMap &map, std::span<char> out);

    // The key of the password being drawn; all zero between passwords.
    const State &state() const;

    // Where the bytes of later passwords come from (the current one is ended); null means the
    // live stream. Returns the keystream it replaces. Keys are made and wiped either way.
    Keystream *setKeystream(Keystream *keystream);
    // Keys already prepared with the old source are wiped; later keys use this one. An empty
    // entropy function means the source's own block of operating-system bytes.
    void setEntropy(Entropy entropy);
    // All the memory where the source keeps its secrets, to check that it forgets them.
    std::span<const unsigned char> secretMemory() const;
    static Clock systemClock();

private:
    struct Secrets;
    // A password's key lives as long as its PasswordKey guard, the only caller of these two.
    friend class PasswordKey;

    // Starts the next password: wipes the key and the rest of the stream of the one before,
    // then takes a key of its own. Throws RandomSourceError, with no key, when fresh bytes
    // cannot be had.
    void reseed();
    // Wipes the current password's key and what is left of its stream. A draw that finds no
    // key starts a new one, as reseed() does.
    void endPassword() noexcept;

    void takeFresh(std::span<unsigned char> out);
    void startPasswordIfNone();
    void refillKeystream();
    unsigned char drawByte();

    SecretMemory m_memory;
    Secrets *m_secrets;
    ByteBound m_byteBound;
    CharacterMapCache m_maps;
    Keystream *m_keystream = &chachaKeystream();
    Clock m_clock;
    Entropy m_entropy;
    // What the key ratchet asks for fresh bytes: takeFresh.
    std::function<void(std::span<unsigned char>)> m_fresh;
};

} // namespace velmora
