#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>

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
    unsigned char liveByte();
    unsigned char drawByte();

    State m_state{};
    std::array<unsigned char, 64> m_block{};
    std::size_t m_blockUsed = 64;
    std::uint64_t m_blockCounter = 0;
    std::optional<std::deque<unsigned char>> m_queue;
    Clock m_clock;
    Entropy m_entropy;
};

} // namespace velmora
