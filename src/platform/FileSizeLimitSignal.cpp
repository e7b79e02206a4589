#include "FileSizeLimitSignal.h"

#include <csignal>

namespace velmora::platform {

void reportFileSizeLimitAsWriteFailure()
{
#ifdef SIGXFSZ
    (void)std::signal(SIGXFSZ, SIG_IGN); // fails only for a signal the system does not have
#endif
}

} // namespace velmora::platform
