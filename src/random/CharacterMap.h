#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

// Turns random bytes into characters of an alphabet of 1 to 256 characters, exactly uniformly:
// a byte below 256 mod n is rejected (it would favour the first characters), any other byte b
// gives alphabet[b mod n]. Byte for byte the same draws as RandomSource::drawBelow.
class CharacterMap
{
public:
    // What map() did: bytes consumed from the front of `bytes`, characters written to `out`.
    struct Result
    {
        std::size_t consumed;
        std::size_t written;
    };

    // `alphabet` holds 1 to 256 characters; std::invalid_argument otherwise.
    explicit CharacterMap(std::string_view alphabet);

    // Maps bytes until `out` is full or `bytes` runs out, and consumes no byte past the one
    // that gave the last character. Uses the processor's byte-compression instructions where it
    // has them (AVX-512 VBMI2), the portable loop elsewhere: the same result either way.
    Result map(std::span<const unsigned char> bytes, std::span<char> out) const;
    Result mapPortable(std::span<const unsigned char> bytes, std::span<char> out) const;
    // Whether map() uses the vector instructions on this processor.
    static bool vectorised();

private:
    // The character of every byte, accepted or not.
    alignas(64) std::array<char, 256> m_characters{};
    // Bytes below this are rejected.
    std::uint32_t m_threshold = 0;
};

} // namespace velmora
