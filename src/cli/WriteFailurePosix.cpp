/*
 * Returns errno unchanged, since POSIX already reports a closed pipe as EPIPE.
 */
#include "WriteFailure.h"

#include <cerrno>

namespace velmora::cli {

int lastWriteError()
{
    return errno;
}

} // namespace velmora::cli
