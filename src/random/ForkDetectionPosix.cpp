/*
 * Tells processes apart by their process id.
 */
#include "ForkDetection.h"

#include <unistd.h>

namespace velmora {

long currentProcess()
{
    // Asked anew each call: a fork child would inherit a stored id.
    return static_cast<long>(::getpid());
}

} // namespace velmora
