#pragma once

namespace velmora::process {

// On Windows, every DLL this process loads by name from now on comes from the system folder
// alone, never from the program's own folder or the current one, where another user may have
// left a file of that name (a Downloads folder). The DLLs the program imports outside Windows'
// KnownDLLs are delay-loaded (velmora_delay_load in CMake), so they too are loaded after this
// call. Called first thing in main(). Elsewhere it does nothing. Returns false when the search
// could not be limited.
bool loadDllsFromSystemFolderOnly();

} // namespace velmora::process
