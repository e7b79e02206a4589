#include "SystemBytes.h"

#include "RandomSource.h"

#include <sodium.h>

namespace velmora {

// libsodium's randombytes, over the system's own generator.
void readSystemBytes(std::span<unsigned char> out)
{
    if (sodium_init() < 0)
        throw RandomSourceError("The cryptography library could not be initialised");
    randombytes_buf(out.data(), out.size());
}

} // namespace velmora
