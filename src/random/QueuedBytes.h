#pragma once

#include "Keystream.h"

#include <cstddef>
#include <deque>
#include <span>

namespace velmora {

class RandomSource;

// A fixed queue of bytes that a random source serves in place of its keystream for as long as
// this lives: exactly these bytes, in order, across passwords (keys are still made and wiped),
// and RandomSourceError once they run out, never a fallback to the live stream. Tests use it to
// know the exact password.
class QueuedBytes final : public Keystream
{
public:
    QueuedBytes(RandomSource &random, std::span<const unsigned char> bytes);
    ~QueuedBytes() override;
    QueuedBytes(const QueuedBytes &) = delete;
    QueuedBytes &operator=(const QueuedBytes &) = delete;

    void add(std::span<const unsigned char> bytes);
    std::size_t next(const Key &key, std::uint64_t block, std::span<unsigned char> out) override;

private:
    RandomSource &m_random;
    Keystream *m_previous;
    std::deque<unsigned char> m_queue;
};

} // namespace velmora
