#pragma once

#include "CliOptions.h"

namespace velmora {
class RandomSource;
}

namespace velmora::cli {

// Writes the passwords that the rule options ask for to `fd`, after the strength line on
// `errorFd` when --strength is given. Throws PolicyError before writing anything when the
// options allow no password, WriteError when a write fails and RandomSourceError when no sound
// randomness can be had; the lines written before a failure are whole.
void writePolicyPasswords(const CliOptions &options, RandomSource &random, int fd, int errorFd);

} // namespace velmora::cli
