#include "PolicyWriter.h"

#include "PasswordWriter.h"
#include "policy/PolicyPlan.h"
#include "random/RandomSource.h"

#include <sodium.h>

#include <memory>

namespace velmora::cli {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Holds whole lines until they are written, and wipes them whatever happens.
class LineBlock
{
public:
    // In secret memory, out of core dumps: a dump taken during a write would show the lines
    // still to come.
    explicit LineBlock(std::size_t size)
        : m_memory(size), m_size(size), m_data(reinterpret_cast<char *>(m_memory.data()))
    {}
    LineBlock(const LineBlock &) = delete;
    LineBlock &operator=(const LineBlock &) = delete;

    std::size_t room() const { return m_size - m_used; }
    std::span<char> free() { return {m_data + m_used, m_size - m_used}; }
    void keep(std::size_t size) { m_used += size; }
    void flush(int fd)
    {
        writeAll(fd, std::string_view(m_data, m_used));
        sodium_memzero(m_data, m_used);
        m_used = 0;
    }

private:
    SecretMemory m_memory;
    std::size_t m_size;
    char *m_data;
    std::size_t m_used = 0;
};

} // namespace

void writePolicyPasswords(const CliOptions &options, RandomSource &random, int fd, int errorFd)
{
    PolicyPlan plan = PolicyPlan::fromOptions(options.policy, options.sets, options.length);
    if (options.policy.strength)
        writeAll(errorFd, plan.strengthLine());

    const std::string_view lineEnd = options.policy.noNewline ? "" : options.crlf ? "\r\n" : "\n";
    const std::size_t lineSize = plan.longest() + lineEnd.size();
    LineBlock block(std::max(kBlockSize, lineSize));
    for (std::uint64_t i = 0; i < options.count; ++i) {
        if (block.room() < lineSize)
            block.flush(fd);
        const std::span<char> line = block.free();
        std::size_t size = 0;
        try {
            size = plan.draw(random, line);
        } catch (const RandomSourceError &) {
            // Nothing of the unfinished line was kept; the whole lines before it are sound.
            sodium_memzero(line.data(), lineSize);
            block.flush(fd);
            throw;
        }
        std::copy(lineEnd.begin(), lineEnd.end(), line.begin() + static_cast<std::ptrdiff_t>(size));
        block.keep(size + lineEnd.size());
    }
    block.flush(fd);
}

} // namespace velmora::cli
