#include "RandomSource.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace velmora {

namespace {

constexpr std::array<unsigned char, crypto_stream_chacha20_NONCEBYTES> kStreamNonce{};
constexpr std::array<unsigned char, 64 * 4> kZeroBlock{};

} // namespace

RandomSource &RandomSource::instance()
{
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() : m_clock(systemClock()), m_entropy(systemEntropy())
{
    if (sodium_init() < 0)
        throw RandomSourceError("The cryptography library could not be initialised");
}

RandomSource::~RandomSource()
{
    sodium_memzero(m_state.data(), m_state.size());
    sodium_memzero(m_block.data(), m_block.size());
}

RandomSource::Clock RandomSource::systemClock()
{
    return [] {
#if defined(__x86_64__) || defined(__i386__)
        // The processor's time-stamp counter: the finest clock there is, read without a call
        // into the system.
        return static_cast<std::uint64_t>(__builtin_ia32_rdtsc());
#else
        return static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
#endif
    };
}

RandomSource::Entropy RandomSource::systemEntropy()
{
    return [](std::span<unsigned char> out) {
#if defined(__linux__)
        std::size_t filled = 0;
        while (filled < out.size()) {
            const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                throw RandomSourceError(
                    std::string("The operating system's random source failed: ") +
                    std::strerror(errno));
            }
            filled += static_cast<std::size_t>(got);
        }
#else
        randombytes_buf(out.data(), out.size());
#endif
    };
}

void RandomSource::reseed()
{
    // Input: 32 bytes drawn from the current stream, the clock reading, 32 bytes from the OS.
    std::array<unsigned char, 32 + 8 + 32> input{};
    takeLive(std::span<unsigned char>(input).first(32));
    const std::uint64_t ticks = m_clock();
    for (std::size_t i = 0; i < 8; ++i)
        input[32 + i] = static_cast<unsigned char>(ticks >> (8 * i));
    try {
        m_entropy(std::span<unsigned char>(input).subspan(40));
    } catch (...) {
        sodium_memzero(input.data(), input.size());
        throw;
    }

    State next{};
    const int hashed =
        crypto_generichash(next.data(), next.size(), input.data(), input.size(), nullptr, 0);
    sodium_memzero(input.data(), input.size());
    if (hashed != 0)
        throw RandomSourceError("The generator could not be reseeded");

    m_state = next;
    sodium_memzero(next.data(), next.size());
    // Bytes already served were wiped as they went; wipe the rest of the old stream.
    sodium_memzero(m_block.data() + m_blockUsed, m_block.size() - m_blockUsed);
    m_blockUsed = m_block.size();
    m_blockCounter = 0;
}

void RandomSource::takeLive(std::span<unsigned char> out)
{
    while (!out.empty()) {
        if (m_blockUsed == m_block.size())
            refillKeystream();
        const std::size_t size = std::min(out.size(), m_block.size() - m_blockUsed);
        std::memcpy(out.data(), m_block.data() + m_blockUsed, size);
        sodium_memzero(m_block.data() + m_blockUsed, size);
        m_blockUsed += size;
        out = out.subspan(size);
    }
}

void RandomSource::refillKeystream()
{
    static_assert(kZeroBlock.size() == sizeof m_block);
    if (crypto_stream_chacha20_xor_ic(m_block.data(), kZeroBlock.data(), m_block.size(),
                                      kStreamNonce.data(), m_blockCounter, m_state.data()) != 0)
        // The block would still hold the zeros of the bytes already served.
        throw RandomSourceError("The generator could not produce random bytes");
    m_blockCounter += kKeystreamBlocks;
    m_blockUsed = 0;
}

// One byte of the live stream for drawBelow; fillFrom reads the block itself.
unsigned char RandomSource::liveByte()
{
    if (m_blockUsed == m_block.size())
        refillKeystream();
    const unsigned char byte = m_block[m_blockUsed];
    m_block[m_blockUsed++] = 0;
    return byte;
}

unsigned char RandomSource::queuedByte()
{
    if (m_queue->empty())
        throw RandomSourceError("The queued random bytes ran out");
    const unsigned char byte = m_queue->front();
    m_queue->pop_front();
    return byte;
}

unsigned char RandomSource::drawByte()
{
    return m_queue ? queuedByte() : liveByte();
}

std::uint32_t RandomSource::drawBelow(std::uint32_t n)
{
    if (n == 0)
        throw std::invalid_argument("drawBelow needs a bound of at least 1");

    if (n <= 256) {
        setByteBound(n);
        for (;;) {
            const std::uint32_t value = reduceByte(drawByte());
            if (value != kRejected)
                return value;
        }
    }
    // As for bytes: reject the low words that would favour some results (modulo bias).
    const std::uint32_t threshold = (0u - n) % n;
    for (;;) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(drawByte()) << (8 * i);
        if (value >= threshold)
            return value % n;
    }
}

void RandomSource::fillFrom(std::string_view alphabet, std::span<char> out)
{
    if (alphabet.empty())
        throw std::invalid_argument("fillFrom needs at least one character to draw");
    const auto n = static_cast<std::uint32_t>(alphabet.size());
    if (n > 256 || m_queue) {
        for (char &c : out)
            c = alphabet[drawBelow(n)];
        return;
    }
    // The same draws as drawBelow(n), straight from the keystream block: every byte is
    // reduced and written, and the position moves on only when the byte was accepted, so a
    // rejection costs no mispredicted branch and the time does not depend on the bytes.
    setByteBound(n);
    std::size_t filled = 0;
    while (filled < out.size()) {
        if (m_blockUsed == m_block.size())
            refillKeystream();
        const std::size_t start = m_blockUsed;
        std::size_t next = start;
        while (next < m_block.size() && filled < out.size()) {
            const std::uint32_t byte = m_block[next++];
            out[filled] = alphabet[reduceAny(byte)];
            filled += byte >= m_byteThreshold ? 1 : 0;
        }
        sodium_memzero(m_block.data() + start, next - start);
        m_blockUsed = next;
    }
}

void RandomSource::setByteBound(std::uint32_t n)
{
    if (n == m_byteBound)
        return;
    m_byteBound = n;
    // Reject the low values that would make some results more likely than others (modulo
    // bias): what is left is a whole number of copies of 0 .. n-1.
    m_byteThreshold = 256u % n;
    m_byteMagic = 0xFFFFFFFFu / n + 1;
}

std::uint32_t RandomSource::reduceByte(std::uint32_t value) const
{
    return value < m_byteThreshold ? kRejected : reduceAny(value);
}

std::uint32_t RandomSource::reduceAny(std::uint32_t value) const
{
    // value % n by multiplication (Lemire's method), exact for value and n below 2^16; it
    // spares a division per character and takes the same time whatever the byte.
    const std::uint32_t fraction = m_byteMagic * value;
    return static_cast<std::uint32_t>((std::uint64_t{fraction} * m_byteBound) >> 32);
}

void RandomSource::queueBytes(std::span<const unsigned char> bytes)
{
    if (!m_queue)
        m_queue.emplace();
    m_queue->insert(m_queue->end(), bytes.begin(), bytes.end());
}

void RandomSource::useLiveStream()
{
    m_queue.reset();
}

void RandomSource::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void RandomSource::setEntropy(Entropy entropy)
{
    m_entropy = std::move(entropy);
}

} // namespace velmora
