/*
 * Sets the process-wide default DLL search and turns the Win32 result into a bool.
 */
#include "DllSearch.h"

#include <windows.h>

namespace velmora::process {

bool loadDllsFromSystemFolderOnly()
{
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != 0;
}

} // namespace velmora::process
