/*
 * Checks the random source behind the password builder, from its ChaCha20 code up to whole
 * passwords. The lane code is compared with libsodium, the character map with its portable loop,
 * and bulk draws with single ones, so the expected value comes from a second way of computing it.
 * Tests that need repeatable keys feed the source computed OS bytes and a clock that stands still,
 * so two sources built alike can be compared step by step. Others look for what is left behind in
 * vector registers, in the source's memory once a PasswordKey has ended, and in a fork child.
 */
#include "generation/CharacterSets.h"
#include "generation/PasswordBuilder.h"
#include "random/ChaChaLanes.h"
#include "random/CharacterMap.h"
#include "random/CpuFeatures.h"
#include "random/PasswordKey.h"
#include "random/RandomSource.h"

#include "MemoryFlags.h"

#include <QtTest>

#include <sodium.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

using namespace velmora;

namespace {

using Bytes = std::vector<unsigned char>;

// Stand-in OS bytes: a fixed function of the call's number and the byte's place, with every
// call remembered. `flip` changes one byte of one call: {call, byte}.
struct RecordedOs
{
    // Holds the bytes as handed out, after any flip. The index of an entry is the call's number,
    // counted from 0.
    std::vector<Bytes> calls;
    std::optional<std::pair<std::size_t, std::size_t>> flip;

    // The returned function keeps a pointer to this object, so the object must stay in place and
    // outlive the source that uses it. The tests declare it before the source for that reason.
    RandomSource::Entropy entropy()
    {
        return [this](std::span<unsigned char> out) {
            const std::size_t call = calls.size();
            // The sum wraps at 256 by the cast. Byte 2 of call 1 is 131 + 58 + 7 = 196, and a flip
            // would make it 197.
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<unsigned char>(call * 131 + i * 29 + 7);
            // The byte's place is not checked against the request, so a test must choose one
            // inside the call it names.
            if (flip && flip->first == call)
                out[flip->second] ^= 0x01;
            calls.emplace_back(out.begin(), out.end());
        };
    }
};

// With the time fixed, two sources can differ only through their OS bytes.
RandomSource::Clock stoppedClock()
{
    return [] { return std::uint64_t{42}; };
}

// Finds the needle at any offset, aligned or not. An empty needle counts as found in any haystack
// that is not empty, so callers must pass real bytes.
bool contains(std::span<const unsigned char> haystack, std::span<const unsigned char> needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

// The ChaCha20 stream (nonce 0) of `key`, as libsodium computes it.
Bytes libsodiumStream(const RandomSource::State &key, std::size_t size)
{
    Bytes stream(size);
    const unsigned char nonce[crypto_stream_chacha20_NONCEBYTES] = {};
    crypto_stream_chacha20(stream.data(), stream.size(), nonce, key.data());
    return stream;
}

// The characters that the byte-by-byte rejection draw makes of `stream`.
std::string charactersFrom(const Bytes &stream, const std::string &pool, std::size_t length)
{
    // Dropping the lowest 256 % size values leaves a multiple of the pool's size, so each
    // character is equally likely. For 62 characters, bytes 0 to 7 are dropped and the other 248
    // give each character four values; byte 8 gives pool[8] and byte 70 does too. The pool must
    // not be empty. If the stream runs out first, the result is shorter than `length`.
    const std::size_t rejectBelow = 256 % pool.size();
    std::string out;
    for (unsigned char byte : stream) {
        if (out.size() == length)
            break;
        if (byte >= rejectBelow)
            out.push_back(pool[byte % pool.size()]);
    }
    return out;
}

// Every aligned four bytes of `secret` that are not zero (a word of the lanes, or of the
// bytes in a register).
std::vector<std::span<const unsigned char>> wordsOf(std::span<const unsigned char> secret)
{
    // Zero words are left out because a cleared register is full of them and would match. The
    // spans point into `secret`, which must outlive them; a tail of fewer than four bytes is
    // ignored.
    std::vector<std::span<const unsigned char>> words;
    for (std::size_t at = 0; at + 4 <= secret.size(); at += 4)
        if (std::any_of(secret.begin() + at, secret.begin() + at + 4, [](auto b) { return b; }))
            words.push_back(secret.subspan(at, 4));
    return words;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The 32 vector registers of AVX-512 as the caller left them, one after the other in `out`.
__attribute__((target("avx512f"), noinline)) void storeVectorRegisters(unsigned char *out)
{
    // `out` needs 32 * 64 = 2048 bytes, at any alignment, since vmovdqu64 accepts unaligned
    // addresses. The operands name only the pointer, so the memory clobber is what tells the
    // compiler that the bytes behind it change.
    __asm__ __volatile__(
                         "vmovdqu64 %%zmm0, 0(%0)\n\t"
                         "vmovdqu64 %%zmm1, 64(%0)\n\t"
                         "vmovdqu64 %%zmm2, 128(%0)\n\t"
                         "vmovdqu64 %%zmm3, 192(%0)\n\t"
                         "vmovdqu64 %%zmm4, 256(%0)\n\t"
                         "vmovdqu64 %%zmm5, 320(%0)\n\t"
                         "vmovdqu64 %%zmm6, 384(%0)\n\t"
                         "vmovdqu64 %%zmm7, 448(%0)\n\t"
                         "vmovdqu64 %%zmm8, 512(%0)\n\t"
                         "vmovdqu64 %%zmm9, 576(%0)\n\t"
                         "vmovdqu64 %%zmm10, 640(%0)\n\t"
                         "vmovdqu64 %%zmm11, 704(%0)\n\t"
                         "vmovdqu64 %%zmm12, 768(%0)\n\t"
                         "vmovdqu64 %%zmm13, 832(%0)\n\t"
                         "vmovdqu64 %%zmm14, 896(%0)\n\t"
                         "vmovdqu64 %%zmm15, 960(%0)\n\t"
                         "vmovdqu64 %%zmm16, 1024(%0)\n\t"
                         "vmovdqu64 %%zmm17, 1088(%0)\n\t"
                         "vmovdqu64 %%zmm18, 1152(%0)\n\t"
                         "vmovdqu64 %%zmm19, 1216(%0)\n\t"
                         "vmovdqu64 %%zmm20, 1280(%0)\n\t"
                         "vmovdqu64 %%zmm21, 1344(%0)\n\t"
                         "vmovdqu64 %%zmm22, 1408(%0)\n\t"
                         "vmovdqu64 %%zmm23, 1472(%0)\n\t"
                         "vmovdqu64 %%zmm24, 1536(%0)\n\t"
                         "vmovdqu64 %%zmm25, 1600(%0)\n\t"
                         "vmovdqu64 %%zmm26, 1664(%0)\n\t"
                         "vmovdqu64 %%zmm27, 1728(%0)\n\t"
                         "vmovdqu64 %%zmm28, 1792(%0)\n\t"
                         "vmovdqu64 %%zmm29, 1856(%0)\n\t"
                         "vmovdqu64 %%zmm30, 1920(%0)\n\t"
                         "vmovdqu64 %%zmm31, 1984(%0)"
                         :
                         : "r"(out)
                         : "memory");
}
#endif

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the table of
// rows for the test of the same name. Every test builds its own source or keys, so none depends on
// what another left behind.
class TestRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void laneBlocksMatchLibsodium_data();
    void laneBlocksMatchLibsodium();
    void laneStreamMatchesLibsodium_data();
    void laneStreamMatchesLibsodium();
    void characterMapVectorMatchesPortable();
    void vectorRegistersForgetSecrets_data();
    void vectorRegistersForgetSecrets();
    void fillFromMatchesDrawBelowAtEveryLength();
    void passwordIsTheStreamOfItsOwnKey();
    void keyAndStreamAreGoneBeforeTheNextPassword();
    void everyKeyTakesSixteenFreshOsBytes();
    void failingOsSourceKeepsOnlyKeysMadeWhole();
    void forkChildDrawsItsOwnBytesAndPasswords();
    void secretsAreLockedAndLeftOutOfCoreDumps();
};

void TestRandomSource::laneBlocksMatchLibsodium_data()
{
    QTest::addColumn<quint64>("nonce");
    QTest::addColumn<quint64>("counter");
    QTest::addRow("first block") << quint64{0} << quint64{0};
    QTest::addRow("later block, a nonce") << quint64{0x0123456789abcdefull} << quint64{7};
    // The low counter word is at its maximum here. When the stream test reuses this row, its
    // second block has counter 0x100000000, so the carry must reach the high word.
    QTest::addRow("counter into its high word") << quint64{42} << quint64{0xFFFFFFFFull};
    QTest::addRow("large counter") << quint64{0xFFFFFFFFFFFFFFFFull}
                                   << quint64{0x8000000000000001ull};
}

void TestRandomSource::laneBlocksMatchLibsodium()
{
    QFETCH(quint64, nonce);
    QFETCH(quint64, counter);
    QVERIFY(sodium_init() >= 0);

    // One key for each lane. All lanes share the nonce and the counter, so a mix-up between lanes
    // shows as a wrong block.
    unsigned char keys[chacha::kLanes][32];
    randombytes_buf(keys, sizeof keys);
    // The layout is turned round: one LaneWords holds the same word of every lane, so word w of
    // lane l's key goes to keyWords[w].lane[l].
    chacha::LaneWords keyWords[8];
    for (std::size_t w = 0; w < 8; ++w)
        for (std::size_t l = 0; l < chacha::kLanes; ++l) {
            const unsigned char *b = keys[l] + 4 * w;
            // ChaCha20 reads its key as little-endian words: bytes 01 02 03 04 become 0x04030201.
            // The last byte is widened to unsigned first, because a value of 128 or more shifted
            // by 24 does not fit a signed int.
            keyWords[w].lane[l] = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24;
        }
    chacha::LaneWords out[16];
    chacha::blocks(keyWords, nonce, counter, out);

    unsigned char nonceBytes[8];
    for (int i = 0; i < 8; ++i)
        nonceBytes[i] = static_cast<unsigned char>(nonce >> (8 * i));
    for (std::size_t l = 0; l < chacha::kLanes; ++l) {
        unsigned char expected[64] = {};
        // XOR onto zeros leaves the bare keystream. This form of the call is used because it takes
        // a starting block counter, which crypto_stream_chacha20 does not.
        crypto_stream_chacha20_xor_ic(expected, expected, sizeof expected, nonceBytes, counter,
                                      keys[l]);
        unsigned char actual[64];
        // Writes the words back as little-endian bytes, so that the comparison does not depend on
        // the processor's byte order.
        for (std::size_t w = 0; w < 16; ++w)
            for (int i = 0; i < 4; ++i)
                actual[4 * w + i] = static_cast<unsigned char>(out[w].lane[l] >> (8 * i));
        QVERIFY2(std::memcmp(actual, expected, 64) == 0, qPrintable(QString("lane %1").arg(l)));
    }
}

void TestRandomSource::laneStreamMatchesLibsodium_data()
{
    // This call also adds the two columns, so it must come before the extra row.
    laneBlocksMatchLibsodium_data();
    // Starting at 0xFFFFFFFC, blocks one to four still have a high word of 0 and the fifth has 1,
    // so the carry falls in the middle of a group of eight blocks.
    QTest::addRow("blocks across the counter's high word")
        << quint64{0x5555555555555555ull} << quint64{0xFFFFFFFCull};
}

void TestRandomSource::laneStreamMatchesLibsodium()
{
    QFETCH(quint64, nonce);
    QFETCH(quint64, counter);
    QVERIFY(sodium_init() >= 0);

    for (int round = 0; round < 8; ++round) {
        unsigned char key[32];
        randombytes_buf(key, sizeof key);
        unsigned char actual[chacha::kStreamBytes];
        // Unlike the lane test, one key serves for the whole stream, and the counter goes up by
        // one from block to block.
        chacha::stream(key, nonce, counter, actual);

        unsigned char nonceBytes[8];
        for (int i = 0; i < 8; ++i)
            nonceBytes[i] = static_cast<unsigned char>(nonce >> (8 * i));
        unsigned char expected[chacha::kStreamBytes] = {};
        crypto_stream_chacha20_xor_ic(expected, expected, sizeof expected, nonceBytes, counter,
                                      key);
        QVERIFY(std::memcmp(actual, expected, sizeof expected) == 0);
    }
}

void TestRandomSource::characterMapVectorMatchesPortable()
{
    // Whichever way map() goes on this processor, it must give what the portable loop gives:
    // the same characters, and not a byte more consumed.
    qInfo("map() %s the AVX-512 byte instructions here",
          CharacterMap::vectorised() ? "uses" : "does not use");
    QVERIFY(sodium_init() >= 0);
    Bytes bytes(300);
    // Sizes 1, 2, 128 and 256 divide 256 and reject no byte; 129 rejects the most, 127 of the 256
    // values. The others fall between.
    for (int alphabetSize : {1, 2, 3, 10, 26, 62, 94, 127, 128, 129, 200, 255, 256}) {
        std::string alphabet;
        // 7 is odd, so c * 7 + 1 gives 256 different characters before it repeats, and a wrong
        // index shows as a wrong character. The alphabet may hold a zero byte: c = 73 gives 512,
        // which wraps to 0.
        for (int c = 0; c < alphabetSize; ++c)
            alphabet.push_back(static_cast<char>(c * 7 + 1));
        const CharacterMap map(alphabet);
        for (int round = 0; round < 20; ++round) {
            randombytes_buf(bytes.data(), bytes.size());
            // The lengths lie on both sides of 64 and 128 because an AVX-512 register holds 64
            // bytes. Asking for 400 characters from at most 300 bytes makes the input run out
            // first, and the zeros cover empty input and empty output.
            for (std::size_t available : {0, 1, 40, 63, 64, 65, 127, 128, 200, 300})
                for (std::size_t wanted : {0, 1, 5, 39, 40, 41, 63, 64, 65, 100, 200, 400}) {
                    const auto in = std::span<const unsigned char>(bytes).first(available);
                    std::string fast(wanted, '\0');
                    std::string portable(wanted, '\0');
                    const CharacterMap::Result a = map.map(in, fast);
                    const CharacterMap::Result b = map.mapPortable(in, portable);
                    // Only the written part of each string is compared; what lies beyond it is not
                    // checked.
                    if (a.consumed != b.consumed || a.written != b.written ||
                        fast.substr(0, a.written) != portable.substr(0, b.written))
                        QFAIL(qPrintable(QString("alphabet %1, %2 bytes, %3 wanted: %4/%5 vs "
                                                 "%6/%7")
                                             .arg(alphabetSize)
                                             .arg(available)
                                             .arg(wanted)
                                             .arg(a.consumed)
                                             .arg(a.written)
                                             .arg(b.consumed)
                                             .arg(b.written)));
                }
        }
    }
}

void TestRandomSource::vectorRegistersForgetSecrets_data()
{
    QTest::addColumn<bool>("keystream");
    QTest::addRow("ChaCha20 lanes") << true;
    QTest::addRow("character map") << false;
}

void TestRandomSource::vectorRegistersForgetSecrets()
{
    // What the vector code computed or mapped must not stay in the registers after it returns,
    // where a core dump or a debugger would find it: no word of it in any of the 32 of AVX-512.
    QFETCH(bool, keystream);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // Storing the zmm registers on a processor without AVX-512 would end the test with an illegal
    // instruction, so this check comes before any call to storeVectorRegisters.
    if (!cpu::hasAvx512())
        QSKIP("no AVX-512 registers to look at on this processor");
    if (!keystream && !CharacterMap::vectorised())
        QSKIP("map() uses no vector instructions on this processor");
    QVERIFY(sodium_init() >= 0);
    Bytes secret(chacha::kStreamBytes);
    std::string password(40, '\0');
    // Allocated ahead, like the other buffers, so that no allocation runs between the code under
    // test and the storing of the registers.
    Bytes registers(32 * 64);
    if (keystream) {
        unsigned char key[32];
        randombytes_buf(key, sizeof key);
        chacha::stream(key, 0, 0, secret.data());
        // Must follow the call directly: other code in between could overwrite a register and hide
        // what was left in it.
        storeVectorRegisters(registers.data());
    } else {
        randombytes_buf(secret.data(), secret.size());
        const CharacterMap map(buildPool(CharacterSets{}));
        const CharacterMap::Result result = map.map(secret, password);
        storeVectorRegisters(registers.data());
        // Checked only after the registers are stored, since the comparison itself may use them.
        // It makes sure that all 40 characters were mapped, so the search below looks for a full
        // password.
        QCOMPARE(result.written, password.size());
    }
    // Empty in the keystream case, where no password was made, so the second loop then has nothing
    // to look for.
    const auto passwordBytes = std::span(reinterpret_cast<const unsigned char *>(password.data()),
                                         keystream ? 0 : password.size());
    // In the character map case these words are the random input bytes, which must be gone as well
    // as the characters made from them.
    for (const std::span<const unsigned char> word : wordsOf(secret))
        QVERIFY2(!contains(registers, word), "a register holds bytes of the keystream");
    for (const std::span<const unsigned char> word : wordsOf(passwordBytes))
        QVERIFY2(!contains(registers, word), "a register holds characters of the password");
#else
    QSKIP("only x86-64 has its vector registers cleared");
#endif
}

void TestRandomSource::fillFromMatchesDrawBelowAtEveryLength()
{
    // fillFrom reads the stream in blocks; at any length it must draw what one drawBelow per
    // character draws, and leave the stream where drawBelow would.
    const std::string pool = buildPool(CharacterSets{});
    // Two recorders give equal bytes for equal calls, so both sources hold the same keys as long
    // as they ask in the same order.
    RecordedOs first;
    RecordedOs second;
    RandomSource bulk(first.entropy(), stoppedClock());
    RandomSource single(second.entropy(), stoppedClock());
    std::optional<PasswordKey> bulkKey;
    std::optional<PasswordKey> singleKey;
    // The sources are not reset between lengths, so a byte too many or too few taken at one length
    // shows up in the characters of the next.
    for (std::size_t length = 0; length <= 200; ++length) {
        std::string filled(length, '\0');
        bulk.fillFrom(pool, filled);
        std::string drawn;
        for (std::size_t i = 0; i < length; ++i)
            drawn.push_back(pool[single.drawBelow(static_cast<quint32>(pool.size()))]);
        QVERIFY2(filled == drawn, qPrintable(QString("length %1: %2 vs %3")
                                                 .arg(length)
                                                 .arg(QString::fromStdString(filled))
                                                 .arg(QString::fromStdString(drawn))));
        // A new key after lengths 0, 3, 6 and so on lets one key serve three lengths, so fills
        // start in the middle of a stream as well as at its beginning. emplace ends the old guard
        // before it makes the new one.
        if (length % 3 == 0) {
            bulkKey.emplace(bulk);
            singleKey.emplace(single);
        }
    }
}

void TestRandomSource::passwordIsTheStreamOfItsOwnKey()
{
    // The first block comes with the key, prepared in a lane; the rest eight blocks at a time:
    // together they are one ChaCha20 stream under the password's key.
    RandomSource source;
    const std::string pool = buildPool(CharacterSets{});
    for (int password = 0; password < 20; ++password) {
        const PasswordKey guard(source);
        // The key is copied while the guard lives, as the state is zero again once the guard ends.
        const RandomSource::State key = source.state();
        // 300 characters take at least 300 bytes, well past the first block of 64, so the draw
        // must join the prepared block to the later ones without a gap or a repeat.
        std::string drawn(300, '\0');
        source.fillFrom(pool, drawn);
        // 4096 bytes are ample: even the worst pool size rejects fewer than half of the byte
        // values.
        QCOMPARE(drawn, charactersFrom(libsodiumStream(key, 4096), pool, drawn.size()));
    }
}

void TestRandomSource::keyAndStreamAreGoneBeforeTheNextPassword()
{
    RecordedOs os;
    RandomSource source(os.entropy(), RandomSource::systemClock());
    const std::string pool = buildPool(CharacterSets{});
    const RandomSource::State none{};

    for (int password = 0; password < 20; ++password) {
        // The test's own copies, declared outside the inner block so that they outlast the guard
        // and can be searched for afterwards.
        RandomSource::State key;
        Bytes stream;
        {
            const PasswordKey guard(source);
            key = source.state();
            QVERIFY(key != none);
            // The check can see a key where there is one.
            QVERIFY(contains(source.secretMemory(), key));
            stream = libsodiumStream(key, 512);
            std::string drawn(40, '\0');
            source.fillFrom(pool, drawn);
        }

        QCOMPARE(source.state(), none);
        QVERIFY2(!contains(source.secretMemory(), key), "the key outlived its password");
        // Searching in pieces of 16 bytes finds partial remains too: any run of 31 stream bytes
        // left behind holds one whole aligned piece. Shorter remains can escape it.
        for (std::size_t at = 0; at + 16 <= stream.size(); at += 16)
            QVERIFY2(!contains(source.secretMemory(), std::span(stream).subspan(at, 16)),
                     qPrintable(QString("stream bytes %1.. outlived the password").arg(at)));
    }
    // No OS bytes stay behind either, once they are in a key.
    for (const Bytes &call : os.calls)
        QVERIFY(!contains(source.secretMemory(), call));

    // buildPassword wipes the key before it returns.
    QCOMPARE(buildPassword(CharacterSets{}, 40, source).size(), std::size_t(40));
    QCOMPARE(source.state(), none);
}

void TestRandomSource::everyKeyTakesSixteenFreshOsBytes()
{
    const int passwords = 40;
    RecordedOs os;
    {
        RandomSource source(os.entropy(), stoppedClock());
        for (int i = 0; i < passwords; ++i)
            buildPassword(CharacterSets{}, 10, source);
    }
    // The chain's seed, then one call for each key, at least as many as passwords.
    QCOMPARE(os.calls.front().size(), std::size_t(32));
    // At least, not exactly: keys are prepared ahead, so the source may have asked for more than
    // it handed out.
    QVERIFY(os.calls.size() - 1 >= std::size_t(passwords));
    for (std::size_t call = 1; call < os.calls.size(); ++call)
        QCOMPARE(os.calls[call].size(), RandomSource::kFreshBytesPerKey);

    // Those bytes enter their key, and only it: one bit changed in call k + 1 changes the key
    // of password k and no other.
    for (std::size_t k : {0, 1, 14, 15, 29}) {
        // Both sources get the same bytes except for the one flipped bit, so the first key that
        // differs shows where that byte went.
        RecordedOs same;
        RecordedOs flipped;
        // Call 0 is the chain's seed, hence k + 1. With 16 bytes per key, k = 15 flips byte 105 %
        // 16 = 9 of call 16; the varying place checks more than one position.
        flipped.flip = std::make_pair(k + 1, (k * 7) % RandomSource::kFreshBytesPerKey);
        RandomSource a(same.entropy(), stoppedClock());
        RandomSource b(flipped.entropy(), stoppedClock());
        // Runs two keys past the largest k, 29, so that a change carried on into later keys would
        // be seen. The guards end with each pass, which moves both sources on to their next key
        // together.
        for (std::size_t p = 0; p < 32; ++p) {
            const PasswordKey keyA(a);
            const PasswordKey keyB(b);
            if (p == k)
                QVERIFY2(a.state() != b.state(), qPrintable(QString("key %1").arg(p)));
            else
                QVERIFY2(a.state() == b.state(), qPrintable(QString("key %1").arg(p)));
        }
    }
}

void TestRandomSource::failingOsSourceKeepsOnlyKeysMadeWhole()
{
    // Captured by reference, so the count goes on across all requests: call 1 is the seed, calls 2
    // and 3 are the keys, and call 4 throws.
    int calls = 0;
    RandomSource source(
        [&calls](std::span<unsigned char> out) {
            // The chain's seed and two keys; then the source fails.
            if (++calls > 3)
                throw RandomSourceError("The operating system's random source failed: EIO");
            std::fill(out.begin(), out.end(), static_cast<unsigned char>(calls));
        },
        stoppedClock());
    QCOMPARE(buildPassword(CharacterSets{}, 12, source).size(), std::size_t(12));
    // With keys made ahead, the failure can already happen while the first password is being
    // prepared. The second key was complete by then and must still be handed out.
    QCOMPARE(buildPassword(CharacterSets{}, 12, source).size(), std::size_t(12));
    QVERIFY_THROWS_EXCEPTION(RandomSourceError, buildPassword(CharacterSets{}, 12, source));
    // After the exception no key may be in place, not even a partly made one.
    QCOMPARE(source.state(), RandomSource::State{});

    // Replaces the failing function with an empty one. The source must then work again, so a
    // failure does not disable it for good.
    source.setEntropy({});
    QCOMPARE(buildPassword(CharacterSets{}, 12, source).size(), std::size_t(12));
}

void TestRandomSource::forkChildDrawsItsOwnBytesAndPasswords()
{
    // Keys are prepared ahead and OS bytes read ahead: a fork child must not find copies of
    // them, or it would repeat its parent's next passwords.
    RandomSource source;
    const std::string pool = buildPool(CharacterSets{});
    std::string first(40, '\0');
    // Uses the source once before the fork, so that there are prepared keys and OS bytes for the
    // child to inherit.
    buildPassword(pool, first, source);

    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child uses no QVERIFY: a failing one would return into the test runner and go on
        // with the remaining tests in a second process. _exit also skips the exit handlers and
        // buffered output taken over from the parent.
        std::string password(40, '\0');
        buildPassword(pool, password, source);
        const bool written = ::write(ends[1], password.data(), password.size()) == 40;
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    // The parent has closed its write end by now; otherwise read would wait forever if the child
    // died before writing.
    std::string childPassword(40, '\0');
    const bool read = ::read(ends[0], childPassword.data(), 40) == 40;
    ::close(ends[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Checked only after the pipe is closed and the child reaped, because a failing QVERIFY
    // returns at once and would leave both behind.
    QVERIFY(read && WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string password(40, '\0');
    buildPassword(pool, password, source);
    QVERIFY2(password != childPassword, "the child repeated its parent's next password");
}

void TestRandomSource::secretsAreLockedAndLeftOutOfCoreDumps()
{
    RandomSource source;
    // Keeps a key in place while the flags are read, so they describe the memory in the state that
    // matters.
    const PasswordKey key(source);
    // The codes looked for are those of the VmFlags line in Linux's /proc smaps: dd for no core
    // dump, wf for wipe on fork, lo for locked pages.
    const QStringList flags = memoryFlags(source.secretMemory().data());
    QVERIFY2(!flags.isEmpty(), "no mapping holds the source's memory");
    QVERIFY2(flags.contains("dd"), qPrintable("not left out of core dumps: " + flags.join(' ')));
    QVERIFY2(flags.contains("wf"), qPrintable("not wiped in a fork child: " + flags.join(' ')));
    // Locking depends on a limit set outside the program, so it is required only where the limit
    // or the user's rights permit it. The two flags above are required everywhere.
    if (lockingAllowed())
        QVERIFY2(flags.contains("lo"), qPrintable("not locked: " + flags.join(' ')));
    else
        qInfo("RLIMIT_MEMLOCK is below 1 MiB and we are not root: locking is not checked");
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRandomSource)
#include "tst_randomsource.moc"
