#include "QueuedBytes.h"

#include "RandomSource.h"

namespace velmora {

QueuedBytes::QueuedBytes(RandomSource &random, std::span<const unsigned char> bytes)
    : m_random(random), m_previous(random.setKeystream(this)), m_queue(bytes.begin(), bytes.end())
{}

QueuedBytes::~QueuedBytes()
{
    m_random.setKeystream(m_previous);
}

void QueuedBytes::add(std::span<const unsigned char> bytes)
{
    m_queue.insert(m_queue.end(), bytes.begin(), bytes.end());
}

std::size_t QueuedBytes::next(const Key &, std::uint64_t, std::span<unsigned char> out)
{
    if (m_queue.empty())
        throw RandomSourceError("The queued random bytes ran out");
    // One at a time: what a draw leaves of the stream is dropped at the next password, and the
    // queue is served in order across passwords.
    out[0] = m_queue.front();
    m_queue.pop_front();
    return 1;
}

} // namespace velmora
