#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

// Where the random source takes the bytes of each password from: by default the ChaCha20 stream
// under the password's key; a test sets bytes of its own with RandomSource::setKeystream, so the
// draws themselves never ask whether they are under test (as libsodium's
// randombytes_set_implementation swaps the whole generator).
class Keystream
{
public:
    using Key = std::array<unsigned char, 32>;

    virtual ~Keystream() = default;

    // A password begins; `firstBlock` is the first block of its key's stream, made with the key.
    // Returns how many of its bytes, from the front, the draws may use; the rest must be wiped.
    // By default none: the bytes of a replacement stream stand in for the first block too.
    virtual std::size_t begin(std::span<unsigned char> firstBlock);
    // Fills the start of `out` with the next bytes of the password's stream, at least one, and
    // returns how many; `block` is the number of the first block not yet served from `key`'s
    // stream. Throws RandomSourceError when there are no more.
    virtual std::size_t next(const Key &key, std::uint64_t block, std::span<unsigned char> out) = 0;
};

// The live stream: ChaCha20 under each password's key, its first block included.
Keystream &chachaKeystream();

} // namespace velmora
