#include "RandomSource.h"

#include "ChaChaLanes.h"
#include "CharacterMap.h"

#if !defined(__linux__)
#include <sodium.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#if defined(__linux__)
#include <sys/random.h>
#endif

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

// One step of the chain makes this many keys: the first 32 bytes of its stream renew the chain.
constexpr std::size_t kKeysPerStep = 15;
constexpr std::size_t kLaneGroups = (kKeysPerStep + chacha::kLanes - 1) / chacha::kLanes;
constexpr std::size_t kChainStreamBytes = 32 * (1 + kKeysPerStep);
static_assert(kChainStreamBytes == chacha::kStreamBytes, "one step is one call of chacha::stream");
// A password's first block comes with its key; past it, eight blocks at a time.
constexpr std::size_t kBlockBytes = 64;
constexpr std::size_t kStreamBytes = chacha::kStreamBytes;
constexpr std::size_t kOsBlockBytes = 4096;

template <typename T> void wipe(T &value)
{
    wipeSecret(&value, sizeof value);
}

// Bytes of the operating system's random source, read a block at a time: one system call per
// block instead of one per password. Each byte is handed out once and wiped as it goes.
struct OsBytes
{
    std::array<unsigned char, kOsBlockBytes> bytes;
    // Unused bytes, at the end of `bytes`; zero in a fork child, which reads its own.
    std::size_t left;
};

void readOs(std::span<unsigned char> out)
{
#if defined(__linux__)
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            wipeSecret(out.data(), filled);
            throw RandomSourceError(std::string("The operating system's random source failed: ") +
                                    std::strerror(error));
        }
        filled += static_cast<std::size_t>(got);
    }
#else
    if (sodium_init() < 0)
        throw RandomSourceError("The cryptography library could not be initialised");
    randombytes_buf(out.data(), out.size());
#endif
}

void takeOs(OsBytes &pool, std::span<unsigned char> out)
{
    while (!out.empty()) {
        if (pool.left == 0) {
            readOs(pool.bytes);
            pool.left = pool.bytes.size();
        }
        const std::size_t size = std::min(out.size(), pool.left);
        unsigned char *from = pool.bytes.data() + pool.bytes.size() - pool.left;
        std::memcpy(out.data(), from, size);
        wipeSecret(from, size);
        pool.left -= size;
        out = out.subspan(size);
    }
}

// The block behind systemEntropy(), shared by whoever calls it. (A RandomSource made without an
// entropy function keeps a block of its own, among its secrets.)
class SystemPool
{
public:
    static SystemPool &instance()
    {
        // Never destroyed: the process's memory goes with it, and a release at every exit is
        // page-table work for nothing.
        static SystemPool *pool = new SystemPool;
        return *pool;
    }

    void fill(std::span<unsigned char> out)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        takeOs(*m_bytes, out);
    }

private:
    std::mutex m_mutex;
    Secret<OsBytes> m_bytes{true};
};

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
    // The chain, and the keys of later passwords with their first blocks, lane by lane.
    State chain;
    bool chainSeeded;
    chacha::LaneWords laneKeys[kLaneGroups][8];
    chacha::LaneWords laneBlocks[kLaneGroups][16];
    std::size_t keysReady;
    std::size_t nextKey;
    // Scratch for one step of the chain.
    std::array<unsigned char, kChainStreamBytes> chainStream;
    std::array<unsigned char, kFreshBytesPerKey> fresh;
    // The operating system's bytes, when no entropy function was given.
    OsBytes os;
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
      m_clock(std::move(clock)), m_entropy(std::move(entropy))
{
    seedChain();
}

void RandomSource::takeFresh(std::span<unsigned char> out)
{
    if (m_entropy)
        m_entropy(out);
    else
        takeOs(m_secrets->os, out);
}

RandomSource::~RandomSource() = default;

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
    return [](std::span<unsigned char> out) { SystemPool::instance().fill(out); };
}

void RandomSource::seedChain()
{
    Secrets &s = *m_secrets;
    try {
        takeFresh(s.chain);
    } catch (...) {
        wipe(s.chain);
        throw;
    }
    s.chainSeeded = true;
}

void RandomSource::prepareKeys()
{
    Secrets &s = *m_secrets;
    // Only a fork child finds the chain unseeded: its copy of our memory came back zeroed.
    if (!s.chainSeeded)
        seedChain();

    chacha::stream(s.chain.data(), m_clock(), 0, s.chainStream.data());
    std::memcpy(s.chain.data(), s.chainStream.data(), s.chain.size());

    std::size_t made = 0;
    for (; made < kKeysPerStep; ++made) {
        try {
            takeFresh(s.fresh);
        } catch (...) {
            wipe(s.fresh);
            if (made == 0) {
                wipe(s.chainStream);
                throw;
            }
            // The keys made so far are sound; the next step asks the source again.
            break;
        }
        const unsigned char *derived = s.chainStream.data() + 32 * (1 + made);
        chacha::LaneWords *key = s.laneKeys[made / chacha::kLanes];
        const std::size_t lane = made % chacha::kLanes;
        for (std::size_t w = 0; w < 8; ++w) {
            std::uint32_t word = chacha::loadLittleEndian(derived + 4 * w);
            if (4 * w < s.fresh.size())
                word ^= chacha::loadLittleEndian(s.fresh.data() + 4 * w);
            key[w].lane[lane] = word;
        }
    }
    wipe(s.chainStream);
    wipe(s.fresh);

    for (std::size_t group = 0; group * chacha::kLanes < made; ++group)
        chacha::blocks(s.laneKeys[group], 0, 0, s.laneBlocks[group]);
    s.keysReady = made;
    s.nextKey = 0;
}

void RandomSource::discardPreparedKeys()
{
    Secrets &s = *m_secrets;
    wipe(s.laneKeys);
    wipe(s.laneBlocks);
    s.keysReady = 0;
    s.nextKey = 0;
}

void RandomSource::takePreparedKey()
{
    Secrets &s = *m_secrets;
    const std::size_t group = s.nextKey / chacha::kLanes;
    const std::size_t lane = s.nextKey % chacha::kLanes;
    ++s.nextKey;
    for (std::size_t w = 0; w < 8; ++w) {
        chacha::storeLittleEndian(s.key.data() + 4 * w, s.laneKeys[group][w].lane[lane]);
        s.laneKeys[group][w].lane[lane] = 0;
    }
    for (std::size_t w = 0; w < 16; ++w) {
        chacha::storeLittleEndian(s.stream.data() + 4 * w, s.laneBlocks[group][w].lane[lane]);
        s.laneBlocks[group][w].lane[lane] = 0;
    }
    s.streamUsed = 0;
    s.streamEnd = kBlockBytes;
    s.nextBlock = 1;
    s.drawing = true;
    // Every key taken has been zeroed in its lane, and a lane left without a key holds only a
    // block computed under the zero key: nothing to wipe before the next step.
    if (s.nextKey == s.keysReady)
        s.keysReady = s.nextKey = 0;
}

void RandomSource::reseed()
{
    endPassword();
    if (m_secrets->nextKey == m_secrets->keysReady)
        prepareKeys();
    takePreparedKey();
}

void RandomSource::endPassword()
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
    chacha::stream(s.key.data(), 0, s.nextBlock, s.stream.data());
    s.nextBlock += s.stream.size() / kBlockBytes;
    s.streamUsed = 0;
    s.streamEnd = s.stream.size();
}

const RandomSource::State &RandomSource::state() const
{
    return m_secrets->key;
}

std::span<const unsigned char> RandomSource::secretMemory() const
{
    return m_memory.bytes();
}

// One byte of the live stream for drawBelow; fillFrom reads the stream itself.
unsigned char RandomSource::liveByte()
{
    startPasswordIfNone();
    Secrets &s = *m_secrets;
    if (s.streamUsed == s.streamEnd)
        refillKeystream();
    const unsigned char byte = s.stream[s.streamUsed];
    s.stream[s.streamUsed++] = 0;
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
    if (n > 256) {
        for (char &c : out)
            c = alphabet[drawBelow(n)];
        return;
    }
    fillFrom(characterMapFor(alphabet), out);
}

void RandomSource::fillFrom(const CharacterMap &map, std::span<char> out)
{
    if (out.empty())
        return;
    if (m_queue) {
        // One byte at a time, as drawBelow takes them.
        for (char &c : out) {
            std::uint32_t byte = queuedByte();
            while (byte < map.threshold())
                byte = queuedByte();
            c = map.characters()[byte];
        }
        return;
    }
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

namespace {

// Equal contents, compared eight bytes at a time inline: called for every password, a call to
// memcmp cost a twentieth of velmora-cli's time.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

const CharacterMap &RandomSource::characterMapFor(std::string_view alphabet)
{
    if (!m_map || !sameText(alphabet, m_mapAlphabet)) {
        m_map.emplace(alphabet);
        m_mapAlphabet.assign(alphabet);
    }
    return *m_map;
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
    discardPreparedKeys();
}

void RandomSource::setEntropy(Entropy entropy)
{
    m_entropy = std::move(entropy);
    discardPreparedKeys();
}

} // namespace velmora
