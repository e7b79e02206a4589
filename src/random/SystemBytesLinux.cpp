/*
 * Fills a buffer from getrandom, looping because one call may return fewer bytes than asked.
 */
#include "SystemBytes.h"

#include "RandomSource.h"
#include "SecretMemory.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace velmora {

void readSystemBytes(std::span<unsigned char> out)
{
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            // Interrupted by a signal before any byte came: ask again.
            if (errno == EINTR)
                continue;
            // Kept before the calls below can change errno.
            const int error = errno;
            wipeSecret(out.data(), filled);
            throw RandomSourceError(std::string("The operating system's random source failed: ") +
                                    std::strerror(error));
        }
        filled += static_cast<std::size_t>(got);
    }
}

} // namespace velmora
