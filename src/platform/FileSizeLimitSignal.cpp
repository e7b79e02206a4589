#include "FileSizeLimitSignal.h"

#include <csignal>

namespace velmora::platform {

void reportFileSizeLimitAsWriteFailure()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace velmora::platform
