#include "SecretMemory.h"

#include <sodium.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

void tellMissing(const char *what, int error)
{
    const SecretMemory::MissingProtection handler = missingHandler.load();
    if (!handler || missingTold.exchange(true))
        return;
    const std::string sentence = std::string(what) + ": " + std::strerror(error);
    handler(sentence.c_str());
}

} // namespace

void SecretMemory::onMissingProtection(MissingProtection handler)
{
    missingHandler.store(handler);
}

#if defined(__linux__)

// Pages of our own, set up in two or three system calls and given back in one: each call that
// changes the page tables costs tens of microseconds on a virtual machine, and sodium_malloc
// spends eleven of them (guard pages, canary) on every allocation and release, which was a
// third of velmora-cli's start.
SecretMemory::SecretMemory(std::size_t size, bool wipeOnFork)
{
#if defined(__x86_64__) || defined(__i386__)
    // The only page size x86 has; sysconf would fault in two pages of the C library for it.
    constexpr std::size_t page = 4096;
#else
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
    m_size = size == 0 ? page : (size + page - 1) / page * page;
    void *memory = mmap(nullptr, m_size, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_LOCKED, -1, 0);
    if (memory == MAP_FAILED) {
        // Over RLIMIT_MEMLOCK: unlocked, so it may be written to swap, but still kept out of
        // dumps.
        const int error = errno;
        memory = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED)
            tellMissing("secrets in memory cannot be locked out of swap", error);
    }
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<unsigned char *>(memory);
    if (madvise(m_data, m_size, MADV_DONTDUMP) != 0)
        tellMissing("secrets in memory cannot be kept out of core dumps", errno);
    // Before Linux 4.14 a fork child would get a copy; the random source then sees the fork
    // itself (wipedOnFork).
    if (wipeOnFork && madvise(m_data, m_size, MADV_WIPEONFORK) != 0) {
        m_wipedOnFork = false;
        tellMissing("secrets in memory cannot be wiped in a fork child", errno);
    }
}

SecretMemory::~SecretMemory()
{
    wipeSecret(m_data, m_size);
    munmap(m_data, m_size);
}

#else

SecretMemory::SecretMemory(std::size_t size, bool)
{
    // sodium_malloc needs the library initialised (it learns the page size there).
    if (sodium_init() < 0)
        throw std::runtime_error("The cryptography library could not be initialised");
    m_size = size == 0 ? 64 : (size + 63) / 64 * 64;
    // A multiple of 64 bytes keeps the address that sodium_malloc returns (the end of its
    // pages less the size) aligned for any of our types.
    m_data = static_cast<unsigned char *>(sodium_malloc(m_size));
    if (!m_data)
        throw std::bad_alloc();
    std::memset(m_data, 0, m_size);
}

SecretMemory::~SecretMemory()
{
    sodium_free(m_data);
}

#endif

} // namespace velmora
