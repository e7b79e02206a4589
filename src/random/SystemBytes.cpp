#include "SystemBytes.h"

#include "RandomSource.h"
#include "SecretMemory.h"

#if !defined(__linux__)
#include <sodium.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#if defined(__linux__)
#include <sys/random.h>
#endif

namespace velmora {

void readSystemBytes(std::span<unsigned char> out)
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

void SystemBytePool::takeAcrossBlocks(std::span<unsigned char> out)
{
    while (!out.empty()) {
        if (left == 0) {
            readSystemBytes(bytes);
            left = bytes.size();
        }
        const std::size_t size = std::min(out.size(), left);
        unsigned char *from = bytes.data() + bytes.size() - left;
        std::memcpy(out.data(), from, size);
        wipeSecret(from, size);
        left -= size;
        out = out.subspan(size);
    }
}

} // namespace velmora
