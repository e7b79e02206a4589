#pragma once

#include "ChaChaLanes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace velmora {

// The ratchet that every password's key comes from (the design is set out in RandomSource.cpp):
// the chain key, which only ever moves forward, and the keys prepared for the next passwords with
// their first blocks, lane by lane. A plain value, kept in SecretMemory; all zero, it is unseeded.
struct KeyRatchet
{
    // Fills the whole span with fresh bytes of the operating system, or throws.
    using Fresh = std::function<void(std::span<unsigned char>)>;

    // One step of the chain makes this many keys: the first 32 bytes of its stream renew it.
    static constexpr std::size_t kKeysPerStep = 15;
    static constexpr std::size_t kFreshBytesPerKey = 16;
    static constexpr std::size_t kLaneGroups = (kKeysPerStep + chacha::kLanes - 1) / chacha::kLanes;
    static constexpr std::size_t kBlockBytes = 64;

    // Seeds the chain key with 32 fresh bytes; throws, leaving it unseeded, when that fails.
    void seed(const Fresh &fresh);
    // One step of the chain under `nonce`: up to kKeysPerStep keys with their first blocks.
    // Throws, with no key made, when not even one key's fresh bytes can be had; keys made
    // before a later failure are kept. Seeds the chain first if a fork child found it zeroed.
    void prepare(std::uint64_t nonce, const Fresh &fresh);
    // Wipes the keys prepared and not yet taken.
    void discard();
    bool hasKey() const { return nextKey != keysReady; }
    // Moves the next prepared key to `key` and its first block to `block`, wiping both from
    // the lanes.
    // (Inline: it is called for every password.)
    void take(std::span<unsigned char, 32> key, std::span<unsigned char, kBlockBytes> block)
    {
        const std::size_t group = nextKey / chacha::kLanes;
        const std::size_t lane = nextKey % chacha::kLanes;
        ++nextKey;
        for (std::size_t w = 0; w < 8; ++w) {
            chacha::storeLittleEndian(key.data() + 4 * w, laneKeys[group][w].lane[lane]);
            laneKeys[group][w].lane[lane] = 0;
        }
        for (std::size_t w = 0; w < 16; ++w) {
            chacha::storeLittleEndian(block.data() + 4 * w, laneBlocks[group][w].lane[lane]);
            laneBlocks[group][w].lane[lane] = 0;
        }
        // Every key taken has been zeroed in its lane, and a lane left without a key holds only
        // a block computed under the zero key: nothing to wipe before the next step.
        if (nextKey == keysReady)
            keysReady = nextKey = 0;
    }

    std::array<unsigned char, 32> chain;
    bool chainSeeded;
    chacha::LaneWords laneKeys[kLaneGroups][8];
    chacha::LaneWords laneBlocks[kLaneGroups][16];
    std::size_t keysReady;
    std::size_t nextKey;
    // Scratch for one step.
    std::array<unsigned char, 32 * (1 + kKeysPerStep)> chainStream;
    std::array<unsigned char, kFreshBytesPerKey> fresh;
};

static_assert(sizeof(KeyRatchet::chainStream) == chacha::kStreamBytes,
              "one step is one call of chacha::stream");

} // namespace velmora
