#include "ChaChaLanes.h"

#include "CpuFeatures.h"
#include "SecretMemory.h"
#include "VectorRegisters.h"

#include <cstring>

// The lanes are a vector of GCC's and Clang's vector extension, the two compilers that build
// Velmora (MinGW-w64's GCC for Windows); the compiler maps it onto each instruction set.
#if !defined(__GNUC__)
#error "ChaChaLanes.cpp needs the vector extension of GCC or Clang"
#endif

namespace velmora::chacha {

namespace {

// "expand 32-byte k"
constexpr std::uint32_t kSigma[4] = {0x61707865u, 0x3320646eu, 0x79622d32u, 0x6b206574u};

using Core = void (*)(const LaneWords key[8], const LaneWords counter[2], std::uint64_t nonce,
                      LaneWords out[16]);

// The lanes as one vector; the compiler maps it onto SSE2, AVX2 or AVX-512 registers.
typedef std::uint32_t Vector __attribute__((vector_size(sizeof(LaneWords))));

// Every lane rotated left by N; with N a constant, AVX-512 does it in one instruction. By
// reference, as a vector wider than the base instruction set's registers is not passed by value
// alike everywhere.
template <int N> inline __attribute__((always_inline)) void rotateLeft(Vector &v)
{
    v = (v << N) | (v >> (32 - N));
}

// One add, xor and rotate of the quarter round: x += y; z ^= x; z <<<= N.
template <int N>
inline __attribute__((always_inline)) void mix(Vector &x, const Vector &y, Vector &z)
{
    x += y;
    z ^= x;
    rotateLeft<N>(z);
}

inline __attribute__((always_inline)) void quarterRound(Vector &a, Vector &b, Vector &c, Vector &d)
{
    mix<16>(a, b, d);
    mix<12>(c, d, b);
    mix<8>(a, b, d);
    mix<7>(c, d, b);
}

// The twenty rounds, compiled once for each instruction set below.
inline __attribute__((always_inline)) void
rounds(const LaneWords key[8], const LaneWords counter[2], std::uint64_t nonce, LaneWords out[16])
{
    Vector input[16];
    for (int i = 0; i < 4; ++i)
        input[i] = Vector{} + kSigma[i];
    for (int i = 0; i < 8; ++i)
        std::memcpy(&input[4 + i], &key[i], sizeof(Vector));
    std::memcpy(&input[12], &counter[0], sizeof(Vector));
    std::memcpy(&input[13], &counter[1], sizeof(Vector));
    input[14] = Vector{} + static_cast<std::uint32_t>(nonce);
    input[15] = Vector{} + static_cast<std::uint32_t>(nonce >> 32);

    Vector x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = input[i];
    for (int round = 0; round < 10; ++round) {
        quarterRound(x[0], x[4], x[8], x[12]);
        quarterRound(x[1], x[5], x[9], x[13]);
        quarterRound(x[2], x[6], x[10], x[14]);
        quarterRound(x[3], x[7], x[11], x[15]);
        quarterRound(x[0], x[5], x[10], x[15]);
        quarterRound(x[1], x[6], x[11], x[12]);
        quarterRound(x[2], x[7], x[8], x[13]);
        quarterRound(x[3], x[4], x[9], x[14]);
    }
    for (int i = 0; i < 16; ++i) {
        const Vector word = x[i] + input[i];
        std::memcpy(&out[i], &word, sizeof(Vector));
    }
}

void coreDefault(const LaneWords key[8], const LaneWords counter[2], std::uint64_t nonce,
                 LaneWords out[16])
{
    rounds(key, counter, nonce, out);
}

#if defined(__x86_64__)
// One build runs everywhere: the first call picks the widest variant the processor has,
// AVX-512 for its one-instruction rotations, AVX2, or the SSE2 of every x86-64.
__attribute__((target("avx2"))) void coreAvx2(const LaneWords key[8], const LaneWords counter[2],
                                              std::uint64_t nonce, LaneWords out[16])
{
    rounds(key, counter, nonce, out);
}

__attribute__((target("avx512f,avx512vl"))) void coreAvx512(const LaneWords key[8],
                                                            const LaneWords counter[2],
                                                            std::uint64_t nonce, LaneWords out[16])
{
    rounds(key, counter, nonce, out);
}
#endif

Core pickCore()
{
#if defined(__x86_64__)
    if (cpu::hasAvx512())
        return coreAvx512;
    if (cpu::hasAvx2())
        return coreAvx2;
#endif
    return coreDefault;
}

// What the rounds leave behind on the stack (their input, key words among it, and the words
// they spilled) lies below the frame of whoever called them; this overwrites that much. By
// -fstack-usage, with the dispatch, for Linux and Windows: the SSE2 variant about 2.1 KiB, the
// AVX2 one at most 1.4 KiB, AVX-512 1.2 KiB.
template <std::size_t Bytes> __attribute__((noinline)) void wipeStackBelow()
{
    unsigned char used[Bytes];
    wipeSecret(used, sizeof used);
}

#if defined(__x86_64__)

using Clear = void (*)();

Clear pickClear()
{
    if (cpu::hasAvx512())
        return cpu::clearAvx512Registers;
    if (cpu::hasAvx2())
        return cpu::clearAvxRegisters;
    return cpu::clearSse2Registers;
}

void clearVectorRegisters()
{
    static const Clear chosen = pickClear();
    chosen();
}

#else

// Elsewhere the compiler's own code is trusted to reuse the registers soon enough.
void clearVectorRegisters() {}

#endif

Core chosenCore()
{
    static const Core chosen = pickCore();
    return chosen;
}

void core(const LaneWords key[8], const LaneWords counter[2], std::uint64_t nonce,
          LaneWords out[16])
{
    chosenCore()(key, counter, nonce, out);
}

// Every call leaves nothing of its key or output but `out`.
void forgetRounds()
{
    if (chosenCore() == coreDefault)
        wipeStackBelow<2560>();
    else
        wipeStackBelow<1536>();
    clearVectorRegisters();
}

} // namespace

void blocks(const LaneWords key[8], std::uint64_t nonce, std::uint64_t counter, LaneWords out[16])
{
    LaneWords counters[2];
    for (std::size_t l = 0; l < kLanes; ++l) {
        counters[0].lane[l] = static_cast<std::uint32_t>(counter);
        counters[1].lane[l] = static_cast<std::uint32_t>(counter >> 32);
    }
    core(key, counters, nonce, out);
    forgetRounds();
}

void stream(const unsigned char key[32], std::uint64_t nonce, std::uint64_t firstBlock,
            unsigned char out[kStreamBytes])
{
    LaneWords keys[8];
    LaneWords counters[2];
    LaneWords words[16];
    for (std::size_t w = 0; w < 8; ++w) {
        const std::uint32_t word = loadLittleEndian(key + 4 * w);
        for (std::size_t l = 0; l < kLanes; ++l)
            keys[w].lane[l] = word;
    }
    for (std::size_t l = 0; l < kLanes; ++l) {
        const std::uint64_t block = firstBlock + l;
        counters[0].lane[l] = static_cast<std::uint32_t>(block);
        counters[1].lane[l] = static_cast<std::uint32_t>(block >> 32);
    }
    core(keys, counters, nonce, words);
    for (std::size_t l = 0; l < kLanes; ++l)
        for (std::size_t w = 0; w < 16; ++w)
            storeLittleEndian(out + 64 * l + 4 * w, words[w].lane[l]);
    // The key and its stream, copied here on the way, go with the call.
    wipeSecret(keys, sizeof keys);
    wipeSecret(words, sizeof words);
    forgetRounds();
}

} // namespace velmora::chacha
