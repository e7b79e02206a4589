#pragma once

namespace velmora::process {

// A file that would grow past the process's size limit (ulimit -f), or a pipe whose reader has
// gone, stops the program with a signal by default, taking the passwords with it. After these
// calls such a write fails instead ("File too large", "Broken pipe"), and the caller reports it
// and cleans up like any other failure. Windows has neither signal; there they do nothing.
void reportFileSizeLimitAsWriteFailure();
void reportBrokenPipeAsWriteFailure();

// Ends the process as a closed pipe would have ended it without the call above: quietly, by the
// signal the shell reports as 141, as filters such as seq and tr end. Windows has no such
// signal; there the process exits with that status.
[[noreturn]] void endAtClosedPipe();

} // namespace velmora::process
