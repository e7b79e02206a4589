#include "SecretMemory.h"

#include <sodium.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace velmora {

// libsodium's guarded allocation: locked, guard pages on both sides, wiped when freed. Windows
// has no fork(), so nothing needs wiping in a child.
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

} // namespace velmora
