#pragma once

#include "CliOptions.h"

#include <stdexcept>
#include <string_view>

namespace velmora {
class RandomSource;
}

namespace velmora::cli {

// The output could not be written; what() gives the operating system's reason.
class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes `options.count` passwords, one per line, to the file descriptor `fd` in large blocks.
// Throws WriteError when a write fails and RandomSourceError when no sound randomness can be
// had; in either case no further line is written.
void writePasswords(const CliOptions &options, RandomSource &random, int fd);

// Writes all of `text` to `fd`, or throws WriteError.
void writeAll(int fd, std::string_view text);

} // namespace velmora::cli
