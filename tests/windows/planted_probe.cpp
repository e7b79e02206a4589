// A program that imports a DLL outside Windows' KnownDLLs (dwmapi.dll), built the way velmora.exe
// is built for its own such imports: delay-loaded, with the search limited first thing. It
// lets planted-dll.sh show that way at work even where velmora.exe is not built.
#include "process/DllSearch.h"

#include <windows.h>

#include <dwmapi.h>

#include <cstdio>

int main()
{
    velmora::process::loadDllsFromSystemFolderOnly();
    BOOL composition = FALSE;
    const HRESULT result = DwmIsCompositionEnabled(&composition);
    std::printf("planted_probe asked the desktop window manager: %ld\n", static_cast<long>(result));
    return 0;
}
