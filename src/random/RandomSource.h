#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace velmora {

class RandomSourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The process-wide random generator. Its state is a 256-bit key; draws come from a ChaCha20
// keystream under that key. reseed() replaces the key with a hash of a draw from the old
// stream, a high-resolution clock reading and fresh bytes from the operating system, so the
// state never depends on the clock alone and two reseeds in the same clock tick still differ.
class RandomSource
{
public:
    using State = std::array<unsigned char, 32>;
    using Clock = std::function<std::uint64_t()>;
    // Fills the whole span or throws RandomSourceError.
    using Entropy = std::function<void(std::span<unsigned char>)>;

    static RandomSource &instance();

    RandomSource();
    ~RandomSource();
    RandomSource(const RandomSource &) = delete;
    RandomSource &operator=(const RandomSource &) = delete;

    void reseed();
    // Exactly uniform over 0 .. n-1; n must be at least 1.
    std::uint32_t drawBelow(std::uint32_t n);
    // Fills `out` with characters drawn uniformly from `alphabet`, each as by drawBelow.
    void fillFrom(std::string_view alphabet, std::span<char> out);

    const State &state() const { return m_state; }

    // Test seams. A queue makes draws serve exactly the queued bytes (reseeding still runs);
    // a draw past the end of the queue throws instead of falling back to the live stream.
    void queueBytes(std::span<const unsigned char> bytes);
    void useLiveStream();
    void setClock(Clock clock);
    void setEntropy(Entropy entropy);
    static Clock systemClock();
    static Entropy systemEntropy();

private:
    void refillKeystream();
    void takeLive(std::span<unsigned char> out);
    unsigned char liveByte();
    unsigned char queuedByte();
    unsigned char drawByte();
    void setByteBound(std::uint32_t n);
    // The byte's value below the bound, or kRejected.
    std::uint32_t reduceByte(std::uint32_t value) const;
    // The byte's value modulo the bound, accepted or not.
    std::uint32_t reduceAny(std::uint32_t value) const;

    State m_state{};
    // Four ChaCha20 blocks at a time: libsodium computes them in parallel for about the cost
    // of one, and a password of 40 characters with its reseed fits in one refill.
    static constexpr std::size_t kKeystreamBlocks = 4;
    std::array<unsigned char, 64 * kKeystreamBlocks> m_block{};
    std::size_t m_blockUsed = 64 * kKeystreamBlocks;
    std::uint64_t m_blockCounter = 0;
    // The last bound up to 256 that a draw saw, with what reduceByte needs for it.
    static constexpr std::uint32_t kRejected = 0xFFFFFFFFu;
    std::uint32_t m_byteBound = 0;
    std::uint32_t m_byteThreshold = 0;
    std::uint32_t m_byteMagic = 0;
    std::optional<std::deque<unsigned char>> m_queue;
    Clock m_clock;
    Entropy m_entropy;
};

} // namespace velmora
