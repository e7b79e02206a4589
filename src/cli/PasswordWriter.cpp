#include "PasswordWriter.h"

#include "generation/CharacterPool.h"
#include "generation/PasswordBuilder.h"
#include "random/RandomSource.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include <unistd.h>

namespace velmora::cli {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Passwords sit in the block until they are written; wipe it whatever happens.
class Block
{
public:
    Block() : m_data(std::make_unique<char[]>(kBlockSize)) {}
    ~Block() { sodium_memzero(m_data.get(), kBlockSize); }
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    std::size_t room() const { return kBlockSize - m_used; }
    // The next `size` bytes of the block, to be filled by the caller.
    std::span<char> take(std::size_t size)
    {
        const std::span<char> taken(m_data.get() + m_used, size);
        m_used += size;
        return taken;
    }
    void drop(std::size_t size)
    {
        sodium_memzero(m_data.get() + m_used - size, size);
        m_used -= size;
    }
    void flush(int fd)
    {
        writeAll(fd, std::string_view(m_data.get(), m_used));
        m_used = 0;
    }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_used = 0;
};

} // namespace

void writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw WriteError(std::strerror(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void writePasswords(const CliOptions &options, RandomSource &random, int fd)
{
    const std::string pool = buildPool(options.sets);
    const std::string_view lineEnd = options.crlf ? "\r\n" : "\n";
    const auto length = static_cast<std::size_t>(options.length);
    const std::size_t lineSize = length + lineEnd.size();
    Block block;
    for (std::uint64_t i = 0; i < options.count; ++i) {
        if (block.room() < lineSize)
            block.flush(fd);
        const std::span<char> line = block.take(lineSize);
        try {
            buildPassword(pool, line.first(length), random);
        } catch (const RandomSourceError &) {
            // The lines built whole before the failure are sound; hand them over.
            block.drop(lineSize);
            block.flush(fd);
            throw;
        }
        std::copy(lineEnd.begin(), lineEnd.end(),
                  line.begin() + static_cast<std::ptrdiff_t>(length));
    }
    block.flush(fd);
}

} // namespace velmora::cli
