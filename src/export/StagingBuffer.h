#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Holds passwords on their way to the clipboard or a file. Each added password is followed by
// CR LF, the last one included; text() is the export text. Emptied (and wiped) between commands.
class StagingBuffer
{
public:
    StagingBuffer() = default;
    ~StagingBuffer();
    StagingBuffer(const StagingBuffer &) = delete;
    StagingBuffer &operator=(const StagingBuffer &) = delete;

    void add(std::string_view password);
    void clear();
    const std::string &text() const { return m_text; }
    bool isEmpty() const { return m_text.empty(); }

private:
    std::string m_text;
};

} // namespace velmora
