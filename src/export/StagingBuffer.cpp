#include "StagingBuffer.h"

#include "random/SecretMemory.h"

namespace velmora {

StagingBuffer::~StagingBuffer()
{
    clear();
}

void StagingBuffer::add(std::string_view password)
{
    m_text.append(password);
    m_text.append("\r\n");
}

void StagingBuffer::clear()
{
    // Growing the string may have left copies in freed memory; at least the live copy goes.
    wipeSecret(m_text.data(), m_text.size());
    m_text.clear();
}

} // namespace velmora
