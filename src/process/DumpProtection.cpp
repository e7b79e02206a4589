#include "DumpProtection.h"

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/resource.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace velmora::process {

bool keepOutOfDumps()
{
#if defined(__linux__)
    const struct rlimit none = {0, 0};
    const bool noCore = ::setrlimit(RLIMIT_CORE, &none) == 0;
    const bool notDumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCore && notDumpable;
#elif defined(_WIN32)
    // Windows Error Reporting is then never invoked for this process: a crash ends it without
    // the report, and without the dump of its memory that a report or LocalDumps would keep.
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    return true;
#else
    return true;
#endif
}

} // namespace velmora::process
