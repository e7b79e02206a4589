#pragma once

#include "CliOptions.h"
#include "random/SecretMemory.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {
class RandomSource;
}

namespace velmora::cli {

// The output could not be written; what() gives the operating system's reason.
class WriteError : public std::runtime_error
{
public:
    WriteError(int errorNumber, const std::string &reason)
        : std::runtime_error(reason), m_errorNumber(errorNumber)
    {}
    // The errno of the write that failed.
    int errorNumber() const { return m_errorNumber; }

private:
    int m_errorNumber;
};

// Writes `options.count` passwords, one per line, to the file descriptor `fd` in large blocks:
// plain ones, or those that the rule options ask for, after the strength line and any notes
// on the rules on `errorFd`. Every path goes through the same OutputBlock. Throws PolicyError
// before writing anything when the options allow no password, WriteError when a write fails
// and RandomSourceError when no sound randomness can be had; in either case no further line is
// written. When a write fails partway through a line and `fd` is a regular file written at its
// end, the file is cut back to its last whole line.
void writePasswords(const CliOptions &options, RandomSource &random, int fd, int errorFd);

// Writes all of `text` to `fd`, or throws WriteError.
void writeAll(int fd, std::string_view text);

// Whole lines on their way to the output, in SecretMemory; wiped after every write.
class OutputBlock
{
public:
    explicit OutputBlock(std::size_t capacity);

    std::size_t room() const { return m_memory.size() - m_used; }
    // The next `size` bytes of the block, to be filled by the caller.
    std::span<char> take(std::size_t size);
    // Wipes and gives back the last `size` bytes taken.
    void drop(std::size_t size);
    // Wipes and gives back everything taken.
    void discard();
    // Writes what the block holds, whole lines that end in a line feed (or one line without),
    // and wipes it whether or not the write succeeds. See writePasswords for what a failed write
    // leaves.
    void flush(int fd);
    const SecretMemory &memory() const { return m_memory; }

private:
    SecretMemory m_memory;
    std::size_t m_used = 0;
};

} // namespace velmora::cli
