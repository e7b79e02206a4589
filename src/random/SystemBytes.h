#pragma once

#include "SecretMemory.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace velmora {

// Fills `out` from the operating system's random source (getrandom on Linux, libsodium's
// randombytes on Windows), or throws RandomSourceError with the system's reason.
void readSystemBytes(std::span<unsigned char> out);

// Bytes of the operating system's random source, read a block at a time: one system call per
// block instead of one per password. Each byte is handed out once and wiped as it goes. A plain
// value, to be kept in SecretMemory; all zero, it is empty.
struct SystemBytePool
{
    static constexpr std::size_t kBlockBytes = 4096;

    std::array<unsigned char, kBlockBytes> bytes;
    // Unused bytes, at the end of `bytes`; zero in a fork child, which reads its own.
    std::size_t left;

    // Fills `out` from the block, reading the next block when it runs out; throws
    // RandomSourceError when the system fails. (Inline for the common case: a key's 16 bytes
    // from the block at hand.)
    void take(std::span<unsigned char> out)
    {
        if (out.size() > left)
            return takeAcrossBlocks(out);
        unsigned char *from = bytes.data() + bytes.size() - left;
        std::memcpy(out.data(), from, out.size());
        wipeSecret(from, out.size());
        left -= out.size();
    }
    void takeAcrossBlocks(std::span<unsigned char> out);
};

} // namespace velmora
