#include "ForkDetection.h"

namespace velmora {

// A Windows process is never a copy of another: one value serves them all.
long currentProcess()
{
    return 0;
}

} // namespace velmora
