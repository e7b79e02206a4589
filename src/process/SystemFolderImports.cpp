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

struct LoadConfiguration {
    DWORD Size;
    DWORD TimeDateStamp;
    WORD MajorVersion;
    WORD MinorVersion;
    DWORD GlobalFlagsClear;
    DWORD GlobalFlagsSet;
    DWORD CriticalSectionDefaultTimeout;
    ULONGLONG DeCommitFreeBlockThreshold;
    ULONGLONG DeCommitTotalFreeThreshold;
    ULONGLONG LockPrefixTable;
    ULONGLONG MaximumAllocationSize;
    ULONGLONG VirtualMemoryThreshold;
    ULONGLONG ProcessAffinityMask;
    DWORD ProcessHeapFlags;
    WORD CSDVersion;
    WORD DependentLoadFlags;
    ULONGLONG EditList;
    ULONGLONG SecurityCookie;
    ULONGLONG SEHandlerTable;
    ULONGLONG SEHandlerCount;
};
// The place Windows reads the flags from, whatever this compiler's headers call the field.
static_assert(offsetof(LoadConfiguration, DependentLoadFlags) == 0x4E);
static_assert(sizeof(LoadConfiguration) == sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64));

} // namespace

// The name the PE linker looks for; the first field gives the directory's size.
extern "C" __attribute__((used)) const LoadConfiguration _load_config_used = {
    sizeof(LoadConfiguration), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    LOAD_LIBRARY_SEARCH_SYSTEM32, 0, 0, 0, 0};
