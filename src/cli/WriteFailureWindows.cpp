#include "WriteFailure.h"

#include <cerrno>

#include <windows.h>

namespace velmora::cli {

int lastWriteError()
{
    const int error = errno;
    const DWORD reason = GetLastError();
    // Windows says "the pipe is being closed"; Wine, "no process is on the other end".
    if (reason == ERROR_NO_DATA || reason == ERROR_PIPE_NOT_CONNECTED ||
        reason == ERROR_BROKEN_PIPE)
        return EPIPE;
    return error;
}

} // namespace velmora::cli
