// Linked into each Windows program on its own (not through a library), so that the linker
// finds the symbol below and points the executable's load configuration at it.
//
// Windows looks for a DLL the program imports in the program's own folder first, before the
// system folder, unless the DLL is one of its KnownDLLs. Qt imports several that are not
// (dwmapi, uxtheme, winmm, ...), and a program started from a Downloads folder would load a
// file of that name lying beside it before any code of ours runs. DependentLoadFlags makes the
// loader resolve every import of this executable from System32 alone; Windows 10 1607 and later
// honour it. MinGW-w64's runtime brings no load configuration, and this linker has no option to
// write the flags, so the directory is ours.
#include <windows.h>

#include <cstddef>

namespace {

struct LoadConfiguration
{
    DWORD Size = 0;
    DWORD TimeDateStamp = 0;
    WORD MajorVersion = 0;
    WORD MinorVersion = 0;
    DWORD GlobalFlagsClear = 0;
    DWORD GlobalFlagsSet = 0;
    DWORD CriticalSectionDefaultTimeout = 0;
    ULONGLONG DeCommitFreeBlockThreshold = 0;
    ULONGLONG DeCommitTotalFreeThreshold = 0;
    ULONGLONG LockPrefixTable = 0;
    ULONGLONG MaximumAllocationSize = 0;
    ULONGLONG VirtualMemoryThreshold = 0;
    ULONGLONG ProcessAffinityMask = 0;
    DWORD ProcessHeapFlags = 0;
    WORD CSDVersion = 0;
    WORD DependentLoadFlags = 0;
    ULONGLONG EditList = 0;
    ULONGLONG SecurityCookie = 0;
    ULONGLONG SEHandlerTable = 0;
    ULONGLONG SEHandlerCount = 0;
};
// The place Windows reads the flags from, whatever this compiler's headers call the field.
static_assert(offsetof(LoadConfiguration, DependentLoadFlags) == 0x4E);
static_assert(sizeof(LoadConfiguration) == sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64));

} // namespace

// The name the PE linker looks for; the first field gives the directory's size.
extern "C" __attribute__((used)) const LoadConfiguration _load_config_used = {
    .Size = sizeof(LoadConfiguration),
    .DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32,
};
