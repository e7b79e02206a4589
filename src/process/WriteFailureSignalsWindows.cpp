/*
 * Only endAtClosedPipe() acts: it exits with 141 (128 + 13), running no destructors or atexit
 * handlers.
 */
#include "WriteFailureSignals.h"

#include <cstdlib>

namespace velmora::process {

void reportFileSizeLimitAsWriteFailure() {}

void reportBrokenPipeAsWriteFailure() {}

void endAtClosedPipe()
{
    std::_Exit(128 + 13);
}

} // namespace velmora::process
