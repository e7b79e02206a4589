#include "RandomSource.h"

#include "ChaChaLanes.h"
#include "ForkDetection.h"
#include "KeyRatchet.h"
#include "SystemBytes.h"

#include <chrono>
#include <cstring>
#include <new>

// How the passwords are made.
//
// A chain key C of 256 bits, seeded with 32 bytes from the operating system, moves on by fast key
// erasure: one step computes 512 bytes of ChaCha20 under C; the first 32 replace C at once, and
// each further 32, H, make the key of one password, K = H xor (R || 0^128), where R is 16 bytes
// from the operating system's random source taken for that key alone. A password is drawn from
// ChaCha20 under its own K (nonce 0: no key serves twice). H and R are wiped as K is made; K and
// what is left of its stream are wiped as soon as its password is finished, before the next one
// begins. (ChaCha20 is computed eight lanes at a time by ChaChaLanes, byte for byte libsodium's
// crypto_stream_chacha20: tests/tst_randomsource.cpp compares the two.)
//
// Why it is sound: each K is a pseudorandom H xor 128 fresh bits from the operating system, so a
// password is unpredictable if either the chain is secret or those bits are good, even to someone
// who had learnt our whole state before they were read. Memory read after a password was made
// does not reveal it, because its K and stream are overwritten and ChaCha20 cannot be run
// backwards from the current C to the C and H that came before. The clock is only the nonce of the
// chain's stream: it can be guessed, so nothing rests on it; it merely makes two steps of the
// chain differ should everything else repeat, as after a restored snapshot of a virtual machine.
//
// What waits in memory (locked, out of core dumps, zeroed in a fork child): the keys and first
// blocks prepared for the next 14 passwords at most, and the operating system's bytes read ahead
// in a 4 KiB block, enough for 255 more keys. They reveal passwords still to come, never one
// already made; the fresh bits of a key are fresh from the moment its block was read.

namespace velmora {

namespace {

// A password's first block comes with its key; past it, eight blocks at a time.
constexpr std::size_t kBlockBytes = KeyRatchet::kBlockBytes;
constexpr std::size_t kStreamBytes = chacha::kStreamBytes;
static_assert(KeyRatchet::kFreshBytesPerKey == RandomSource::kFreshBytesPerKey);

} // namespace

struct RandomSource::Secrets
{
    // The password being drawn: its key and what is left of its stream.
    State key;
    std::array<unsigned char, kStreamBytes> stream;
    std::size_t streamUsed;
    std::size_t streamEnd;
    std::uint64_t nextBlock;
    bool drawing;
    KeyRatchet ratchet;
    // The operating system's bytes, when no entropy function was given.
    SystemBytePool os;
    // The process these secrets belong to, for a fork child where the kernel cannot zero them.
    long owner;
};

RandomSource &RandomSource::instance()
{
    // One source for each thread: two threads never draw from one state, and the draws need
    // no lock, which would cost a tenth of velmora-cli's bulk speed.
    thread_local RandomSource source;
    return source;
}

RandomSource::RandomSource() : RandomSource(Entropy{}, systemClock()) {}

RandomSource::RandomSource(Entropy entropy, Clock clock)
    : m_memory(sizeof(Secrets), true), m_secrets(new (m_memory.data()) Secrets{}),
      m_clock(std::move(clock)), m_entropy(std::move(entropy)),
      m_fresh([this](std::span<unsigned char> out) { takeFresh(out); })
{
    m_secrets->owner = currentProcess();
    m_secrets->ratchet.seed(m_fresh);
}

RandomSource::~RandomSource() = default;

void RandomSource::takeFresh(std::span<unsigned char> out)
{
    if (m_entropy)
        m_entropy(out);
    else
        m_secrets->os.take(out);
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

void RandomSource::reseed()
{
    // Where the kernel cannot zero our secrets in a fork child, the child does it itself before
    // its first password, as the kernel would: it then reads its own bytes and keys.
    if (!m_memory.wipedOnFork() && m_secrets->owner != currentProcess()) {
        wipeSecret(m_memory.data(), m_memory.size());
        m_secrets->owner = currentProcess();
    }
    endPassword();
    Secrets &s = *m_secrets;
    if (!s.ratchet.hasKey())
        s.ratchet.prepare(m_clock(), m_fresh);
    s.ratchet.take(s.key, std::span(s.stream).first<kBlockBytes>());
    s.streamUsed = 0;
    s.nextBlock = 1;
    s.drawing = true;
    s.streamEnd = m_keystream->begin(std::span(s.stream).first<kBlockBytes>());
}

void RandomSource::endPassword() noexcept
{
    Secrets &s = *m_secrets;
    // Bytes already served were wiped as they went.
    wipeSecret(s.stream.data() + s.streamUsed, s.streamEnd - s.streamUsed);
    wipe(s.key);
    s.streamUsed = 0;
    s.streamEnd = 0;
    s.nextBlock = 0;
    s.drawing = false;
}

void RandomSource::startPasswordIfNone()
{
    if (!m_secrets->drawing)
        reseed();
}

void RandomSource::refillKeystream()
{
    Secrets &s = *m_secrets;
    s.streamUsed = 0;
    s.streamEnd = 0;
    const std::size_t got = m_keystream->next(s.key, s.nextBlock, s.stream);
    if (got == 0 || got > s.stream.size())
        throw RandomSourceError("The keystream gave no bytes");
    s.nextBlock += s.stream.size() / kBlockBytes;
    s.streamEnd = got;
}

const RandomSource::State &RandomSource::state() const
{
    return m_secrets->key;
}

std::span<const unsigned char> RandomSource::secretMemory() const
{
    return m_memory.bytes();
}

// One byte of the stream for drawBelow; fillFrom reads the stream itself.
unsigned char RandomSource::drawByte()
{
    startPasswordIfNone();
    Secrets &s = *m_secrets;
    if (s.streamUsed == s.streamEnd)
        refillKeystream();
    const unsigned char byte = s.stream[s.streamUsed];
    s.stream[s.streamUsed++] = 0;
    return byte;
}

std::uint32_t RandomSource::drawBelow(std::uint32_t n)
{
    if (n == 0)
        throw std::invalid_argument("drawBelow needs a bound of at least 1");

    if (n <= 256) {
        m_byteBound.set(n);
        for (;;) {
            const std::uint32_t value = m_byteBound.reduce(drawByte());
            if (value != ByteBound::kRejected)
                return value;
        }
    }
    const std::uint32_t threshold = wordThreshold(n);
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
    if (n > 256) {
        for (char &c : out)
            c = alphabet[drawBelow(n)];
        return;
    }
    fillFrom(m_maps.mapFor(alphabet), out);
}

void RandomSource::fillFrom(const CharacterMap &map, std::span<char> out)
{
    if (out.empty())
        return;
    // The same draws as drawBelow, straight from the stream, many bytes at a time.
    startPasswordIfNone();
    Secrets &s = *m_secrets;
    std::size_t filled = 0;
    std::size_t served = s.streamUsed;
    while (filled < out.size()) {
        if (s.streamUsed == s.streamEnd) {
            refillKeystream(); // overwrites what was served
            served = 0;
        }
        const CharacterMap::Result result =
            map.map(std::span<const unsigned char>(s.stream).subspan(s.streamUsed,
                                                                     s.streamEnd - s.streamUsed),
                    out.subspan(filled));
        s.streamUsed += result.consumed;
        filled += result.written;
    }
    wipeSecret(s.stream.data() + served, s.streamUsed - served);
}

Keystream *RandomSource::setKeystream(Keystream *keystream)
{
    endPassword();
    Keystream *const previous = m_keystream;
    m_keystream = keystream ? keystream : &chachaKeystream();
    return previous;
}

void RandomSource::setEntropy(Entropy entropy)
{
    m_entropy = std::move(entropy);
    m_secrets->ratchet.discard();
}

} // namespace velmora
