/*
 * Serves requests larger than what is left in the block, refilling it as needed.
 */
#include "SystemBytes.h"

#include "SecretMemory.h"

#include <algorithm>
#include <cstring>

namespace velmora {

void SystemBytePool::takeAcrossBlocks(std::span<unsigned char> out)
{
    while (!out.empty()) {
        if (left == 0) {
            readSystemBytes(bytes);
            left = bytes.size();
        }
        const std::size_t size = std::min(out.size(), left);
        // Unused bytes sit at the end: with 100 left, copying starts at 3996.
        unsigned char *from = bytes.data() + bytes.size() - left;
        std::memcpy(out.data(), from, size);
        wipeSecret(from, size);
        left -= size;
        out = out.subspan(size);
    }
}

} // namespace velmora
