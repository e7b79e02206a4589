#include "PasswordWriter.h"
#include "WriteFailure.h"

#include "policy/PolicyPlan.h"

#include "generation/CharacterSets.h"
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

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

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
            error = lastWriteError();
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
        throw WriteError(error, std::strerror(error));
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

void OutputBlock::flush(int fd)
{
    const auto *data = reinterpret_cast<const char *>(m_memory.data());
    int error = 0;
    const std::size_t written = writeUntilError(fd, std::string_view(data, m_used), error);
    // The block starts on a line boundary; what was written of it ends inside a line by the
    // bytes after its last line feed.
    std::size_t lineStart = written;
    while (lineStart > 0 && data[lineStart - 1] != '\n')
        --lineStart;
    const std::size_t partial = written - lineStart;
    wipeSecret(m_memory.data(), m_used);
    m_used = 0;
    if (error == 0)
        return;
    std::string reason = std::strerror(error);
    if (!cutPartialLine(fd, partial))
        reason += "; the file's last line is cut short";
    throw WriteError(error, reason);
}

namespace {

// The block stays for the life of the process, wiped after every write: velmora-cli writes one
// batch, and giving locked pages back would cost a page-table flush for nothing (the kernel
// takes them back at exit anyway). Callers hold blockInUse.
std::mutex blockInUse;

OutputBlock &keptBlock(std::size_t capacity)
{
    static OutputBlock *kept = nullptr;
    if (!kept || kept->memory().size() < capacity) {
        delete kept;
        kept = nullptr;
        kept = new OutputBlock(capacity);
    }
    return *kept;
}

// Writes `count` lines, each a password that `draw` writes to the start of the span it is given
// (`longest` bytes) and whose size it returns, then `lineEnd`.
template <typename Draw>
void writeLines(int fd, std::uint64_t count, std::size_t longest, std::string_view lineEnd,
                Draw draw)
{
    const std::size_t lineSize = longest + lineEnd.size();
    // No bigger than the output: a single password needs one page, not sixteen.
    const auto capacity = std::max(lineSize, static_cast<std::size_t>(std::min<std::uint64_t>(
                                                 kBlockSize, std::uint64_t{lineSize} * count)));

    const std::lock_guard<std::mutex> lock(blockInUse);
    OutputBlock &block = keptBlock(capacity);
    // Whatever leaves this function, no password stays behind in the block.
    struct Wipe
    {
        OutputBlock &block;
        ~Wipe() { block.discard(); }
    } wipe{block};

    for (std::uint64_t i = 0; i < count; ++i) {
        if (block.room() < lineSize)
            block.flush(fd);
        const std::span<char> line = block.take(lineSize);
        std::size_t size = 0;
        try {
            size = draw(line.first(longest));
        } catch (const RandomSourceError &) {
            // The lines made whole before the failure are sound; hand them over.
            block.drop(lineSize);
            block.flush(fd);
            throw;
        }
        std::copy(lineEnd.begin(), lineEnd.end(), line.begin() + static_cast<std::ptrdiff_t>(size));
        block.drop(longest - size);
    }
    block.flush(fd);
}

} // namespace

void writePasswords(const CliOptions &options, RandomSource &random, int fd, int errorFd)
{
    const std::string_view lineEnd = options.policy.noNewline ? "" : options.crlf ? "\r\n" : "\n";
    if (!options.needsPlan) {
        const CharacterMap pool(buildPool(options.sets));
        const auto length = static_cast<std::size_t>(options.length);
        writeLines(fd, options.count, length, lineEnd, [&](std::span<char> out) {
            buildPassword(pool, out, random);
            return length;
        });
        return;
    }

    PolicyPlan plan = PolicyPlan::fromOptions(options.policy, options.sets, options.length);
    std::string messages;
    for (const std::string &note : plan.notes())
        messages += "velmora-cli: " + note + "\n";
    if (options.policy.strength)
        messages += plan.strengthLine();
    writeAll(errorFd, messages);
    writeLines(fd, options.count, plan.longest(), lineEnd,
               [&](std::span<char> out) { return plan.draw(random, out); });
}

} // namespace velmora::cli
