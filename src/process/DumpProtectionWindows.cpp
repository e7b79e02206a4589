#include "DumpProtection.h"

#include <windows.h>

namespace velmora::process {

bool keepOutOfDumps()
{
    // Windows Error Reporting is then never invoked for this process: a crash ends it without
    // the report, and without the dump of its memory that a report or LocalDumps would keep.
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    return true;
}

} // namespace velmora::process
