/*
 * Limits the DLL search for the whole process on Windows and reports success elsewhere.
 */
#include "DllSearch.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace velmora::process {

bool loadDllsFromSystemFolderOnly()
{
#ifdef _WIN32
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != 0;
#else
    return true;
#endif
}

} // namespace velmora::process
