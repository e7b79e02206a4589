#pragma once

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

namespace velmora {

// Memory for secrets: locked so that it is never written to swap, left out of core dumps, and
// wiped when freed; it starts zeroed and aligned for any of our types (on Linux, whole pages). With
// `wipeOnFork`, a child made by fork() finds it zeroed instead of holding a copy (Linux 4.14 and
// later), so that parent and child never share a random state. Locking is best effort: over
// its RLIMIT_MEMLOCK a process still gets the memory, unlocked; every protection that could
// not be had is told once to the handler set with onMissingProtection. (On Linux these are
// pages of our own; on Windows libsodium's sodium_malloc, which does the same and adds guard
// pages.)
class SecretMemory
{
public:
    explicit SecretMemory(std::size_t size, bool wipeOnFork = false);
    ~SecretMemory();
    SecretMemory(const SecretMemory &) = delete;
    SecretMemory &operator=(const SecretMemory &) = delete;

    // Called, once in the life of the process, with a sentence that says which protection of
    // secret memory the system refused, and why; the memory is still handed out.
    using MissingProtection = void (*)(const char *sentence);
    static void onMissingProtection(MissingProtection handler);

    // False where a fork child would find a copy of this memory, not zeros.
    bool wipedOnFork() const { return m_wipedOnFork; }
    unsigned char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::span<const unsigned char> bytes() const { return {m_data, m_size}; }

private:
    unsigned char *m_data = nullptr;
    std::size_t m_size = 0;
    bool m_wipedOnFork = true;
};

// Overwrites `size` bytes at `data` with zeros, a store the compiler may not leave out: glibc's
// explicit_bzero (what libsodium's sodium_memzero calls there), elsewhere sodium_memzero.
void wipeSecret(void *data, std::size_t size);

// wipeSecret over the bytes of one value.
template <typename T> void wipe(T &value)
{
    wipeSecret(&value, sizeof value);
}

// One value of a trivial type in SecretMemory, zero-initialised.
template <typename T> class Secret
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "secrets are wiped and zeroed as plain bytes");

public:
    explicit Secret(bool wipeOnFork = false)
        : m_memory(sizeof(T), wipeOnFork), m_value(new (m_memory.data()) T{})
    {}

    T &operator*() const { return *m_value; }
    T *operator->() const { return m_value; }
    const SecretMemory &memory() const { return m_memory; }

private:
    SecretMemory m_memory;
    T *m_value;
};

} // namespace velmora
