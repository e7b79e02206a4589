#include "WriteFailureSignals.h"

#include <csignal>
#include <cstdlib>

namespace velmora::process {

void reportFileSizeLimitAsWriteFailure()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void reportBrokenPipeAsWriteFailure()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void endAtClosedPipe()
{
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);
}

} // namespace velmora::process
