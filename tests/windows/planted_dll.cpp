// Stands in for a DLL an attacker leaves beside a downloaded program, under the name of one the
// program imports. planted-dll.sh links it once per name, exporting every function the program
// takes from that DLL as PlantedFunction, so that the program would start with it. If the loader
// ever maps it, DllMain leaves NAME.loaded beside it. It imports from kernel32 alone, which the
// loader always maps itself, and carries no C runtime: a planted msvcrt.dll must not import
// itself.
#include <windows.h>

extern "C" BOOL WINAPI PlantedMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    const wchar_t suffix[] = L".loaded";
    for (DWORD i = 0; i < sizeof suffix / sizeof suffix[0]; ++i)
        path[length + i] = suffix[i];
    const HANDLE marker =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE)
        CloseHandle(marker);
    return TRUE;
}

// Whatever the program called, it ends here, with a status of its own.
extern "C" void PlantedFunction()
{
    ExitProcess(86);
}
