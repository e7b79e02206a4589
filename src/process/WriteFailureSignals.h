#pragma once

namespace velmora::process {

// A file that would grow past the process's size limit (ulimit -f), or a pipe whose reader has
// gone, stops the program with a signal by default, taking the passwords with it. After these
// calls such a write fails instead ("File too large", "Broken pipe"), and the caller reports it
// and cleans up like any other failure. Windows has neither signal; there they do nothing.
void reportFileSizeLimitAsWriteFailure();
void reportBrokenPipeAsWriteFailure();

} // namespace velmora::process
