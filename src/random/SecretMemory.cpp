#include "SecretMemory.h"

#include "SecretMemoryProtection.h"

#include <sodium.h>

#include <atomic>
#include <cstring>
#include <string>

namespace velmora {

void wipeSecret(void *data, std::size_t size)
{
#if defined(__GLIBC__)
    // Not sodium_memzero: linked in statically, it drags in most of libsodium (sodium_misuse,
    // then sodium_init and every primitive), which velmora-cli would map in on every start.
    explicit_bzero(data, size);
#else
    sodium_memzero(data, size);
#endif
}

namespace {

std::atomic<SecretMemory::MissingProtection> missingHandler{nullptr};
std::atomic<bool> missingTold{false};

} // namespace

void SecretMemory::onMissingProtection(MissingProtection handler)
{
    missingHandler.store(handler);
}

void tellMissingProtection(const char *what, int error)
{
    const SecretMemory::MissingProtection handler = missingHandler.load();
    if (!handler || missingTold.exchange(true))
        return;
    const std::string sentence = std::string(what) + ": " + std::strerror(error);
    handler(sentence.c_str());
}

} // namespace velmora
