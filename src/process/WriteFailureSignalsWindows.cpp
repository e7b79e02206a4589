#include "WriteFailureSignals.h"

namespace velmora::process {

void reportFileSizeLimitAsWriteFailure() {}

void reportBrokenPipeAsWriteFailure() {}

} // namespace velmora::process
