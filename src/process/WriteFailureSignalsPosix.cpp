#include "WriteFailureSignals.h"

#include <csignal>
#include <cstdlib>

namespace velmora::process {

void reportFileSizeLimitAsWriteFailure()
{
    (void)std::signal(SIGXFSZ, SIG_IGN); // cannot fail for a valid signal number
}

void reportBrokenPipeAsWriteFailure()
{
    (void)std::signal(SIGPIPE, SIG_IGN); // likewise
}

void endAtClosedPipe()
{
    // Should either call fail, the exit below still ends the process with that status.
    (void)std::signal(SIGPIPE, SIG_DFL);
    (void)std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);
}

} // namespace velmora::process
