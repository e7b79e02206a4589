#include "Keystream.h"

#include "ChaChaLanes.h"
#include "SecretMemory.h"

namespace velmora {

std::size_t Keystream::begin(std::span<unsigned char> firstBlock)
{
    wipeSecret(firstBlock.data(), firstBlock.size());
    return 0;
}

namespace {

class ChaChaKeystream final : public Keystream
{
public:
    std::size_t begin(std::span<unsigned char> firstBlock) override { return firstBlock.size(); }

    std::size_t next(const Key &key, std::uint64_t block, std::span<unsigned char> out) override
    {
        // The source's buffer holds eight blocks, which the lanes compute in one call.
        chacha::stream(key.data(), 0, block, out.first<chacha::kStreamBytes>().data());
        return chacha::kStreamBytes;
    }
};

} // namespace

Keystream &chachaKeystream()
{
    static ChaChaKeystream live;
    return live;
}

} // namespace velmora
