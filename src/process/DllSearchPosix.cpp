#include "DllSearch.h"

namespace velmora::process {

// The dynamic loader takes libraries from the system's own paths; a program's folder is not
// searched unless the program asks for it, and ours do not.
bool loadDllsFromSystemFolderOnly()
{
    return true;
}

} // namespace velmora::process
