#pragma once

namespace velmora::platform {

// A file that would grow past the process's size limit (ulimit -f) stops the program with a
// signal by default, taking the passwords on screen with it. After this call such a write fails
// instead ("File too large"), and the save that made it reports it like any other failure.
// Windows has no such limit or signal; there it does nothing.
void reportFileSizeLimitAsWriteFailure();

} // namespace velmora::platform
