#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velmora::chacha {

// ChaCha20 blocks in eight lanes that the vector units compute side by side: one block under
// each of eight keys (libsodium has nothing for many keys at once), or eight blocks of one key.
inline constexpr std::size_t kLanes = 8;

// One 32-bit word for every lane.
struct alignas(32) LaneWords
{
    std::uint32_t lane[kLanes];
};

// The original ChaCha20 (64-bit nonce, 64-bit block counter), the same bytes as libsodium's
// crypto_stream_chacha20; tests/tst_randomsource.cpp holds the two side by side.

// One block under each of eight keys: out[w].lane[l] is word w of block `counter` of the stream
// under the key whose eight little-endian words are key[0..7].lane[l].
void blocks(const LaneWords key[8], std::uint64_t nonce, std::uint64_t counter, LaneWords out[16]);

inline std::uint32_t loadLittleEndian(const unsigned char *bytes)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
#else
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
#endif
}

inline void storeLittleEndian(unsigned char *bytes, std::uint32_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(bytes, &word, sizeof word);
#else
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(word >> (8 * i));
#endif
}

// Eight consecutive blocks under one key, `firstBlock` onwards: 512 bytes of its stream.
inline constexpr std::size_t kStreamBytes = 64 * kLanes;
void stream(const unsigned char key[32], std::uint64_t nonce, std::uint64_t firstBlock,
            unsigned char out[kStreamBytes]);

} // namespace velmora::chacha
