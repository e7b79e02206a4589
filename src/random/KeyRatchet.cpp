#include "KeyRatchet.h"

#include "SecretMemory.h"

#include <cstring>

namespace velmora {

void KeyRatchet::seed(const Fresh &takeFresh)
{
    try {
        takeFresh(chain);
    } catch (...) {
        wipe(chain);
        throw;
    }
    chainSeeded = true;
}

void KeyRatchet::prepare(std::uint64_t nonce, const Fresh &takeFresh)
{
    // Only a fork child finds the chain unseeded: its copy of our memory came back zeroed.
    if (!chainSeeded)
        seed(takeFresh);

    chacha::stream(chain.data(), nonce, 0, chainStream.data());
    std::memcpy(chain.data(), chainStream.data(), chain.size());

    std::size_t made = 0;
    for (; made < kKeysPerStep; ++made) {
        try {
            takeFresh(fresh);
        } catch (...) {
            wipe(fresh);
            if (made == 0) {
                wipe(chainStream);
                throw;
            }
            // The keys made so far are sound; the next step asks the source again.
            break;
        }
        const unsigned char *derived = chainStream.data() + 32 * (1 + made);
        chacha::LaneWords *key = laneKeys[made / chacha::kLanes];
        const std::size_t lane = made % chacha::kLanes;
        for (std::size_t w = 0; w < 8; ++w) {
            std::uint32_t word = chacha::loadLittleEndian(derived + 4 * w);
            if (4 * w < fresh.size())
                word ^= chacha::loadLittleEndian(fresh.data() + 4 * w);
            key[w].lane[lane] = word;
        }
    }
    wipe(chainStream);
    wipe(fresh);

    for (std::size_t group = 0; group * chacha::kLanes < made; ++group)
        chacha::blocks(laneKeys[group], 0, 0, laneBlocks[group]);
    keysReady = made;
    nextKey = 0;
}

void KeyRatchet::discard()
{
    wipe(laneKeys);
    wipe(laneBlocks);
    keysReady = 0;
    nextKey = 0;
}

} // namespace velmora
