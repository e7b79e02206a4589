#include "SecretMemory.h"

#include "SecretMemoryProtection.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace velmora {

// Pages of our own, set up in two or three system calls and given back in one. sodium_malloc
// makes ten for an allocation and its release (guard pages, canary, locking: strace, Debian 12's
// libsodium 1.0.18), and on a virtual machine, where each call that changes the page tables is
// slow, they were a third of velmora-cli's start as `benchmarks/run.sh one` times it.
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
            tellMissingProtection("secrets in memory cannot be locked out of swap", error);
    }
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<unsigned char *>(memory);
    if (madvise(m_data, m_size, MADV_DONTDUMP) != 0)
        tellMissingProtection("secrets in memory cannot be kept out of core dumps", errno);
    // Before Linux 4.14 a fork child would get a copy; the random source then sees the fork
    // itself (wipedOnFork).
    if (wipeOnFork && madvise(m_data, m_size, MADV_WIPEONFORK) != 0) {
        m_wipedOnFork = false;
        tellMissingProtection("secrets in memory cannot be wiped in a fork child", errno);
    }
}

SecretMemory::~SecretMemory()
{
    wipeSecret(m_data, m_size);
    munmap(m_data, m_size);
}

} // namespace velmora
