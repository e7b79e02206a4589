#include "WriteFailureSignals.h"

#include <csignal>

namespace velmora::process {

void reportFileSizeLimitAsWriteFailure()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void reportBrokenPipeAsWriteFailure()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace velmora::process
