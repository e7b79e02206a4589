#include "PasswordWriter.h"

#include "generation/CharacterPool.h"
#include "generation/PasswordBuilder.h"
#include "random/CharacterMap.h"
#include "random/RandomSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace velmora::cli {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Writes `text` until it is all written or a write fails; returns the bytes written and sets
// `error` to the failure's errno, or 0.
std::size_t writeUntilError(int fd, std::string_view text, int &error)
{
    std::size_t done = 0;
    error = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

// After a failed write left the first `partial` bytes of a line at the end of the output, takes
// them back if the output is a regular file written at its end. Returns false when a cut line
// stays in a regular file; a pipe or a terminal has passed the bytes on, and the help says so.
bool cutPartialLine(int fd, std::size_t partial)
{
    if (partial == 0)
        return true;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    // Written inside a longer file (opened with <>): cutting would lose what follows.
    if (end < 0 || end != status.st_size || static_cast<std::size_t>(end) < partial)
        return false;
    const off_t lastWholeLine = end - static_cast<off_t>(partial);
    if (::ftruncate(fd, lastWholeLine) != 0)
        return false;
    // Whoever writes next to this open file (a shell's { ...; } > file) continues there.
    ::lseek(fd, lastWholeLine, SEEK_SET);
    return true;
}

} // namespace

void writeAll(int fd, std::string_view text)
{
    int error = 0;
    writeUntilError(fd, text, error);
    if (error != 0)
        throw WriteError(std::strerror(error));
}

OutputBlock::OutputBlock(std::size_t capacity) : m_memory(capacity) {}

std::span<char> OutputBlock::take(std::size_t size)
{
    const std::span<char> taken(reinterpret_cast<char *>(m_memory.data()) + m_used, size);
    m_used += size;
    return taken;
}

void OutputBlock::drop(std::size_t size)
{
    wipeSecret(m_memory.data() + m_used - size, size);
    m_used -= size;
}

void OutputBlock::discard()
{
    wipeSecret(m_memory.data(), m_used);
    m_used = 0;
}

void OutputBlock::flush(int fd, std::size_t lineSize)
{
    int error = 0;
    const std::size_t written = writeUntilError(
        fd, std::string_view(reinterpret_cast<const char *>(m_memory.data()), m_used), error);
    wipeSecret(m_memory.data(), m_used);
    m_used = 0;
    if (error == 0)
        return;
    std::string reason = std::strerror(error);
    // The block starts on a line boundary, so what was written of it ends inside a line by this.
    if (!cutPartialLine(fd, written % lineSize))
        reason += "; the file's last line is cut short";
    throw WriteError(reason);
}

void writePasswords(const CliOptions &options, RandomSource &random, int fd)
{
    const CharacterMap pool(buildPool(options.sets));
    const std::string_view lineEnd = options.crlf ? "\r\n" : "\n";
    const auto length = static_cast<std::size_t>(options.length);
    const std::size_t lineSize = length + lineEnd.size();
    // No bigger than the output: a single password needs one page, not sixteen.
    const auto capacity = static_cast<std::size_t>(
        std::min<std::uint64_t>(kBlockSize, std::uint64_t{lineSize} * options.count));

    // The block stays for the life of the process, wiped after every write: velmora-cli writes
    // one batch, and giving locked pages back costs a page-table flush that took longer than
    // making a password (the kernel takes them back at exit anyway).
    static std::mutex blockInUse;
    static OutputBlock *kept = nullptr;
    const std::lock_guard<std::mutex> lock(blockInUse);
    if (!kept || kept->memory().size() < capacity) {
        delete kept;
        kept = nullptr;
        kept = new OutputBlock(capacity);
    }
    OutputBlock &block = *kept;
    // Whatever leaves this function, no password stays behind in the block.
    struct Wipe
    {
        OutputBlock &block;
        ~Wipe() { block.discard(); }
    } wipe{block};

    for (std::uint64_t i = 0; i < options.count; ++i) {
        if (block.room() < lineSize)
            block.flush(fd, lineSize);
        const std::span<char> line = block.take(lineSize);
        try {
            buildPassword(pool, line.first(length), random);
        } catch (const RandomSourceError &) {
            // The lines built whole before the failure are sound; hand them over.
            block.drop(lineSize);
            block.flush(fd, lineSize);
            throw;
        }
        std::copy(lineEnd.begin(), lineEnd.end(),
                  line.begin() + static_cast<std::ptrdiff_t>(length));
    }
    block.flush(fd, lineSize);
}

} // namespace velmora::cli
